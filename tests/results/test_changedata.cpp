/*
 * Works the Change Data dialog that a right click on a results row opens, then reads the athletes,
 * entries and deletions tables to see what was stored. rightClick joins the steps: it registers
 * the dialog's script, makes the event current and calls changeDataOnRightClick, which returns
 * once the dialog has closed. For an individual swimmer a date of birth is the gate to storing, so
 * scripts that expect stored changes type one before cmdOK. The tests also watch what has to stay:
 * sync ids without a team change, and results of events before the current one.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/changedata.h"
#include "results/ui/frmchangedata.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

// "Change Data" from a results row: the dialog driven as the director does, what reached the meet.
class ChangeDataTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        // Fixed meet dates keep the age independent of the day the tests run: a birth in March
        // 2001 gives 25 against either of them.
        exec(QStringLiteral("UPDATE meet SET AGEUP = ?, START = ?"),
             {QDateTime(QDate(2026, 12, 31), QTime(0, 0)), QDateTime(QDate(2026, 6, 1), QTime(0, 0))});
        meetState().HeatLaneEntry = 0;
        addEvent({.number = 10});
        athlete = addAthlete(QStringLiteral("Jon"), QStringLiteral("Lee"), QStringLiteral("12"),
                             QStringLiteral("M"));
        // The athlete's 40 and the entry's 41 below are sync ids. A team change must log and
        // replace them, any other change must leave them alone.
        exec(QStringLiteral("UPDATE athletes SET IR = 'I', DBID = 40 WHERE ID = ?"), {athlete});
        entry = addEntry(athlete, 10,
                         {{QStringLiteral("SEEDTIME"), QStringLiteral("65.20")},
                          {QStringLiteral("DBID"), 41},
                          {QStringLiteral("RI"), QStringLiteral("I")}});
    }

    // The right click on the athlete's row in event `event`, the dialog driven by `script`.
    bool rightClick(const std::function<void()>& script, qint32 id = 0, qint16 event = 10,
                    const QString& seed = QStringLiteral("1:05.20"), bool finals = false)
    {
        // Registered first, because the dialog runs its whole course inside the call below.
        onModal(QStringLiteral("frmchangedata"), [&](QWidget*) { script(); });
        resumeEvent(event);
        // An id of 0 stands for the fixture's athlete. The seed is passed as the row shows it,
        // 1:05.20, while the table holds the same time in seconds, 65.20.
        return changeDataOnRightClick(id ? id : athlete, event, seed, finals);
    }
    static void resumeEvent(qint16 event) { GetEventData(event); }

    // The Tab is essential: leaving the field is what checks the date and fills in the
    // registration and the age.
    void typeDob(const QString& digits)
    {
        type(QStringLiteral("txtdob"), digits);
        press(QStringLiteral("txtdob"), Qt::Key_Tab);
    }
    // The table decides both the key column and the key: ID with the athlete for athletes, EID
    // with the fixture's entry otherwise. Names go into the statement as text, because a
    // placeholder can only stand for a value.
    QVariant field(const QString& name, const QString& table = QStringLiteral("athletes"))
    {
        return value(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(name, table,
                     table == QLatin1String("athletes") ? QStringLiteral("ID") : QStringLiteral("EID")),
            {table == QLatin1String("athletes") ? athlete : entry});
    }
    int deletions() { return value(QStringLiteral("SELECT COUNT(*) FROM deletions")).toInt(); }

    int athlete = 0;
    int entry = 0;
};

TEST_F(ChangeDataTest, ADateOfBirthGivesTheRegistrationAndAgeAndMakeChangesStoresAll)
{
    EXPECT_TRUE(rightClick([this] {
        EXPECT_EQ(window(QStringLiteral("frmchangedata"))->windowTitle(), "Change Data");
        EXPECT_EQ(textOf(QStringLiteral("Text1(0)")), "Jon");
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QString::number(athlete));
        EXPECT_EQ(textOf(QStringLiteral("TxtSEED")), "1:05.20");
        EXPECT_EQ(textOf(QStringLiteral("Label5")), "Age");
        // The list's text has fixed widths: the team's name filled up to 30 characters, then its
        // number filled up to 10.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("comboteam"))->currentText(),
                  QStringLiteral("Lakeside").leftJustified(30) + QStringLiteral("1").leftJustified(10));
        type(QStringLiteral("Text1(0)"), QStringLiteral("John"));
        type(QStringLiteral("Text1(1)"), QStringLiteral("Li"));
        typeDob(QStringLiteral("03152001"));
        // The registration is month, day and two-digit year, three letters of the first name, a
        // star, then the last name filled up to four with stars. It is built from the names as
        // typed, not as stored, which is why they are typed before the date.
        EXPECT_EQ(textOf(QStringLiteral("Text1(5)")), "031501JOH*LI**");
        EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), "25");
        type(QStringLiteral("TxtSEED"), QStringLiteral("5432"));
        // Leaving the seed field turns the bare digits 5432 into :54.32; the entry stores it
        // without the colon.
        press(QStringLiteral("TxtSEED"), Qt::Key_Tab);
        EXPECT_EQ(textOf(QStringLiteral("TxtSEED")), ":54.32");
        click(QStringLiteral("cmdOK"));
    }));
    EXPECT_EQ(field(QStringLiteral("FIRST")).toString(), "John");
    EXPECT_EQ(field(QStringLiteral("LAST")).toString(), "Li");
    EXPECT_EQ(field(QStringLiteral("REG")).toString(), "031501JOH*LI**");
    EXPECT_EQ(field(QStringLiteral("AGE")).toString(), "25");
    // The date is stored twice, as text in BIRTHDATE and as a date in DOB, and the two have to
    // agree.
    EXPECT_EQ(field(QStringLiteral("BIRTHDATE")).toString(), "03/15/2001");
    EXPECT_EQ(field(QStringLiteral("DOB")).toDateTime().date(), QDate(2001, 3, 15));
    // -1 is true in these tables. The athlete and the entry are marked separately, as both were
    // changed.
    EXPECT_EQ(field(QStringLiteral("HASCHANGED")).toInt(), -1);
    EXPECT_EQ(field(QStringLiteral("SEEDTIME"), QStringLiteral("entries")).toString(), "54.32");
    EXPECT_EQ(field(QStringLiteral("HASCHANGED"), QStringLiteral("entries")).toInt(), -1);
    // No team change: the sync ids stay.
    EXPECT_EQ(field(QStringLiteral("DBID")).toInt(), 40);
    EXPECT_EQ(deletions(), 0);
}

// The missing date drops three changes together: the new name, the new seed time and the DQ mark.
TEST_F(ChangeDataTest, WithoutADateOfBirthNothingIsStoredNotEvenTheMarks)
{
    addEvent({.number = 12});
    // Event 12 comes after the current event 10, so a DQ mark would apply to it. Without this
    // entry the empty FINALTIME below would prove nothing.
    addEntry(athlete, 12);
    rightClick([this] {
        type(QStringLiteral("Text1(0)"), QStringLiteral("John"));
        type(QStringLiteral("TxtSEED"), QStringLiteral("58.00"));
        check(QStringLiteral("ChkDQ2"));
        expectMsg(QString(), QStringLiteral("Please correct Date of Birth"), vb::OK);
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(field(QStringLiteral("FIRST")).toString(), "Jon");
    EXPECT_EQ(field(QStringLiteral("SEEDTIME"), QStringLiteral("entries")).toString(), "65.20");
    EXPECT_TRUE(value(QStringLiteral("SELECT FINALTIME FROM entries WHERE EVENT = 12")).toString().isEmpty());
}

TEST_F(ChangeDataTest, LeavingAnEmptyDateTellsAndEmptyNamesKeepTheDialogOpen)
{
    // The first reminder comes from leaving the empty date, the second from cmdOK. With both the
    // date and the last name missing, cmdOK asks for the names. The dialog stays open after that,
    // so the script has to leave it by cmdcancel.
    rightClick([this] {
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral(
                      "Improper date format, please correct first.\r\rData without a valid Date of Birth "
                      "CANNOT be synced to Brellwick."),
                  vb::OK);
        typeDob(QString());
        type(QStringLiteral("Text1(1)"), QString());
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter First and Last names."), vb::OK);
        click(QStringLiteral("cmdOK"));
        EXPECT_TRUE(window(QStringLiteral("frmchangedata"))->isVisible());
        click(QStringLiteral("cmdcancel"));
    });
    EXPECT_EQ(field(QStringLiteral("LAST")).toString(), "Lee");
}

TEST_F(ChangeDataTest, ATeamChangeRenewsTheSyncIdsOnlyOnMakeChanges)
{
    // An id of 0 means that the entry has none yet, so a team change has nothing to log for it but
    // still gives it a new one.
    const int other = addEntry(athlete, 11, {{QStringLiteral("DBID"), 0}});
    struct Case {
        const char* button;
        int club;
        int deletions;
    };
    // Both cases run on the same meet, the cancel first: it has to leave club 1 and an empty
    // deletions table for the second case to start from.
    for (const Case& c : {Case{"cmdcancel", 1, 0}, Case{"cmdOK", 2, 2}}) {
        SCOPED_TRACE(c.button);
        rightClick([&] {
            choose(QStringLiteral("comboteam"),
                   QStringLiteral("Riverside").leftJustified(30) + QStringLiteral("2").leftJustified(10));
            typeDob(QStringLiteral("01022010"));
            click(QString::fromLatin1(c.button));
        });
        EXPECT_EQ(field(QStringLiteral("CLUB")).toInt(), c.club);
        EXPECT_EQ(deletions(), c.deletions);
    }
    // The athlete (40) and its entry (41) logged; the entry without an id logged nothing.
    EXPECT_EQ(column(QStringLiteral("SELECT DID || Entity FROM deletions ORDER BY DID")),
              QStringList({QStringLiteral("40Swimmer"), QStringLiteral("41IEntry")}));
    // The new ids are negative, which keeps them apart from 40 and 41. Each entry gets one of its
    // own, hence the comparison of the two below.
    EXPECT_LT(field(QStringLiteral("DBID")).toInt(), 0);
    EXPECT_LT(field(QStringLiteral("DBID"), QStringLiteral("entries")).toInt(), 0);
    EXPECT_LT(value(QStringLiteral("SELECT DBID FROM entries WHERE EID = ?"), {other}).toInt(), 0);
    EXPECT_NE(value(QStringLiteral("SELECT DBID FROM entries WHERE EID = ?"), {other}),
              field(QStringLiteral("DBID"), QStringLiteral("entries")));
}

TEST_F(ChangeDataTest, AHighSchoolMeetKeepsTheGradeInSchoolYear)
{
    // Type 2 makes the dialog show the grade, held in SCHOOLYR, where it otherwise shows the age.
    // The age is still worked out from the date and stored, and must not overwrite the grade.
    meetState().MeetTypeCode = 2;
    exec(QStringLiteral("UPDATE athletes SET SCHOOLYR = '11' WHERE ID = ?"), {athlete});
    rightClick([this] {
        EXPECT_EQ(textOf(QStringLiteral("Label5")), "Grade");
        EXPECT_EQ(textOf(QStringLiteral("TxtGrade")), "11");
        typeDob(QStringLiteral("03152001"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(field(QStringLiteral("SCHOOLYR")).toString(), "11");
    EXPECT_EQ(field(QStringLiteral("AGE")).toString(), "25");
}

TEST_F(ChangeDataTest, FutureMarksAreConfirmedOneByOneEntriesFirstThenRelayLegs)
{
    // Event 5 lies before the current event 10, so no question may come for it and its time has to
    // stay empty.
    addEvent({.number = 5});
    addEvent({.number = 12});
    addEvent({.number = 15, .ir = QStringLiteral("R")});
    addEvent({.number = 20, .stroke = QStringLiteral("DIVING")});
    const int e5 = addEntry(athlete, 5);
    const int e12 = addEntry(athlete, 12);
    const int e20 = addEntry(athlete, 20);
    // A relay team is a row in athletes with an entry of its own. The relaynames row ties the
    // swimmer to it, so the relay can be found only through that leg, not among the swimmer's
    // entries.
    const int team =
        addAthlete(QStringLiteral("A"), QStringLiteral("Lakeside"), QString(), QStringLiteral("M"));
    const int relay = addEntry(team, 15, {{QStringLiteral("RI"), QStringLiteral("R")}});
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, ROUND, EVENT) VALUES (?, ?, 'F', 15)"),
         {relay, athlete});
    rightClick([this] {
        // The two marks exclude each other: ticking DQ clears the scratch that was set just
        // before.
        check(QStringLiteral("ChkSCR2"));
        check(QStringLiteral("ChkDQ2"));
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkSCR2"))->isChecked());
        typeDob(QStringLiteral("03152001"));
        // Asked once the dialog has closed, in this order; only events after 10.
        expectMsg(QStringLiteral("Confirm"), QStringLiteral("DQ in FINAL event 12?"), vb::Yes);
        expectMsg(QStringLiteral("Confirm"), QStringLiteral("DQ in FINAL event 20?"), vb::Yes);
        expectMsg(QStringLiteral("Confirm"), QStringLiteral("DQ RELAY FINAL in event 15?"), vb::No);
        click(QStringLiteral("cmdOK"));
    });
    const auto finalTime = [this](int eid) {
        return value(QStringLiteral("SELECT FINALTIME FROM entries WHERE EID = ?"), {eid}).toString();
    };
    EXPECT_EQ(finalTime(e5), "");
    // A DQ is stored as a code in place of a time, and diving has its own: .96 in event 20 where
    // event 12 gets 9999.66. The relay was answered with No and stays empty.
    EXPECT_EQ(finalTime(e12), "9999.66");
    EXPECT_EQ(finalTime(e20), ".96");
    EXPECT_EQ(finalTime(relay), "");
    // The screen's event is the current event again.
    EXPECT_EQ(currentEvent().CurDiving, 0);
}

TEST_F(ChangeDataTest, ARelayRowIsRefusedOutsideMastersAndNeedsNoDateInAMastersMeet)
{
    addEvent({.number = 15, .ir = QStringLiteral("R"), .sex = QStringLiteral("BOYS")});
    const int team = addAthlete(QStringLiteral("A"), QStringLiteral("Lakeside"), QStringLiteral("18-24"),
                                QStringLiteral("M"));
    exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {team});
    addEntry(team, 15, {{QStringLiteral("RI"), QStringLiteral("R")}});
    // The event is loaded directly because rightClick would register a script for a dialog that
    // must not open in this part.
    GetEventData(15);
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("A relay must be REMOVED and then a new one INSERTED in order to make changes."),
              vb::OK);
    EXPECT_FALSE(changeDataOnRightClick(team, 15, QString(), false));

    // The same row is tried again with only this flag changed, so the flag alone decides between
    // refusal and dialog.
    meetState().MastersMeet = -1;
    onModal(QStringLiteral("frmchangedata"), [this](QWidget*) {
        // The name and the team are locked for a relay and Text1(4) is read-only. Text1(2), the
        // nickname, stays open and is stored although no date of birth was typed.
        EXPECT_FALSE(find<QLineEdit>(QStringLiteral("Text1(0)"))->isEnabled());
        EXPECT_FALSE(find<QComboBox>(QStringLiteral("comboteam"))->isEnabled());
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("Text1(4)"))->isReadOnly());
        type(QStringLiteral("Text1(2)"), QStringLiteral("Sharks"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(changeDataOnRightClick(team, 15, QString(), false));
    EXPECT_EQ(value(QStringLiteral("SELECT NICKNAME FROM athletes WHERE ID = ?"), {team}).toString(),
              "Sharks");
}
