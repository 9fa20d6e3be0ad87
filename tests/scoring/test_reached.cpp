/*
 * Opens windows by name and calls the notifier's hooks, then checks what the database or the home
 * folder holds. Expected messages and handlers for modal windows are queued before the click or
 * call that raises them, because that call does not return until the windows are answered.
 */
#include "scoringtest.h"

#include "app/ui/areawindows.h"
#include "scoring/agegroups.h"
#include "scoring/divisions.h"

#include "store/meetstate.h"
#include "store/notifier.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// The event list's reminder when a masters meet's events are opened.
constexpr const char* kMastersEventsReminder =
    "For MASTERS meets, choose the desgnation MIXED for events where Male and Female swim together\r"
    "and where results are to have competitors separated by AGE and/or GENDER.\r\r"
    "Use the designation MIXED also for a mixed gender RELAY.\r\r\r"
    "Events may also be run with the genders separate (i.e. MEN or WOMEN 100 Free)\r"
    "with ages still separated optionally on results.";

class ReachedTest : public ScoringTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first; the registration then lets the tests open windows by name.
        ScoringTest::SetUp();
        registerAreaWindows();
    }
    void expectMastersAges()
    {
        expectMsg(QStringLiteral("Instructions for MASTERS MEETS"),
                  QString::fromLatin1(mastersmsg::Instructions), vb::OK);
        onModal(QStringLiteral("frmmastersages"), [this](QWidget*) { click(QStringLiteral("cmdok")); });
    }
};

TEST_F(ReachedTest, LeavingTheEventListOfAMastersMeetOpensTheSeparationThenTheAgeGroups)
{
    meetState().MastersMeet = 1;
    Event e;
    e.sex = QStringLiteral("MIXED");
    addEvent(e);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(kMastersEventsReminder), vb::OK);
    open(QStringLiteral("eventlist"));
    onModal(QStringLiteral("FrmMastersPreference"), [this](QWidget*) {
        click(QStringLiteral("CmdByage"));
        click(QStringLiteral("CmdOK"));
    });
    expectMsg(QStringLiteral("Ready?"),
              QStringLiteral("Are you ready to designate ALL events as SEPARATED BY AGE?"), vb::Yes);
    expectMastersAges();
    // This one click runs the whole chain queued above: separation choice, question, instructions,
    // then the age groups window, so all of it must be in place first.
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(value(QStringLiteral("SELECT Separate FROM events")).toString(), "AGE");
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM agegroups WHERE IR = 'I'")).toInt(), 16);
}

TEST_F(ReachedTest, TheMastersAgeGroupsOpenByNameThroughTheRegistry)
{
    expectMastersAges();
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("frmmastersages"), QStringLiteral("Age Groups:")));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM agegroups WHERE IR = 'R'")).toInt(), 8);
}

TEST_F(ReachedTest, StartUpAndTheEntryImportReachPowerPointsAndDivisions)
{
    Notifier& n = notifier();
    // Stops the test here if no code is attached to a hook, before the calls below rely on it.
    ASSERT_TRUE(n.loadFinaPoints.answered());
    ASSERT_TRUE(n.clearDivisions.answered());
    n.loadFinaPoints();
    // The test did not write this file: the load installs it when missing, so its presence shows
    // that the hook reached the loader.
    EXPECT_TRUE(QFile::exists(QDir(home()).filePath(QStringLiteral("finapoints.txt"))));
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM) VALUES (1, 1)"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(divisionsmsg::Cleared), vb::OK);
    n.clearDivisions();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM divisions")).toInt(), 0);
}

} // namespace
