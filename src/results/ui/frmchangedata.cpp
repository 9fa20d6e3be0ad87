/*
 * Lets an athlete's data be corrected in a modal dialog, with m_values as the working copy between
 * the controls and the change-data rules. changeDataOnRightClick() fetches the window and calls
 * change(), which presets m_values, shows it through toControls() and blocks in runModal(). The
 * check box, birth date and OK handlers first pull the controls back with fromControls(), then
 * pass m_values to a rule function and act on its answer. Both ways out hide the window, and
 * m_accepted tells change() whether m_values is to be applied.
 */
#include "results/ui/frmchangedata.h"

#include "common/ui/storedtext.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/currentevent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Lets the plain char tables and the caption constant be passed as QString. The bytes are read as
// Latin-1, so a UTF-8 literal beyond ASCII would come out garbled.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

frmchangedata::frmchangedata()
{
    setObjectName(QStringLiteral("frmchangedata"));
    setWindowTitle(S(changedatamsg::Caption));
    setKeyPreview(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ctl::label(this, QStringLiteral("Label7"),
                            QStringLiteral("You may carefully change any data for this swimmer. ")));
    l->addWidget(ctl::label(this, QStringLiteral("Label8"),
                            QStringLiteral("The events and times for this swimmer will stay the same")));
    l->addWidget(
        ctl::label(this, QStringLiteral("Label9"),
                   QStringLiteral("This is designed primarily for editing misspelled names for example.")));
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Athlete data"));
    auto* g = new QGridLayout(Frame1);
    int row = 0;
    // Puts a label and its box side by side, then moves row on, which is captured by reference.
    // The order of the calls is therefore the order on the screen.
    const auto line = [&](const QString& labelName, const QString& caption, QWidget* box) {
        QLabel* label = ctl::label(Frame1, labelName, caption, box);
        g->addWidget(label, row, 0);
        g->addWidget(box, row++, 1);
        return label;
    };
    // lengths, captions and the later fields table run in parallel over Text1: 0 first name, 1
    // last name, 2 preferred name, 3 age, 4 sex, 5 USS number. The other methods use these
    // positions as fixed numbers, so reordering one table means changing them all.
    const int lengths[6] = {10, 20, 15, 3, 1, 14};
    const char* captions[6] = {"First Name:", "Last Name:", "Preferred Name:", "Age:", "Sex:", "USS #:"};
    for (int i = 0; i < 6; ++i) {
        Text1[i] = ctl::textBox(Frame1, ctl::arrayName(QStringLiteral("Text1"), i));
        Text1[i]->setMaxLength(lengths[i]);
        Text1[i]->installEventFilter(this);
        if (i < 3)
            Text1[i]->setFont(fixed);
        QLabel* label = line(ctl::arrayName(QStringLiteral("Label1"), i), S(captions[i]), Text1[i]);
        // The age label is kept in a member because toControls() replaces its caption with the
        // preset's ageCaption.
        if (i == 3) {
            Label5 = label;
            Label5->setObjectName(QStringLiteral("Label5"));
        }
    }
    // Age and USS number cannot be typed; dobLeft() rewrites both after the birth date has been
    // accepted.
    Text1[3]->setReadOnly(true);
    Text1[5]->setReadOnly(true);
    comboteam = ctl::comboBox(Frame1, QStringLiteral("comboteam"));
    comboteam->setFont(fixed);
    line(QStringLiteral("LblTeam"), QStringLiteral("Team:"), comboteam);
    txtcode = ctl::textBox(Frame1, QStringLiteral("txtcode"));
    txtcode->setReadOnly(true);
    line(QStringLiteral("LblCode"), QStringLiteral("Code Number:"), txtcode);
    TxtInitial = ctl::textBox(Frame1, QStringLiteral("TxtInitial"));
    TxtInitial->setMaxLength(1);
    line(QStringLiteral("LblInitial"), QStringLiteral("Initial :"), TxtInitial);
    TxtGrade = ctl::textBox(Frame1, QStringLiteral("TxtGrade"));
    TxtGrade->setMaxLength(2);
    TxtGrade->installEventFilter(this);
    line(QStringLiteral("LblGrade"), QStringLiteral("Grade:"), TxtGrade);
    txtdob = ctl::masked(Frame1, QStringLiteral("txtdob"), QStringLiteral("##/##/####"));
    txtdob->installEventFilter(this);
    line(QStringLiteral("LblDob"), QStringLiteral("Date of Birth:"), txtdob);
    {
        const auto athletes = QStringLiteral("athletes");
        const char* fields[6] = {"FIRST", "LAST", "NICKNAME", "AGE", "SEX", "REG"};
        for (int i = 0; i < 6; ++i)
            storedText(Text1[i], athletes, S(fields[i]));
        storedText(TxtInitial, athletes, QStringLiteral("MI"));
        storedText(TxtGrade, athletes, QStringLiteral("SCHOOLYR"));
    }
    TxtSEED = ctl::textBox(Frame1, QStringLiteral("TxtSEED"));
    line(QStringLiteral("LblSeed"), QStringLiteral("SEED TIME:"), TxtSEED);
    // Two check boxes share a grid row: the first takes column 0 and leaves row alone, the second
    // takes column 1 and moves row on.
    g->addWidget(
        ChkDQ1 = ctl::checkBox(Frame1, QStringLiteral("ChkDQ1"), QStringLiteral("DQ Future Prelim Events")),
        row, 0);
    g->addWidget(ChkSCR1 = ctl::checkBox(Frame1, QStringLiteral("ChkSCR1"),
                                         QStringLiteral("SCR Future Prelim Events")),
                 row++, 1);
    g->addWidget(
        ChkDQ2 = ctl::checkBox(Frame1, QStringLiteral("ChkDQ2"), QStringLiteral("DQ Future FINAL Events")),
        row, 0);
    g->addWidget(
        ChkSCR2 = ctl::checkBox(Frame1, QStringLiteral("ChkSCR2"), QStringLiteral("SCR Future FINAL Events")),
        row++, 1);
    QLabel* note =
        ctl::label(Frame1, QStringLiteral("Label10"),
                   QStringLiteral("Use the checks in order to Disqualify or Scratch ahead of time, athletes "
                                  "from their future events. During Prelims use the above PRELIM choice "
                                  "for PRELIM events.  During FINALS, use the FINALS choice."));
    note->setWordWrap(true);
    g->addWidget(note, row++, 0, 1, 2);
    l->addWidget(Frame1);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&Make Changes")));
    b->addWidget(cmdcancel =
                     ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel Changes")));
    l->addLayout(b);

    // The position in this array is the number changeDataBoxClicked() receives: 0 is ChkDQ1, 1
    // ChkSCR1, 2 ChkDQ2, 3 ChkSCR2. The clicked signal is not sent by setChecked(), so writing the
    // boxes from code does not lead back into boxClicked().
    QCheckBox* boxes[4] = {ChkDQ1, ChkSCR1, ChkDQ2, ChkSCR2};
    for (int i = 0; i < 4; ++i)
        connect(boxes[i], &QCheckBox::clicked, this, [this, i] { boxClicked(i); });
    connect(cmdOK, &QPushButton::clicked, this, &frmchangedata::makeChanges);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        hide();
    });
    onLeaving(Text1[4], [this] { Text1[4]->setText(Text1[4]->text().toUpper()); });
    onLeaving(txtdob, [this] { dobLeft(); });
    // Whether the seed is treated as a diving entry is read when the box is left, not when the
    // dialog opens.
    onLeaving(TxtSEED, [this] {
        TxtSEED->setText(changeDataSeedLeft(TxtSEED->text(), currentEvent().CurDiving != 0));
    });
}

void frmchangedata::load()
{
    centerForm();
}

// Watches the boxes on which the constructor installed it. Focus events are only observed and
// passed on; a refused key in the sex box is swallowed by returning true.
bool frmchangedata::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Selecting waits for the next turn of the event loop, because the box has not yet handled
        // the focus event or the mouse press behind it, which would drop the selection again. With
        // box as context the call lapses if the box is destroyed first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (watched == Text1[4] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace, Tab and other keys without a single printable character pass, so the box can
        // still be edited and left.
        if (typed.size() == 1 && typed.at(0).isPrint() && !changeDataSexKey(typed.at(0)))
            return true;
    }
    return BaseWindow::eventFilter(watched, event);
}

void frmchangedata::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void frmchangedata::keyPress(int& keyAscii)
{
    // Enter moves to the next control, as Tab does.
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
    }
}

// Cancelling the close and hiding through makeChanges() keeps the window loaded while change()
// reads its result. If the rules refuse the values, the dialog simply stays open. Other unload
// modes are not held up.
void frmchangedata::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::FormControlMenu)
        return;
    // The close box acts as "Make Changes".
    cancel = true;
    makeChanges();
}

void frmchangedata::toControls()
{
    const ChangeDataValues& v = m_values;
    Text1[0]->setText(v.first);
    Text1[1]->setText(v.last);
    Text1[2]->setText(v.nickname);
    Text1[3]->setText(v.age);
    Text1[4]->setText(v.sex);
    Text1[5]->setText(v.reg);
    Text1[4]->setReadOnly(v.sexReadOnly);
    // In a relay event the name boxes and the team list are locked, while the remaining fields
    // keep their own rules.
    for (int i : {0, 1})
        Text1[i]->setEnabled(!v.relayEvent);
    comboteam->setEnabled(!v.relayEvent);
    Label5->setText(v.ageCaption);
    txtcode->setText(v.code);
    TxtInitial->setText(v.initial);
    TxtGrade->setText(v.grade);
    // An underscore stands for a missing digit, as fromControls() writes it, so an incomplete date
    // such as 05__1998 is shown as an empty box.
    if (v.dob.contains(QLatin1Char('_')))
        txtdob->clear();
    else
        txtdob->setText(v.dob);
    TxtSEED->setEnabled(v.seedEnabled);
    TxtSEED->setText(v.seed);
    // The list is filled before the index is set, because teamIndex is a position in teamLines.
    ctl::fillCombo(comboteam, v.teamLines);
    comboteam->setCurrentIndex(v.teamIndex);
    ChkDQ1->setChecked(v.dq1);
    ChkSCR1->setChecked(v.scr1);
    ChkDQ2->setChecked(v.dq2);
    ChkSCR2->setChecked(v.scr2);
    ChkDQ1->setEnabled(v.prelimBoxesEnabled);
    ChkSCR1->setEnabled(v.prelimBoxesEnabled);
}

// Has to run before m_values goes to a rule function, or the rule would judge old input. Values
// without an input here, such as code and teamLines, keep what the preset gave them.
void frmchangedata::fromControls()
{
    ChangeDataValues& v = m_values;
    v.first = Text1[0]->text();
    v.last = Text1[1]->text();
    v.nickname = Text1[2]->text();
    v.age = Text1[3]->text();
    v.sex = Text1[4]->text().toUpper();
    v.reg = Text1[5]->text();
    v.initial = TxtInitial->text();
    v.grade = TxtGrade->text();
    // 05/14/1998 becomes 05141998. A blank left in the mask becomes an underscore, so 05/1 /1998
    // gives 051_1998 and the later digits keep their positions.
    v.dob = txtdob->text().remove(QLatin1Char('/')).replace(QLatin1Char(' '), QLatin1Char('_'));
    v.seed = TxtSEED->text();
    v.teamIndex = comboteam->currentIndex();
    v.dq1 = ChkDQ1->isChecked();
    v.scr1 = ChkSCR1->isChecked();
    v.dq2 = ChkDQ2->isChecked();
    v.scr2 = ChkSCR2->isChecked();
}

// The clicked box already has its new state here, so fromControls() picks it up. The rule may
// change the other marks in answer, which is why all four are written back.
void frmchangedata::boxClicked(int box)
{
    fromControls();
    changeDataBoxClicked(m_values, box);
    ChkDQ1->setChecked(m_values.dq1);
    ChkSCR1->setChecked(m_values.scr1);
    ChkDQ2->setChecked(m_values.dq2);
    ChkSCR2->setChecked(m_values.scr2);
}

// A refused date empties the box and leaves the displayed age and USS number as they were.
void frmchangedata::dobLeft()
{
    fromControls();
    if (!changeDataDobLeft(m_values)) {
        txtdob->clear();
        return;
    }
    Text1[3]->setText(m_values.age);
    Text1[5]->setText(m_values.reg);
}

// Serves both the OK button and the close box. On refusal m_accepted stays false and the dialog
// open; otherwise it is set before hide(), so that change() finds it when the modal run ends.
void frmchangedata::makeChanges()
{
    fromControls();
    if (!changeDataMayClose(m_values))
        return;
    m_accepted = true;
    hide();
}

// m_accepted is cleared before the dialog shows, so an earlier acceptance cannot count for this
// run. After "&Make Changes" the answer is that of applyChangeData(), which means an accepted
// dialog can still return false.
bool frmchangedata::change(qint32 athleteId, qint16 event, const QString& seedText, bool finals)
{
    m_values = presetChangeData(athleteId, event, seedText, finals);
    m_accepted = false;
    toControls();
    adjustSize();
    Text1[0]->setFocus();

    runModal(this);

    // Nothing is stored after "&Cancel Changes".
    if (!m_accepted)
        return false;
    return applyChangeData(m_values, athleteId, event);
}

// changeDataAllowed() is asked first, so it is consulted even for a row without an athlete, whose
// id is 0 or less. Unloading waits until change() has returned, since that method still works on
// the window's m_values after the dialog is hidden.
bool changeDataOnRightClick(qint32 athleteId, qint16 event, const QString& seedText, bool finals)
{
    if (!changeDataAllowed() || athleteId <= 0)
        return false;
    frmchangedata* w = form<frmchangedata>();
    const bool stored = w->change(athleteId, event, seedText.trimmed(), finals);
    if (w->isLoaded())
        w->unloadWindow();
    return stored;
}
