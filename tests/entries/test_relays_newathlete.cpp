/*
 * Covers two ways to add an athlete: the dialog behind newswim, used for an event or for relays,
 * and the smaller FrmNewRelayAthlete. newAthlete() sets up a script for the first dialog, calls
 * newswim and hands back the variables that newswim filled in. Mode 1 stores the athlete with an
 * entry into the event, mode 2 the athlete alone. The tests follow one submission through its
 * steps: the checks on the typed text, the search for the same name, the write, and the ids and
 * answer given to the caller.
 */
#include "test_relays.h"

#include "entries/ui/frmnewcomp.h"
#include "entries/ui/frmnewrelayathlete.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

class NewAthleteTest : public RelaysTest
{
protected:
    // Holds what newswim reports. The ids start at -1 so that a 0, the answer for "nothing added",
    // can be told from a value that was never set.
    struct Call {
        qint32 aidd = -1;
        qint32 eidd = -1;
        QString again, name, age, sex, team, tm, grade;
    };
    // newswim as its callers make it, the dialog driven by `script`.
    Call newAthlete(int event, qint16 mode, qint32 teamId, const std::function<void()>& script,
                    qint16 heat = 2, qint16 lane = 5, const QString& sex = QStringLiteral("M"))
    {
        // `script` is captured by reference, which is enough because the dialog runs and closes
        // inside the newswim call below.
        onModal(QStringLiteral("frmnewcomp"), [&](QWidget*) { script(); });
        QVariant evt = qint16(event);
        Call c;
        // Works in both directions: the value passed in preselects a sex button in the dialog, and
        // the chosen sex is read back from the same member.
        c.sex = sex;
        QString round = QStringLiteral("F");
        newswim(evt, c.aidd, c.eidd, c.again, heat, lane, round, c.name, c.age, c.sex, c.team, c.tm, mode,
                teamId, c.grade);
        return c;
    }
    // Fills the three boxes that OK checks. All three are set on each call, so text from an
    // earlier try in the same open dialog cannot carry over.
    void names(const QString& first, const QString& last, const QString& age)
    {
        type(QStringLiteral("Text1(0)"), first);
        type(QStringLiteral("Text1(1)"), last);
        type(QStringLiteral("Text1(3)"), age);
    }
    int athletes() { return count(QStringLiteral("SELECT COUNT(*) FROM athletes")); }
};

TEST_F(NewAthleteTest, AnAthleteWithADateOfBirthIsAddedWithAnEntryIntoTheEvent)
{
    const Call c = newAthlete(12, 1, 1, [this] {
        EXPECT_EQ(window(QStringLiteral("frmnewcomp"))->windowTitle(), "New Athlete");
        EXPECT_EQ(textOf(QStringLiteral("lblEntering")), "Entering New Athlete");
        EXPECT_EQ(textOf(QStringLiteral("lblHeatLane")), "In HEAT: 2   LANE: 5");
        EXPECT_EQ(textOf(QStringLiteral("Text1(6)")), "12");
        EXPECT_EQ(textOf(QStringLiteral("Text1(7)")), "NT");
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optSex(0)"))->isChecked());
        type(QStringLiteral("Text1(0)"), QStringLiteral("John"));
        type(QStringLiteral("txtInitial"), QStringLiteral("q"));
        type(QStringLiteral("Text1(1)"), QStringLiteral("Smith"));
        type(QStringLiteral("txtdob"), QStringLiteral("03152005"));
        // Leaving the box with Tab is part of the test: the age and the registration number below
        // are filled from the date and the names, which therefore have to be typed first.
        press(QStringLiteral("txtdob"), Qt::Key_Tab);
        EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), "19");
        // Put together from the date as month, day and two-digit year (031505), three letters of
        // the first name (JOH), the initial (Q) and four letters of the last name (SMIT), all in
        // capitals.
        EXPECT_EQ(textOf(QStringLiteral("Text1(5)")), "031505JOHQSMIT");
        type(QStringLiteral("Text1(7)"), QStringLiteral("2985"));
        press(QStringLiteral("Text1(7)"), Qt::Key_Return); // Enter moves on as Tab
        EXPECT_EQ(textOf(QStringLiteral("Text1(7)")), ":29.85");
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_GT(c.aidd, 0);
    EXPECT_GT(c.eidd, 0);
    EXPECT_EQ(c.again, "N");
    // The caller gets the name in capitals and without the initial, while the row keeps John and
    // Smith as typed. The lower-case initial, in contrast, is stored as Q.
    EXPECT_EQ(c.name, "JOHN SMITH");
    EXPECT_EQ(c.age, "19");
    EXPECT_EQ(c.sex, "M");
    EXPECT_EQ(c.team, "Aqua");
    EXPECT_EQ(c.tm, ":29.85");
    Recordset a = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT FIRST, LAST, MI, AGE, SEX, CLUB, REG, IR, BIRTHDATE, DOB, HASCHANGED, DBID, SCHOOLYR "
            "FROM athletes WHERE ID = ?"),
        {c.aidd});
    ASSERT_FALSE(a.eof());
    EXPECT_EQ(a.field(0).toString(), "John");
    EXPECT_EQ(a.field(1).toString(), "Smith");
    EXPECT_EQ(a.field(2).toString(), "Q");
    EXPECT_EQ(a.field(3).toString(), "19");
    EXPECT_EQ(a.field(4).toString(), "M");
    EXPECT_EQ(a.field(5).toInt(), 1);
    EXPECT_EQ(a.field(6).toString(), "031505JOHQSMIT");
    EXPECT_EQ(a.field(7).toString(), "I");
    // The date is stored twice, as text with slashes in BIRTHDATE and as a real date in DOB, and
    // the two must agree.
    EXPECT_EQ(a.field(8).toString(), "03/15/2005");
    EXPECT_EQ(a.field(9).toDateTime().date(), QDate(2005, 3, 15));
    EXPECT_EQ(a.field(10).toInt(), -1);
    EXPECT_EQ(a.field(11).toInt(), -5);
    EXPECT_EQ(a.field(12).toString(), "");
    Recordset e = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, HASCHANGED, DBID, FINALHEAT, FINALLANE "
            "FROM entries WHERE EID = ?"),
        {c.eidd});
    ASSERT_FALSE(e.eof());
    EXPECT_EQ(e.field(0).toInt(), c.aidd);
    EXPECT_EQ(e.field(1).toInt(), 12);
    EXPECT_EQ(e.field(2).toString(), "I");
    // The box shows 2985 as :29.85, and the entry stores it without the leading colon.
    EXPECT_EQ(e.field(3).toString(), "29.85");
    EXPECT_EQ(e.field(4).toString(), "Y");
    EXPECT_EQ(e.field(5).toInt(), -1);
    // Provisional ids run downwards. No entry exists before this test, so the first one gets -1,
    // while the athlete gets -5 because lower ids are already in use there.
    EXPECT_EQ(e.field(6).toInt(), -1);
    // The caller writes the heat and lane.
    EXPECT_TRUE(e.field(7).isNull());
    EXPECT_TRUE(e.field(8).isNull());
}

TEST_F(NewAthleteTest, TheChecksOfOkKeepTheDialogOpenAndExitWritesNothing)
{
    const int before = athletes();
    const Call c = newAthlete(12, 1, 0, [this] {
        struct Case {
            const char *first, *last, *age, *title, *message;
        };
        const Case cases[] = {
            {"", "Smith", "12", "", "Enter full name."},
            {"John", "  ", "12", "", "Enter full name."},
            {"John", "Smith", "", "Note:", "Must enter AGE and GENDER."},
            {"John", "Smith", "abc", "Note:", "Must enter AGE and GENDER."},
        };
        // Each row breaks one check and leaves the others satisfied, so the message shows which
        // one fired. Two spaces count as an empty name, and an age of letters counts as a missing
        // age.
        for (const Case& k : cases) {
            names(QString::fromLatin1(k.first), QString::fromLatin1(k.last), QString::fromLatin1(k.age));
            expectMsg(QString::fromLatin1(k.title), QString::fromLatin1(k.message), vb::OK);
            // This button runs the same checks as OK. The dialog must stay open after a refusal,
            // or the next row would have no boxes to type into.
            click(QStringLiteral("cmdnextlane"));
            EXPECT_TRUE(window(QStringLiteral("frmnewcomp"))->isVisible());
        }
        // Clear empties the names, age and USS #, and puts the event and NT back.
        type(QStringLiteral("Text1(5)"), QStringLiteral("X1"));
        // The time and the USS # are filled so that Clear has something to undo; otherwise the
        // checks below would pass on untouched boxes.
        type(QStringLiteral("Text1(7)"), QStringLiteral("2985"));
        click(QStringLiteral("cmdClearAll"));
        for (const char* box : {"Text1(0)", "Text1(1)", "Text1(3)", "Text1(5)"})
            EXPECT_EQ(textOf(QString::fromLatin1(box)), "") << box;
        EXPECT_EQ(textOf(QStringLiteral("Text1(6)")), "12");
        EXPECT_EQ(textOf(QStringLiteral("Text1(7)")), "NT");
        // A date of birth that CheckDate refuses takes the focus back, emptied.
        type(QStringLiteral("txtdob"), QStringLiteral("13452005"));
        expectMsg(QString(), QStringLiteral("Improper date format, please correct first."), vb::OK);
        press(QStringLiteral("txtdob"), Qt::Key_Tab);
        // The slashes and underscores belong to the input mask and remain in an empty box, so they
        // are removed before comparing with empty text.
        EXPECT_EQ(textOf(QStringLiteral("txtdob")).remove(QLatin1Char('/')).remove(QLatin1Char('_')), "");
        click(QStringLiteral("cmdcancel"));
    });
    // Leaving by cancel sets both ids to 0, replacing the -1 they started with.
    EXPECT_EQ(c.aidd, 0);
    EXPECT_EQ(c.eidd, 0);
    EXPECT_EQ(c.again, "N");
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(athletes(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries")), 0);
}

TEST_F(NewAthleteTest, AnAthleteOfTheSameNameAndTeamIsTakenOverWithAnEntryOnly)
{
    // Known ids let the test tell a takeover from a new row. The doubled apostrophe is SQL's way
    // to write one inside a text.
    exec(QStringLiteral(
        "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES "
        "(40, 'John', 'Smith', 'M', '12', 1, 'I'), (41, 'Kit', 'O''Neil', 'F', '11', 1, 'I')"));
    const int before = athletes();
    const QString taken = QStringLiteral("Athlete: JOHN SMITH of Aqua is already in the meet.\r\r"
                                         "This event will be added to this athlete's events.");
    const Call c = newAthlete(12, 1, 1, [&] {
        // Spaces around the name and another use of capitals must still match the stored John
        // Smith.
        names(QStringLiteral(" john "), QStringLiteral("SMITH"), QStringLiteral("12"));
        // Cancel on the question stores nothing and returns to the open dialog, so the same text
        // can be submitted again with the second OK.
        expectMsg(QStringLiteral("Already in the meet"), taken, vb::Cancel);
        click(QStringLiteral("cmdOK"));
        expectMsg(QStringLiteral("Already in the meet"), taken, vb::OK);
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(c.aidd, 40);
    EXPECT_GT(c.eidd, 0);
    EXPECT_EQ(athletes(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 40 AND EVENT = 12")), 1);
    // Again: already in this event. A name with an apostrophe is found like any other.
    newAthlete(12, 1, 1, [&] {
        names(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("12"));
        // One click raises both messages: the name is found first, and only after OK on that is
        // the event checked. The answers are therefore set up in this order.
        expectMsg(QStringLiteral("Already in the meet"), taken, vb::OK);
        expectMsg(QString(), QStringLiteral("This athlete is already in this event."), vb::OK);
        click(QStringLiteral("cmdOK"));
        // Typed into the same dialog, which stays open after the refusal.
        names(QStringLiteral("kit"), QStringLiteral("o'neil"), QStringLiteral("11"));
        expectMsg(QStringLiteral("Already in the meet"),
                  QStringLiteral("Athlete: KIT O'NEIL of Aqua is already in the meet.\r\r"
                                 "This event will be added to this athlete's events."),
                  vb::OK);
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 41")), 1);
    // In another team the same name is another athlete.
    const Call other = newAthlete(12, 1, 2, [&] {
        names(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("12"));
        click(QStringLiteral("cmdOK"));
    });
    // The team is part of the match, so John Smith of team 2 gets his own row. It is the single
    // athlete added in the whole test.
    EXPECT_NE(other.aidd, 40);
    EXPECT_EQ(athletes(), before + 1);
}

TEST_F(NewAthleteTest, TheRelayModeAddsForThePreselectedTeamWithoutAnEntry)
{
    const Call c = newAthlete(
        5, 2, 2,
        [this] {
            EXPECT_EQ(textOf(QStringLiteral("lblHeatLane")), "Add Athlete For Relays");
            EXPECT_EQ(textOf(QStringLiteral("cmdnextlane")), "&Add Another");
            // The team name takes up the first 40 characters of the list text, padded with spaces;
            // what follows is left out of the comparison.
            EXPECT_EQ(textOf(QStringLiteral("comboTeams")).left(40).trimmed(), "Barracuda");
            EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optSex(1)"))->isChecked());
            names(QStringLiteral("Nell"), QStringLiteral("Nash"), QStringLiteral("11"));
            // Stores the athlete like OK, but answers "Y" in `again`, which asks the caller to
            // open the dialog for another one.
            click(QStringLiteral("cmdnextlane"));
        },
        0, 0, QStringLiteral("F"));
    EXPECT_GT(c.aidd, 0);
    EXPECT_EQ(c.eidd, 0);
    EXPECT_EQ(c.again, "Y");
    EXPECT_EQ(c.sex, "F");
    EXPECT_EQ(
        value(QStringLiteral("SELECT CLUB || SEX || IR FROM athletes WHERE ID = ?"), {c.aidd}).toString(),
        "2FI");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries")), 0);
}

TEST_F(NewAthleteTest, AFailedWriteIsToldAndTheDialogKeepsWhatWasTyped)
{
    const Call c = newAthlete(12, 1, 1, [&] {
        names(QStringLiteral("Lou"), QStringLiteral("Lane"), QStringLiteral("12"));
        // A database that takes no writes (as a write-protected file).
        exec(QStringLiteral("PRAGMA query_only = 1"));
        // query_only blocks writes and still allows reads, so the checks and the name search pass
        // and it is the write itself that fails.
        expectMsg(QString::fromLatin1(NotSavedTitle),
                  QStringLiteral("The new athlete was not saved.\r\r") + QString::fromLatin1(ReadOnlyReason),
                  vb::OK);
        click(QStringLiteral("cmdOK"));
        EXPECT_TRUE(window(QStringLiteral("frmnewcomp"))->isVisible());
        EXPECT_EQ(textOf(QStringLiteral("Text1(0)")), "Lou");
        exec(QStringLiteral("PRAGMA query_only = 0"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_GT(c.aidd, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = ?"), {c.aidd}), 1);
}

TEST_F(NewAthleteTest, TheScreensNewAthleteIsOfferedForTheLegs)
{
    addRelay(1, QStringLiteral("A"), 5);
    openScreen([this] {
        onModal(QStringLiteral("frmnewcomp"), [this](QWidget*) {
            EXPECT_TRUE(textOf(QStringLiteral("comboTeams")).startsWith(QLatin1String("Aqua ")));
            names(QStringLiteral("Amy"), QStringLiteral("Abbot"), QStringLiteral("12"));
            click(QStringLiteral("cmdnextlane"));
        });
        // Adding another makes the screen open the dialog a second time. This second answer closes
        // it; without it the click on CmdAddNew would wait on an open dialog.
        onModal(QStringLiteral("frmnewcomp"), [this](QWidget*) { click(QStringLiteral("cmdcancel")); });
        click(QStringLiteral("CmdAddNew"));
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0).first(), "Abbot, Amy");
        exitScreen();
    });
}

TEST_F(NewAthleteTest, TheNewRelayAthleteDialogChecksThenStoresAsTyped)
{
    // A message that one run must bring, with the button that answers it. A null pointer in its
    // place means that the run has to pass without a message.
    struct Said {
        const char* title;
        const char* text;
        int answer;
    };
    auto run = [this](const QString& first, const QString& last, const QString& age,
                      const Said* said = nullptr) {
        // Captures by reference the arguments of `run`, which stay valid because NewRelayAthlete
        // opens and finishes the dialog before `run` returns.
        onModal(QStringLiteral("FrmNewRelayAthlete"), [&](QWidget*) {
            EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optSex(1)"))->isChecked());
            names(first, last, age);
            click(QStringLiteral("CmdOK"));
        });
        if (said)
            expectMsg(QString::fromLatin1(said->title), QString::fromLatin1(said->text), said->answer);
        QVariant evt = 5;
        QString sex = QStringLiteral("F");
        qint32 team = 1;
        form<FrmNewRelayAthlete>()->NewRelayAthlete(evt, sex, team);
    };
    const int before = athletes();
    const Said noAge{"Reminder", "Must enter an age!", vb::OK};
    run(QStringLiteral("Kim"), QStringLiteral("Lee"), QString(), &noAge);
    EXPECT_EQ(athletes(), before);
    run(QStringLiteral(" Kim "), QStringLiteral("Lee"), QStringLiteral("10"));
    // The brackets make the spaces around the name visible: they are stored as typed. The rest of
    // the result is sex F, team 1 and the mark of an individual athlete.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT '[' || FIRST || ']' || SEX || CLUB || IR FROM athletes WHERE LAST = 'Lee'"))
                  .toString(),
              "[ Kim ]F1I");
    // The search ignores capitals and outer spaces, so kim LEE matches the stored " Kim " Lee.
    // Answering No leaves the table as it was.
    const Said same{"Duplicate Names", "Athlete of this name already exists!\r\r\rContinue anyway?", vb::No};
    run(QStringLiteral("kim"), QStringLiteral("LEE"), QStringLiteral("10"), &same);
    const Said noName{"Reminder", "Must enter a first and last name.", vb::OK};
    run(QString(), QStringLiteral("Lee"), QStringLiteral("10"), &noName);
    // Four runs so far and one new row: the missing age, the declined duplicate and the missing
    // first name added nothing.
    EXPECT_EQ(athletes(), before + 1);
    // A name with an apostrophe is stored and found.
    run(QStringLiteral("Kit"), QStringLiteral("O'Neil"), QStringLiteral("10"));
    // Yes stores a second athlete under the same name. With Kit O'Neil before it, that takes the
    // count from one new row to three.
    const Said oneil{"Duplicate Names", "Athlete of this name already exists!\r\r\rContinue anyway?",
                     vb::Yes};
    run(QStringLiteral("KIT"), QStringLiteral(" o'neil"), QStringLiteral("10"), &oneil);
    EXPECT_EQ(athletes(), before + 3);
    // Cancel writes nothing and says nothing.
    onModal(QStringLiteral("FrmNewRelayAthlete"), [this](QWidget*) { click(QStringLiteral("CmdCancel")); });
    QVariant evt = 5;
    QString sex = QStringLiteral("M");
    qint32 team = 1;
    form<FrmNewRelayAthlete>()->NewRelayAthlete(evt, sex, team);
    EXPECT_EQ(athletes(), before + 3);
}

} // namespace
