/*
 * Runs the modal dialog that adds one competitor and reports the result through the caller's
 * references. newswim resets the fields and the outcome, shows the window, then copies the outcome
 * out and unloads it. OK and Next Lane both go through runOK and differ only in the again-flag
 * they set first. The outcome starts as cancelled and changes only when addNewAthlete accepts the
 * form, so each other way out reports ids of 0. The meet data read in load serves both the birth
 * date check and the add.
 */
#include "entries/ui/frmnewcomp.h"

#include "common/ui/storedtext.h"
#include "entries/relays.h"
#include "entries/ui/newathleterows.h"
#include "platform/resumenext.h"
#include "platform/ui/controls.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

frmnewcomp::frmnewcomp()
{
    setObjectName(QStringLiteral("frmnewcomp"));
    setWindowTitle(S(newathletemsg::Caption));
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblEntering = ctl::label(this, QStringLiteral("lblEntering"), S(newathletemsg::Entering)));
    l->addWidget(lblHeatLane = ctl::label(this, QStringLiteral("lblHeatLane"), QString()));
    lblHeatLane->setTextFormat(Qt::PlainText);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Adding Competitor:"));
    auto* g = new QGridLayout(Frame1);
    // Text1[0] and Text1[1] are made when addNameRows calls this lambda, so that call has to come
    // before the focus order and the later code that uses those pointers. The event filter gives
    // each box the select-all on focus.
    const auto box = [this](int i, int length) {
        Text1[i] = ctl::textBox(Frame1, ctl::arrayName(QStringLiteral("Text1"), i));
        Text1[i]->setMaxLength(length);
        Text1[i]->installEventFilter(this);
        return Text1[i];
    };
    int row = 0;
    txtInitial = addNameRows(Frame1, g, row, box);
    g->addWidget(ctl::label(Frame1, QStringLiteral("LblTeam"), QStringLiteral("Team:")), row, 0);
    g->addWidget(comboTeams = ctl::comboBox(Frame1, QStringLiteral("comboTeams")), row++, 1, 1, 3);
    addSexRow(Frame1, g, row, optSex);
    g->addWidget(ctl::label(Frame1, QStringLiteral("LblDob"), QStringLiteral("DOB: ")), row, 0);
    g->addWidget(txtdob = ctl::masked(Frame1, QStringLiteral("txtdob"), QStringLiteral("##/##/####")), row++,
                 1);
    txtdob->installEventFilter(this);
    g->addWidget(lblAge = ctl::label(Frame1, QStringLiteral("lblAge"), QStringLiteral("Age:")), row, 0);
    g->addWidget(box(3, 4), row++, 1);
    g->addWidget(ctl::label(Frame1, QStringLiteral("Label1(5)"), QStringLiteral("USS #:")), row, 0);
    g->addWidget(box(5, 14), row++, 1, 1, 3);
    g->addWidget(ctl::label(Frame1, QStringLiteral("Label1(6)"), QStringLiteral("Event #:")), row, 0);
    g->addWidget(box(6, 3), row++, 1);
    g->addWidget(ctl::label(Frame1, QStringLiteral("Label1(7)"), QStringLiteral("Seed Time:")), row, 0);
    g->addWidget(box(7, 8), row++, 1);
    l->addWidget(Frame1);
    storedText(Text1[3], QStringLiteral("athletes"), QStringLiteral("AGE"), QStringLiteral("Age"));
    storedText(Text1[5], QStringLiteral("athletes"), QStringLiteral("REG"), QStringLiteral("USS #"));
    auto* b = new QHBoxLayout;
    b->addWidget(cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK (finished)")));
    b->addWidget(cmdnextlane = ctl::button(this, QStringLiteral("cmdnextlane"),
                                           QStringLiteral("&Next Lane (another)")));
    b->addWidget(cmdClearAll = ctl::button(this, QStringLiteral("cmdClearAll"), QStringLiteral("&Clear")));
    b->addWidget(cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("E&xit")));
    l->addLayout(b);
    auto* grade = new QHBoxLayout;
    grade->addWidget(ctl::label(this, QStringLiteral("LblGrade"), QStringLiteral("Grade:")));
    grade->addWidget(TxtGrade = ctl::textBox(this, QStringLiteral("TxtGrade")));
    TxtGrade->setMaxLength(2);
    storedText(TxtGrade, QStringLiteral("athletes"), QStringLiteral("SCHOOLYR"), QStringLiteral("Grade"));
    TxtGrade->installEventFilter(this);
    l->addLayout(grade);

    // The order of keyboard focus: the grade comes last, after the buttons.
    QWidget* order[] = {Text1[0],    txtInitial,  Text1[1],  comboTeams, optSex[0], optSex[1],
                        txtdob,      Text1[3],    Text1[5],  Text1[6],   Text1[7],  cmdOK,
                        cmdnextlane, cmdClearAll, cmdcancel, TxtGrade};
    // Starts at 1 because each step links a widget to the one before it: the 16 widgets need 15
    // links. A widget added to the array takes its place in the chain without other changes.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before runOK, since a successful add hides the window and newswim then reads the
        // flag. After a refused add the window stays open and the next button pressed sets the
        // flag again.
        m_again = QStringLiteral("N");
        runOK();
    });
    connect(cmdnextlane, &QPushButton::clicked, this, [this] {
        m_again = QStringLiteral("Y");
        runOK();
    });
    connect(cmdClearAll, &QPushButton::clicked, this, &frmnewcomp::cmdClearAll_Click);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        m_again = QStringLiteral("N");
        hide();
    });
    // The diving flag is read each time the field is left, not when the window is built, so the
    // seed text is handled by the event current at that moment.
    onLeaving(Text1[7],
              [this] { Text1[7]->setText(seedTimeLeft(Text1[7]->text(), currentEvent().CurDiving != 0)); });
    onLeaving(txtdob, [this] { dobLeft(); });
}

void frmnewcomp::load()
{
    if (meetState().MeetTypeCode == 2)
        lblAge->setText(QStringLiteral("Grade:"));
    // Has to be filled before a birth date is checked or an athlete is added, as both pass m_meet
    // on.
    m_meet = loadNewAthleteMeet();
}

bool frmnewcomp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, because a mouse click that gives the focus goes
        // on to place the cursor and would undo a selection made here. Passing box as the timer's
        // context drops the call if the box is destroyed first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return BaseWindow::eventFilter(watched, event);
}

void frmnewcomp::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void frmnewcomp::keyPress(int& keyAscii)
{
    // Enter moves to the next field, as Tab does.
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
    }
}

void frmnewcomp::queryUnload(bool& cancel, int unloadMode)
{
    // Only the close box is turned into Exit. Other unloads, such as the one newswim makes at its
    // end, go through untouched.
    if (unloadMode != vb::FormControlMenu)
        return;
    // Closing the window is Exit: nothing written.
    cancel = true;
    m_cancelled = true;
    m_again = QStringLiteral("N");
    hide();
}

// Gives the eight digit positions of the mask without the slashes, with "_" where nothing is
// typed: "03/1_/____" becomes "031_____". Eight underscores therefore mean an untouched field.
QString frmnewcomp::dobPositions() const
{
    return txtdob->text().remove(QLatin1Char('/'));
}

NewAthleteForm frmnewcomp::fromControls() const
{
    NewAthleteForm f;
    f.first = Text1[0]->text();
    f.initial = txtInitial->text();
    f.last = Text1[1]->text();
    // With no team selected the line is empty rather than some default team.
    f.teamLine = comboTeams->currentIndex() >= 0 ? comboTeams->currentText() : QString();
    f.female = optSex[1]->isChecked();
    f.dob = dobPositions();
    f.age = Text1[3]->text();
    f.reg = Text1[5]->text();
    f.seed = Text1[7]->text();
    f.grade = TxtGrade->text();
    return f;
}

void frmnewcomp::dobLeft()
{
    // A date not begun is no date to check: the field may be passed by (Exit included).
    if (dobPositions().count(QLatin1Char('_')) == 8)
        return;
    QString age;
    QString reg;
    // The leading :: is needed: inside the class the plain name would find this member function
    // instead of the free one that does the check.
    if (!::dobLeft(dobPositions(), Text1[0]->text(), txtInitial->text(), Text1[1]->text(), m_meet, age,
                   reg)) {
        // A refused date is emptied and the focus brought back, while the age and registration
        // boxes keep what they had.
        txtdob->clear();
        refocus(txtdob);
        return;
    }
    // An accepted date replaces whatever was typed in these two boxes.
    Text1[3]->setText(age);
    Text1[5]->setText(reg);
}

void frmnewcomp::runOK()
{
    NewAthleteAdded added;
    // When the add is refused the window stays up with the typed values, and m_added and
    // m_cancelled are unchanged, so leaving by Exit afterwards still reports ids of 0.
    if (!addNewAthlete(fromControls(), m_event, m_meet, added))
        return;
    m_added = added;
    m_cancelled = false;
    hide();
}

void frmnewcomp::cmdClearAll_Click()
{
    for (int i : {0, 1, 3, 5})
        Text1[i]->clear();
    Text1[6]->setText(QString::number(m_event));
    Text1[7]->setText(QStringLiteral("NT"));
    Text1[0]->setFocus();
}

void frmnewcomp::newswim(QVariant& evt, qint32& AIDD, qint32& EIDD, QString& Again, qint16& HTT, qint16& LNN,
                         QString& Rnd, QString& name, QString& Age, QString& SEX, QString& Team, QString& TM,
                         qint16& flagg, qint32& TeamID, QString& GRADE)
{
    (void)Rnd;
    m_event = qint16(evt.toInt());
    resumeNext([&] { GetEventData(m_event); });
    // Mode 2 is for relays, where there is no heat or lane to show. The other mode puts both
    // numbers into the label.
    if (flagg == 2) {
        cmdnextlane->setText(QStringLiteral("&Add Another"));
        lblHeatLane->setText(S(newathletemsg::ForRelays));
    } else {
        lblHeatLane->setText(S(newathletemsg::HeatLane).arg(HTT).arg(LNN));
    }
    // Set to the cancelled outcome before the window runs, so nothing from an earlier add can
    // reach the caller.
    m_again = QStringLiteral("N");
    m_cancelled = true;
    m_added = NewAthleteAdded();
    const QStringList lines = newAthleteTeamLines();
    ctl::fillCombo(comboTeams, lines);
    comboTeams->setCurrentIndex(teamLineIndex(lines, TeamID));
    // Any value other than "F", the empty text included, selects the first button.
    optSex[SEX == QLatin1String("F") ? 1 : 0]->setChecked(true);
    for (int i : {0, 1, 3, 5})
        Text1[i]->clear();
    Text1[6]->setText(QString::number(m_event));
    Text1[7]->setText(currentEvent().CurDiving != 0 ? QStringLiteral("NS") : QStringLiteral("NT"));
    TxtGrade->setText(QStringLiteral(" "));
    lblEntering->setText(S(newathletemsg::Entering));
    adjustSize();
    if (flagg != 2) {
        // Over the right end of the results-entry screen, low on the screen.
        const ResultsScreenView* view = resultsScreenView();
        const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        const int x = view ? twipsToPixels(view->Width()) - width() - twipsToPixels(200) : pos().x();
        const int y = available.height() - height() - twipsToPixels(3000);
        // Keeps the window from starting off the left or top edge. With 800 pixels available, a
        // window 700 high and an offset of 200, y would be -100 and becomes 0.
        move(qMax(0, x), qMax(0, y));
    }
    Text1[0]->setFocus();

    runModal(this);

    // An id of 0 is how the caller learns that nothing was added. The texts below are written in
    // either case and are those of a fresh NewAthleteAdded after a cancel.
    AIDD = m_cancelled ? 0 : m_added.athleteId;
    EIDD = m_cancelled ? 0 : m_added.entryId;
    Again = m_again;
    name = m_added.name;
    Age = m_added.age;
    // SEX is also an input, so after a cancel the caller keeps the value it passed.
    if (!m_cancelled)
        SEX = m_added.sex;
    Team = m_added.team;
    TM = m_added.seed;
    GRADE = m_added.grade;
    // Unloading comes last, after the outcome has been copied out.
    if (isLoaded())
        unloadWindow();
}

void newswim(QVariant& evt, qint32& AIDD, qint32& EIDD, QString& Again, qint16& HTT, qint16& LNN,
             QString& Rnd, QString& name, QString& Age, QString& SEX, QString& Team, QString& TM,
             qint16& flagg, qint32& TeamID, QString& GRADE)
{
    form<frmnewcomp>()->newswim(evt, AIDD, EIDD, Again, HTT, LNN, Rnd, name, Age, SEX, Team, TM, flagg,
                                TeamID, GRADE);
}
