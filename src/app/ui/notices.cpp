#include "app/ui/notices.h"

#include "app/checklist.h"
#include "platform/resumenext.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace
{
const char* const kOk = "&OK";

// Texts of the notices.
const char* const kCheckListCaption = "                            Pre Meet Check List";
const char* const kCheckListItems[][2] = {
    {"POINT VALUES (Current Settings)", nullptr},
    {"USING ELECTRONIC TIMING?",
     "Never try to run a meet using an electronic timing system without first running through a complete "
     "trial run with your computer and the timer connected. Be sure to understand exactly how the system "
     "works and how to call up results, modify results and how to know what results are matched to which "
     "event and heat.  "},
    {"RESTORE A PREVIOUS TIME",
     "If you inadvertently overtype a valid time with other text, simply include an X in what you have "
     "overtyped and the original time will be replaced as you LEAVE the cell.  "},
    {"OPTIONS FOR SCORING, ENTERING RESULTS, AWARDS",
     "CAREFULLY check all the options on the SCORING SCREEN, the ENTER RESULTS SCREEN and the AWARD LABELS "
     "screen so that you are sure that the meet is processed in exactly the manner you want."},
    {"CHECK ALL HARDWARE",
     "Check all HARDWARE prior to your meet.  Check the computer and the specific printer(s) you will be "
     "using along with any timer interface that you will use.  DO NOT assume that everything works!  It is "
     "always better to find problems BEFORE your meet!"},
    {"PRESS F1",
     "PRESS F1 on the Enter Results screen for all the help and reminders you might need during your meet. "},
    {"CHECK FOR LATEST FREE UPGRADE!", nullptr},
};

const char* const kHeatSheetTexts[] = {
    "Once the final copy of your heat sheet has been printed, ALL FURTHER CHANGES should be made on the "
    "ENTER "
    "RESULTS SCREEN rather than the ENTRIES SCREEN.",
    "Changes made on the ENTRIES SCREEN require a re-seeding of the affected events and, therefore, your "
    "heat "
    "sheets will have athletes assigned to potentially different lanes that the computer will show and this "
    "may lead to confusion.",
    "On the ENTER RESULTS SCREEN you can move athletes around (click-and-drag), remove athletes, add "
    "athletes "
    "etc to the event you are working on and re-seeding is NOT necessary.  This is like 'manual seeding' "
    "since changes you make will show on the heat sheets should you be re-printing them.  This is not only a "
    "good way to make the last minute changes that are always needed but also to correct individual issues "
    "in events.",
    "Prior to finalizing your heat sheets you certainly may seed and re-seed your meet any number of times "
    "and, in fact, must do this if you have made any changes on the ENTRIES SCREEN.  This is usually done as "
    "the entries are coming in and editing is needed.",
    "Finally, on the SEED SCREEN, don't forget the SCRATCH PAD which is very useful for changes by event.  "
    "For "
    "example, you can instantly scratch athletes from an event or mark them exhibition and is yet another "
    "way "
    "to make quick changes easily to your meet.",
};

const char* const kUsbTexts[] = {
    "If you are using a USB to COM (serial) Port connector, you will need to know the COM PORT NUMBER that "
    "Windows has assigned to that COM port. This number may be different each time you plug into the USB "
    "port or any time to re-start your computer.",
    "After plugging the USB-COM cable into your USB connector, you may RIGHT CLICK on My Computer, choose "
    "the "
    "PROPERTIES item on the menu, choose the HARDWARE TAB and then choose DEVICE MANAGER.  Open the PORTS "
    "item "
    "by clicking the  +  next to PORTS and the USB to COM cable should show along with the COM PORT NUMBER "
    "that has been assigned.",
    "If the Device Manager show a YELLOW shape next to an item then this means that it was not installed "
    "properly. Usually this means you need the appropriate driver software in order properly to install this "
    "device.  Use the CD that came with this special cable of find the manufacturer's site on the internet "
    "from which to download the driver.",
    "This number is the one you MUST choose in any dialog box that asks for the proper COM PORT NUMBER.",
};

struct InstructionLine {
    const char* colour;
    bool indented;
    const char* text;
};
const InstructionLine kInstructions[] = {
    {"#0000FF", false,
     "We have designed the ENTRIES SCREEN for ease of use and simplicity  using the fewest key strokes and "
     "mouse moves when entering or editing your athletes."},
    {"#0000FF", false, "When ready to enter an athlete into your meet, follow these steps:"},
    {"#FF8000", false, "1.   Click on ADD NEW ATHLETE to move to a fresh screen for a new entry."},
    {"#FF8000", false,
     "2.  Touch the  M  or  F  key to indicate a MALE or FEMALE athlete is about to be entered."},
    {"#FF8000", true, "DO NOT click the check boxes for Male and Female, just touch  M  or  F."},
    {"#FF8000", true,
     "This will bring up the correct events for this individual (male or female events) AND will position "
     "the "
     "cursor in the FIRST NAME field ready for data entry."},
    {"#FF8000", false, "3.   Enter the athlete data tabbing (or ENTER KEY) from one field to the next."},
    {"#FF0000", true,
     "On the TEAM INITIALS box, either pull down to select an existing team or type in NEW initials for a "
     "new "
     "team.  If it is a new team you will be asked for data on this team the minimum of which is the Full "
     "Team Name."},
    {"#FF8000", false,
     "4.   Enter a SEED TIME in the SEED COLUMN for each event in which this athlete will compete."},
    {"#FF8000", true,
     "Use no punctuation for marks, just be sure your last digit is the HUNDREDTHS decimal place so 12345 "
     "for "
     "a time will be shown as 1:23.45 when you move to another event.  Type NT for No Time if there is no "
     "seed time.  The athletes will only me entered in those events for which a seed time or NT has been "
     "entered and NOT in events that have NO seed value."},
    {"#FF8000", false, "Then simply repeat for more athletes."},
    {"#FF0000", false, "OR, enter the Athlete Data, then enter by Event Number:"},
    {"#0000C0", false, "1.   Click on ADD NEW ATHLETE to move to a fresh screen for a new entry."},
    {"#0000C0", false,
     "2.  Touch the  M  or  F  key to indicate a MALE or FEMALE athlete is about to be entered."},
    {"#0000C0", true, "DO NOT click the check boxes for Male and Female, just touch  M  or  F."},
    {"#0000C0", true,
     "This will bring up the correct events for this individual (male or female events) AND will position "
     "the "
     "cursor in the FIRST NAME field ready for data entry. Enter Athlete Data."},
    {"#0000C0", false,
     "3.   Touch F9 to move to the Event Number box, enter an event number and touch the ENTER KEY."},
    {"#0000C0", true, "Enter the event number into which the athlete is to be entered."},
    {"#0000C0", false, "4.  Cursor will move to the TIME field."},
    {"#0000C0", true, "Enter the time as described above and touch the ENTER KEY."},
    {"#0000C0", false,
     "5.   Cursor moves to the Event Number field for the next event number and data is entered into the "
     "grid for the correct event."},
    {"#0000C0", false, "Click on NEW ATHLETE and repeat."},
    {"#FF0000", true,
     "None of this is needed if you IMPORT or SYNC your data but you may use this screen to inspect and edit "
     "the imported data. "},
};

const char* const kInfoTexts[] = {
    "To start a new meet, choose FILE, NEW MEET.",
    "To see the Meet Setup for the current meet choose FILE, EDIT MEET SETUP.",
    "To work with another meet, choose FILE, SELECT AN EXISTING MEET.",
};

const char* const kResultsReminderTexts[] = {
    "If you need a reminder about how to accomplish something on the ENTER RESULTS screen, please just touch "
    "F1 for all the details.",
    "Read through the items seen via F1 prior to your meet so that you know what can be found there.",
    "  To return to the TIMER choices, use the OPTIONS button.",
};

const char* const kSplash5Initial = "Exporting .......";
const char* const kSplash4Caption = "Verifying Data...";
const char* const kSplash4Text = "Verifying data, one moment....";
const char* const kSplash2Caption = "Checking Data Base...";
const char* const kSplash2Text = "One moment please, checking data base....";

void fixedBorder(QWidget* w, bool closeBox = true)
{
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        f |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    w->setWindowFlags(f);
}

void styleLabel(QLabel* l, const QString& colour, double points, bool bold, bool italic)
{
    QFont f = l->font();
    if (points > 0)
        f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    l->setFont(f);
    if (!colour.isEmpty())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
}
} // namespace

NoticeWindow::NoticeWindow(const QString& name, const QString& caption, const QString& okName, int widthTwips,
                           int heightTwips, const QString& background, bool escapeCloses)
{
    setObjectName(name);
    setWindowTitle(caption);
    fixedBorder(this);
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (!background.isEmpty()) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(background));
        setPalette(p);
    }
    m_layout = new QVBoxLayout(this);
    m_ok = ctl::button(this, okName, QString::fromLatin1(kOk));
    setDefaultButton(m_ok);
    if (escapeCloses)
        setCancelButton(m_ok);
    connect(m_ok, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void NoticeWindow::showNotice(NoticeWindow* w)
{
    runModal(w);
}

QLabel* NoticeWindow::addText(const QString& text, const QString& colour, double points, bool bold,
                              bool italic, int indent)
{
    auto* l = new QLabel(text, this);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    styleLabel(l, colour, points, bold, italic);
    if (indent > 0)
        l->setIndent(indent);
    m_layout->addWidget(l);
    return l;
}

void NoticeWindow::finish()
{
    m_layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addStretch(1);
    m_layout->addLayout(row);
    fitText();
}

void NoticeWindow::fitText()
{
    ensurePolished(); // the texts' own fonts count
    m_layout->invalidate();
    const int designed = height();
    fitTextAt(std::max(width(), m_layout->totalMinimumSize().width()), designed);
    // Taller than the screen leaves (with a window manager's title bar), the window widens so that
    // its texts wrap into fewer lines, as far as the screen's width allows.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const int room = area.height() - 40;
    const int widest = area.width() - 16;
    while (height() > room && width() < widest)
        fitTextAt(std::min(widest, width() + std::max(20, width() / 20)), designed);
}

void NoticeWindow::fitTextAt(int width, int designedHeight)
{
    const int wrapped = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width) : 0;
    setFixedSize(width, std::max({designedHeight, wrapped, m_layout->totalMinimumSize().height()}));
    // then by what the laid-out texts still lack
    for (int round = 0; round < 3; ++round) {
        m_layout->activate();
        int lack = 0;
        for (const QLabel* l : findChildren<QLabel*>()) {
            if (!l->isVisibleTo(this) || l->text().isEmpty())
                continue;
            const int needs = l->wordWrap() ? l->heightForWidth(l->width()) : l->minimumSizeHint().height();
            lack += std::max(0, needs - l->height());
        }
        if (lack == 0)
            break;
        setFixedSize(width, height() + lack);
    }
}

frmCheckList::frmCheckList()
    : NoticeWindow(QStringLiteral("frmCheckList"), QString::fromLatin1(kCheckListCaption),
                   QStringLiteral("Command1"), 8415, 8310, QStringLiteral("#C0FFC0"), false)
{
    int number = 1;
    for (const auto& item : kCheckListItems) {
        auto* row = new QHBoxLayout;
        auto* n = new QLabel(QString::number(number), this);
        styleLabel(n, QString(), 9.75, true, false);
        auto* column = new QVBoxLayout;
        auto* heading = new QLabel(QString::fromLatin1(item[0]), this);
        heading->setObjectName(QStringLiteral("Heading(%1)").arg(number));
        styleLabel(heading, QString(), 8.25, true, true);
        column->addWidget(heading);
        if (number == 1) {
            for (int i = 0; i < 4; ++i) {
                auto* l = new QLabel(this);
                l->setObjectName(ctl::arrayName(QStringLiteral("LblPoints"), i));
                column->addWidget(l);
                m_pointLabels.append(l);
            }
        } else if (item[1]) {
            auto* text = new QLabel(QString::fromLatin1(item[1]), this);
            text->setWordWrap(true);
            column->addWidget(text);
        }
        row->addWidget(n, 0, Qt::AlignTop);
        row->addLayout(column, 1);
        m_layout->addLayout(row);
        ++number;
    }
    finish();
}

void frmCheckList::load()
{
    m_pointLines = checkListPointLines();
    if (m_pointLines.isEmpty()) {
        m_pointLines = {QStringLiteral("No Individual Points entered yet."),
                        QStringLiteral("No Relay Points entered yet."),
                        QStringLiteral("If you are NOT scoring, then point values are irrelevant."),
                        QStringLiteral("To CHANGE or SET the point values go to the SCORING Screen.")};
    }
    for (int i = 0; i < m_pointLabels.size(); ++i)
        m_pointLabels[i]->setText(m_pointLines.value(i));
    fitText();
    centerForm();
}

frmheatsheetreminder::frmheatsheetreminder()
    : NoticeWindow(QStringLiteral("frmheatsheetreminder"), QStringLiteral("Reminder"),
                   QStringLiteral("cmdok"), 10395, 6735, QStringLiteral("#FFFFC0"))
{
    int i = 0;
    for (const char* t : kHeatSheetTexts) {
        addText(QString::fromLatin1(t), QString::fromLatin1(i % 2 == 0 ? "#FF0000" : "#0000FF"),
                i == 0 ? 12 : 9.75, true);
        ++i;
    }
    m_ok->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    finish();
}

frmUSB::frmUSB()
    : NoticeWindow(QStringLiteral("frmUSB"), QStringLiteral("How To Identify the Correct COM Port"),
                   QStringLiteral("cmdOK"), 6645, 6240)
{
    addText(QString::fromLatin1(kUsbTexts[0]), QStringLiteral("#FF0000"), 9.75);
    addText(QString::fromLatin1(kUsbTexts[1]), QStringLiteral("#FF0000"), 9.75);
    addText(QString::fromLatin1(kUsbTexts[2]));
    addText(QString::fromLatin1(kUsbTexts[3]), QStringLiteral("#0000FF"), 12, true, true);
    finish();
}

FrmEntryInstructions::FrmEntryInstructions()
    : NoticeWindow(QStringLiteral("FrmEntryInstructions"), QStringLiteral("How to Complete Manual Entries"),
                   QStringLiteral("CmdOK"), 12690, 10215, QString(), false)
{
    for (const InstructionLine& line : kInstructions)
        addText(QString::fromLatin1(line.text), QString::fromLatin1(line.colour), 0, false, false,
                line.indented ? 30 : 0);
    finish();
}

FormInfo::FormInfo()
    : NoticeWindow(QStringLiteral("FormInfo"), QStringLiteral("Genral Information"), QStringLiteral("cmdok"),
                   3990, 4290, QStringLiteral("#FFFFFF"))
{
    for (const char* t : kInfoTexts)
        addText(QString::fromLatin1(t), QStringLiteral("#0000FF"), 12);
    finish();
}

FrmResultsReminder::FrmResultsReminder()
    : NoticeWindow(QStringLiteral("FrmResultsReminder"), QStringLiteral("Reminder about F1"),
                   QStringLiteral("cmdOK"), 6975, 3870, QStringLiteral("#FFFF00"))
{
    fixedBorder(this, false);
    for (const char* t : kResultsReminderTexts)
        addText(QString::fromLatin1(t), QStringLiteral("#000000"), 12, true, true);
    m_ok->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
    m_layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_ok);
    m_layout->addLayout(row);
}

frmSplash5::frmSplash5()
{
    setObjectName(QStringLiteral("frmSplash5"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(4440), twipsToPixels(885));
    auto* l = new QVBoxLayout(this);
    m_label = new QLabel(QString::fromLatin1(kSplash5Initial), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    styleLabel(m_label, QStringLiteral("#0000C0"), 12, true, true);
    l->addWidget(m_label);
}

void frmSplash5::Message(const QString& text)
{
    // The caller's work goes on whatever happens to the box.
    resumeNext([&] {
        m_label->setText(text);
        setModal(false);
        show();
        centerForm();
        m_label->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

QString frmSplash5::text() const
{
    return m_label->text();
}

frmSplash4::frmSplash4()
{
    setObjectName(QStringLiteral("frmSplash4"));
    setWindowTitle(QString::fromLatin1(kSplash4Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromLatin1(kSplash4Text), this);
    text->setObjectName(QStringLiteral("Label1"));
    styleLabel(text, QString(), 0, true, true);
    l->addWidget(text);
}

void frmSplash4::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    (void)shift;
    keyCode = 0;
    unloadWindow();
}

frmSplash2::frmSplash2()
{
    setObjectName(QStringLiteral("frmSplash2"));
    setWindowTitle(QString::fromLatin1(kSplash2Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    auto* frame = ctl::frame(this, QStringLiteral("Frame1"), QString());
    auto* fl = new QVBoxLayout(frame);
    auto* text = new QLabel(QString::fromLatin1(kSplash2Text), frame);
    text->setObjectName(QStringLiteral("Label1"));
    fl->addWidget(text);
    l->addWidget(frame);
    frame->installEventFilter(this);
}

void frmSplash2::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    (void)shift;
    keyCode = 0;
    unloadWindow();
}

bool frmSplash2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Frame1")) {
        unloadWindow();
        return true;
    }
    return BaseWindow::eventFilter(watched, event);
}
