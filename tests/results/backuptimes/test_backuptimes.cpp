/*
 * Runs the backup times report from its choices to the printed page, partly through the dialog and
 * partly by calling fillBackupTimes directly. The fixture fills a small meet, and a run turns the
 * chosen entries into rows of HSTABLE3 in the report database, which the tests read back by column
 * or by row. Printing from the dialog ends in a recording preview that notes the template and the
 * names present at that moment. The printer lister and the preview are global hooks, so the
 * fixture keeps the earlier ones and puts them back at the end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "results/backuptimes.h"
#include "results/ui/frmbackuptimes.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/foreignlock.h"
#include "support/testmeet.h"

namespace
{

const QString Pdf = QString::fromLatin1(PdfPrinterName);

// Gives an empty text when pdftotext times out or reports an error, so the searches for words in
// the result then fail.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The names are copied when the preview opens because the next run replaces the rows of HSTABLE3;
// reading them later would show the wrong report.
struct Preview {
    QString path;
    qint16 destination = -1;
    qint16 copies = -1;
    QStringList names; // HSTABLE3's NAMEE when the preview opened
};

// A meet with a timed final (event 5) and an event with prelims and finals in two sub groups (event
// 12), entries of every kind the report leaves out, a computer with two printers, and a recording
// preview behind PrintReport.
class BackupTimesTest : public MeetTest
{
protected:
    void SetUp() override
    {
        // The base class has to come first: db() dereferences the meet database, and nothing in
        // this fixture opens one.
        MeetTest::SetUp();
        // Both hooks capture this, so they must not outlive the test. The install calls return the
        // hook that was there before, which TearDown needs.
        m_lister = installPrinterLister([this] { return m_system; });
        m_preview = installReportPreview([this](const QString& path, qint16 destination, qint16 copies) {
            Preview p{path, destination, copies, {}};
            p.names = column(QStringLiteral("NAMEE"));
            m_previews << p;
        });
        meetState().ReportFolder = home();
        Database& d = db();
        d.execute(QStringLiteral("DELETE FROM meet"));
        d.execute(QStringLiteral("INSERT INTO meet (NAMEE, LANES) VALUES ('Harbor Invitational', 8)"));
        d.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Aqua Bears'), (2, 'Marlins')"));
        // The blanks around Adams and Ann test the trimming of names, and the last athlete's full
        // name is too long for the report, which cuts it at 30 characters.
        d.execute(QStringLiteral(
            "INSERT INTO athletes (ID, LAST, FIRST, CLUB) VALUES (1, ' Adams ', ' Ann ', 1), (2, 'Baker', "
            "'Beth', 2), (3, 'Cole', 'Cara', 1), (4, 'Dunn', 'Dee', 1), (5, 'Eads', 'Eve', 2), "
            "(6, 'Quartermaine-Wolfing', 'Maximiliana Jos', 2)"));
        // Event 12 has two rows, one for each sub group. The prelims list shows them as a single
        // 12, the finals list as two choices.
        d.execute(QStringLiteral(
            "INSERT INTO events (EVENTNUM, SUB, EVENTSEX, EVENTDIST, STROKENAME, COURSE, \"DESC\") VALUES "
            "(5, NULL, 'Girls', 50, 'FREESTYLE', 'Y', '1'), (12, 'A', 'Boys', 100, 'BACKSTROKE', 'Y', "
            "'5'), (12, 'B', 'Boys', 100, 'BACKSTROKE', 'Y', '5')"));
        // Event 12, prelims: heat 1 lanes 1-4 (3 scratched, 4 a bonus entry), an entry with a place
        // and no lane, and in heat 2 one with a lane and no place.
        const QString entry = QStringLiteral(
            "INSERT INTO entries (EID, ATHLETEID, EVENT, SEEDTIME, PRELIMHEAT, PRELIMLANE, PRELIMPLACE, "
            "PRELIMTIME, prelimpadtime, prelimwatch1, prelimwatch2, prelimwatch3, prelimbutton1, "
            "prelimdolphin1, scr, Bonus, MULTI, FINALHEAT, FINALLANE, FINALPLACE, FINALTIME, finalpadtime, "
            "finalwatch1) VALUES (?, ?, 12, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Ann has a pad time of 25.00 and backups on both sides of it: watch 1 at 25.25, watch 3
        // at 24.60, button 25.10 and Dolphin 24.95. Watch 2 is empty, to show a label without a
        // time.
        d.execute(entry, {1, 1, "66.00", 1, 1, 2, "25.00", "25.00", "25.25", "", "24.60", "25.10", "24.95", 0, 0,
                          1, 1, 4, 1, "64.00", "64.00", "64.20"});
        // Beth has no prelim pad time, so no difference can be taken. Her place is 1 though her
        // lane is 2, which makes lane order and place order differ. She is the one entry with
        // MULTI 2 and a final heat.
        d.execute(entry, {2, 2, "67.00", 1, 2, 1, "27.00", "", "27.00", "", "", "", "", 0, 0, 2, 1, 5, 2,
                          "65.00", "65.00", ""});
        // Cara is scratched and Dee, below, is a bonus entry; both have a heat, lane and place, so
        // nothing but those flags can keep them out.
        d.execute(entry, {3, 3, "68.00", 1, 3, 3, "28.00", "28.00", "", "", "", "", "", -1, 0, 1, 1, 3, 3, "",
                          "", ""});
        d.execute(entry, {4, 4, "69.00", 1, 4, 4, "29.00", "29.00", "", "", "", "", "", 0, -1, 1, 1, 2, 4,
                          "", "", ""});
        // Eve has a place but no lane, and the entry after hers a lane but no place, so each shows
        // up in one of the two orders.
        d.execute(entry, {5, 5, "70.00", 1, 0, 3, "30.00", "30.00", "", "", "", "", "", 0, 0, 1, 0, 0, 0, "",
                          "", ""});
        d.execute(entry, {6, 6, "71.00", 2, 1, 0, "31.00", "31.00", "31.50", "", "", "", "", 0, 0, 2, 0, 0, 0,
                          "", "", ""});
        d.execute(QStringLiteral(
            "INSERT INTO entries (EID, ATHLETEID, EVENT, SEEDTIME, FINALHEAT, FINALLANE, FINALPLACE, "
            "FINALTIME, finalpadtime, finalwatch1) VALUES (7, 1, 5, '31.00', 1, 3, 1, '30.00', '30.00', "
            "'30.10')"));
        storePrinter(QStringLiteral("Label Writer"));
    }
    void TearDown() override
    {
        // The hooks go back before the base class tears down, while the fixture they point to is
        // still whole.
        installReportPreview(m_preview);
        installPrinterLister(m_lister);
        MeetTest::TearDown();
    }

    Database& db() { return *meetState().MeetDatabase; }
    void storePrinter(const QString& name)
    {
        // Clearing the table first keeps it at one row, so the unordered query in storedPrinter
        // has a single answer.
        db().execute(QStringLiteral("DELETE FROM printers"));
        db().execute(QStringLiteral("INSERT INTO printers (PRINTER1) VALUES (?)"), {name});
    }
    QString storedPrinter() { return db().scalar(QStringLiteral("SELECT PRINTER1 FROM printers")).toString(); }
    // Element 59 as the setup file holds it.
    void writeElement59(const QString& value)
    {
        // The value is set in memory and saved to the file, so the dialog and element59InFile
        // start from the same text.
        setupValue(SetupBackupTimesOptions) = value;
        savesetup(meetState().SetupValues);
    }
    QString element59InFile()
    {
        // Reads into a list of its own instead of using meetState().SetupValues, so a choice that
        // was changed in memory but not saved does not pass for a stored one.
        QStringList values(86);
        getsetup(values);
        return values.value(SetupBackupTimesOptions);
    }
    // One column of HSTABLE3 in the order of the run.
    QStringList column(const QString& name)
    {
        QStringList out;
        // A column name cannot be bound as a parameter, so it is put into the text in quotes.
        // ORDER needs quotes as well, being an SQL keyword.
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT \"%1\" FROM HSTABLE3 ORDER BY \"ORDER\"").arg(name));
        for (; !rs.eof(); rs.moveNext())
            out << (rs.field(0).isNull() ? QString() : rs.field(0).toString());
        return out;
    }
    int rowCount() { return meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM HSTABLE3")).toInt(); }
    QVariantHash row(int order)
    {
        // An order number without a row gives an empty hash, and its cells then read as empty
        // text. A check for an empty cell therefore says nothing about whether the row exists.
        QVariantHash out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT * FROM HSTABLE3 WHERE \"ORDER\" = ?"), {order});
        if (rs.eof())
            return out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.insert(rs.fieldName(i), rs.field(i).isNull() ? QString() : rs.field(i).toString());
        return out;
    }

    FrmBackupTimes* openDialog()
    {
        FrmBackupTimes* w = open<FrmBackupTimes>();
        return w;
    }
    QStringList items(const QString& combo)
    {
        QStringList out;
        auto* c = find<QComboBox>(combo);
        // A combo box that is not found gives the same empty list as one without entries.
        for (int i = 0; c && i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    bool isChecked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }

    // The order counts: the first printer is the one the dialog falls back on when the stored name
    // is not in the list.
    QList<InstalledPrinter> m_system{{"Office Laser", "Laser 5000", "usb://1"}, {"Label Writer", "Labels 450", "usb://2"}};
    QList<Preview> m_previews;
    PrinterLister m_lister;
    ReportPreviewHandler m_preview;
};

} // namespace

TEST_F(BackupTimesTest, TheChoicesOpenFromElement59AndExitWritesThemBackWhileTheCloseBoxWritesNothing)
{
    const QString blanks14(14, QLatin1Char(' '));
    // The characters stand for round, watches, buttons, Dolphin, layout and order. In 211012 the 0
    // unticks Dolphin, the 1 after it picks the horizontal layout and the last 2 place order. In
    // 1x0y9z anything but 0 leaves a box ticked, while an unknown layout or order falls back to
    // vertical and lane order. An empty element gives the same defaults with every box ticked.
    const struct {
        const char* stored;
        bool watch, button, dolphin, horizontal, place;
    } cases[] = {
        {"", true, true, true, false, false},
        {"211012", true, true, false, true, true},
        {"1x0y9z", true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeElement59(QString::fromLatin1(c.stored));
        openDialog();
        // Holds for the stored 2 as well, since the round is not taken from the element.
        EXPECT_TRUE(isChecked(QStringLiteral("opttimedfinal(1)")));
        EXPECT_EQ(find<QCheckBox>(QStringLiteral("OptInclude(1)"))->isChecked(), c.watch);
        EXPECT_EQ(find<QCheckBox>(QStringLiteral("OptInclude(2)"))->isChecked(), c.button);
        EXPECT_EQ(find<QCheckBox>(QStringLiteral("OptInclude(3)"))->isChecked(), c.dolphin);
        EXPECT_EQ(isChecked(QStringLiteral("optcolumn(1)")), c.horizontal);
        EXPECT_EQ(isChecked(QStringLiteral("optcolumn(2)")), !c.horizontal);
        EXPECT_EQ(isChecked(QStringLiteral("OptOrder2")), c.place);
        EXPECT_EQ(isChecked(QStringLiteral("OptOrder1")), !c.place);
        // The close box leaves the file as it was.
        window(QStringLiteral("FrmBackupTimes"))->close();
        // Lets the closing finish before the file is read; the next pass also opens the dialog
        // anew.
        settle();
        EXPECT_EQ(element59InFile(), QString::fromLatin1(c.stored));
    }

    writeElement59(QString());
    openDialog();
    check(QStringLiteral("OptInclude(3)"), false);
    click(QStringLiteral("optcolumn(1)"));
    click(QStringLiteral("OptOrder2"));
    click(QStringLiteral("CmdExit"));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmBackupTimes")), nullptr);
    // Six characters of choices and 14 blanks make an element of 20 characters.
    EXPECT_EQ(element59InFile(), QStringLiteral("111012") + blanks14);

    openDialog();
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("OptInclude(1)"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("OptInclude(3)"))->isChecked());
    EXPECT_TRUE(isChecked(QStringLiteral("optcolumn(1)")));
    EXPECT_TRUE(isChecked(QStringLiteral("OptOrder2")));
    // "Finals" is written but never read back.
    click(QStringLiteral("opttimedfinal(2)"));
    click(QStringLiteral("CmdExit"));
    EXPECT_EQ(element59InFile(), QStringLiteral("211012") + blanks14);
    openDialog();
    EXPECT_TRUE(isChecked(QStringLiteral("opttimedfinal(1)")));
    EXPECT_EQ(items(QStringLiteral("comboevents")), QStringList({"5", "12"}));
}

TEST_F(BackupTimesTest, LoaderOpensModallyOnTheFirstEventWhateverTheScreenStoodOn)
{
    bool shown = false;
    // The handler is set up before Loader is called, because a modal dialog keeps that call from
    // returning until something closes it. The click on CmdExit at the end does so.
    onModal(QStringLiteral("FrmBackupTimes"), [&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Backup Times"));
        EXPECT_EQ(textOf(QStringLiteral("comboevents")), QStringLiteral("5"));
        EXPECT_EQ(textOf(QStringLiteral("TxtHeatStart")), QString());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible());
        click(QStringLiteral("CmdExit"));
    });
    qint16 event = 12;
    form<FrmBackupTimes>()->Loader(event);
    // Without this check, a dialog that never opened would pass, since the expectations in the
    // handler would not run.
    EXPECT_TRUE(shown);
    EXPECT_EQ(event, 12);
}

TEST_F(BackupTimesTest, TheMouseOnARoundRebuildsTheEventListAndTheKeysDoNot)
{
    openDialog();
    EXPECT_EQ(items(QStringLiteral("comboevents")), QStringList({"5", "12"}));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("comboevents"))->currentIndex(), 0);
    click(QStringLiteral("opttimedfinal(2)"));
    // In the finals list the event number is padded to four characters and the sub group follows,
    // so event 5, which has none, reads as 5 and three blanks.
    EXPECT_EQ(items(QStringLiteral("comboevents")), QStringList({"5   ", "12  A", "12  B"}));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("comboevents"))->currentIndex(), 0);
    // Moves off the first entry, so that the return to it after the rebuild can be seen.
    choose(QStringLiteral("comboevents"), QStringLiteral("12  B"));
    // Released over the chosen option again: rebuilt, first entry selected.
    click(QStringLiteral("opttimedfinal(2)"));
    EXPECT_EQ(textOf(QStringLiteral("comboevents")), QStringLiteral("5   "));
    // A choice made with the keys changes the option only.
    press(QStringLiteral("opttimedfinal(1)"), Qt::Key_Space);
    EXPECT_TRUE(isChecked(QStringLiteral("opttimedfinal(1)")));
    EXPECT_EQ(items(QStringLiteral("comboevents")), QStringList({"5   ", "12  A", "12  B"}));
    click(QStringLiteral("opttimedfinal(1)"));
    EXPECT_EQ(items(QStringLiteral("comboevents")), QStringList({"5", "12"}));
}

TEST_F(BackupTimesTest, AMeetWithoutEventsOpensAnEmptyListAndThePrintAsksForTheEvent)
{
    db().execute(QStringLiteral("DELETE FROM events"));
    openDialog();
    EXPECT_TRUE(items(QStringLiteral("comboevents")).isEmpty());
    // Both heats are valid, so the missing event alone is what the print refuses.
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
    type(QStringLiteral("TxtHeatEnd"), QStringLiteral("1"));
    expectMsg(QString(), QStringLiteral("Need correct event and heats."), vb::OK);
    click(QStringLiteral("CmdPrint"));
    EXPECT_TRUE(m_previews.isEmpty());
}

TEST_F(BackupTimesTest, ThePrinterListSelectsTheStoredPrinterAndStoresTheChoiceWhenLeft)
{
    // This name is not among the installed printers, so the list opens on its first entry while
    // the table keeps the old name.
    storePrinter(QStringLiteral("Gone Printer"));
    openDialog();
    EXPECT_EQ(items(QStringLiteral("primaryprinter")), QStringList({"Office Laser", "Label Writer", Pdf}));
    EXPECT_EQ(textOf(QStringLiteral("primaryprinter")), QStringLiteral("Office Laser"));
    EXPECT_EQ(storedPrinter(), QStringLiteral("Gone Printer")); // only leaving the list stores
    auto* printers = find<QComboBox>(QStringLiteral("primaryprinter"));
    // The list needs the focus first, because the printer is stored when the focus leaves it.
    // Typing into the heat box below is what takes the focus away.
    printers->setFocus();
    choose(QStringLiteral("primaryprinter"), QStringLiteral("Label Writer"));
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
    EXPECT_EQ(storedPrinter(), QStringLiteral("Label Writer"));
    click(QStringLiteral("CmdExit"));
    openDialog();
    EXPECT_EQ(textOf(QStringLiteral("primaryprinter")), QStringLiteral("Label Writer"));

    // Without a printers row nothing is stored and no row is made; an empty name is stored as such.
    db().execute(QStringLiteral("DELETE FROM printers"));
    // A missing row counts as success: there is nothing to update, and the call reports no
    // failure.
    EXPECT_TRUE(storeBackupPrinter(QStringLiteral("Office Laser")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM printers")).toInt(), 0);
    storePrinter(QStringLiteral("Office Laser"));
    EXPECT_TRUE(storeBackupPrinter(QString()));
    EXPECT_EQ(storedPrinter(), QString());
}

TEST_F(BackupTimesTest, APrinterRowAnotherComputerHoldsIsReportedAndTheDialogStaysUsable)
{
    openDialog();
    // Keeps the wait for the lock short, so the refused write comes back quickly.
    db().setBusyTimeout(20);
    {
        // The lock lasts until the end of this block. The print further down has to come after it,
        // since it shows that the dialog works again once the database is free.
        ForeignLock other(db().path());
        ASSERT_TRUE(other.held());
        expectMsg(QString::fromLatin1(NotSavedTitle),
                  QStringLiteral("The report printer was not saved.\r\r") + QString::fromLatin1(LockedReason),
                  vb::OK);
        find<QComboBox>(QStringLiteral("primaryprinter"))->setFocus();
        choose(QStringLiteral("primaryprinter"), QStringLiteral("Office Laser"));
        type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
        verifyPrompts();
    }
    // The refused write left the old name in place, though the list now shows the other printer.
    EXPECT_EQ(storedPrinter(), QStringLiteral("Label Writer"));
    type(QStringLiteral("TxtHeatEnd"), QStringLiteral("1"));
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_previews.size(), 1);
}

TEST_F(BackupTimesTest, TheProgressBarShowsThePercentageWithTheCoveredPartInverted)
{
    FrmBackupTimes* w = openDialog();
    auto* pb = find<BackupProgressBox>(QStringLiteral("pb"));
    ASSERT_NE(pb, nullptr);
    w->dobar(1, 0);
    EXPECT_FALSE(pb->isVisible()); // a total of 0 draws nothing
    // The percentage is done / total: 3 of 12 gives 25%. At 0 the number is left blank, so just
    // the sign follows the text.
    const struct {
        double done, total;
        const char* text;
        double coveredUpTo; // share of the width that is blue
    } cases[] = {
        {3, 12, "Assembling Report   25%", 0.25},
        {12, 12, "Assembling Report   100%", 1.0},
        {0, 12, "Assembling Report   %", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w->dobar(c.done, c.total);
        EXPECT_TRUE(pb->isVisible());
        EXPECT_EQ(pb->text(), QString::fromLatin1(c.text));
        const QImage image = pb->grab().toImage();
        const int y = 1; // above the text
        const auto blueAt = [&](double share) {
            // The clamp keeps the pixel inside the image, as a share of 1 would otherwise point
            // one past the last column.
            const int x = std::clamp(int(share * image.width()), 0, image.width() - 1);
            return image.pixelColor(x, y) == QColor(0, 0, 255);
        };
        // The bar is sampled 5% of the width either side of its edge, so for 25% at 0.20 and 0.30.
        // At 0% and 100% one of the two points would lie outside the box and is skipped.
        if (c.coveredUpTo > 0) {
            EXPECT_TRUE(blueAt(c.coveredUpTo - 0.05));
        }
        if (c.coveredUpTo < 1) {
            EXPECT_FALSE(blueAt(c.coveredUpTo + 0.05));
        }
    }
}

TEST_F(BackupTimesTest, EachEntryOfTheRoundBecomesOneRowWithItsTimesAndDifferences)
{
    BackupTimesChoices v;
    v.event = QStringLiteral("12");
    v.heatStart = QStringLiteral("1");
    v.heatEnd = QStringLiteral("2");
    ASSERT_EQ(fillBackupTimes(v, {}), BackupRun::Filled);
    // Lane order: scratched, bonus and unlaned entries are left out.
    EXPECT_EQ(column(QStringLiteral("NAMEE")),
              QStringList({"Adams, Ann", "Baker, Beth", "Quartermaine-Wolfing, Maximili"}));
    // A difference is the backup time minus the pad time: 25.25 - 25.00 gives .25 and 24.60 -
    // 25.00 gives -.40. The opening bracket with its label and the number with the closing bracket
    // sit in neighbouring columns. Watch 2 has no time, so its label W2 stands alone. Times under
    // a minute keep blanks before the colon, and the seed of 66.00 seconds becomes 1:06.00.
    const QVariantHash first = row(1);
    const struct {
        const char* column;
        const char* value;
    } cells[] = {
        {"splits19", "  :25.00"}, {"splits1", "W1"},      {"splits2", "  :25.25"},  {"splits41", "(Diff"},
        {"splits42", ".25)"},     {"splits3", "W2"},      {"splits4", ""},          {"splits43", ""},
        {"splits44", ""},         {"splits5", "W3"},      {"splits6", "  :24.60"},  {"splits45", "(Diff"},
        {"splits46", "-.40)"},    {"splits7", "B1"},      {"splits8", "  :25.10"},  {"splits22", ".10)"},
        {"splits13", "D1"},       {"splits14", "  :24.95"}, {"splits32", "-.05)"},  {"SEED", " 1:06.00"},
        {"TIME", "  :25.00"},     {"LANE", "1"},          {"HEAT", "1"},            {"NEXT", "1"},
        {"ORDER", "1"},           {"TEAM", "Aqua Bears"}, {"EVNUM", "12"},          {"SEQUENCE", "12"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(first.value(QString::fromLatin1(c.column)).toString(), QString::fromLatin1(c.value)) << c.column;
    EXPECT_TRUE(first.value(QStringLiteral("EVENT")).toString().startsWith(QLatin1String("12")));
    // No pad time: labels and times, no differences.
    const QVariantHash second = row(2);
    EXPECT_EQ(second.value(QStringLiteral("splits1")).toString(), QStringLiteral("W1"));
    EXPECT_EQ(second.value(QStringLiteral("splits2")).toString(), QStringLiteral("  :27.00"));
    EXPECT_EQ(second.value(QStringLiteral("splits41")).toString(), QString());
    EXPECT_EQ(second.value(QStringLiteral("splits42")).toString(), QString());

    // Place order, only Dolphin times.
    v.order = 2;
    // The three flags are watches, buttons and Dolphin, in that order.
    v.include = {0, 0, 1};
    ASSERT_EQ(fillBackupTimes(v, {}), BackupRun::Filled);
    // Sorted by places 1, 2 and 3. Eve now appears because a place is enough here, and the entry
    // without a place drops out.
    EXPECT_EQ(column(QStringLiteral("NAMEE")), QStringList({"Baker, Beth", "Adams, Ann", "Eads, Eve"}));
    // Ann is second in this order; in the lane order above she was row 1.
    const QVariantHash dolphin = row(2);
    for (const char* empty : {"splits1", "splits2", "splits41", "splits42", "splits7", "splits8", "splits22"})
        EXPECT_EQ(dolphin.value(QString::fromLatin1(empty)).toString(), QString()) << empty;
    EXPECT_EQ(dolphin.value(QStringLiteral("splits13")).toString(), QStringLiteral("D1"));
    EXPECT_EQ(dolphin.value(QStringLiteral("splits32")).toString(), QStringLiteral("-.05)"));

    // "Finals" of sub group B: multi 2 with a final heat only, the finals fields.
    v = BackupTimesChoices{};
    // The event is given as the finals list shows it, with the sub group in the fifth character.
    v.event = QStringLiteral("12  B");
    v.round = 2;
    v.heatStart = QStringLiteral("1");
    v.heatEnd = QStringLiteral("9");
    ASSERT_EQ(fillBackupTimes(v, {}), BackupRun::Filled);
    // Sub group B takes the entries with MULTI 2. There are two of them, but one has final heat 0,
    // which lies below the range.
    EXPECT_EQ(column(QStringLiteral("NAMEE")), QStringList({"Baker, Beth"}));
    EXPECT_EQ(column(QStringLiteral("TIME")), QStringList({" 1:05.00"}));
    // Lane 5 is her final lane; her prelim lane was 2.
    EXPECT_EQ(column(QStringLiteral("LANE")), QStringList({"5"}));

    // A timed final reads its finals fields under "Prelims/Timed Finals".
    v = BackupTimesChoices{};
    v.event = QStringLiteral("5");
    v.heatStart = QStringLiteral("1");
    v.heatEnd = QStringLiteral("1");
    ASSERT_EQ(fillBackupTimes(v, {}), BackupRun::Filled);
    // Taken from the finals fields: 30.10 - 30.00. The prelim fields of this entry were never
    // filled.
    EXPECT_EQ(column(QStringLiteral("splits42")), QStringList({".10)"}));
}

TEST_F(BackupTimesTest, ResultCodesAreNoTimesToTakeADifferenceFrom)
{
    // Ann: a button stored as NT beside a pad of 10:05.10. Beth: a pad stored as SCR beside a button.
    db().execute(QStringLiteral("UPDATE entries SET prelimbutton1 = '9999.55', prelimpadtime = '605.10' "
                                "WHERE EID = 1"));
    // Codes are stored as numbers just below 10000, here 9999.55 for NT and 9999.77 for SCR. Plain
    // subtraction would print a difference of thousands of seconds, so both sides have to be
    // checked: for Ann the backup is the code, for Beth the pad.
    db().execute(QStringLiteral("UPDATE entries SET prelimpadtime = '9999.77', prelimbutton1 = '30.00' "
                                "WHERE EID = 2"));
    BackupTimesChoices v;
    v.event = QStringLiteral("12");
    v.heatStart = QStringLiteral("1");
    v.heatEnd = QStringLiteral("1");
    ASSERT_EQ(fillBackupTimes(v, {}), BackupRun::Filled);
    const QVariantHash ann = row(1);
    EXPECT_EQ(ann.value(QStringLiteral("splits7")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(ann.value(QStringLiteral("splits8")).toString(), QStringLiteral("NT"));
    EXPECT_EQ(ann.value(QStringLiteral("splits21")).toString(), QString()) << "no difference for a code";
    EXPECT_EQ(ann.value(QStringLiteral("splits22")).toString(), QString());
    // A code in one backup does not stop the others: watch 1 still gets its difference from the
    // pad.
    EXPECT_EQ(ann.value(QStringLiteral("splits41")).toString(), QStringLiteral("(Diff")) << "W1 is a time";
    const QVariantHash beth = row(2);
    EXPECT_EQ(beth.value(QStringLiteral("splits19")).toString(), QStringLiteral("SCR"));
    EXPECT_EQ(beth.value(QStringLiteral("splits8")).toString(), QStringLiteral("  :30.00"));
    for (const char* none : {"splits21", "splits22", "splits41", "splits42"})
        EXPECT_EQ(beth.value(QString::fromLatin1(none)).toString(), QString()) << none;
}

TEST_F(BackupTimesTest, TheDifferenceIsWrittenWithoutALeadingZero)
{
    // Values are rounded to two decimals, so -12.345 gives -12.35. A value that rounds to zero
    // loses its sign as well: -0.001 gives .00 and not -.00.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.25, ".25"}, {-0.4, "-.40"}, {1.5, "1.50"}, {0, ".00"}, {-12.345, "-12.35"}, {-0.001, ".00"}};
    for (const auto& c : cases)
        EXPECT_EQ(backupDifference(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(BackupTimesTest, MissingHeatsAreRefusedWithHstable3EmptiedAndTheNextPreviewWorks)
{
    openDialog();
    BackupTimesChoices earlier;
    earlier.event = QStringLiteral("12");
    earlier.heatStart = QStringLiteral("1");
    earlier.heatEnd = QStringLiteral("1");
    const struct {
        const char* start;
        // An empty box, heat 0 and text that is no number are all refused, the first two as first
        // heat and the last as last heat.
        const char* end;
    } cases[] = {{"", "1"}, {"0", "2"}, {"1", "ab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Fills the table before each try, so that finding it empty afterwards proves the refused
        // run cleared it.
        ASSERT_EQ(fillBackupTimes(earlier, {}), BackupRun::Filled);
        ASSERT_GT(rowCount(), 0);
        type(QStringLiteral("TxtHeatStart"), QString::fromLatin1(c.start));
        type(QStringLiteral("TxtHeatEnd"), QString::fromLatin1(c.end));
        expectMsg(QString(), QStringLiteral("Need correct event and heats."), vb::OK);
        click(QStringLiteral("CmdPrintNow"));
        verifyPrompts();
        EXPECT_EQ(rowCount(), 0);
        EXPECT_TRUE(m_previews.isEmpty());
        // The click set off a direct print that was refused; the flag must be back at 0, or the
        // next preview could be taken for a direct print.
        EXPECT_EQ(form<FrmBackupTimes>()->PrintNowFlag, 0);
    }
    choose(QStringLiteral("comboevents"), QStringLiteral("12"));
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
    type(QStringLiteral("TxtHeatEnd"), QStringLiteral("2"));
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_previews.size(), 1);
    // Heats 1 and 2 of the prelims give Ann, Beth and the long name.
    EXPECT_EQ(m_previews[0].names.size(), 3);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible());

    // First heat above the last: an empty report, no message.
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("3"));
    // Heats 3 to 2 form an empty range, which counts as a valid choice and opens a report without
    // rows.
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_previews.size(), 2);
    EXPECT_TRUE(m_previews[1].names.isEmpty());
}

TEST_F(BackupTimesTest, FinalsOfATimedFinalAskAndCancelPrintsNothingWhileOkPreviewsAnEmptyReport)
{
    openDialog();
    click(QStringLiteral("opttimedfinal(2)"));
    EXPECT_EQ(textOf(QStringLiteral("comboevents")), QStringLiteral("5   "));
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
    type(QStringLiteral("TxtHeatEnd"), QStringLiteral("1"));
    // The dialog offers event 5 under finals although a timed final has no separate finals round,
    // so the user is asked before an empty report is made.
    expectMsg(QStringLiteral("Change the Choices"), QStringLiteral("No data matches these choices for event 5."),
              vb::Cancel);
    click(QStringLiteral("CmdPrint"));
    verifyPrompts();
    EXPECT_TRUE(m_previews.isEmpty());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible());

    // Empties the heading table, so the meet name found below must have been written by this run.
    db().execute(QStringLiteral("DELETE FROM generic"));
    expectMsg(QStringLiteral("Change the Choices"), QStringLiteral("No data matches these choices for event 5."),
              vb::OK);
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_previews.size(), 1);
    EXPECT_TRUE(m_previews[0].names.isEmpty());
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT LINE1 FROM generic")).toString(),
              QStringLiteral("Harbor Invitational"));
}

TEST_F(BackupTimesTest, ThePreviewTakesTheTemplateOfTheLayoutAndTheDirectPrintMakesOneCopy)
{
    // An empty element opens the dialog with the vertical layout, which the first preview depends
    // on.
    writeElement59(QString());
    openDialog();
    choose(QStringLiteral("comboevents"), QStringLiteral("12"));
    type(QStringLiteral("TxtHeatStart"), QStringLiteral("1"));
    type(QStringLiteral("TxtHeatEnd"), QStringLiteral("2"));
    click(QStringLiteral("CmdPrint"));
    click(QStringLiteral("optcolumn(1)"));
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_previews.size(), 2);
    EXPECT_EQ(QFileInfo(m_previews[0].path).fileName(), QStringLiteral("zarnbackuptimesvert.rpt"));
    EXPECT_EQ(QFileInfo(m_previews[1].path).fileName(), QStringLiteral("zarnbackuptimes.rpt"));
    EXPECT_EQ(m_previews[1].destination, 0);
    EXPECT_EQ(m_previews[1].copies, 0);

    // Straight to the main printer: here the PDF entry, which makes one new file in the meet folder.
    const ReportPrinter old = installReportPrinter(nullptr);
    // Installing a null hook is the way to get hold of the recording preview, since the call hands
    // back the one it replaces.
    const ReportPreviewHandler preview = installReportPreview(nullptr);
    installReportServices();
    // The test's lister and preview go in after installReportServices, so that nothing it installs
    // takes their place. The report printer is left as the services set it, because this part
    // needs a real PDF.
    installPrinterLister([this] { return m_system; });
    installReportPreview(preview);
    // Changes the table directly while the dialog stays open, without going through its printer
    // list.
    storePrinter(Pdf);
    click(QStringLiteral("CmdPrintNow"));
    // Put back right after the click, ahead of the checks, so a failing ASSERT cannot leave the
    // real printer installed for later tests.
    installReportPrinter(old);
    // Still the two earlier previews: the direct print did not pass through the preview hook.
    EXPECT_EQ(m_previews.size(), 2);
    EXPECT_EQ(form<FrmBackupTimes>()->PrintNowFlag, 0);
    const QDir meetFolder(QDir(meetState().BasePath).filePath(meetState().MeetFolder));
    const QStringList pdfs = meetFolder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    // pdftotext gives "ff" as its ligature.
    const QString text = pdfText(meetFolder.filePath(pdfs.first())).replace(QChar(0xFB00), QStringLiteral("ff"));
    // The words cover the heading, two rows, a difference label with its value, and W3, so the
    // page is known to hold data from the table and not just the template.
    for (const char* shown : {"Harbor Invitational", "Adams, Ann", "Baker, Beth", "(Diff", "-.40)", "W3"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
}
