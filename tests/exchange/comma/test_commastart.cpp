/*
 * Runs ImportCommaEntryFile through its chain of prompts: the reminder, the instructions, the file
 * chooser, for an archive the unzipping and a second choice, and then the porP request that leads
 * to the preview or import dialog. The call runs the whole chain before it returns, so the
 * expected messages and the handlers of the windows are queued first, in the order in which they
 * will come up. The fixture answers porP and clearDivisions itself and records them, so a test
 * sees which path and mode were handed on. The last test drops the porP answer and works with the
 * real dialog.
 */
#include "commaimporttest.h"

#include "app/commaentrystart.h"
#include "exchange/sdifimportscreen.h"
#include "exchange/ui/frmcomma.h"
#include "exchange/ui/frmunzipwhere.h"
#include "platform/zip.h"
#include "store/setupelements.h"
#include "support/rawzip.h"
#include "support/seamanswer.h"

#include <QDir>
#include <QListWidget>

namespace
{
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The message is compared whole. The adjacent literals join without a break, so a new paragraph
// starts just where a \r stands.
const char* const Reminder =
    "It is important NOT to import the same data more than once.\r"
    "Use FILE, CLONE THIS MEET FOR A NEW MEET WITH SAME EVENTS to start from a copy of "
    "this meet with no entries.\r"
    "Use ATHLETE ENTRIES, ENTER/EDIT TEAM DATA to delete the entries of ONE team at a time "
    "if you need to re-import that team for some reason.";
} // namespace

// The start of the comma entries import on a folder "in" holding a comma file, a note and a team's
// archive TEAM1.ZIP with TEAM1.zarn; the dialog's entry (porP) and the divisions are recorded.
class CommaStartTest : public CommaImportTest
{
protected:
    void SetUp() override
    {
        CommaImportTest::SetUp();
        registerCommaCommands();
        QDir(home()).mkpath(S("in"));
        QDir(home()).mkpath(S("out"));
        QFile::copy(fixture("dolphins.csv"), path(S("in/entries.csv")));
        // TEAM1.zarn is made in the home folder and not in "in", so that a chooser can list it
        // only once the archive has been unzipped.
        QFile::copy(fixture("dolphins.csv"), path(S("TEAM1.zarn")));
        ASSERT_TRUE(ZipArchive::create(path(S("in/TEAM1.ZIP")), {{path(S("TEAM1.zarn")), S("TEAM1.zarn")}}).ok);
        setupValue(SetupCsvImportPath) = path(S("in/"));
        // After the program's own answers, which the commands' registration installs.
        m_porP = std::make_unique<ScopedAnswer<bool(qint16&, const QString&)>>(
            notifier().porP, [this](qint16& mode, const QString& p) {
                // The mode is recorded as it was passed, before the next line overwrites it
                // through the reference. m_commit is read at the time of the call, so a test can
                // change it between two runs.
                m_asked << Asked{mode, p};
                mode = 0;
                return m_commit;
            });
        m_clear = std::make_unique<ScopedAnswer<void()>>(notifier().clearDivisions, [this] { ++m_cleared; });
    }
    void TearDown() override
    {
        // Both answers capture this fixture. As members they would live until the fixture is
        // destroyed, which is after the base class has torn down, so they are released by hand
        // first.
        m_clear.reset();
        m_porP.reset();
        CommaImportTest::TearDown();
    }

    // Queues the two prompts that open a run. The instructions are built from HeatLaneEntry at
    // this moment, so a test that changes the kind of meet has to do it before calling this.
    void expectStart()
    {
        expectMsg(S("Reminder"), S(Reminder), vb::OK);
        expectMsg(S("Proceed?"), commaEntryInstructions(meetState().HeatLaneEntry != 0), vb::Yes);
    }
    // The next "Locate File": checks the folder it opens on, highlights `file` (none: as it came) and
    // presses OK, or Cancel when `file` is null.
    void locate(const QString& folder, const char* file, bool ok = true)
    {
        // The arguments are captured by value because the handler runs later, inside
        // ImportCommaEntryFile, when this method has long returned. The file pointer is kept as it
        // is, so it must be a literal or null.
        onModal(S("frmunzipwhere"), [this, folder, file, ok](QWidget* w) {
            auto* chooser = qobject_cast<frmunzipwhere*>(w);
            EXPECT_EQ(w->windowTitle(), S("Locate File"));
            chooser->showFolder(folder);
            if (file && *file)
                choose(S("File1"), S(file));
            // The button depends on ok alone. A null or empty file leaves the highlight as
            // showFolder made it, and with ok left at true OK is still pressed, which is how a
            // bare folder is chosen.
            click(ok ? S("cmdOK") : S("cmdcancel"));
        });
    }

    struct Asked {
        qint16 mode;
        QString path;
    };
    QList<Asked> m_asked;
    // What the recorded porP returns: true stands for an import that was committed.
    bool m_commit = false;
    int m_cleared = 0;
    std::unique_ptr<ScopedAnswer<bool(qint16&, const QString&)>> m_porP;
    std::unique_ptr<ScopedAnswer<void()>> m_clear;
};

TEST_F(CommaStartTest, TheInstructionsNameTheColumnsOfEitherKindOfMeet)
{
    for (bool heatLane : {false, true}) {
        const QStringList lines = commaEntryInstructions(heatLane).split(QLatin1Char('\r'));
        ASSERT_EQ(lines.size(), 30);
        EXPECT_EQ(lines[0], S("You may import a Comma Delimited file of Entries."));
        EXPECT_EQ(lines[15], heatLane ? S("Column K contains the HEAT number and column L the LANE number")
                                      : S("  Then TWO blank columns which are columns K & L"));
        EXPECT_EQ(lines[17], heatLane ? S("FIRST,LAST,AGE OR GRADE,for up to 8 relay swimmer names. ")
                                      : S("FIRST,LAST,AGE OR GRADE for up to 8 relay swimmer names. "));
        EXPECT_EQ(lines[29], S("   DO YOU WISH TO CONTINUE?"));
    }
    // No stops before anything is chosen.
    expectMsg(S("Reminder"), S(Reminder), vb::OK);
    expectMsg(S("Proceed?"), commaEntryInstructions(false), vb::No);
    ImportCommaEntryFile();
    EXPECT_TRUE(m_asked.isEmpty());
}

TEST_F(CommaStartTest, AFileChosenDirectlyGoesToTheDialogWithModeZero)
{
    for (bool committed : {false, true}) {
        m_asked.clear();
        m_cleared = 0;
        m_commit = committed;
        // A folder from elsewhere is stored first, so that the check below proves it was replaced
        // by the folder of the chosen file: in/entries.csv leaves "in/", with the slash at its
        // end.
        setupValue(SetupCsvImportPath) = S("c:\\old\\");
        expectStart();
        locate(path(S("in")), "entries.csv");
        ImportCommaEntryFile();
        verifyPrompts();
        ASSERT_EQ(m_asked.size(), 1);
        EXPECT_EQ(m_asked[0].mode, 0);
        EXPECT_EQ(m_asked[0].path, path(S("in/entries.csv")));
        EXPECT_EQ(setupValue(SetupCsvImportPath), path(S("in/")));
        // The divisions go only when the teams changed.
        EXPECT_EQ(m_cleared, committed ? 1 : 0);
    }
}

TEST_F(CommaStartTest, AFolderWithoutAFileOrCancelStops)
{
    expectStart();
    locate(path(S("in")), nullptr);
    expectMsg(S("Reminder"), S("Select file to process."), vb::OK);
    ImportCommaEntryFile();
    verifyPrompts();
    expectStart();
    // Cancel ends the run without a message, unlike OK with nothing highlighted.
    locate(path(S("in")), nullptr, false);
    ImportCommaEntryFile();
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_EQ(setupValue(SetupCsvImportPath), path(S("in/")));
}

TEST_F(CommaStartTest, ATeamArchiveIsUnzippedAndItsFileProposed)
{
    expectStart();
    locate(path(S("in")), "TEAM1.ZIP");
    // The second chooser asks for the destination, so no file is picked in it.
    locate(path(S("out")), nullptr);
    const QString out = path(S("out/"));
    // The message gives the name in capitals, while the file on disk keeps the spelling of the
    // archive's entry, TEAM1.zarn.
    expectMsg(S("File Information"),
              S("Your file has been unzipped and placed where you indicated in ") + out +
                  S(".\r\rThe unzipped file is called:  TEAM1.ZARN.\r\rThe complete location is:  ") + out +
                  S("TEAM1.ZARN.\r\rLocate this file now to PREVIEW and then IMPORT."),
              vb::OK);
    // The chooser opens on the unzipped file, highlighted.
    onModal(S("frmunzipwhere"), [this](QWidget* w) {
        auto* chooser = qobject_cast<frmunzipwhere*>(w);
        ASSERT_TRUE(chooser->File1->currentItem());
        EXPECT_EQ(chooser->File1->currentItem()->text(), S("TEAM1.zarn"));
        click(S("cmdOK"));
    });
    ImportCommaEntryFile();
    verifyPrompts();
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_EQ(m_asked[0].path, path(S("out/TEAM1.zarn")));
    // The stored folder is now the one of the unzipped file, no longer the archive's.
    EXPECT_EQ(setupValue(SetupCsvImportPath), out);

    // Unzipped into its own folder, where the archive is chosen again; its file is there already.
    // The extension is found without regard to case.
    QFile::rename(path(S("in/TEAM1.ZIP")), path(S("in/team1.ZIP")));
    expectStart();
    locate(path(S("in")), "team1.ZIP");
    locate(path(S("in")), nullptr);
    expectMsg(S("File Information"),
              S("Your file has been unzipped and placed where you indicated in ") + path(S("in/")) +
                  S(".\r\rThe unzipped file is called:  TEAM1.ZARN.\r\rThe complete location is:  ") + path(S("in/")) +
                  S("TEAM1.ZARN.\r\rLocate this file now to PREVIEW and then IMPORT."),
              vb::OK);
    locate(path(S("in")), "team1.ZIP");
    expectMsg(QString(), S("Cannot import a .ZIP file."), vb::OK);
    ImportCommaEntryFile();
    verifyPrompts();
    // The list was not emptied after the first run, so a size of 1 means that the second run never
    // reached porP.
    EXPECT_EQ(m_asked.size(), 1);
}

TEST_F(CommaStartTest, AnArchiveThatLeavesItsFolderIsRefusedAndWritesNothing)
{
    // Unzipped into "out", the entry ../x would land in the home folder itself, which is why x is
    // looked for there afterwards.
    ASSERT_TRUE(writeRawZip(path(S("in/evil.zip")), {{S("../x"), "x"}}));
    expectStart();
    locate(path(S("in")), "evil.zip");
    locate(path(S("out")), nullptr);
    expectMsg(QString(),
              S(sdifscreenmsg::UnzipFailed) +
                  S("\r\rThe archive evil.zip was refused: the entry \"../x\" leaves its folder."),
              vb::OK);
    expectMsg(S("Aborted"), S("Error unzipping file!"), vb::OK);
    ImportCommaEntryFile();
    verifyPrompts();
    EXPECT_FALSE(QFile::exists(path(S("x"))));
    EXPECT_TRUE(QDir(path(S("out"))).isEmpty());
    EXPECT_TRUE(m_asked.isEmpty());
}

TEST_F(CommaStartTest, TheRealDialogCancelledKeepsTheDivisionsAndAnImportClearsThem)
{
    m_porP.reset(); // the program's own "Preview or Import?"
    // A real row, to show that Cancel leaves the table as it was.
    exec(S("INSERT INTO divisions (NUM, TEAM) VALUES (1, 1)"));
    expectStart();
    locate(path(S("in")), "entries.csv");
    onModal(S("FrmPrintimport"), [this](QWidget*) { click(S("CmdCancel")); });
    ImportCommaEntryFile();
    verifyPrompts();
    EXPECT_EQ(m_cleared, 0);
    EXPECT_EQ(count("divisions"), 1);

    expectStart();
    locate(path(S("in")), "entries.csv");
    // The prompts of the import come up during the click on CmdImport, so they are queued inside
    // the handler, ahead of it.
    onModal(S("FrmPrintimport"), [this](QWidget*) {
        expectImportQuestion();
        expectSummary(1, 1, 5, 1);
        click(S("CmdImport"));
    });
    ImportCommaEntryFile();
    verifyPrompts();
    EXPECT_EQ(m_cleared, 1);
    EXPECT_EQ(count("entries"), 2);
}
