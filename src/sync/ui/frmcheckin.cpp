/*
 * Builds the check-in window and connects its buttons to the check-in functions. The constructor
 * creates the controls and their layout once; load() puts the time limit and the session list back
 * to their starting state. openCheckinWindow() asks CanCheckin() before it shows the window, so
 * callers should come through it and not run the form directly. The window itself holds no
 * check-in state: it hands the chosen session and the typed minutes to startCheckinPeriod(), and
 * ending a period takes no input from it.
 */
#include "sync/ui/frmcheckin.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "sync/synccheckin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Entry i is the text of Label(i + 1). The constructor reads exactly ten entries, so adding,
// removing or moving one must be matched in its labels array and loop.
constexpr const char* Texts[] = {
    "Enter Time Limit for these Checkins, maximum 99 minutes",
    "Syncing Event Checkins",
    "Coaches may indicate event checkins from their mobile devices.  They do this by indicating which athletes "
    "will SCRATCH from each event for which they have previously signed up.  So it is more of a CHECK OUT "
    "procedure in fact.",
    "On this screen you will specify a time period in a whole number of MINUTES during which coaches may use "
    "their mobile device to indicate their SCRATCHES.  Then click INITIATE CHECKINS when you are ready to begin "
    "the process.  An announcement at the meet might be made to remind coaches that they may now register their "
    "scratches and how much time they have to complete the proces.",
    "DO NOT start another Checkin period while one is in progress as this will cancel the previous one and "
    "coaches will need to RE-ENTER their scratches.",
    "Minutes",
    "Once one Checkin time period has been completed for an announced group of events, further time periods may "
    "be initiated as the meet progresses. Simply announce to the coaches when a time period begins and ends so "
    "that they know when the process is active. ",
    "Checkins may be registered for ANY events during ANY time period BUT they should only Scratch an athlete "
    "when they are POSITIVE that he/she will NOT participate.",
    "Checkins are currently supported for TIMED FINAL EVENTS and PRELIMS of a prelim/final event.  DO NOT use "
    "this process for checkins for FINALS of a prelim/final meet.",
    "Meet Session:",
};

// 7590 by 7935 twips inside.
constexpr int InsideWidth = 7590 / TwipsPerPixel;
constexpr int InsideHeight = 7935 / TwipsPerPixel;

} // namespace

FrmCheckIn::FrmCheckIn()
{
    setObjectName(QStringLiteral("FrmCheckIn"));
    setWindowTitle(QString::fromLatin1(checkintext::Caption));
    resize(InsideWidth, InsideHeight);
    // Pointers to the members let one loop create the labels and store them. The class does not
    // initialise these members, so none may be used before the loop has run.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    for (int i = 0; i < 10; ++i) {
        QLabel* l = ctl::label(this, QStringLiteral("Label%1").arg(i + 1), QString::fromLatin1(Texts[i]));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        *labels[i] = l;
    }
    QFont title = Label2->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignHCenter);

    ComboSequence = ctl::comboBox(this, QStringLiteral("ComboSequence"));
    TxtTimeLimit = ctl::textBox(this, QStringLiteral("TxtTimeLimit"), QStringLiteral("30"));
    // Two characters keep a typed number within the 99 minutes that Label1 names.
    TxtTimeLimit->setMaxLength(2);
    TxtTimeLimit->setFixedWidth(40);
    CmdSetUp = ctl::button(this, QStringLiteral("CmdSetUp"), QStringLiteral("&Initiate Checkin Time Period"));
    CmdSetUp->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    CmdCollectCheckins = ctl::button(this, QStringLiteral("CmdCollectCheckins"), QStringLiteral("&Terminate Checkins"));
    CmdCollectCheckins->setStyleSheet(QStringLiteral("background-color: #FFC0C0;"));
    CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    // row advances with the last widget of a grid line, so the widgets before it share that line.
    // The long texts span the three columns.
    grid->addWidget(Label2, row++, 0, 1, 3);
    for (QLabel* l : {Label3, Label4, Label5, Label7, Label8, Label9})
        grid->addWidget(l, row++, 0, 1, 3);
    grid->addWidget(Label10, row, 0);
    grid->addWidget(ComboSequence, row++, 1, 1, 2);
    grid->addWidget(Label1, row, 0);
    grid->addWidget(TxtTimeLimit, row, 1);
    grid->addWidget(Label6, row++, 2);
    grid->addWidget(CmdSetUp, row, 0);
    grid->addWidget(CmdCollectCheckins, row, 1);
    grid->addWidget(CmdExit, row++, 2);
    grid->setColumnStretch(0, 1);

    setCancelButton(CmdExit);
    // The session and the minutes are read at the click, so later edits count.
    connect(CmdSetUp, &QPushButton::clicked, this,
            [this] { startCheckinPeriod(ComboSequence->currentText(), TxtTimeLimit->text()); });
    connect(CmdCollectCheckins, &QPushButton::clicked, this, [] { endCheckinPeriod(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void FrmCheckIn::load()
{
    centerForm();
    // Drops a limit typed earlier, so the period starts again from the default of 30.
    TxtTimeLimit->setText(QStringLiteral("30"));
    ComboSequence->clear();
    // Without sessions the list stays empty, and currentText() then passes empty text to
    // startCheckinPeriod().
    const QStringList items = checkinSessionItems();
    if (items.isEmpty())
        return;
    ComboSequence->addItems(items);
    ComboSequence->setCurrentIndex(0);
}

void openCheckinWindow()
{
    // Starts as false, so the window stays shut unless CanCheckin() sets it.
    bool allowed = false;
    CanCheckin(allowed);
    if (allowed)
        runModal(form<FrmCheckIn>());
}
