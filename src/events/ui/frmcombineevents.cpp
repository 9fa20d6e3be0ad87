/*
 * Four event dialogs: one combines two events or separates them again, one moves entries between
 * events, one asks which event is to be replaced and one prints the event list. They collect input
 * and leave the work on the meet to functions such as combineEventsAsked and moveEntriesAsked. The
 * two dialogs that return an answer share one pattern: the opening method zeroes the result
 * fields, runs the window modally and copies the result out after a button has set it and hidden
 * the window. The other two unload themselves on their exit button and return nothing.
 */
#include "events/ui/frmcombineevents.h"

#include "events/eventcatalogue.h"
#include "events/eventmoves.h"
#include "events/ui/eventwindows.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr const char* kMethodTail = "Remember that the quick way to jump event events if to type ALT-E, 23, "
                                    "ENTER to jump to event 23, for example.";
constexpr const char* kMethod1 = "If an individual swimmer or two missed their heats, for example, Corvalen "
                                 "easily allows them to get up in ANY "
                                 "other event and swim their missed event.\r\rThe Clerk of Course simply "
                                 "tells them when and where to swim (event, "
                                 "heat and lane) and then tells the computer operator the same information "
                                 "(best if in writing).\r\rAfter the "
                                 "combined event has been run, the computer operator simply jumps hack to "
                                 "the earlier missed event and enters the "
                                 "athlete's time so that he will now be listed and scored with his original "
                                 "event.  That is all that needs to be "
                                 "done and can be done for any number of swimmers.\r\r";
constexpr const char* kMethod2 =
    "Let's say you have heats of 2 girls and 3 boys that you would like to combine into one heat and you are "
    "using "
    "electronic timing and would like to capture those swimmers' times and splits too. Corvalen makes this "
    "simple."
    "\r\rThe Clerk of Course assigns them into lanes, let's say girls in 1 and 2, boys in 4,5,6 and the "
    "combined heat "
    "is run and timed. In Corvalen, Enter Results for the Girl's event and move the swimmers to lanes 1&2. "
    "Now import "
    "the times for that combined heat and ignore the boy's times in lanes 4,5 and 6.\r\rNow move to the "
    "Boy's event, "
    "move the boys to lanes 4,5,6 and import the same RACE of times for that combined heat and this time "
    "ignore the "
    "girl's times.\r\rYou have now processed each event separately even though they swam together.\r\r";

// Word wrap makes the label's height depend on its width, which is what the size calculation in
// the frmcombineevents constructor measures. Both strings are decoded as Latin-1, so they must
// stay within that character set.
QLabel* wrapped(QWidget* parent, const char* name, const char* text)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    l->setWordWrap(true);
    return l;
}

// Filters a typed character through the reference: 7 (code 55) stays 55, while the letter a (code
// 97) becomes 0.
void digitsOnly(int& keyAscii)
{
    // Escape, Enter and Tab pass untouched, because they drive the dialog rather than put text in
    // a box.
    if (keyAscii == 27 || keyAscii == 13 || keyAscii == 9)
        return;
    // Code 8 is Backspace; without this exception a wrong digit could not be erased with it.
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}
} // namespace

frmcombineevents::frmcombineevents()
{
    setObjectName(QStringLiteral("frmcombineevents"));
    setWindowTitle(QStringLiteral("Combine Two Events"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(wrapped(
        this, "Label1",
        "If your meet has two related events (SAME distance and stroke) with a low number of entries, "
        "Corvalen can combine these two COMPLETE events into one, produce a heat sheet for the "
        "combined event and then allow processing as if it were one event and then separate the two "
        "events back the way they were as if run separately."));
    auto* boxes = new QFormLayout;
    TxtFrom = ctl::textBox(this, QStringLiteral("TxtFrom"));
    TxtTo = ctl::textBox(this, QStringLiteral("TxtTo"));
    boxes->addRow(
        ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Move ALL athletes from EVENT #:")),
        TxtFrom);
    boxes->addRow(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("TO EVENT #:")), TxtTo);
    l->addLayout(boxes);
    l->addWidget(wrapped(this, "Label4", "These are the two events to be combined."));
    l->addWidget(
        wrapped(this, "Label5",
                "Once combined, simply choose to SEED the second event above and then print a heat sheet and "
                "process results as usual. The first event will be reconstructed after the combined event is "
                "processed."));
    auto* row = new QHBoxLayout;
    QPushButton* backup =
        ctl::button(this, QStringLiteral("CmdBackup"), QStringLiteral("&Backup Current Meet"));
    QPushButton* cancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    QPushButton* combine = ctl::button(this, QStringLiteral("CmdCombine"), QStringLiteral("C&ombine"));
    row->addWidget(backup);
    row->addWidget(cancel);
    row->addWidget(combine);
    l->addLayout(row);
    l->addWidget(ctl::label(this, QStringLiteral("Label10"), QStringLiteral("Other Combining Options:")));
    l->addWidget(wrapped(
        this, "Label6",
        "Only use the above process if TWO COMPLETE EVENTS are to be combined so that a heat sheet may "
        "be produced and times handled at the same time. Corvalen's flexibility allows for much "
        "easier ways of combining too."));
    auto* m1 = new QHBoxLayout;
    m1->addWidget(
        wrapped(this, "Label7",
                "Corvalen has much easier ways of allowing for combined events. Click to the right if an "
                "individual missed a heat and needs to swim in another"));
    QPushButton* method1 = ctl::button(this, QStringLiteral("CmdCombine1"), QStringLiteral("Method 1"));
    m1->addWidget(method1);
    l->addLayout(m1);
    auto* m2 = new QHBoxLayout;
    m2->addWidget(wrapped(
        this, "Label8",
        "Click to the right if you have, for example, a heat of 2 girls and heat of 3 boys to combine."));
    QPushButton* method2 = ctl::button(this, QStringLiteral("CmdCombine2"), QStringLiteral("Method 2"));
    m2->addWidget(method2);
    l->addLayout(m2);
    auto* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Separate"));
    auto* fl = new QGridLayout(frame);
    fl->addWidget(
        wrapped(frame, "Label12",
                "To SEPARATE two previously combined events enter the two event numbers here and click "
                "SEPARATE."),
        0, 0, 2, 1);
    fl->addWidget(Text1 = ctl::textBox(frame, QStringLiteral("Text1")), 0, 1);
    fl->addWidget(Text2 = ctl::textBox(frame, QStringLiteral("Text2")), 1, 1);
    QPushButton* separate =
        ctl::button(frame, QStringLiteral("CmdSeparate"), QStringLiteral("&Separate Two Events"));
    fl->addWidget(separate, 2, 0);
    l->addWidget(frame);
    // Three characters allow event numbers up to 999, the ceiling CmdSeparate_Click clamps to, and
    // keep them within a qint16 result.
    for (QLineEdit* e : {TxtFrom, TxtTo, Text1, Text2})
        e->setMaxLength(3);
    // Tall enough for its wrapped texts at its width: Qt's own first size stops at two thirds of the
    // screen's height, which cuts them on a 768 screen with the desktop's larger fonts.
    ensurePolished();
    // The height is measured at the very width the window then gets, since narrower labels wrap to
    // more lines. This must follow the last widget added, or its space would be missing.
    const int width = sizeHint().width();
    resize(width, l->totalHeightForWidth(width));
    setCancelButton(cancel);
    setKeyPreview(true);
    // Cancel hides the window instead of unloading it, because Loader still reads the result
    // fields after the modal run. m_first and m_second are still 0 from Loader here.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_combined = 0;
        hide();
    });
    connect(combine, &QPushButton::clicked, this, &frmcombineevents::CmdCombine_Click);
    connect(separate, &QPushButton::clicked, this, &frmcombineevents::CmdSeparate_Click);
    connect(method1, &QPushButton::clicked, this,
            [] { MsgBox(QString::fromLatin1(kMethod1) + QString::fromLatin1(kMethodTail)); });
    connect(method2, &QPushButton::clicked, this,
            [] { MsgBox(QString::fromLatin1(kMethod2) + QString::fromLatin1(kMethodTail)); });
    // The meet backup of the catalogue, by its window's name; this window stays open.
    connect(backup, &QPushButton::clicked, this,
            [backup] { WindowRegistry::open(QStringLiteral("compress"), backup->text()); });
}

// The arguments are pure outputs; their incoming values are not read. Combining into event 12
// returns 12, 0, 0; separating 3 and 4 returns 0, 3, 4; cancelling returns 0, 0, 0.
void frmcombineevents::Loader(qint16& combined, qint16& first, qint16& second)
{
    // Zeroed before the modal run, so that closing the window without a button reports no event to
    // seed rather than the answer of an earlier run.
    m_combined = m_first = m_second = 0;
    for (QLineEdit* e : {TxtFrom, TxtTo, Text1, Text2})
        e->clear();
    TxtFrom->setFocus();
    runModal(this);
    combined = m_combined;
    first = m_first;
    second = m_second;
}

void frmcombineevents::keyPress(int& keyAscii)
{
    digitsOnly(keyAscii);
}

// Closes the window if combineEventsAsked returns true. On false it stays open with both numbers
// still in the boxes, ready to be changed.
void frmcombineevents::CmdCombine_Click()
{
    const int source = boxValue(TxtFrom->text());
    const int target = boxValue(TxtTo->text());
    if (!combineEventsAsked(source, target))
        return;
    // The target is reported for seeding because it is the event that takes in the athletes of the
    // source. Clearing the other two fields keeps the caller from seeing a separation as well.
    m_combined = static_cast<qint16>(target);
    m_first = m_second = 0;
    hide();
}

void frmcombineevents::CmdSeparate_Click()
{
    // Clamping keeps both numbers in 0 to 999, so the later casts to qint16 cannot overflow: 1200
    // would become 999 and -5 would become 0.
    const int first = qBound(0, boxValue(Text1->text()), 999);
    const int second = qBound(0, boxValue(Text2->text()), 999);
    switch (separateEventsAsked(first, second)) {
    // The window stays open with the numbers in place, so the user can change them or try again.
    case Separation::Refused:
    case Separation::Declined:
        return;
    case Separation::Separated:
        m_combined = 0;
        m_first = static_cast<qint16>(first);
        m_second = static_cast<qint16>(second);
        break;
    // The window closes, but the fields keep the zeros from Loader, so the caller gets no event to
    // seed.
    case Separation::NoneCombined:
    case Separation::Failed:
        break;
    }
    hide();
}

// ---------------------------------------------------------------------------------------------

FormCombineEvents::FormCombineEvents()
{
    setObjectName(QStringLiteral("FormCombineEvents"));
    setWindowTitle(QStringLiteral("Combine Events"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(wrapped(
        this, "Label1",
        "Suppose you have Event #1 as the Girls 1650 Free and Event #2 and the Boys 1650 Free and you "
        "notice that you could save a heat by combining the two events and re-seeding as one event.  "
        "ANY two EVENTS may be combined.  And, if needed, you can then combine the combined event with "
        "another event should you need to."));
    l->addWidget(
        wrapped(this, "Label2",
                "Here you may affect this process by choosing which event to move the athletes FROM and then "
                "choosing the event INTO WHICH they should be moved."));
    auto* form = new QFormLayout;
    Text2 = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text2"), 1));
    Text3 = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text3"), 1));
    form->addRow(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Move Entries FROM EVENT:")),
                 Text2);
    form->addRow(ctl::label(this, QStringLiteral("Label6"), QStringLiteral("To EVENT:")), Text3);
    l->addLayout(form);
    QPushButton* move = ctl::button(this, ctl::arrayName(QStringLiteral("CmdCombine"), 1),
                                    QStringLiteral("MOVE ATHLETES NOW"));
    move->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 128)"));
    l->addWidget(move);
    l->addWidget(wrapped(
        this, "Label5",
        "When completed you MUST re-seed the combined event.  You amy also go to ENTER RESULTS and drag "
        "the athletes into the desired lanes manually if necessary."));
    l->addWidget(wrapped(
        this, "Label4",
        "THIS IS NOT REVERSIBLE SO YOU MAY WANT TO BACKUP YOUR MEET FIRST, THEN YOU CAN ALWAYS RESTORE "
        "THE BACKUP AND HAVE EVERYTHING THE WAY IT IS NOW."));
    QPushButton* exit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit"));
    l->addWidget(exit);
    setCancelButton(exit);
    // No caller waits for a result here, so the window is unloaded rather than hidden.
    connect(exit, &QPushButton::clicked, this, [this] { unloadWindow(); });
    connect(move, &QPushButton::clicked, this, &FormCombineEvents::CmdCombine_Click);
}

// Passes both texts on as typed; turning them into event numbers is left to moveEntriesAsked. The
// window stays open, so several moves can follow one another.
void FormCombineEvents::CmdCombine_Click()
{
    moveEntriesAsked(Text2->text(), Text3->text());
}

// ---------------------------------------------------------------------------------------------

frmdeleteev::frmdeleteev()
{
    setObjectName(QStringLiteral("frmdeleteev"));
    setWindowTitle(QStringLiteral("Delete An Event"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Already in these.")));
    l->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Delete Which Ev?")));
    // The list is a local here, so deletewhichev finds it again by the object name List1; the two
    // names must stay equal.
    auto* list = ctl::listBox(this, QStringLiteral("List1"));
    l->addWidget(list);
    QPushButton* ok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("O&K"));
    QPushButton* cancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    l->addWidget(ok);
    l->addWidget(cancel);
    setCancelButton(cancel);
    setKeyPreview(true);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_choice = 0;
        hide();
    });
    connect(ok, &QPushButton::clicked, this, [this, list] {
        const int row = list->currentRow();
        // In Qt an item can be current without being selected, so both are tested; without a
        // selection OK does nothing.
        if (row < 0 || !list->currentItem() || !list->currentItem()->isSelected())
            return;
        // deletewhichev adds the "none" row last, so the last row means no event and needs no
        // confirmation. Adding another row after it would break this test.
        if (row == list->count() - 1) {
            m_choice = 0;
            hide();
            return;
        }
        if (MsgBox(QStringLiteral("Sure you wish to substitute for event ") + list->item(row)->text(),
                   vb::YesNo + vb::Exclamation, QStringLiteral("Warning")) == vb::Yes) {
            // Stored one-based, so that 0 stays free for "no event".
            m_choice = row + 1;
            hide();
        }
    });
}

void frmdeleteev::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

// Fills the list, runs the window and turns the chosen row back into an event number. With events
// 5, 8 and 11, choosing 8 is row 1, so m_choice is 2 and the result is evnt[1], which is 8;
// choosing "none" gives 0.
void frmdeleteev::deletewhichev(const QList<qint16>& evnt, qint16& whichev)
{
    auto* list = findChild<QListWidget*>(QStringLiteral("List1"));
    list->clear();
    for (qint16 e : evnt)
        list->addItem(QString::number(e));
    list->addItem(QStringLiteral("none"));
    m_choice = 0;
    runModal(this);
    // The row's position selects the number, not its text. The range test keeps the index valid
    // when m_choice is 0.
    whichev = m_choice >= 1 && m_choice <= evnt.size() ? evnt[m_choice - 1] : 0;
}

// ---------------------------------------------------------------------------------------------

frmprintevents::frmprintevents()
{
    setObjectName(QStringLiteral("frmprintevents"));
    setWindowTitle(QStringLiteral("Format Events"));
    auto* l = new QVBoxLayout(this);
    auto* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Format"));
    auto* fl = new QVBoxLayout(frame);
    QRadioButton* linear =
        ctl::option(frame, QStringLiteral("optformat"), 1, QStringLiteral("Print Linear List"));
    QRadioButton* combo =
        ctl::option(frame, QStringLiteral("optformat"), 2, QStringLiteral("Print Male/Female Combination"));
    fl->addWidget(linear);
    fl->addWidget(combo);
    // One option is preselected, so printing without touching either gives the linear list.
    linear->setChecked(true);
    l->addWidget(frame);
    QPushButton* print = ctl::button(this, QStringLiteral("cmdprint"), QStringLiteral("&Print/Preview"));
    QPushButton* cancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("Cancel"));
    l->addWidget(print);
    l->addWidget(cancel);
    setCancelButton(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
    // The option is read at the moment of the click, not when the window is built. Testing one
    // button is enough, as the two options form one exclusive group. The window stays open, so the
    // other format can be printed next.
    connect(print, &QPushButton::clicked, this, [linear] {
        printEventListReport(linear->isChecked() ? QStringLiteral("zarnevents1")
                                                 : QStringLiteral("zarnevents2"));
    });
}

void frmprintevents::load()
{
    centerForm();
}
