/*
 * Runs two export dialogs: the SDIF export screen and the smaller one that exports a range of
 * events for merging into the same meet elsewhere. The export screen moves its whole state through
 * one SdifExportSettings value: load reads it from the store and spreads it over the controls, and
 * the export and exit handlers gather it up again. All events, a numbered range and a stored
 * sequence are competing ways to pick events, so choosing one resets others. Those handlers listen
 * to signals that only user actions raise, so filling the controls from code does not set them
 * off. The windows are opened by name through the commands registered at the end.
 */
#include "exchange/ui/frmsdif.h"

#include "exchange/ui/frmcomma.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "platform/val.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// The caller gives the length, since a bare pointer carries none; n must not exceed the number of
// strings in the list.
QStringList items(const char* const* list, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << S(list[i]);
    return out;
}

// Trusts the stored index only if the entry there has the stored text; otherwise it searches by
// text. The index thus decides between two equal entries, while a list whose order has changed
// still finds the right one. A text found nowhere gives -1, which leaves the box without a
// selection.
void choose(QComboBox* box, int index, const QString& text)
{
    int i = index;
    if (i < 0 || i >= box->count() || box->itemText(i) != text)
        i = box->findText(text);
    box->setCurrentIndex(i);
}

// Tab and Shift+Tab (which comes as a vertical tab) move to the next or previous box; neither is a
// character of the box's text.
bool movesFocus(int keyAscii)
{
    return keyAscii == '\t' || keyAscii == '\v';
}
} // namespace

SdifBar::SdifBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pb"));
    setMinimumHeight(fontMetrics().height() + 6);
}

// Clamps the percentage so that the fill never runs past the bar; 130 is drawn as 100. It uses
// setVisible because the name show means this two-argument method here. update only schedules the
// drawing, which is why dobar adds a repaint.
void SdifBar::show(int percent, const QString& text)
{
    m_percent = qBound(0, percent, 100);
    m_text = text;
    setVisible(true);
    update();
}

void SdifBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::blue);
    // The text must be drawn before the fill, since the fill works by inverting what is already
    // there.
    p.drawText(rect(), Qt::AlignCenter, m_text);
    // The filled part inverts what lies under it, so the text stays readable on it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with yellow (ffff00) turns the white ground (ffffff) into blue (0000ff) and the blue
    // text into white. The width is multiplied before it is divided, to keep integer precision:
    // 200 pixels at 45 percent gives 90.
    p.fillRect(QRect(0, 0, width() * m_percent / 100, height()), QColor(0xff, 0xff, 0x00));
}

frmSDIF::frmSDIF()
{
    setObjectName(QStringLiteral("frmSDIF"));
    setWindowTitle(S(sdifmsg::Caption));
    build();
}

// Creates all controls once, before load fills them. The left column's grid rows are numbered by
// one running counter, so the order of the statements is the order on the screen.
void frmSDIF::build()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    int row = 0;
    const auto addCombo = [&](const char* name, const char* caption, const QStringList& list) {
        QComboBox* box = ctl::comboBox(this, S(name));
        ctl::fillCombo(box, list);
        left->addWidget(ctl::label(this, S(name) + QStringLiteral("Label"), S(caption), box), row, 0);
        left->addWidget(box, row++, 1, 1, 3);
        return box;
    };
    Comboorg = addCombo("Comboorg", "Organization:", items(sdiflists::Organizations, 9));
    combolsc = addCombo("combolsc", "LSC Designation if none assigned:", items(sdiflists::Lscs, 59));
    Combofiletype = addCombo("Combofiletype", "File Type:", items(sdiflists::FileTypes, 6));
    Combomeettype = addCombo("Combomeettype", "Meet Type:", items(sdiflists::MeetTypes, 13));
    // Text is filled sparsely: only slots 1, 7 and 13 get a box here, and other code must keep to
    // those three. The event filter makes each box select its text on focus.
    const auto addText = [&](int index, const char* caption) {
        QLineEdit* box = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text"), index));
        left->addWidget(ctl::label(this, QStringLiteral("LabelText%1").arg(index), S(caption), box), row, 0);
        left->addWidget(box, row++, 1, 1, 3);
        box->installEventFilter(this);
        Text[index] = box;
    };
    addText(1, "Meet Name:");
    addText(7, "Host Name:");
    addText(13, "Phone=###-###-####");
    left->addWidget(ctl::label(this, QStringLiteral("LabelMMDD"), QStringLiteral("MM     DD      YYYY")), row++, 1, 1, 3);
    for (int part = 0; part < 2; ++part) {
        left->addWidget(ctl::label(this, QStringLiteral("LabelDate%1").arg(part),
                                   part == 0 ? QStringLiteral("Meet Start Date=") : QStringLiteral("Meet End Date=")),
                        row, 0);
        for (int k = 1; k <= 3; ++k) {
            // Numbers the six date boxes 1 to 6: start month, day and year, then the end date's.
            // Part 1 with k 2 gives 5, the end day. dateLeft relies on each end box lying three
            // above its start box.
            const int index = part * 3 + k;
            QLineEdit* box = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text1"), index));
            box->setMaxLength(k == 3 ? 4 : 2);
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
            box->installEventFilter(this);
            Text1[index] = box;
            left->addWidget(box, row, k);
            // index is captured by value, because the loop variable is gone by the time the box is
            // left.
            onLeaving(box, [this, index] { dateLeft(index); });
        }
        ++row;
    }
    lblCourse = ctl::label(this, QStringLiteral("lblCourse"), QString());
    left->addWidget(lblCourse, row++, 0, 1, 4);

    QGroupBox* events = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Which Events"));
    auto* el = new QGridLayout(events);
    TxtStart = ctl::textBox(events, QStringLiteral("TxtStart"));
    TxtEnd = ctl::textBox(events, QStringLiteral("TxtEnd"));
    el->addWidget(ctl::label(events, QStringLiteral("LabelStart"), QStringLiteral("START with #"), TxtStart), 0, 0);
    el->addWidget(TxtStart, 0, 1);
    el->addWidget(ctl::label(events, QStringLiteral("LabelEnd"), QStringLiteral("END with #"), TxtEnd), 0, 2);
    el->addWidget(TxtEnd, 0, 3);
    chkallevents = ctl::checkBox(events, QStringLiteral("chkallevents"), QStringLiteral("Export ALL Events"));
    el->addWidget(chkallevents, 1, 0, 1, 4);
    el->addWidget(ctl::label(events, QStringLiteral("LabelSeq"), QStringLiteral("Export chosen events using a sequence:")),
                  2, 0, 1, 4);
    QGroupBox* seq = ctl::frame(events, QStringLiteral("Frame2"), QStringLiteral("User Defined Sequence"));
    auto* sl = new QGridLayout(seq);
    ComboSequences = ctl::comboBox(seq, QStringLiteral("ComboSequences"));
    sl->addWidget(ctl::label(seq, QStringLiteral("LabelActive"), QStringLiteral("Active Sequence:"), ComboSequences), 0, 0);
    sl->addWidget(ComboSequences, 0, 1);
    cmdsequence = ctl::button(seq, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence"));
    sl->addWidget(cmdsequence, 1, 1);
    el->addWidget(seq, 3, 0, 1, 4);
    left->addWidget(events, row++, 0, 1, 4);
    TxtStart->installEventFilter(this);
    TxtEnd->installEventFilter(this);
    onLeaving(TxtStart, [this] { rangeLeft(TxtStart); });
    onLeaving(TxtEnd, [this] { rangeLeft(TxtEnd); });

    chkoneteam = ctl::checkBox(this, QStringLiteral("chkoneteam"), QStringLiteral("Export ONE team"));
    right->addWidget(chkoneteam);
    TXTTeamName = ctl::textBox(this, QStringLiteral("TXTTeamName"));
    lblTeamName = ctl::label(this, QStringLiteral("lblTeamName"), QStringLiteral("Alternate Team INITIALS"), TXTTeamName);
    right->addWidget(lblTeamName);
    right->addWidget(TXTTeamName);
    // Hidden until chkoneteam_Click shows the pair.
    lblTeamName->hide();
    TXTTeamName->hide();
    TeamsGrid = new Grid(this, QStringLiteral("TeamsGrid"));
    // The grid is given the address of m_teamRows, so the array must outlive its use by the grid,
    // and a refill must be followed by a rebind, as in toControls.
    TeamsGrid->setArray(&m_teamRows);
    // The column order is that of the values toControls writes: name, initials, LSC, ID. The ID is
    // held in the hidden fourth column.
    TeamsGrid->setColumns({GridColumn(QStringLiteral("Name"), 3000).withReadOnly(),
                           GridColumn(QStringLiteral("Initials"), 800).withReadOnly(),
                           GridColumn(QStringLiteral("LSC"), 500).withReadOnly(),
                           GridColumn(QStringLiteral("ID"), 500).withReadOnly().withHidden()});
    TeamsGrid->addStyle(QStringLiteral("yellow"), GridStyle{QColor(Qt::black), QColor(0xff, 0xff, 0xc0), false});
    TeamsGrid->addStyle(QStringLiteral("blue"), GridStyle{QColor(Qt::black), QColor(0xe0, 0xff, 0xff), false});
    TeamsGrid->setRowStyleFunction(
        [this](int r) { return r == TeamsGrid->row() ? QStringLiteral("blue") : QStringLiteral("yellow"); });
    // The current cell is drawn in its row's light cyan, not in the desktop's selection colour.
    TeamsGrid->setMarquee(Grid::Marquee::None);
    // The row style depends on the current row, so a move changes the colour of two rows, the one
    // left and the one entered; the whole viewport is redrawn to catch both.
    connect(TeamsGrid, &Grid::rowColChange, this, [this](int, int) { TeamsGrid->viewport()->update(); });
    right->addWidget(TeamsGrid, 1);
    auto* splits = new QHBoxLayout;
    chkIncludeSplits = ctl::checkBox(this, QStringLiteral("chkIncludeSplits"), QStringLiteral("Include Splits"));
    combosplitlength = ctl::comboBox(this, QStringLiteral("combosplitlength"));
    ctl::fillCombo(combosplitlength, items(sdiflists::SplitLengths, 3));
    splits->addWidget(chkIncludeSplits);
    splits->addWidget(ctl::label(this, QStringLiteral("LabelSplits"), QStringLiteral("Splits for every....."),
                                 combosplitlength));
    splits->addWidget(combosplitlength);
    right->addLayout(splits);
    pb = new SdifBar(this);
    pb->hide();
    right->addWidget(pb);
    auto* buttons = new QHBoxLayout;
    cmdexport = ctl::button(this, QStringLiteral("cmdexport"), QStringLiteral("&Export Data"));
    cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdexport);
    buttons->addWidget(cmdexit);
    right->addLayout(buttons);

    connect(cmdexport, &QPushButton::clicked, this, &frmSDIF::cmdexport_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmSDIF::cmdexit_Click);
    // clicked, unlike toggled, is not raised by setChecked, so loading the settings does not bring
    // up the one-team message.
    connect(chkoneteam, &QCheckBox::clicked, this, &frmSDIF::chkoneteam_Click);
    connect(chkallevents, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        TxtStart->setText(QStringLiteral(" "));
        TxtEnd->setText(QStringLiteral(" "));
        ComboSequences->setCurrentIndex(0);
    });
    // activated is raised by the user's choice and not by setCurrentIndex, so filling the list
    // does not write the active sequence back to the setup.
    connect(ComboSequences, &QComboBox::activated, this, &frmSDIF::sequenceChosen);
    connect(Combofiletype, &QComboBox::activated, this, &frmSDIF::fileTypeChosen);
    connect(cmdsequence, &QPushButton::clicked, this,
            [this] { WindowRegistry::open(QStringLiteral("FrmSetSequences"), cmdsequence->text()); });
}

// Reads the stored settings into a fresh value first and then sets the controls in one go, so the
// screen shows what the store holds at each load.
void frmSDIF::load()
{
    setKeyPreview(true);
    centerForm();
    SdifExportSettings v;
    loadSdifScreen(v, meetState().NoviceUser != 0);
    toControls(v);
}

void frmSDIF::toControls(const SdifExportSettings& v)
{
    choose(Comboorg, v.orgIndex, v.org);
    choose(combolsc, v.lscIndex, v.lsc);
    choose(Combofiletype, v.fileTypeIndex, v.fileType);
    choose(Combomeettype, v.meetTypeIndex, v.meetType);
    Text[1]->setText(v.meetName);
    Text[7]->setText(v.hostName);
    Text[13]->setText(v.phone);
    // In the order of the date boxes; the array counts from 0 and the boxes from 1, hence the i -
    // 1 below.
    const QString dates[] = {v.startMonth, v.startDay, v.startYear, v.endMonth, v.endDay, v.endYear};
    for (int i = 1; i <= 6; ++i)
        Text1[i]->setText(dates[i - 1]);
    lblCourse->setText(v.courseLabel);
    m_courseLetter = v.meetCourseLetter;
    TxtStart->setText(v.txtStart);
    TxtEnd->setText(v.txtEnd);
    chkallevents->setChecked(v.allEvents);
    // The list is emptied and refilled before the index is set, since an index can only select an
    // entry that is already there.
    ComboSequences->clear();
    ComboSequences->addItems(v.sequenceItems);
    ComboSequences->setCurrentIndex(v.sequenceIndex);
    chkoneteam->setChecked(v.oneTeam);
    TXTTeamName->setText(v.alternateInitials);
    m_teams = v.teams;
    // redim takes the lowest and highest index of each dimension, so an upper row bound of -1
    // stands for no rows. Three teams give rows 0 to 2.
    if (m_teams.isEmpty()) {
        m_teamRows.redim(0, -1, 0, 3);
    } else {
        m_teamRows.redim(0, int(m_teams.size()) - 1, 0, 3);
        for (int r = 0; r < m_teams.size(); ++r) {
            const SdifTeamRow& t = m_teams.at(r);
            m_teamRows.setValue(r, 0, t.name);
            m_teamRows.setValue(r, 1, t.initials);
            m_teamRows.setValue(r, 2, t.lsc);
            m_teamRows.setValue(r, 3, t.id);
        }
    }
    TeamsGrid->rebind();
    // At least its own width, and wide enough that all three columns show whole.
    TeamsGrid->setMinimumWidth(std::max(twipsToPixels(4500), TeamsGrid->widthForColumns()));
    // The stored row is brought into the range of the present list: row 9 with five teams selects
    // row 4. With no teams there is no cell to select.
    if (!m_teams.isEmpty())
        TeamsGrid->setCurrentCell(qBound(0, v.currentTeam, int(m_teams.size()) - 1), 0);
    chkIncludeSplits->setChecked(v.includeSplits);
    // The split length has no stored index, so -1 sends choose straight to the search by text.
    choose(combosplitlength, -1, v.splitLength);
}

// The counterpart of toControls: a setting added to one must be added to the other, or it is lost
// between load and export. The teams and the course letter come from members, because no control
// holds them in full.
SdifExportSettings frmSDIF::fromControls() const
{
    SdifExportSettings v;
    v.orgIndex = Comboorg->currentIndex();
    v.org = Comboorg->currentText();
    v.lscIndex = combolsc->currentIndex();
    v.lsc = combolsc->currentText();
    v.fileTypeIndex = Combofiletype->currentIndex();
    v.fileType = Combofiletype->currentText();
    v.meetTypeIndex = Combomeettype->currentIndex();
    v.meetType = Combomeettype->currentText();
    v.meetName = Text[1]->text();
    v.hostName = Text[7]->text();
    v.phone = Text[13]->text();
    v.startMonth = Text1[1]->text();
    v.startDay = Text1[2]->text();
    v.startYear = Text1[3]->text();
    v.endMonth = Text1[4]->text();
    v.endDay = Text1[5]->text();
    v.endYear = Text1[6]->text();
    v.allEvents = chkallevents->isChecked();
    // The list itself goes along with the index, so the index can be resolved without the combo
    // box.
    for (int i = 0; i < ComboSequences->count(); ++i)
        v.sequenceItems << ComboSequences->itemText(i);
    v.sequenceIndex = ComboSequences->currentIndex();
    v.txtStart = TxtStart->text();
    v.txtEnd = TxtEnd->text();
    v.oneTeam = chkoneteam->isChecked();
    v.alternateInitials = TXTTeamName->text();
    v.teams = m_teams;
    v.currentTeam = TeamsGrid->row();
    v.includeSplits = chkIncludeSplits->isChecked();
    v.splitLength = combosplitlength->currentText();
    v.meetCourseLetter = m_courseLetter;
    v.courseLabel = lblCourse->text();
    return v;
}

// Progress callback of the export. The percentage is cut to a whole number: 45 of 60 gives "75%
// of" and the name, while 1 of 300 gives 0, where the number is left out and the text begins with
// the percent sign.
void frmSDIF::dobar(double used, double max, const QString& name)
{
    const int percent = max > 0 ? int(100 * used / max) : 0; // a total of 0 draws an empty bar
    pb->show(percent, (percent > 0 ? QString::number(percent) : QString()) + QStringLiteral("% of ") + name);
    // Draws at once, because the export is still running inside the button's click handler.
    pb->repaint();
}

void frmSDIF::cmdexport_Click()
{
    SdifExportSettings v = fromControls();
    // The settings are a local copy that the export works on. The phone and the alternate initials
    // are copied back to their boxes afterwards, so the screen shows the values the copy ends up
    // with.
    ExportNow(v, TxtStart->text(), TxtEnd->text(), 1, false,
              [this](int used, int max, const QString& name) { dobar(used, max, name); });
    pb->hide();
    Text[13]->setText(v.phone);
    TXTTeamName->setText(v.alternateInitials);
}

// Stores the contact first; if that is refused, the screen stays open so that the entry can be
// completed.
void frmSDIF::cmdexit_Click()
{
    if (!storeSdifContact(fromControls()))
        return;
    // Tells queryUnload that the contact is already stored. The rollback resets the flag on
    // leaving this method, however the unload ends.
    const QScopedValueRollback exiting(m_exiting, true);
    unloadWindow(vb::FormCode);
}

// Stores only for a close from the window's own control box; an unload from code passes through
// without a store. cancel stays as it came, so nothing here holds the window open.
void frmSDIF::queryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    // The close box stores the contact too; with a blank phone it says so and closes anyway.
    if (!m_exiting && unloadMode == vb::FormControlMenu)
        storeSdifContact(fromControls());
}

// Runs for ticking and unticking alike: the message appears both times, the initials and their
// label follow the box, and the initials are emptied so that an old value is not carried over to
// the next choice.
void frmSDIF::chkoneteam_Click()
{
    MsgBox(S(sdifmsg::OneTeam), vb::OKOnly + vb::Information, S(sdifmsg::OneTeamTitle));
    const bool on = chkoneteam->isChecked();
    lblTeamName->setVisible(on);
    TXTTeamName->setVisible(on);
    TXTTeamName->clear();
}

void frmSDIF::sequenceChosen(int index)
{
    // Covers the first entry as well as no selection (-1); both store "0" as the active sequence
    // and leave the event range alone.
    if (index <= 0) {
        setupValue(SetupActiveSequenceId) = QStringLiteral("0");
        return;
    }
    const QString text = ComboSequences->itemText(index);
    // The id is taken from the entry's text, not from its position in the list. The range boxes
    // are then emptied, as a sequence replaces a range.
    setupValue(SetupActiveSequenceId) = QString::number(SequenceItemId(text));
    TxtStart->clear();
    TxtEnd->clear();
}

void frmSDIF::fileTypeChosen(int index)
{
    // Only the first file type presets the other choices; the rest leave them as they are.
    if (index != 0)
        return;
    // setChecked does not raise clicked, so the check box's own handler does not run and the
    // sequence and range have to be reset here.
    chkallevents->setChecked(true);
    chkIncludeSplits->setChecked(true);
    ComboSequences->setCurrentIndex(0);
    TxtStart->clear();
    TxtEnd->clear();
}

// Checks a date box as it is left; boxes 3 and 6 are the years and are flagged as such. A refused
// entry beeps, but the text is written back and carried on in either case.
void frmSDIF::dateLeft(int index)
{
    QLineEdit* box = Text1[index];
    QString text = box->text();
    if (!sdifDateLeft(text, index == 3 || index == 6))
        QApplication::beep();
    box->setText(text);
    // A start part is copied to the end date only where that part is still blank: leaving box 2
    // with 14 puts 14 in an empty box 5, while an end day already entered stays.
    if (index <= 3 && Text1[index + 3]->text().trimmed().isEmpty())
        Text1[index + 3]->setText(text);
}

void frmSDIF::rangeLeft(QLineEdit* box)
{
    // Val gives 0 for an empty or blank box, so merely tabbing through changes nothing. A number
    // such as 12 drops the sequence and the all-events tick, since a range now picks the events.
    if (Val(box->text()) > 0) {
        ComboSequences->setCurrentIndex(0);
        chkallevents->setChecked(false);
    }
}

void frmSDIF::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    // Setting the code to 0 swallows F1.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

// Sees keys ahead of the focused box, thanks to the key preview set in load. Only the six date
// boxes are filtered; a zeroed key never reaches the box. At most one box has the focus, so the
// loop beeps once at most.
void frmSDIF::keyPress(int& keyAscii)
{
    QWidget* f = focusWidget();
    for (int i = 1; i <= 6; ++i) {
        if (f == Text1[i] && !sdifDateKey(keyAscii) && !movesFocus(keyAscii)) {
            QApplication::beep();
            keyAscii = 0;
        }
    }
}

bool frmSDIF::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, because a mouse click that gives
    // the focus goes on to place the cursor and would undo it. With the box as context, the timer
    // does nothing if the box is destroyed first. The event itself is passed on, not consumed.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return BaseWindow::eventFilter(watched, event);
}

FrmGetExportData::FrmGetExportData()
{
    setObjectName(QStringLiteral("FrmGetExportData"));
    setWindowTitle(S(sdifmsg::MergeCaption));
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    QLabel* head = ctl::label(this, QStringLiteral("Label1"),
                              QStringLiteral("Exporting results for merging with data for this same meet."));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    l->addWidget(head);
    QLabel* text = ctl::label(this, QStringLiteral("Label2"),
                              QStringLiteral("Export results from this computer to be merged with data for this same "
                                             "meet on another computer.  This is often needed when two computers are "
                                             "running different events or heats during the same meet."));
    text->setWordWrap(true);
    l->addWidget(text);
    auto* boxes = new QGridLayout;
    TxtStart = ctl::textBox(this, QStringLiteral("TxtStart"));
    TxtEnd = ctl::textBox(this, QStringLiteral("TxtEnd"));
    // Event numbers are limited to three characters, so 999 is the highest that can be typed.
    TxtStart->setMaxLength(3);
    TxtEnd->setMaxLength(3);
    boxes->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Start with event #: "), TxtStart), 0, 0);
    boxes->addWidget(TxtStart, 0, 1);
    boxes->addWidget(ctl::label(this, QStringLiteral("Label4"), QStringLiteral("Finish with event #:"), TxtEnd), 1, 0);
    boxes->addWidget(TxtEnd, 1, 1);
    l->addLayout(boxes);
    QGroupBox* group = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Subgoup?"));
    auto* gl = new QVBoxLayout(group);
    const char* captions[] = {"Export ALL in this range", "Export EVEN events in this range",
                              "Export ODD events in this range"};
    // The buttons share the group box as parent, which makes them exclude one another. The index
    // is the value CmdOK_Click passes on: 0 for all, 1 for even, 2 for odd events.
    for (int i = 0; i < 3; ++i)
        gl->addWidget(Option1[i] = ctl::option(group, QStringLiteral("Option1"), i, S(captions[i])));
    Option1[0]->setChecked(true);
    l->addWidget(group);
    auto* buttons = new QHBoxLayout;
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    l->addLayout(buttons);
    setCancelButton(CmdCancel);
    // Tab goes through the boxes in the order they read.
    QWidget* order[] = {TxtStart, TxtEnd, Option1[0], Option1[1], Option1[2], CmdOK, CmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(CmdOK, &QPushButton::clicked, this, &FrmGetExportData::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
}

// Applies the date boxes' key test to the two event numbers; with the focus on an option or a
// button, keys pass unchanged.
void FrmGetExportData::keyPress(int& keyAscii)
{
    QWidget* f = focusWidget();
    if ((f == TxtStart || f == TxtEnd) && !sdifDateKey(keyAscii) && !movesFocus(keyAscii))
        keyAscii = 0; // dropped without a sound
}

void FrmGetExportData::CmdOK_Click()
{
    int option = 0;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            option = i;
    // The dialog closes only when the request reports true; otherwise it stays open with its
    // entries, so that the range can be changed and OK pressed again.
    if (mergeExportAsked(TxtStart->text(), TxtEnd->text(), option))
        unloadWindow(vb::FormCode);
}

// Each window gets a factory, which creates it under its name, and a command, which shows it
// modally. FrmGetExportData uses one name for both, so a rename must change the two registrations
// together with the callers that open it by that name.
void registerExchangeWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmSDIF"), [] { return new frmSDIF; });
    // "Export SD3 Meet Results/Entries/SWIMS": the main window has checked the meet's entries.
    WindowRegistry::setCommand(QStringLiteral("mnuexport"), [] { runModal(form<frmSDIF>()); });
    WindowRegistry::registerFactory(QStringLiteral("FrmGetExportData"), [] { return new FrmGetExportData; });
    // The results screen's "Export for Mer&ge" opens it by this name, after saving its event.
    WindowRegistry::setCommand(QStringLiteral("FrmGetExportData"), [] { runModal(form<FrmGetExportData>()); });
    registerCommaCommands();
}
