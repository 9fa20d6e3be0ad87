/*
 * Drives the import screen, its totals window and its folder list as a user would: controls are
 * found by name, filled in and clicked, then the widgets, stored settings and meet database are
 * read back. Message boxes are scripted, so expectMsg is called before the action that raises the
 * prompt. Settings are stored before the screen opens, because it takes its folder and conversion
 * from them then, and cmdcancel writes them back. Report previews, sync checks, the unzip folder
 * and the HY3 commands are hooks outside the screen, replaced for a test and put back afterwards.
 */
#include "common/printreport.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifimportscreen.h"
#include "exchange/ui/frmimportsdif.h"
#include "sdiffixture.h"
#include "sdifmeet.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/rawzip.h"
#include "platform/zip.h"

#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

// The import screen, headless, by its control names.

namespace
{
using namespace sdiffix;

// Sets up a yards meet with a program of events, and swaps the report preview and the sync check
// for recorders, so a test can tell what the screen asked for without a preview window.
class FrmImportSdifTest : public SdifMeetTest
{
protected:
    void SetUp() override
    {
        SdifMeetTest::SetUp();
        setMeet(QStringLiteral("Y"));
        addProgram();
        // Installing a handler returns the one it replaces. That one is kept, because the new
        // handler captures this fixture and must not stay installed after the fixture is gone.
        m_oldPreview = installReportPreview([this](const QString& path, qint16, qint16) { m_previews << path; });
        m_oldSync = notifier().checkSyncAthletes.answer([this] { ++m_syncChecks; });
    }
    void TearDown() override
    {
        // The hooks go back before the base class tears the meet down, the reverse of the order in
        // SetUp.
        installReportPreview(m_oldPreview);
        notifier().checkSyncAthletes.answer(m_oldSync);
        SdifMeetTest::TearDown();
    }

    // Stores the conversion setting and the folder, then opens the screen. The conversion string
    // is a flag followed by the factor: "11.10" means on with factor 1.10, "01.1" means off with
    // 1.1, "12" means on with 2, and a plain "0" means off with no factor.
    frmimportsdif* openScreen(const QString& e35, const QString& e55)
    {
        setupValue(SetupTimeConversion) = e35;
        setupValue(SetupSdifImportFolder) = e55;
        return open<frmimportsdif>();
    }

    // Sends a real press and release at the middle of the button, then lets pending events run.
    // The reminders under test hang on the mouse release, so setChecked() or click() cannot stand
    // in for this.
    void releaseOver(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        settle();
    }

    ReportPreviewHandler m_oldPreview;
    std::function<void()> m_oldSync;
    // Paths of the reports the screen asked to preview, in order; it stays empty when a run stops
    // before its report.
    QStringList m_previews;
    int m_syncChecks = 0;
};

// Follows one setting through a whole visit. "11.10" opens as ticked with factor 1.1, and leaving
// stores "11.1", so the trailing zero is lost on the way while the value is not.
TEST_F(FrmImportSdifTest, TheStoredConversionIsRestoredAndTakenAsTheFactor)
{
    writeFile(QStringLiteral("a.sd3"), sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), z0()}));
    // Queued before the screen opens, because this message comes up during opening and nothing
    // could answer it later.
    expectMsg(QString(), QStringLiteral("You have TIME CONVERTING activated!"), vb::OK);
    frmimportsdif* w = openScreen(QStringLiteral("11.10"), folder());
    EXPECT_TRUE(w->chkconvert->isChecked());
    EXPECT_TRUE(w->txtfactor->isVisible());
    EXPECT_EQ(textOf(QStringLiteral("txtfactor")), QStringLiteral("1.1"));
    // The factor is held as a float, and 1.1 has no exact binary form, so the comparison allows
    // for rounding.
    EXPECT_FLOAT_EQ(w->conversionFactor(), 1.1f);
    EXPECT_EQ(w->folderPath(), folder());
    EXPECT_EQ(w->File1->count(), 1);
    EXPECT_TRUE(w->OptImport[1]->isChecked());
    // In a meet run by times the duplicate check, the grid button and options 4 and 5 are hidden.
    // The next test shows the duplicate check appearing once the meet goes by heat and lane.
    EXPECT_FALSE(w->CmdDuplicates->isVisible());
    EXPECT_FALSE(w->cmdgrid->isVisible());
    EXPECT_FALSE(w->OptImport[4]->isVisible());
    EXPECT_FALSE(w->OptImport[5]->isVisible());
    EXPECT_TRUE(w->OptImport[6]->isVisible());
    // Exit stores the box and the folder, then asks for the sync reminders.
    click(QStringLiteral("cmdcancel"));
    EXPECT_EQ(setupValue(SetupTimeConversion), QStringLiteral("11.1"));
    EXPECT_EQ(setupValue(SetupSdifImportFolder), folder());
    EXPECT_EQ(m_syncChecks, 1);
}

TEST_F(FrmImportSdifTest, ConversionOffIsRestoredOffAndAHeatLaneMeetDisablesIt)
{
    frmimportsdif* w = openScreen(QStringLiteral("01.1"), folder());
    EXPECT_FALSE(w->chkconvert->isChecked());
    EXPECT_FALSE(w->txtfactor->isVisible());
    // The factor of a conversion that was off is not restored.
    EXPECT_EQ(textOf(QStringLiteral("txtfactor")), QString());
    click(QStringLiteral("cmdcancel"));
    // With the box off and the factor empty, what is stored is the bare flag "0"; the 1.1 from the
    // opening setting is not carried over.
    EXPECT_EQ(setupValue(SetupTimeConversion), QStringLiteral("0"));

    // The same screen again, now for a heat and lane meet. The stored "11.1" still raises the
    // conversion message, and the heat and lane reminder comes as well, after which the box is
    // found cleared and disabled.
    setMeet(QStringLiteral("Y"), true);
    expectMsg(QString(), QStringLiteral("You have TIME CONVERTING activated!"), vb::OK);
    expectMsg(QStringLiteral("REMINDER"), QString::fromLatin1(sdifscreenmsg::HeatLane), vb::OK);
    w = openScreen(QStringLiteral("11.1"), folder());
    EXPECT_FALSE(w->chkconvert->isChecked());
    EXPECT_FALSE(w->chkconvert->isEnabled());
    EXPECT_TRUE(w->CmdDuplicates->isVisible());
    // Exit in a heat/lane meet checks the heats and lanes.
    meetDatabase().execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST) VALUES (1, 'A', 'B'), (2, 'C', 'D')"));
    // Both swimmers are in event 1, heat 1, but in lanes 3 and 4, so the check on leaving finds no
    // pair and reports "None Found".
    meetDatabase().execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, FINALHEAT, FINALLANE) "
                                          "VALUES (1, 1, 1, 1, 3), (2, 2, 1, 1, 4)"));
    expectMsg(QStringLiteral("None Found"), QStringLiteral("No athletes in the same heat and lane in the same event."),
              vb::OK);
    click(QStringLiteral("cmdcancel"));
    // The setting was "11.1" when the screen opened, so a leading 0 proves that leaving saved the
    // cleared box rather than the old value.
    EXPECT_TRUE(setupValue(SetupTimeConversion).startsWith(QLatin1Char('0')));
}

// Runs one file through the import with several factors while conversion is on, then once with it
// off. The accepted range is above 0 and up to and including 5.
TEST_F(FrmImportSdifTest, TheFactorIsCheckedOnlyWhenConversionIsTicked)
{
    writeFile(QStringLiteral("a.sd3"), sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), z0()}));
    expectMsg(QString(), QStringLiteral("You have TIME CONVERTING activated!"), vb::OK);
    frmimportsdif* w = openScreen(QStringLiteral("11"), folder());
    choose(QStringLiteral("File1"), QStringLiteral("a.sd3"));
    struct Case {
        const char* factor;
        bool accepted;
        const char* shown;
    };
    // Text is read as a leading number and the box is rewritten from it: "1.10" becomes 1.1,
    // "1.5x" becomes 1.5, and "abc" reads as 0, which is then refused. 5.01 lies just past the
    // upper end and is refused with its text unchanged.
    const Case cases[] = {{"5", true, "5"},        {"5.01", false, "5.01"}, {"0", false, "0"},
                          {"-1", false, "-1"},     {"abc", false, "0"},     {"1.10", true, "1.1"},
                          {"1.5x", true, "1.5"}};
    // The first accepted factor imports the file; every later import asks about the team it added.
    const QString again = QStringLiteral("Entries for this team: RIVERSIDE RAYS SWIM already exit!\r\rYou may be "
                                         "importing the SAME TEAM TWICE!\r\rAdd more entries for this team?");
    bool imported = false;
    for (const Case& c : cases) {
        type(QStringLiteral("txtfactor"), QString::fromLatin1(c.factor));
        // This test of imported must come before the update below. The first accepted factor adds
        // the team without a question, so the warning may be queued only from the second accepted
        // one on.
        if (c.accepted && imported)
            expectMsg(QStringLiteral("Warning"), again, vb::No);
        imported = imported || c.accepted;
        // A refused factor stops the run before the team question, so this is the one prompt
        // queued for it.
        if (!c.accepted)
            expectMsg(QString(), QStringLiteral("Enter correct conversion factor"), vb::OK);
        click(QStringLiteral("cmdimport"));
        EXPECT_EQ(textOf(QStringLiteral("txtfactor")), QString::fromLatin1(c.shown)) << c.factor;
    }
    // Unticked, any factor passes to the run.
    w->chkconvert->setChecked(false);
    type(QStringLiteral("txtfactor"), QStringLiteral("abc"));
    // The team question is reached even though "abc" is in the box, which shows that the factor
    // check was skipped.
    expectMsg(QStringLiteral("Warning"), again, vb::No);
    click(QStringLiteral("cmdimport"));
}

// "Make Meet Time a Seed Time" chosen on the screen with its conversion on: the finals time made
// the seed, converted; a swim without a finals time, or whose finals are under 10 seconds before the
// factor, is no time; the other meet's finals are no result here.
TEST_F(FrmImportSdifTest, MeetTimesAsSeedsFromTheScreenAreConvertedAndNeverBlankOrUnderTenSeconds)
{
    // Builds a swimmer record and overwrites its finals time. The text must be exactly eight
    // characters, since replace() with another length would shift the fields behind it.
    auto swim = [](const char* name, const char* event, const char* finals) {
        return d0(name, event).replace(115, 8, finals); // the finals time, 116-123
    };
    // Three swims, one for each outcome: 30.00 is a usable time, the blank one is no time, and
    // 9.32 is under ten seconds. Doubled, 9.32 would be 18.64 and pass, so the limit has to be
    // applied before the factor.
    writeFile(QStringLiteral("a.sd3"), sdifLines({a0(), c1(), swim("Smith, Jane", "   1", "   30.00"),
                                                  swim("Smith, Jane", "   3", "        "),
                                                  swim("Smith, Jane", "   5", "    9.32"), z0()}));
    expectMsg(QString(), QStringLiteral("You have TIME CONVERTING activated!"), vb::OK);
    // Flag 1 and factor 2, so a converted time is simply twice the one in the file.
    frmimportsdif* w = openScreen(QStringLiteral("12"), folder());
    choose(QStringLiteral("File1"), QStringLiteral("a.sd3"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2a), vb::OK);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2b), vb::OK);
    releaseOver(w->OptImport[2]);
    // The run counter outlives the screen and is shared with other tests, so it is zeroed before
    // this import and again after it.
    ImportRunCount() = 0;
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifimportmsg::SeedReminder), vb::OK);
    click(QStringLiteral("cmdimport"));
    verifyPrompts();
    ImportRunCount() = 0;
    // Joins all entries into one string for a single comparison; the inner ORDER BY fixes the
    // sequence. Event 1 gives 30.00 x 2 = 60.00, and events 3 and 5 get 9999.55, the value for no
    // time. The blank before each comma is FINALTIME, a single space, so the other meet's finals
    // were not stored as results.
    const QString entries = db().scalar(QStringLiteral("SELECT group_concat(EVENT || '|' || SEEDTIME || '|' || "
                                                       "FINALTIME, ',') FROM (SELECT * FROM entries ORDER BY EVENT)"))
                                .toString();
    EXPECT_EQ(entries.toStdString(), "1|60.00| ,3|9999.55| ,5|9999.55| ");
}

// Separates three ways of changing a button: a mouse release, the keyboard and a call from code.
// The first one brings up questions and reminders, the other two must stay silent.
TEST_F(FrmImportSdifTest, TickingConversionAsksAndRemindersComeOnlyOnAMouseRelease)
{
    frmimportsdif* w = openScreen(QStringLiteral("0"), folder());
    // Answering No has to undo the tick that the click has just made, and the factor box stays
    // hidden. Answering Yes below leads to a second prompt and shows the box.
    expectMsg(QStringLiteral("Convert?"), QString::fromLatin1(sdifscreenmsg::ConvertQuestion), vb::No);
    releaseOver(w->chkconvert);
    EXPECT_FALSE(w->chkconvert->isChecked());
    EXPECT_FALSE(w->txtfactor->isVisible());
    expectMsg(QStringLiteral("Convert?"), QString::fromLatin1(sdifscreenmsg::ConvertQuestion), vb::Yes);
    expectMsg(QString(), QStringLiteral("Enter your conversion factor in the box"), vb::OK);
    releaseOver(w->chkconvert);
    EXPECT_TRUE(w->chkconvert->isChecked());
    EXPECT_TRUE(w->txtfactor->isVisible());

    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2a), vb::OK);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2b), vb::OK);
    // Option 2 has two reminders, so both are queued before the click.
    releaseOver(w->OptImport[2]);
    EXPECT_TRUE(w->OptImport[2]->isChecked());
    // The selected option clicked again reminds again; options 1 and 6 remind of nothing.
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2a), vb::OK);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option2b), vb::OK);
    releaseOver(w->OptImport[2]);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(sdifscreenmsg::Option3), vb::OK);
    releaseOver(w->OptImport[3]);
    releaseOver(w->OptImport[1]);
    releaseOver(w->OptImport[6]);
    // Confirms that the queued prompts were all used up, so the silent steps below start with an
    // empty queue.
    verifyPrompts();
    // The keyboard and a change by code show nothing.
    w->OptImport[3]->setFocus();
    // Option 6 was selected last, so the space bar really changes the selection here, and so does
    // click() on option 2 below. Neither has a prompt queued.
    press(QStringLiteral("OptImport(3)"), Qt::Key_Space);
    w->OptImport[2]->click();
    settle();
    EXPECT_TRUE(w->OptImport[2]->isChecked());
}

// Covers which names the file list shows and what the preview button does with and without a
// selection.
TEST_F(FrmImportSdifTest, PreviewNeedsAFileAndShowsTheListing)
{
    writeFile(QStringLiteral("rays entries.SD3"), sdifFixture(QStringLiteral("rays entries.sd3")));
    // The same entries under a name without an extension: the list must take it because of its
    // "I-RES" ending.
    writeFile(QStringLiteral("Spring Splash I-RES"), sdifFixture(QStringLiteral("rays entries.sd3")));
    writeFile(QStringLiteral("notes.txt"), "x");
    writeFile(QStringLiteral("merge1-4.cvf"), "x");
    writeFile(QStringLiteral("team.hy3"), "x");
    frmimportsdif* w = openScreen(QStringLiteral("0"), folder());
    QStringList shown;
    for (int i = 0; i < w->File1->count(); ++i)
        shown << w->File1->item(i)->text();
    // The .txt and .cvf files are left out. The order ignores case: by character code the capital
    // S of "Spring" would come before the small r of "rays".
    EXPECT_EQ(shown, QStringList({QStringLiteral("rays entries.SD3"), QStringLiteral("Spring Splash I-RES"),
                                  QStringLiteral("team.hy3")}));
    // Nothing is selected yet, so the button asks for a file and no report is started.
    expectMsg(QStringLiteral("Select a file:"), QStringLiteral("First select a file to import by clicking on it"), vb::OK);
    click(QStringLiteral("cmdview"));
    EXPECT_TRUE(m_previews.isEmpty());
    choose(QStringLiteral("File1"), QStringLiteral("Spring Splash I-RES"));
    click(QStringLiteral("cmdview"));
    ASSERT_EQ(m_previews.size(), 1);
    EXPECT_TRUE(m_previews[0].endsWith(QStringLiteral("zarnsdif1.rpt")));
    EXPECT_FALSE(w->Label4->isVisible());
}

// Option 6 hands the selected file to a named command instead of reading it here. The test
// registers its own command under that name and looks at the state passed along.
TEST_F(FrmImportSdifTest, OptionSixStartsTheHy3ImportByName)
{
    writeFile(QStringLiteral("team.hy3"), "x");
    frmimportsdif* w = openScreen(QStringLiteral("0"), folder());
    choose(QStringLiteral("File1"), QStringLiteral("team.hy3"));
    w->OptImport[6]->setChecked(true);
    int byTime = 0;
    WindowRegistry::setCommand(QStringLiteral("IMPORTHY3BYTIME"), [&] {
        // Counted before the assertions, because a failing ASSERT leaves the lambda early and the
        // count would otherwise be lost.
        ++byTime;
        const Hy3ScreenState* state = hy3ScreenHooks().state;
        ASSERT_NE(state, nullptr);
        // Joined with filePath(), so the check holds whether or not the folder is stored with a
        // trailing slash.
        EXPECT_EQ(QDir(state->folder).filePath(state->fileName), folder() + QStringLiteral("/team.hy3"));
        EXPECT_EQ(state->previewFlag, -1);
    });
    click(QStringLiteral("cmdview"));
    EXPECT_EQ(byTime, 1);
    // The command refers to the local byTime, so it is removed before the test function ends.
    WindowRegistry::setCommand(QStringLiteral("IMPORTHY3BYTIME"), nullptr);
}

TEST_F(FrmImportSdifTest, TheProgressBarText)
{
    frmimportsdif* w = openScreen(QStringLiteral("0"), folder());
    struct Case {
        double done, total;
        const char* text;
        int percent;
    };
    // With nothing done the number is left blank and just the % sign stands, though percent() is
    // 0. One of three is 33.3 and shows as 33. Two spaces separate the name from the number.
    const Case cases[] = {{0, 10, "Importing RIVERSIDE RAYS  %", 0},
                          {10, 10, "Importing RIVERSIDE RAYS  100%", 100},
                          {1, 3, "Importing RIVERSIDE RAYS  33%", 33}};
    for (const Case& c : cases) {
        w->dobar(c.done, c.total, QStringLiteral("RIVERSIDE RAYS"));
        EXPECT_TRUE(w->PB->isVisible());
        EXPECT_EQ(w->PB->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w->PB->percent(), c.percent);
    }
}

// Takes two archives through the unzip button: one that unpacks, first fresh and then over an
// existing file, and one whose entry name leads out of the target folder and must leave nothing
// behind.
TEST_F(FrmImportSdifTest, UnzipIsOfferedForArchivesAndRefusesHostileOnes)
{
    // A team's archive with its entry file, and one that tries to write outside the folder.
    writeFile(QStringLiteral("entries.sd3"), sdifFixture(QStringLiteral("rays entries.sd3")));
    const QString good = folder() + QStringLiteral("/TEAM.ZIP");
    const QString bad = folder() + QStringLiteral("/evil.zip");
    ASSERT_TRUE(writeRawZip(good, {{QStringLiteral("RAYS.SD3"), sdifFixture(QStringLiteral("rays entries.sd3"))}}));
    ASSERT_TRUE(writeRawZip(bad, {{QStringLiteral("../escaped.sd3"), QByteArray("A0")}}));
    const QString out = folder() + QStringLiteral("/out");
    QDir().mkpath(out);
    // Stands in for the folder question. The handler answers by writing the target folder, with a
    // closing slash, into the path it gets by reference.
    auto old = unziplocation().answer([&](QString& path, qint16 kind) {
        EXPECT_EQ(kind, 1);
        path = out + QLatin1Char('/');
    });
    frmimportsdif* w = openScreen(QStringLiteral("0"), folder());
    // The button follows the selection: disabled with nothing selected and for an .sd3 file,
    // enabled for a .zip name in either case.
    EXPECT_FALSE(w->cmdunzip->isEnabled());
    choose(QStringLiteral("File1"), QStringLiteral("entries.sd3"));
    EXPECT_FALSE(w->cmdunzip->isEnabled());
    choose(QStringLiteral("File1"), QStringLiteral("TEAM.ZIP"));
    EXPECT_TRUE(w->cmdunzip->isEnabled());
    expectMsg(QStringLiteral("Ready for Importing"), QStringLiteral("You may now Import the file."), vb::OK);
    click(QStringLiteral("cmdunzip"));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/RAYS.SD3")));

    // The same archive again asks before it replaces the file.
    choose(QStringLiteral("File1"), QStringLiteral("TEAM.ZIP"));
    // The earlier run left RAYS.SD3 in the target, so the question lists it by name.
    expectMsg(QStringLiteral("Replace?"),
              QStringLiteral("These files exist already in that folder:\rRAYS.SD3\r\rReplace them?"), vb::No);
    click(QStringLiteral("cmdunzip"));

    choose(QStringLiteral("File1"), QStringLiteral("evil.zip"));
    EXPECT_TRUE(w->cmdunzip->isEnabled());
    // The target is the folder "out" inside this one, so "../escaped.sd3" would land right here.
    // Comparing the listing before and after shows that it did not.
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QTemporaryDir scratch;
    // Unpacks the same archive directly to learn the error text, so the expected message follows
    // the wording of the zip code instead of repeating it.
    const QString why = ZipArchive::extract(bad, scratch.path()).error;
    ASSERT_FALSE(why.isEmpty());
    expectMsg(QString(), QString::fromLatin1(sdifscreenmsg::UnzipFailed) + QStringLiteral("\r\r") + why, vb::OK);
    click(QStringLiteral("cmdunzip"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("RAYS.SD3")});
    // The handler refers to the local out, so the earlier one is put back here.
    unziplocation().answer(old);
}

// F1 on a focused button must bring up no message; no prompt is queued for it.
TEST_F(FrmImportSdifTest, F1IsSwallowed)
{
    openScreen(QStringLiteral("0"), folder());
    press(QStringLiteral("cmdview"), Qt::Key_F1);
    verifyPrompts();
}

} // namespace

namespace
{
using FrmImportTotalTest = WindowTest;

TEST_F(FrmImportTotalTest, TheCountsStandBesideTheirNounsInTheLoadersOrder)
{
    // The check is registered before the window is opened, because a modal window holds up its
    // caller until it closes. The handler therefore also has to click CmdOK, or the call below
    // would not return.
    onModal(QStringLiteral("FrmImportTotal"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Totals"));
        EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Import Completed:"));
        const char* const nouns[5] = {"Athletes", "Entries", "Relays", "Relay Names", "Teams"};
        // In the order of the nouns. The number of entries is not set below, so its "0" also
        // checks that a zero count is still shown.
        const char* const counts[5] = {"12", "0", "3", "4", "2"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(textOf(QStringLiteral("LblNoun(%1)").arg(i)), QString::fromLatin1(nouns[i]));
            EXPECT_EQ(textOf(QStringLiteral("LblCount(%1)").arg(i)), QString::fromLatin1(counts[i]));
            EXPECT_EQ(textOf(QStringLiteral("LblImported(%1)").arg(i)), QStringLiteral("Imported"));
        }
        EXPECT_EQ(textOf(QStringLiteral("Label2")),
                  QStringLiteral("Use MEET REPORTS from the Main Screen to print all entries."));
        click(QStringLiteral("CmdOK"));
    });
    SdifImportCounts c;
    c.athletes = 12;
    c.relays = 3;
    c.relayNames = 4;
    c.teams = 2;
    // The windows must be registered before importTotals() is called, as that call is what opens
    // the totals window.
    registerSdifImportWindows();
    importTotals()(c);
}
} // namespace

namespace
{
using namespace sdiffix;

// Built directly on the meet fixture, because its test needs a heat and lane meet from the start
// and no report or sync recorders.
class FrmImportSdifListsTest : public SdifMeetTest
{
};

// Walks into a subfolder and back by double clicks, and in between starts the HY3 import of a heat
// and lane meet, which has to be confirmed first.
TEST_F(FrmImportSdifListsTest, FoldersOpenByDoubleClickAndTheHeatLaneHy3ImportAsksFirst)
{
    setMeet(QStringLiteral("Y"), true);
    addProgram();
    QDir(folder()).mkpath(QStringLiteral("team files"));
    writeFile(QStringLiteral("team files/club.HY3"), "x");
    setupValue(SetupTimeConversion) = QStringLiteral("0");
    setupValue(SetupSdifImportFolder) = folder();
    expectMsg(QStringLiteral("REMINDER"), QString::fromLatin1(sdifscreenmsg::HeatLane), vb::OK);
    frmimportsdif* w = open<frmimportsdif>();
    // The start folder holds just a subfolder, so the file list is empty until that folder is
    // opened.
    EXPECT_EQ(w->File1->count(), 0);
    const QList<QListWidgetItem*> found = w->Dir1->findItems(QStringLiteral("team files"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The signal is emitted directly, which spares the test from working out where the item lies
    // on the screen.
    emit w->Dir1->itemDoubleClicked(found.first());
    settle();
    EXPECT_EQ(w->folderPath(), folder() + QStringLiteral("/team files"));
    choose(QStringLiteral("File1"), QStringLiteral("club.HY3"));
    w->OptImport[6]->setChecked(true);
    int heatLane = 0;
    WindowRegistry::setCommand(QStringLiteral("ImportHY3HEATLANE"), [&] { ++heatLane; });
    const QString question = QStringLiteral("You are importing using HEAT/LANE assignments rather than TIMES.\r\rContinue?");
    // No must leave the command alone and Yes must run it once. Checking the count after each
    // answer tells the two apart.
    expectMsg(QStringLiteral("Continue?"), question, vb::No);
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(heatLane, 0);
    expectMsg(QStringLiteral("Continue?"), question, vb::Yes);
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(heatLane, 1);
    // The command refers to the local heatLane and is removed while that still exists.
    WindowRegistry::setCommand(QStringLiteral("ImportHY3HEATLANE"), nullptr);
    // Going up a folder shows the first folder's files again.
    emit w->Dir1->itemDoubleClicked(w->Dir1->item(0));
    settle();
    EXPECT_EQ(w->folderPath(), folder());
}
} // namespace
