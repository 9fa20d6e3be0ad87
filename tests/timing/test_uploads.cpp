/*
 * Drives the timing and scoreboard windows as an operator would and checks what reaches the far
 * end of the port, which messages appear and what is stored. A test fills the events table and the
 * timer options, puts a FrameConsole with scripted answers on the pseudo-terminal, and queues the
 * expected messages and a dialog script. Only then does it open the window by its registered name,
 * because the script runs while that modal window is up. The meet state, the timer numbers and the
 * lane times are shared by the whole program, so tests set the values they depend on first.
 */
#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/testmeet.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/directtimers.h"
#include "timing/frameconsole.h"
#include "timing/timerconsoles.h"
#include "timing/timerportfixture.h"
#include "timing/timerreceive.h"
#include "timing/ui/timingwindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
const QString kSelectEvents = QStringLiteral("Select correct events.");
// Compared with the text the window shows, so wording, spelling and the \r breaks must match it
// exactly.
const QString kReminder = QStringLiteral("Before continuing, be sure that the timer is NOT in SETUP mode.\r\r"
                                         "Be sure you have REMOTE SETUPS ENABLED (under SETUP/HARDWARE on timer).\r\r"
                                         "Be sure that the timer has been RESET.\r\r"
                                         "And, be sure you have a Colorado System 5 or 6 Timer.");
const QString kProblem =
    QStringLiteral("Problem Comminicating with Timer. Re-choose port number and try again.");

// The meet's events and a timer port over a pseudo-terminal (port 7) with a console on its far end;
// the waits shortened to less than a third.
class UploadTest : public TimerPortTest
{
protected:
    UploadTest() : TimerPortTest(30) {}
    void SetUp() override
    {
        TimerPortTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // set-up would go on with no working port.
        if (HasFatalFailure())
            return;
        attachCollector();
        // Each test then knows exactly which event numbers exist, and gaps between them are
        // deliberate.
        meetDatabase().execute(QStringLiteral("DELETE FROM events"));
        // This name comes back in the question before a Daktronics upload and in the Colorado meet
        // name frame.
        meetState().SetupValues[SetupMeetName] = QStringLiteral("Spring Open");
        registerTimingWindows();
    }

    // The options are read by position: in "067 " the second character is the timer type and the
    // third and fourth are the port, 7. Padding to 30 keeps later positions, such as the meet file
    // at 13-22, within the string. Only the meet state changes here, not the stored setup.
    void useTimer(const QString& options)
    {
        meetState().SetupValues[SetupTimerOptions] = options.leftJustified(30, QLatin1Char(' '));
    }
    // The defaults describe one event whose Daktronics record is "01000307    0400", the value
    // several tests look for. The format goes into DESC, where 5 and 6 mark an event with prelims
    // and finals.
    void addEvent(int number, const char* sex = "WOMEN", const char* low = "13", const char* high = "14",
                  int distance = 100, const char* stroke = "BUTTERFLY", const char* ir = "I", const char* format = "1",
                  const char* ageGroup = "13-14")
    {
        meetDatabase().execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, IR, DESC, "
                           "SUB, agegroup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
            {number, QString::fromLatin1(sex), QString::fromLatin1(low), QString::fromLatin1(high), distance,
             QString::fromLatin1(stroke), QString::fromLatin1(ir), QString::fromLatin1(format),
             QString::fromLatin1(ageGroup)});
    }
    void addEvents(int first, int last)
    {
        for (int e = first; e <= last; ++e)
            addEvent(e);
    }
    QString timerOptions() const { return meetState().SetupValues.value(SetupTimerOptions); }

};

// The upload tests answer 07 for a block that was taken and 06 for one that went wrong. 00 alone
// does not count as a meet file list.
QByteArray dakStatus(const char* status)
{
    return daktronics::frame("900", status);
}

// The records of a Daktronics upload frame: from position 14 (6000) or 20 (2000) to the EOT.
QList<QByteArray> records(const QByteArray& frame, int width, int from)
{
    // Positions count from 1. On the 6000, 13 bytes come before the first record: 0x16, eight
    // digits, 0x01 and 206. The 2000 adds two numbers of three digits, which moves the start to
    // 20.
    const QByteArray data = frame.mid(from - 1, frame.indexOf(daktronics::EOT) - (from - 1));
    QList<QByteArray> out;
    // A tail shorter than one record is dropped, so a frame with a cut record shows up as a wrong
    // count.
    for (int at = 0; at + width <= data.size(); at += width)
        out << data.mid(at, width);
    return out;
}

// The code and a zero byte make a reply of six bytes in all, the shortest the Colorado tests use.
QByteArray coloradoReply(int code)
{
    return colorado::frame(QByteArray(1, char(code)) + QByteArray(1, '\0'));
}

// One leading byte and 21 for the name, with the four that framing adds, make the 26 bytes of a
// meet list reply. A name here may therefore have at most 21 characters.
QByteArray meetNameReply(const char* name)
{
    return colorado::frame(QByteArray("X") + QByteArray(name) + QByteArray(21 - int(qstrlen(name)), '\0'));
}
} // namespace

TEST_F(UploadTest, TheDaktronicsLinkTestNeedsAWholeReplyOf56Characters)
{
    useTimer(QStringLiteral("067 "));
    const QByteArray id = "DAKTRONICS OMNISPORT 6000 V3.2          ";
    FrameConsole console(m_peer, FrameConsole::etbFrame, [&](const QByteArray&, int index) {
        // The index counts the frames received, so the first click gets 17 + 38 = 55 characters
        // and the second 56. The short reply has a correct checksum, so only its length can make
        // the window refuse it.
        return index == 0 ? daktronics::frame("900", id.left(38)) : daktronics::frame("900", id.left(39));
    });
    onModal(QStringLiteral("frmdakdetails"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Daktronic 6000 "));
        EXPECT_EQ(textOf(QStringLiteral("ComboPort")), QStringLiteral("7"));
        // The meet file box appears only after a file list has arrived; the link test does not
        // bring it up.
        EXPECT_FALSE(find<QWidget>(QStringLiteral("combomeets"))->isVisible());
        click(QStringLiteral("cmdcolorado(0)")); // 55 characters
        EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral(" Transmission Error From Timer"));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral(" Check for correct com port"));
        click(QStringLiteral("cmdcolorado(0)")); // 56 characters
        EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral("  Daktronics Communications Verified "));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral("  DAKTRONICS OMNISPORT 6000 V3.2"));
        press(QStringLiteral("ComboPort"), Qt::Key_F1);
        click(QStringLiteral("cmdok"));
    });
    // Queued after the script but before the window opens; the F1 press inside the script is what
    // brings it up.
    expectMsg(QStringLiteral("Brief Help..."),
              QStringLiteral("Always TEST the timer interface before attempting any communications.\r"
                             "If test is successful then select your meet and send your events if you wish."),
              vb::OK);
    // The timer panel's "Test / Choose Meet" reaches it by name.
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("Test / Choose Meet")));
    // One request for each click: a bad reply to the link test is reported at once and not asked
    // for again. F1 and OK send nothing.
    ASSERT_EQ(console.frames().size(), 2);
    EXPECT_EQ(console.frames().at(0), daktronics::testRequest());
    EXPECT_TRUE(m_port.portOpen()) << "the port stays open for the console's own transmissions";
}

TEST_F(UploadTest, TheMeetFileListIsAskedFourTimesAndTheChosenFileIsStored)
{
    // Positions 13-22 hold the chosen meet file, ten characters wide, hence the two blanks after
    // CURRFILE.
    useTimer(QStringLiteral("0A7 00000000CURRFILE  "));
    int requests = 0;
    FrameConsole console(m_peer, FrameConsole::etbFrame, [&](const QByteArray&, int) {
        // Four short answers, then the list.
        return ++requests <= 4 ? dakStatus("00") : daktronics::frame("207", "02CURRFILE  0315241430");
    });
    onModal(QStringLiteral("frmdakdetails"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Daktronic 2000"));
        // This click uses up all four tries on the 00 status and ends with the port hint, still
        // without a list.
        click(QStringLiteral("cmdcolorado(1)"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("Text1"))->isVisible());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("Text2"))->isVisible());
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral(" Check for correct com port"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("combomeets"))->isVisible());

        // The fifth request overall gets the list on the first try, so the count below stops at 5.
        click(QStringLiteral("cmdcolorado(1)"));
        auto* meets = find<QComboBox>(QStringLiteral("combomeets"));
        ASSERT_TRUE(meets->isVisible());
        // On the 2000 a name takes ten characters: after the count 02, the data splits into
        // "CURRFILE  " and "0315241430".
        ASSERT_EQ(meets->count(), 2);
        EXPECT_EQ(meets->currentIndex(), 0) << "the stored file is chosen";
        EXPECT_EQ(meets->itemText(1), QStringLiteral("03/15/2024   14:30").leftJustified(30) + "0315241430");
        meets->setFocus();
        meets->setCurrentIndex(1);
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("To DAKTRONIC 2000 TIMER"));
    EXPECT_EQ(requests, 5);
    QStringList stored = meetState().SetupValues;
    // Read back from the stored setup into a copy, so the check proves that the choice was saved
    // and not just kept in memory.
    getsetup(stored);
    EXPECT_EQ(stored.value(SetupTimerOptions).mid(12, 10), QStringLiteral("0315241430"));
    // Storing the file name must leave the timer type and port at the front as they were.
    EXPECT_EQ(stored.value(SetupTimerOptions).left(4), QStringLiteral("0A7 "));
}

TEST_F(UploadTest, The6000UploadPlacesEveryRecordAtItsEventNumber)
{
    useTimer(QStringLiteral("067 "));
    addEvents(1, 10);
    // Leaves 11-20 and 31-34 without events, so the upload has gaps to fill below its highest
    // number, 35.
    addEvents(21, 30);
    addEvent(25 + 10, "GIRLS", "0", "10", 50, "FREESTYLE"); // event 35
    // Both status frames arrive in one go as the answer to a single upload, and the window must
    // still end with its success message.
    FrameConsole console(m_peer, FrameConsole::etbFrame,
                         [](const QByteArray&, int) { return dakStatus("00") + dakStatus("07"); });
    onModal(QStringLiteral("frmdakdetails"), [this](QWidget*) {
        type(QStringLiteral("TxtStart"), QStringLiteral("3")); // the range plays no part on the 6000
        type(QStringLiteral("TxtFin"), QStringLiteral("4"));
        expectMsg(QStringLiteral("Daktronics 6000"),
                  QStringLiteral("Ready to send events to timer for meet: Spring Open?"), vb::Yes);
        expectMsg(QStringLiteral("Daktronics 6000"),
                  QStringLiteral("On timer, choose EDIT, EVENT ORDER then DOWNLOAD. Choose which list to assign "
                                 "these events. When timer says DOWNLOADING, initiate upload by clicking OK."),
                  vb::OK);
        expectMsg(QString(), QStringLiteral("Events sent to timer ...."), vb::OK);
        click(QStringLiteral("cmdcolorado(2)"));
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("To DAKTRONIC 6000 TIMER"));
    ASSERT_EQ(console.framesOnceThereAre(1).size(), 1);
    const QList<QByteArray> sent = records(console.frames().at(0), 16, 14);
    // A 6000 record carries no event number; its place in the frame is the number. Ten, ten and
    // one events therefore need 35 records, and without fillers event 21 would land in place 11.
    ASSERT_EQ(sent.size(), 35);
    EXPECT_EQ(sent.at(0), QByteArray("01000307    0400"));
    EXPECT_EQ(sent.at(14), QByteArray("0000001400000000")) << "no event 15";
    EXPECT_EQ(sent.at(20), QByteArray("01000307    0400"));
    // Distance 0050, sex 01 for GIRLS, age group 09 for 10 & under and stroke 01 for freestyle.
    EXPECT_EQ(sent.at(34), QByteArray("00500109    0100"));
}

TEST_F(UploadTest, The2000UploadSendsTheEventsOfTheRangeInBlocksOfFifty)
{
    // Type A selects the 2000, which honours the event range and sends records that name their own
    // event.
    useTimer(QStringLiteral("0A7 "));
    addEvents(1, 2);
    addEvent(4);
    // Formats 5 and 6 are the reason the window asks which round is running. The answer decides
    // the letter these two events carry; the others get F.
    addEvent(5, "WOMEN", "13", "14", 100, "BUTTERFLY", "I", "5");
    addEvent(6, "WOMEN", "13", "14", 100, "BUTTERFLY", "I", "6");
    addEvents(7, 40);
    FrameConsole console(m_peer, FrameConsole::etbFrame, [](const QByteArray&, int) { return dakStatus("07"); });
    const QString ready = QStringLiteral("Ready to send events to timer for meet: Spring Open?");
    const QString reset = QStringLiteral("On timer, choose RESET before uploading.");
    const QString sent = QStringLiteral(
        "Events sent to timer ....\r\rTimer operator MUST use EVENT HEAT button to select an event now.");
    const QString round = QStringLiteral(
        "You have events with BOTH prelims and finals.\r\r"
        "You must specify whether you are running PRELIMS or FINALS now.\r\r"
        "If you are running PRELIMS now, answer NO below now.\r\r"
        "When you run the FINALS, upload the the event list again and answer YES.\r\r\r"
        "Answer YES below if you are running FINALS NOW, otherwise answer NO.\r\r\r"
        "Are you running FINALS NOW?");
    const QString title = QStringLiteral("Daktronics 2000");
    onModal(QStringLiteral("frmdakdetails"), [&](QWidget*) {
        // A range from its end back to its start is refused; nothing is sent.
        type(QStringLiteral("TxtStart"), QStringLiteral("5"));
        type(QStringLiteral("TxtFin"), QStringLiteral("3"));
        expectMsg(title, ready, vb::Yes);
        expectMsg(title, reset, vb::OK);
        // The range is checked only after the operator has answered both earlier questions, so
        // these messages come in this order.
        expectMsg(QString(), kSelectEvents, vb::OK);
        click(QStringLiteral("cmdcolorado(2)"));
        EXPECT_TRUE(console.frames().isEmpty());

        // 999 is lowered to the highest event; event 3 is missing.
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtFin"), QStringLiteral("999"));
        expectMsg(title, ready, vb::Yes);
        expectMsg(title, reset, vb::OK);
        // Answering No means prelims are running, and events 5 and 6 must then go out as P.
        expectMsg(QStringLiteral("Preparing for Which Round ?"), round, vb::No);
        expectMsg(QStringLiteral("Reminder"), sent, vb::OK);
        click(QStringLiteral("cmdcolorado(2)"));
        // The lowered end is written back to the field, so the operator sees the range that was
        // really sent.
        EXPECT_EQ(textOf(QStringLiteral("TxtFin")), QStringLiteral("40"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible());
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("To DAKTRONIC 2000 TIMER"));
    ASSERT_EQ(console.frames().size(), 1);
    const QByteArray block = console.frames().at(0);
    // After 206 come the place of the block's first record and the number of records in the whole
    // upload. That is 39, not 40, because event 3 does not exist.
    EXPECT_EQ(block.mid(10, 9), QByteArray("206001039"));
    const QList<QByteArray> sentRecords = records(block, 30, 20);
    ASSERT_EQ(sentRecords.size(), 39);
    EXPECT_EQ(sentRecords.at(1).left(5), QByteArray("002 F"));
    // A missing event is left out instead of filled, since each 2000 record carries its number.
    // Event 4 therefore stands third.
    EXPECT_EQ(sentRecords.at(2).left(5), QByteArray("004 F")) << "no event 3";
    EXPECT_EQ(sentRecords.at(3).left(5), QByteArray("005 P"));
    EXPECT_EQ(sentRecords.at(4).left(5), QByteArray("006 P"));
    EXPECT_EQ(sentRecords.at(5).left(5), QByteArray("007 F"));
}

TEST_F(UploadTest, A2000UploadOfMoreThanFiftyEventsGoesInSeveralBlocks)
{
    useTimer(QStringLiteral("0A7 "));
    addEvents(1, 10);
    // 10 + 110 = 120 events: two full blocks of 50 and one of 20.
    addEvents(21, 130);
    int answered = 0;
    FrameConsole console(m_peer, FrameConsole::etbFrame, [&](const QByteArray&, int) {
        // The second block goes wrong: the director hears of it at the end too.
        return ++answered == 2 ? dakStatus("06") : dakStatus("07");
    });
    onModal(QStringLiteral("frmdakdetails"), [&](QWidget*) {
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtFin"), QStringLiteral("130"));
        expectMsg(QStringLiteral("Daktronics 2000"),
                  QStringLiteral("Ready to send events to timer for meet: Spring Open?"), vb::Yes);
        expectMsg(QStringLiteral("Daktronics 2000"), QStringLiteral("On timer, choose RESET before uploading."), vb::OK);
        // The first message answers the 06 for the second block. The next one closes the upload in
        // place of the success text, even though the third block was accepted.
        expectMsg(QString(),
                  QStringLiteral("Error communicating with timer. Be sure that the COM Port number is correct."),
                  vb::OK);
        expectMsg(QString(), QStringLiteral("Error in transmission ...."), vb::OK);
        click(QStringLiteral("cmdcolorado(2)"));
        auto* pb = find<ProgressStrip>(QStringLiteral("pb"));
        // The strip reaches 100 although a block failed, because it counts blocks sent, not blocks
        // accepted.
        EXPECT_EQ(pb->percent(), 100);
        EXPECT_EQ(pb->format(), QStringLiteral("Sending Events (50 events at a time)   100%"));
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("To DAKTRONIC 2000 TIMER"));
    // A failed block is neither repeated nor allowed to stop the rest: three blocks, three frames.
    ASSERT_EQ(console.frames().size(), 3);
    // The places 001, 051 and 101 count records, not event numbers. The total, 120, is repeated in
    // every header.
    const char* headers[] = {"206001120", "206051120", "206101120"};
    const int sizes[] = {50, 50, 20};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(console.frames().at(b).mid(10, 9), QByteArray(headers[b]));
        EXPECT_EQ(records(console.frames().at(b), 30, 20).size(), sizes[b]);
    }
    EXPECT_EQ(records(console.frames().at(0), 30, 20).at(10).left(3), QByteArray("021")) << "11-20 do not exist";
}

TEST_F(UploadTest, AColoradoConsoleMustAnswerAllEightSlotsWhole)
{
    // Starts from a timer type other than Colorado, so that putting it back afterwards can be
    // seen.
    useTimer(QStringLiteral("067 "));
    addEvents(1, 3);
    struct Case {
        const char* name;
        int answered; // slots answered before the console falls silent or goes wrong
        bool garbled; // the next reply has a wrong checksum
    };
    for (const Case& c : {Case{"silent", 0, false}, Case{"two then silence", 2, false}, Case{"bad checksum", 0, true}}) {
        SCOPED_TRACE(c.name);
        FrameConsole console(m_peer, FrameConsole::lengthFrame, [&](const QByteArray&, int index) {
            if (index < c.answered)
                return meetNameReply("Meet");
            if (index == c.answered && c.garbled) {
                QByteArray r = meetNameReply("Meet");
                // Index 24 is the low checksum byte of the 26-byte reply. The length stays right,
                // so only the sum can give it away.
                r[24] = char(r.at(24) ^ 1);
                return r;
            }
            // An empty answer means the console sends nothing, and the window has to run into its
            // time limit.
            return QByteArray();
        });
        expectMsg(QStringLiteral("Reminder"), kReminder, vb::OK);
        expectMsg(QStringLiteral("Canceling Operation"), kProblem, vb::OK);
        onModal(QStringLiteral("frmmeetsintimer"), [this](QWidget*) {
            // One bad slot discards the whole list: in the second case the two names already
            // received are not shown either.
            for (int k = 1; k <= 8; ++k)
                EXPECT_EQ(textOf(ctl::arrayName(QStringLiteral("optmeet"), k)), QStringLiteral("Invalid Data"));
            EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optmeet(8)"))->isChecked());
            // With no valid list, OK only reports the port and sends nothing, as the frame count
            // below confirms. The window stays open until Cancel.
            expectMsg(QStringLiteral("Error"), QStringLiteral("Problem with Com Port. Re-choose correct Port Number."),
                      vb::OK);
            click(QStringLiteral("cmdok"));
            click(QStringLiteral("cmdcancel"));
        });
        WindowRegistry::open(QStringLiteral("frmmeetsintimer"), QStringLiteral("To COLORADO TIMER"));
        // Slots are asked in turn and the asking ends at the first missing or bad reply, with no
        // second try. Two answered slots therefore mean three requests.
        EXPECT_EQ(console.frames().size(), c.answered + 1);
        EXPECT_EQ(timerOptions().at(1), QLatin1Char('6')) << "the timer type is put back";
    }
    QStringList stored = meetState().SetupValues;
    getsetup(stored);
    // The window switches the type to 1 while it is open; that value must not be left in the
    // stored setup. mid also copes with a stored string that is too short, where at would not.
    EXPECT_NE(stored.value(SetupTimerOptions).mid(1, 1), QStringLiteral("1"));
}

TEST_F(UploadTest, AColoradoUploadSendsTheRangeAndBlanksAfterItsHighestEvent)
{
    useTimer(QStringLiteral("0B7 "));
    addEvent(1, "Womens", "13", "14", 100, "Butterfly", "I", "1", "13-14");
    addEvent(3, "Mixed", "9", "10", 200, "Medley Relay", "R", "1", "9-10");
    // Lies just beyond the range sent, to see what becomes of its number in the timer.
    addEvent(4);
    // Bytes 2 and 3 of a request are its letters and byte 4 the slot: Rs asks for a meet name, Ir
    // closes the upload.
    FrameConsole console(m_peer, FrameConsole::lengthFrame, [&](const QByteArray& frame, int) {
        if (frame.mid(2, 2) == "Rs")
            return meetNameReply(frame.at(4) == 8 ? "Old Meet" : "");
        // The closing frame gets no answer, and the upload must still report success.
        if (frame.mid(2, 2) == "Ir")
            return QByteArray();
        return coloradoReply(6);
    });
    expectMsg(QStringLiteral("Reminder"), kReminder, vb::OK);
    onModal(QStringLiteral("frmmeetsintimer"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Meets In Timer"));
        EXPECT_EQ(textOf(QStringLiteral("optmeet(8)")), QStringLiteral("Old Meet"));
        EXPECT_EQ(textOf(QStringLiteral("optmeet(1)")), QString());
        // The type is B before and after. While the dialog is open it has to be 1.
        EXPECT_EQ(timerOptions().at(1), QLatin1Char('1')) << "Colorado while the dialog is open";
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtFin"), QStringLiteral("3"));
        expectMsg(QStringLiteral("Finished"), QStringLiteral("Events uploaded into the timer..."), vb::OK);
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmmeetsintimer"), QStringLiteral("To COLORADO TIMER"));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmmeetsintimer")), nullptr) << "closed when done";
    EXPECT_EQ(timerOptions().at(1), QLatin1Char('B'));

    // 8 list requests, 1 meet name, 39 texts, 2 events, 10 blanks and 1 closing frame: 61. The
    // first eight are skipped below, so the upload starts with the meet name at place 0.
    const QList<QByteArray> frames = console.framesOnceThereAre(8 + 1 + 39 + 2 + 10 + 1);
    ASSERT_EQ(frames.size(), 8 + 1 + 39 + 2 + 10 + 1);
    QList<QByteArray> upload = frames.mid(8);
    EXPECT_EQ(upload.at(0), colorado::meetNameFrame(8, "Spring Open"));
    EXPECT_EQ(upload.at(1), colorado::textFrame(0, 0, "Mens"));
    // The texts come in three sets: 9 in set 0, 20 in set 1 and 10 in set 2, which start at places
    // 1, 10 and 30. Set 1 holds the age groups of the events sent, and its unused places go out
    // empty so that all 39 texts are sent.
    EXPECT_EQ(upload.at(10), colorado::textFrame(1, 0, "13-14"));
    EXPECT_EQ(upload.at(11), colorado::textFrame(1, 1, "9-10"));
    EXPECT_EQ(upload.at(12), colorado::textFrame(1, 2, ""));
    EXPECT_EQ(upload.at(39), colorado::textFrame(2, 9, "Platform Diving"));
    // The age group code is 20 plus the place of the text in set 1, so 13-14 is 20 and 9-10 is 21.
    // The last field is true for a relay.
    colorado::EventCodes first{1, 100, 2, 20, 13, false};
    colorado::EventCodes third{3, 200, 5, 21, 15, true};
    EXPECT_EQ(upload.at(40), colorado::eventFrame(8, first));
    EXPECT_EQ(upload.at(41), colorado::eventFrame(8, third));
    // The ten blanks cover 4 to 13, straight after the highest event sent. Event 4 exists in the
    // meet but lies outside the range, so its number is blanked too. Missing event 2 gets no
    // frame.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(upload.at(42 + k), colorado::blankEventFrame(8, 4 + k)) << "blank " << k;
    EXPECT_EQ(upload.at(52), colorado::closingFrame(8));
}

TEST_F(UploadTest, AColoradoSlotHoldsAHundredEventsAndTheConsoleMayRefuse)
{
    useTimer(QStringLiteral("017 "));
    // One event more than the first six slots accept.
    addEvents(1, 101);
    bool refuse = true;
    FrameConsole console(m_peer, FrameConsole::lengthFrame, [&](const QByteArray& frame, int) {
        if (frame.mid(2, 2) == "Rs")
            return meetNameReply("Meet");
        // Only the first text of set 1 is refused, and only once; clearing the flag lets the next
        // try go through. Code 101 is the one the window answers with the remote setups message.
        if (frame.mid(2, 2) == "It" && frame.at(4) == 1 && refuse) {
            refuse = false;
            return coloradoReply(101);
        }
        return frame.mid(2, 2) == "Ir" ? QByteArray() : coloradoReply(6);
    });
    expectMsg(QStringLiteral("Reminder"), kReminder, vb::OK);
    onModal(QStringLiteral("frmmeetsintimer"), [this](QWidget*) {
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtFin"), QStringLiteral("101"));
        // Slot 6 is turned down before anything is sent, so this click adds no frames to the count
        // below.
        click(QStringLiteral("optmeet(6)"));
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Choose one of the last two event lists for over 100 events."),
                  vb::OK);
        click(QStringLiteral("cmdok"));
        click(QStringLiteral("optmeet(7)"));
        expectMsg(QStringLiteral("Error"),
                  QStringLiteral("The timer MUST have remote setups enabled.\r\r"
                                 "This is under HARDWARE setup on timer.\r\rCorrect problem and repeat."),
                  vb::OK);
        click(QStringLiteral("cmdok"));
        // After a refusal the window stays open with its range and slot, and another OK starts the
        // upload again.
        EXPECT_TRUE(window(QStringLiteral("frmmeetsintimer"))->isVisible());
        expectMsg(QStringLiteral("Finished"), QStringLiteral("Events uploaded into the timer..."), vb::OK);
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmmeetsintimer"), QStringLiteral("To COLORADO TIMER"));
    const QList<QByteArray> frames = console.frames();
    // The refused try stopped at the first age-group text; the next started from the meet name.
    const QList<QByteArray> retry = frames.mid(8 + 1 + 10);
    // 152 frames, places 0 to 151. The events end at place 140, so the blanks run from 141 to 150
    // with numbers 102 to 111.
    ASSERT_EQ(retry.size(), 1 + 39 + 101 + 10 + 1);
    EXPECT_EQ(retry.at(0), colorado::meetNameFrame(7, "Spring Open"));
    EXPECT_EQ(retry.at(141), colorado::blankEventFrame(7, 102));
    EXPECT_EQ(retry.at(150), colorado::blankEventFrame(7, 111));
    EXPECT_EQ(retry.at(151), colorado::closingFrame(7));
}

TEST_F(UploadTest, TheCaptureFileNumberStartsFromTheCurrentChoice)
{
    // 0 matches no file number and shows as NONE.
    timerNumbers().CaptureFileNumber = 0;
    onModal(QStringLiteral("FrmTimerFile"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("File Name"));
        EXPECT_EQ(textOf(QStringLiteral("comboFileNumber")), QStringLiteral("NONE"));
        choose(QStringLiteral("comboFileNumber"), QStringLiteral("3"));
        click(QStringLiteral("cmdOK"));
    });
    WindowRegistry::open(QStringLiteral("FrmTimerFile"), QStringLiteral("FILE"));
    EXPECT_EQ(timerNumbers().CaptureFileNumber, 3);

    // The next call shows 3; closing it with its close box changes nothing.
    onModal(QStringLiteral("FrmTimerFile"), [this](QWidget* w) {
        EXPECT_EQ(textOf(QStringLiteral("comboFileNumber")), QStringLiteral("3"));
        choose(QStringLiteral("comboFileNumber"), QStringLiteral("NONE"));
        w->close();
    });
    WindowRegistry::open(QStringLiteral("FrmTimerFile"), QStringLiteral("File"));
    EXPECT_EQ(timerNumbers().CaptureFileNumber, 3);

    onModal(QStringLiteral("FrmTimerFile"), [this](QWidget*) {
        choose(QStringLiteral("comboFileNumber"), QStringLiteral("NONE"));
        click(QStringLiteral("cmdOK"));
    });
    WindowRegistry::open(QStringLiteral("FrmTimerFile"), QStringLiteral("File"));
    // Choosing NONE stores 11, not the 0 the test began with; code reading this number has to
    // expect both.
    EXPECT_EQ(timerNumbers().CaptureFileNumber, 11);
}

namespace
{
// The scoreboard port over a second pseudo-terminal pair, numbered 3 and 12.
class ScoreboardSetUpTest : public UploadTest
{
protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        ASSERT_TRUE(m_boardPeer.start()) << qPrintable(m_boardPeer.error());
        // Numbers 3 and 12 both lead to the same device, so the tests can change the port number,
        // and try one of two digits, without a second pair.
        m_boardPeer.mapPort(3);
        setSerialDeviceOverride(12, m_boardPeer.portDevice());
        serialPorts().scoreboardPort = &m_board;
        Database& db = meetDatabase();
        db.execute(QStringLiteral("DELETE FROM records"));
        // Pool occurs for two events but must appear once in the lists. "Club Records 2024 ab" has
        // exactly 20 characters, the full width of a stored record name.
        db.execute(QStringLiteral("INSERT INTO records (EVENT, NAMEE) VALUES (1, 'Pool'), (2, 'Pool'), "
                                  "(1, 'Club Records 2024 ab'), (3, 'Meet')"));
        meetState().SetupValues[SetupScoreboardOptions] = QString(50, QLatin1Char(' '));
        // Saved at once, because the tests compare against the stored setup and need it to start
        // blank.
        savesetup(meetState().SetupValues);
    }
    void TearDown() override
    {
        // The port is closed before its far end goes away, and the shared pointer is cleared
        // because m_board dies with the test.
        m_board.setPortOpen(false);
        serialPorts().scoreboardPort = nullptr;
        m_boardPeer.stop();
        UploadTest::TearDown();
    }
    QString stored()
    {
        QStringList values = meetState().SetupValues;
        getsetup(values);
        return values.value(SetupScoreboardOptions);
    }
    // Both entries open the same window: type 1 is the Display Link, type 2 the other link. The
    // script is held by reference, so it has to run before this function returns, which it does
    // because the window is modal.
    void openWith(int linkType, const std::function<void()>& script)
    {
        onModal(QStringLiteral("FrmCTSScorebard"), [&](QWidget*) { script(); });
        WindowRegistry::open(linkType == 1 ? QStringLiteral("MnuDisplayLink") : QStringLiteral("CTSn"),
                             QStringLiteral("Display Link"));
    }

    CommPort m_board;
    ConsolePeer m_boardPeer;
};

const QString kPortNowSet = QStringLiteral("Port Now Set");
QString readyText(int port)
{
    return QStringLiteral("Port %1 is ready to accept communications with the CTS Scoreboeard Computer\r\r"
                          "and will send the data when requested from the DisplayLink computer.")
        .arg(port);
}
} // namespace

TEST_F(ScoreboardSetUpTest, OpenStoresTheOptionsAndOpensThePortForTheLink)
{
    openWith(2, [this] {
        EXPECT_EQ(window(QStringLiteral("FrmCTSScorebard"))->windowTitle(), QStringLiteral("Corlorado Scoreboard?"));
        EXPECT_EQ(textOf(QStringLiteral("portnum")), QStringLiteral(" NONE "));
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(find<QRadioButton>(ctl::arrayName(QStringLiteral("Opt"), k))->isChecked());
        auto* records = find<QComboBox>(QStringLiteral("ComboRecord1"));
        // "Do Not Include" and the three different names; the second Pool adds no line.
        ASSERT_EQ(records->count(), 4);
        EXPECT_EQ(records->itemText(0), QStringLiteral("Do Not Include"));
        EXPECT_EQ(records->currentText(), QStringLiteral("Do Not Include"));
        choose(QStringLiteral("portnum"), QStringLiteral("3"));
        click(QStringLiteral("Opt(1)"));
        // Opt(3) does not switch Opt(1) off, since the stored flags below have both set.
        click(QStringLiteral("Opt(3)"));
        expectMsg(kPortNowSet, readyText(3), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    // The 50 characters are: 1-4 the four Opt buttons, 5 ChkInitial, 6-7 the port, 8 the link
    // type, 9-10 blank, 11-30 the first record set and 31-50 the second. A port of one digit is
    // followed by a blank.
    EXPECT_EQ(stored(), QStringLiteral("10100") + "3 " + "2" + QString(42, QLatin1Char(' ')));
    EXPECT_TRUE(m_board.portOpen());
    EXPECT_EQ(m_board.settings(), QStringLiteral("9600,N,8,1"));

    // Display Link 3 on port 12 with both record lists hidden; the stored port is shown again.
    openWith(1, [this] {
        EXPECT_EQ(textOf(QStringLiteral("portnum")), QStringLiteral("3"));
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("ComboRecord1"))->isVisible());
        choose(QStringLiteral("portnum"), QStringLiteral("12"));
        expectMsg(kPortNowSet, readyText(12), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    // Port 12 fills both of its positions, and the 1 after it is the link type.
    EXPECT_EQ(stored().mid(5, 3), QStringLiteral("121"));
    // The line settings follow the link type: type 2 above opened with 9600,N,8,1.
    EXPECT_EQ(m_board.settings(), QStringLiteral("9600,E,7,2"));
    EXPECT_EQ(m_board.commPort(), 12);
}

TEST_F(ScoreboardSetUpTest, RecordSetsNoneTheTimersPortAndClose)
{
    openWith(2, [this] {
        // The timing console's port is refused and the window stays.
        choose(QStringLiteral("portnum"), QStringLiteral("7"));
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Must be different from the port used by the CTS Timer!"),
                  vb::OK);
        click(QStringLiteral("CmdOK"));
        EXPECT_TRUE(window(QStringLiteral("FrmCTSScorebard"))->isVisible());
        choose(QStringLiteral("portnum"), QStringLiteral(" NONE "));
        choose(QStringLiteral("ComboRecord1"), QStringLiteral("Club Records 2024 ab"));
        choose(QStringLiteral("ComboRecord2"), QStringLiteral("Club Records 2024 ab"));
        expectMsg(QStringLiteral("NO port Set"), QStringLiteral("No Scoreboard set."), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    // The second list named the same record set as the first, so its 20 positions stay blank and
    // the set is stored once. NONE leaves the port as two blanks.
    EXPECT_EQ(stored(), QStringLiteral("00000") + "  " + "2" + "  " + QStringLiteral("Club Records 2024 ab") +
                            QString(20, QLatin1Char(' ')));
    EXPECT_FALSE(m_board.portOpen());

    openWith(2, [this] {
        choose(QStringLiteral("portnum"), QStringLiteral("3"));
        choose(QStringLiteral("ComboRecord1"), QStringLiteral("Meet"));
        choose(QStringLiteral("ComboRecord2"), QStringLiteral("Pool"));
        click(QStringLiteral("Opt(2)"));
        check(QStringLiteral("ChkInitial"));
        expectMsg(kPortNowSet, readyText(3), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    const QString open = stored();
    // Two different sets are both kept. The flags 01001 are Opt(2) and ChkInitial.
    EXPECT_EQ(open, QStringLiteral("01001") + "3 " + "2" + "  " + QStringLiteral("Meet").leftJustified(20) +
                        QStringLiteral("Pool").leftJustified(20));
    EXPECT_TRUE(m_board.portOpen());

    // CLOSE changes positions 6-7 only.
    openWith(2, [this] {
        expectMsg(QString(), QStringLiteral("Port closed."), vb::OK);
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Port CLOSED, no communication can be handled."), vb::OK);
        click(QStringLiteral("CmdClose"));
    });
    EXPECT_FALSE(m_board.portOpen());
    // Closing writes port 0, while NONE with OK writes blanks; both show as NONE in the window.
    // The flags, link type and record sets survive for the next opening.
    EXPECT_EQ(stored(), open.left(5) + "0 " + open.mid(7));
    openWith(1, [this] {
        EXPECT_EQ(textOf(QStringLiteral("portnum")), QStringLiteral(" NONE "));
        expectMsg(QString(), QStringLiteral("Port closed."), vb::OK);
        // Closing a port that is already closed brings the same two messages.
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Port CLOSED, no communication can be handled."), vb::OK);
        click(QStringLiteral("CmdClose"));
    });
}

namespace
{
// The name carries the family, the event in three digits and the heat in two: OMF00702.QV is event
// 7, heat 2. The ASSERT ends only this helper, so a test goes on after a file that could not be
// opened.
void writeRaceFile(const QString& name, const QByteArray& text)
{
    QFile f(QDir(meetFolderPath()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST_F(UploadTest, DirectTimerWindowsReadARaceFileIntoTheLaneTimes)
{
    meetState().PrelimAnswer = 0;
    useTimer(QStringLiteral("037 "));
    // Lane 0 is lane 10, so 00.59.99 is expected in the last place. Dashes mean no time, and lane
    // 2 stays empty.
    writeRaceFile(QStringLiteral("OMF00702.QV"), "OSM3 header\n1      01.05.10\n0      00.59.99\n2      --.--.--\nend\n");
    writeRaceFile(QStringLiteral("OMF00703.QV"), "OSM4 header\n1      01.05.10\n");
    // The literal is split after each \xA5 and \xA1, because the a and b that follow would be read
    // as more hex digits.
    writeRaceFile(QStringLiteral("TTF00702.QV"), "\xA5" "ab002531\xA5" "ab012000\xA1" "ab004411");
    writeRaceFile(QStringLiteral("KTF00702.QV"), "H\r0103002531\r0104000000\r0203xx002412\r0204xx002000\r");
    struct Case {
        const char* window;
        const char* heat;
        QStringList lanes; // 1..10
    };
    const QString none;
    // A time takes eight characters, and a lane with several holds them side by side with the
    // final time last. Lane 3 on the Kyrotech has three, 24 characters in all.
    const Case cases[] = {
        // The consoles' lanes as the heat reads them: a lane of one lap its final time alone.
        {"frmomega", "2", {"01:05.10", none, none, none, none, none, none, none, none, "00:59.99"}},
        {"frmomega", "3", {}}, // fourth character "4": nothing happens
        {"frmtimetech", "2", {"  :44.11", none, none, none, " 1:20.00", none, none, none, none, none}},
        {"frmkyrotech",
         "2",
         {none, none, "  :25.31  :24.12  :25.31", none, none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Eleven entries, because lanes count from 1 and entry 0 belongs to none. The text
        // "before" shows whether a run really replaced or emptied them.
        directtimers::ExtraTimes() = QStringList(11, QStringLiteral("before"));
        directtimers::TimerHeat() = 4;
        const QString name = QString::fromLatin1(c.window);
        onModal(name, [&](QWidget*) {
            // The window offers the number after the last one, 4 + 1. The 6 typed over it must be
            // the number kept after the import.
            EXPECT_EQ(textOf(QStringLiteral("txtheatnum")), QStringLiteral("5"));
            EXPECT_EQ(textOf(QStringLiteral("txtev")), QStringLiteral("0"));
            EXPECT_EQ(textOf(QStringLiteral("Text3")), QStringLiteral("7"));
            type(QStringLiteral("txtev"), QStringLiteral("7"));
            type(QStringLiteral("txtht"), QString::fromLatin1(c.heat));
            type(QStringLiteral("txtheatnum"), QStringLiteral("6"));
            click(QStringLiteral("cmdfromfile"));
            // A file that was read closes the window by itself. The refused header leaves it open,
            // so the script has to leave through Exit.
            if (c.lanes.isEmpty()) {
                EXPECT_TRUE(window(name)->isVisible());
                click(QStringLiteral("cmdexit"));
            }
        });
        WindowRegistry::open(name, name);
        if (c.lanes.isEmpty()) {
            EXPECT_EQ(directtimers::ExtraTimes().value(1), QString()) << "Exit empties the lane times";
            continue;
        }
        EXPECT_EQ(directtimers::TimerHeat(), 6);
        EXPECT_EQ(directtimers::ExtraTimes().mid(1), c.lanes);
    }

    // The unassigned times: the last time of each lane that has one.
    onModal(QStringLiteral("frmextratimes"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Unassigned Times"));
        auto* list = find<QListWidget>(QStringLiteral("lsttimes"));
        // Only the times of the last import are held, and in that file lane 3 alone has any.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Lane 3       :25.31"));
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmextratimes"), QStringLiteral("Unassigned Times"));

    // A lane whose pad missed the finish has no final time, so no line among the unassigned times.
    writeRaceFile(QStringLiteral("OMF00704.QV"),
                  "OSM3 header\n1      00.31.20\n2      00.32.00\n1      --.--.--\n2      01.07.10\n");
    onModal(QStringLiteral("frmomega"), [this](QWidget*) {
        type(QStringLiteral("txtev"), QStringLiteral("7"));
        type(QStringLiteral("txtht"), QStringLiteral("4"));
        click(QStringLiteral("cmdfromfile"));
    });
    WindowRegistry::open(QStringLiteral("frmomega"), QStringLiteral("frmomega"));
    // Lane 1 has three fields of eight: blank, the split and a blank final. The empty final field
    // must stay in place, or the split would pass for the finishing time.
    EXPECT_EQ(directtimers::ExtraTimes().value(1), QString(8, QLatin1Char(' ')) + "  :31.20" + QString(8, QLatin1Char(' ')));
    onModal(QStringLiteral("frmextratimes"), [this](QWidget*) {
        auto* list = find<QListWidget>(QStringLiteral("lsttimes"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Lane 2      1:07.10"));
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmextratimes"), QStringLiteral("Unassigned Times"));

    // A heat without a race file.
    onModal(QStringLiteral("frmkyrotech"), [this](QWidget*) {
        type(QStringLiteral("txtev"), QStringLiteral("8"));
        // The missing file brings only a message. The window stays open, hence the Exit click.
        expectMsg(QStringLiteral("No File"), QStringLiteral("There is NO such file to be retrieved"), vb::OK);
        click(QStringLiteral("cmdfromfile"));
        click(QStringLiteral("cmdexit"));
    });
    WindowRegistry::open(QStringLiteral("frmkyrotech"), QStringLiteral("Kyrotech"));
}

TEST_F(UploadTest, ActivatingADirectTimerOpensThePortWithTheFamilysSettings)
{
    useTimer(QStringLiteral("037 "));
    // With 0 the activation asks which round is running; Yes stores 1.
    meetState().PrelimAnswer = 0;
    onModal(QStringLiteral("frmomega"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Omega Timer Interface"));
        expectMsg(QStringLiteral("Entering prelims or Finals"),
                  QStringLiteral("Imported time files will be seperated by prelims and finals\r"
                                 "so that you may retrieve any times needed in the future.\r\r"
                                 "ARE YOU PROCESSING PRELIMS NOW?"),
                  vb::Yes);
        expectMsg(QStringLiteral("Port now active"),
                  QStringLiteral("Com Port 7  is now active.\rYou may send data at any time.\r"
                                 "Return here to retrieve data from a file.\r"
                                 "No need to repeat this activation unless program is re-started."),
                  vb::OK);
        click(QStringLiteral("cmdactivate"));
        // Escape closes the window, and the port must stay open after that so that the console can
        // send at any time.
        press(QStringLiteral("txtev"), Qt::Key_Escape);
    });
    WindowRegistry::open(QStringLiteral("frmomega"), QStringLiteral("Omega"));
    EXPECT_EQ(meetState().PrelimAnswer, 1);
    EXPECT_TRUE(m_port.portOpen());
    // Seven data bits with even parity for this family; other settings would garble what the
    // console sends.
    EXPECT_EQ(m_port.settings(), QStringLiteral("9600,e,7,1"));
    EXPECT_EQ(timerOptions().mid(2, 2), QStringLiteral("7 "));
}
