/*
 * Builds and runs the modal dialog in which one event sequence is entered or changed. The
 * constructor lays out the controls, and Loader then fills them for an existing sequence, runs the
 * dialog and unloads it. Keys are filtered while typing, the two times and the backstroke extra
 * are checked on leaving their boxes, and OK checks everything again before it writes. The
 * sequence id given to Loader is kept in m_sid until OK passes it to SaveSession with the values
 * read from the controls.
 */
#include "events/ui/frmaddsequence.h"

#include "common/ui/storedtext.h"
#include "events/sequences.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/val.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* numberBox(QWidget* parent, const QString& name, int maxLength)
{
    QLineEdit* e = ctl::textBox(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

// A pair of AM/PM options in a box of their own, so that each pair is exclusive on its own.
QWidget* amPm(QWidget* parent, QRadioButton*& am, QRadioButton*& pm, const QString& amName,
              const QString& pmName)
{
    // Qt makes radio buttons exclusive among those with the same parent, so both are created as
    // children of this inner widget and not of the dialog. The two pointers are set here for the
    // caller to keep.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(am = radio(w, amName, QStringLiteral("AM")));
    l->addWidget(pm = radio(w, pmName, QStringLiteral("PM")));
    return w;
}

} // namespace

FrmAddSequence::FrmAddSequence()
{
    setObjectName(QStringLiteral("FrmAddSequence"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // keyPress decides by the focused box, so the window has to see the keys typed into its child
    // controls.
    setKeyPreview(true);

    auto* top = new QVBoxLayout(this);
    top->addWidget(ctl::label(this, QStringLiteral("Label1"),
                              QStringLiteral("Specify criteria for a new event sequence.")));
    auto* g = new QGridLayout;
    top->addLayout(g);

    TxTSequenceName = ctl::textBox(this, QStringLiteral("TxTSequenceName"));
    TxTSequenceName->setMaxLength(20);
    TxtDayofMeet = numberBox(this, QStringLiteral("TxtDayofMeet"), 1);
    TxtStartTime = ctl::masked(this, QStringLiteral("TxtStartTime"), QStringLiteral("##:##"));
    TxtWarmupTime = ctl::masked(this, QStringLiteral("TxtWarmupTime"), QStringLiteral("##:##"));
    TxtTimeBetween0 = numberBox(this, ctl::arrayName(QStringLiteral("TxtTimeBetween"), 0), 3);
    TxtTimeBetween1 = numberBox(this, ctl::arrayName(QStringLiteral("TxtTimeBetween"), 1), 3);
    TxtBack = numberBox(this, QStringLiteral("TxtBack"), 2);
    TxtMaxInd = numberBox(this, QStringLiteral("TxtMaxInd"), 2);
    TxtMaxRel = numberBox(this, QStringLiteral("TxtMaxRel"), 2);
    TxtMaxComb = numberBox(this, QStringLiteral("TxtMaxComb"), 2);

    int r = 0;
    // Adds one line to the left side of the grid: caption in column 0, box in column 1 and an
    // optional note in column 2. The counter r is captured by reference, so the order of the calls
    // is the order on screen.
    auto row = [&](const QString& caption, QWidget* box, const QString& note = QString()) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        g->addWidget(label, r, 0);
        g->addWidget(box, r, 1);
        if (!note.isEmpty())
            g->addWidget(new QLabel(note, this), r, 2);
        ++r;
    };
    row(QStringLiteral("Sequence Name:"), TxTSequenceName);
    storedText(TxTSequenceName, QStringLiteral("sequences"), QStringLiteral("NAMEE"));
    row(QStringLiteral("Day of the Meet:"), TxtDayofMeet, QStringLiteral("(i.e. 2 for the Second Day)"));
    row(QStringLiteral("Sequence Starting Time:"), TxtStartTime,
        QStringLiteral("(Used for Time Line calculation)"));
    row(QString(), amPm(this, OptAM, OptPM, QStringLiteral("OptAM"), QStringLiteral("OptPM")));
    row(QStringLiteral("Sequence Warm Up Time:"), TxtWarmupTime);
    row(QString(), amPm(this, OptWUAM, OptWUPM, QStringLiteral("OptWUAM"), QStringLiteral("OptWUPM")));
    row(QStringLiteral("Time Between HEATS:"), TxtTimeBetween0,
        QStringLiteral("(In seconds)\n(Used for Time Line calculation)"));
    row(QStringLiteral("Time Between EVENTS:"), TxtTimeBetween1,
        QStringLiteral("(In seconds)\n(Used for Time Line calculation)"));
    row(QStringLiteral("Extra time between backstroke heats:"), TxtBack,
        QStringLiteral("(In seconds, max 20)"));
    int r2 = 0;
    // The limits go in columns 3 and 4 with their own counter, which starts again at 0, so they
    // stand beside the first rows on the left and not below the last one.
    auto limit = [&](const QString& caption, QWidget* box) {
        g->addWidget(new QLabel(caption, this), r2, 3);
        g->addWidget(box, r2, 4);
        ++r2;
    };
    limit(QStringLiteral("Maximum INDIVIDUAL Events in this Session:"), TxtMaxInd);
    limit(QStringLiteral("Maximum RELAY Events in this Session:"), TxtMaxRel);
    limit(QStringLiteral("Maximum TOTAL Events in this Session:"), TxtMaxComb);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    buttons->addWidget(CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    top->addLayout(buttons);
    setCancelButton(CmdCancel);

    // Without this chain Tab would follow the order of creation, and the AM/PM buttons, created
    // after all the text boxes, would come after TxtMaxComb. Each call links onto the end of the
    // previous one, so a new control has to be put in at its place in the chain.
    QWidget::setTabOrder(TxTSequenceName, TxtDayofMeet);
    QWidget::setTabOrder(TxtDayofMeet, TxtStartTime);
    QWidget::setTabOrder(TxtStartTime, OptAM);
    QWidget::setTabOrder(OptAM, OptPM);
    QWidget::setTabOrder(OptPM, TxtWarmupTime);
    QWidget::setTabOrder(TxtWarmupTime, OptWUAM);
    QWidget::setTabOrder(OptWUAM, OptWUPM);
    QWidget::setTabOrder(OptWUPM, TxtTimeBetween0);
    QWidget::setTabOrder(TxtTimeBetween0, TxtTimeBetween1);
    QWidget::setTabOrder(TxtTimeBetween1, TxtBack);
    QWidget::setTabOrder(TxtBack, TxtMaxInd);
    QWidget::setTabOrder(TxtMaxInd, TxtMaxRel);
    QWidget::setTabOrder(TxtMaxRel, TxtMaxComb);
    QWidget::setTabOrder(TxtMaxComb, CmdOK);
    QWidget::setTabOrder(CmdOK, CmdCancel);

    OptAM->setChecked(true);
    OptWUAM->setChecked(true);
    // The lambda copies the box pointer, because the loop variable is gone by the time the box is
    // left. The result in valid is dropped here: leaving a box just shows the message, while OK is
    // what stops on a bad time.
    for (MaskedBox* box : {TxtStartTime, TxtWarmupTime})
        onLeaving(box, [this, box] {
            qint16 valid = 0;
            checktime(valid, timeOf(box));
        });
    onLeaving(TxtBack, [this] { checkBack(); });

    connect(CmdOK, &QPushButton::clicked, this, &FrmAddSequence::CmdOK_Click);
    // Cancel writes nothing. Like a successful OK it merely hides the window, and Loader unloads
    // it after runModal returns.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { hide(); });
    TxTSequenceName->setFocus();
}

// Shows the dialog for one sequence and returns when it is closed. With sid above 0 the other
// arguments fill the controls; with 0 or less they are ignored and the controls keep the
// constructor's state. The reference parameters are only read, so the caller does not get the
// edited values back through them.
void FrmAddSequence::Loader(qint16& sid, QString& name, qint16& day, QString& start, QString& ampm,
                            qint16& between, qint16& betweenEvents, qint16& extraBack, qint32& dbid,
                            qint16& maxInd, qint16& maxRel, qint16& maxComb, QString& warmupTime,
                            QString& warmupAp)
{
    m_sid = sid;
    if (sid > 0) {
        TxTSequenceName->setText(name);
        TxtDayofMeet->setText(QString::number(day));
        TxtStartTime->setText(start);
        // AM is set first and PM replaces it only for exactly "P", so an empty or other value ends
        // up as AM.
        OptAM->setChecked(true);
        if (ampm == QLatin1String("P"))
            OptPM->setChecked(true);
        TxtTimeBetween0->setText(QString::number(between));
        TxtTimeBetween1->setText(QString::number(betweenEvents));
        TxtBack->setText(QString::number(extraBack));
        TxtMaxInd->setText(QString::number(maxInd));
        TxtMaxRel->setText(QString::number(maxRel));
        TxtMaxComb->setText(QString::number(maxComb));
        TxtWarmupTime->setText(warmupTime);
        OptWUAM->setChecked(true);
        if (warmupAp == QLatin1String("P"))
            OptWUPM->setChecked(true);
        // The message comes before the dialog is run. After it the day can be seen but not typed
        // over, while the other fields stay editable.
        if (dbid > 0) {
            MsgBox(QString::fromLatin1(kSyncedDay), vb::OKOnly, QString::fromLatin1(kReminder));
            TxtDayofMeet->setReadOnly(true);
        }
    }
    TxTSequenceName->setFocus();
    runModal(this);
    unloadWindow();
}

// Reduces the masked text to its digits: "07:30" gives "0730", and an untouched "__:__" gives an
// empty string. The checks and SessionTimeText work on this form, without the colon.
QString FrmAddSequence::timeOf(const MaskedBox* box)
{
    QString t = box->text();
    t.remove(QLatin1Char(':'));
    t.remove(QLatin1Char('_'));
    return t.trimmed();
}

// Sets valid to -1 for a good time and 0 for a bad one, whatever it held before. The message is
// shown here, so callers just return on 0.
void FrmAddSequence::checktime(qint16& valid, const QString& hhmm)
{
    valid = SessionTimeValid(hhmm) ? -1 : 0;
    if (!valid)
        MsgBox(QString::fromLatin1(kIncorrectTime), vb::OKOnly);
    m_timeValid = valid;
}

// Accepts a filled box with a value up to 20: "20" passes, while "21" or a blank is refused. A
// refusal also empties the box, so a sequence without extra time needs an explicit 0.
bool FrmAddSequence::checkBack()
{
    if (!TxtBack->text().trimmed().isEmpty() && Val(TxtBack->text()) <= 20)
        return true;
    TxtBack->clear();
    MsgBox(QString::fromLatin1(kReenterBack), vb::OKOnly, QString::fromLatin1(kReminder));
    return false;
}

// Setting keyAscii to 0 drops the key. Backspace (8) is let through first, as the digit ranges
// below would otherwise reject it. The day takes 1 to 9, which with its length of one rules out
// day 0; the other number boxes take 0 to 9, and the name is not filtered.
void FrmAddSequence::keyPress(int& keyAscii)
{
    const QWidget* f = QApplication::focusWidget();
    if (keyAscii == 8)
        return;
    if (f == TxtDayofMeet) {
        if (keyAscii < '1' || keyAscii > '9')
            keyAscii = 0;
    } else if (f == TxtTimeBetween0 || f == TxtTimeBetween1 || f == TxtBack || f == TxtMaxInd ||
               f == TxtMaxRel || f == TxtMaxComb) {
        if (keyAscii < '0' || keyAscii > '9')
            keyAscii = 0;
    }
}

// Stops at the first failed check and leaves the dialog open with its message. The values are read
// into the row only after all checks have passed.
void FrmAddSequence::CmdOK_Click()
{
    qint16 valid = 0;
    const QString start = timeOf(TxtStartTime);
    checktime(valid, start);
    if (!valid)
        return;
    const QString warmup = timeOf(TxtWarmupTime);
    checktime(valid, warmup);
    if (!valid)
        return;
    if (!checkBack())
        return;
    const int remind = vb::Exclamation;
    const QString title = QString::fromLatin1(kReminder);
    if (TxTSequenceName->text().trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(kNoName), remind, title);
        return;
    }
    if (TxtDayofMeet->text().trimmed().isEmpty() || Val(TxtDayofMeet->text()) == 0) {
        MsgBox(QString::fromLatin1(kNoDay), remind, title);
        return;
    }
    // The first two digits are the hour on a 12-hour clock, since AM or PM is chosen separately:
    // "0730" gives 7 and passes, "1330" gives 13 and is refused.
    if (start.isEmpty() || Val(start.left(2)) > 12) {
        MsgBox(QString::fromLatin1(kNoStart), remind, title);
        return;
    }
    // Only a blank is refused for the two gaps; a typed 0 is accepted.
    if (TxtTimeBetween0->text().trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(kNoHeats), remind, title);
        return;
    }
    if (TxtTimeBetween1->text().trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(kNoEvents), remind, title);
        return;
    }
    // Unlike the gaps, blank limits are not refused. The 0 is written into the box itself, so the
    // user sees it if the save fails and the dialog stays open.
    for (QLineEdit* e : {TxtMaxInd, TxtMaxRel, TxtMaxComb}) {
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    }
    // The number boxes hold at most three characters, so a typed value is 999 at most and fits in
    // qint16.
    auto number = [](const QLineEdit* e) { return static_cast<qint16>(Val(e->text())); };
    SessionRow v;
    v.namee = TxTSequenceName->text().trimmed();
    v.day = number(TxtDayofMeet);
    v.start = SessionTimeText(start);
    v.ampm = OptPM->isChecked() ? QStringLiteral("P") : QStringLiteral("A");
    v.between = number(TxtTimeBetween0);
    v.betweenEvents = number(TxtTimeBetween1);
    v.extraBack = number(TxtBack);
    v.maxInd = number(TxtMaxInd);
    v.maxRel = number(TxtMaxRel);
    v.maxComb = number(TxtMaxComb);
    v.warmupTime = SessionTimeText(warmup);
    v.warmupAp = OptWUPM->isChecked() ? QStringLiteral("P") : QStringLiteral("A");
    // A refused write keeps the dialog open with what was typed.
    if (!savedOrReported(QString::fromLatin1(kNotSaved), [&] { SaveSession(m_sid, v); }))
        return;
    hide();
}
