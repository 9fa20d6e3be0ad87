/*
 * Tests the dialog that previews or imports comma entries, and PreviewCommaEntries called
 * directly. A preview fills the table hstable with a row for each line it reads and then asks for
 * the report zarncomma, while an import changes the meet's own tables and closes the dialog. The
 * dialog tests queue a handler with onModal and then call porP, which runs the handler while the
 * dialog is open and returns whether an import was committed.
 */
#include "commaimporttest.h"

#include "exchange/ui/frmcomma.h"
#include "exchange/ui/frmprintimport.h"
#include "store/eventlists.h"
#include "store/notifier.h"
#include "store/timetext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace
{
QString S(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

// "Preview or Import?" reached through its one entry, the notifier's porP request.
class PrintImportTest : public CommaImportTest
{
protected:
    void SetUp() override
    {
        CommaImportTest::SetUp();
        registerCommaCommands();
    }
    // The mode goes through by reference, so a test can see what the dialog left in it.
    bool porP(qint16& mode, const QString& file) { return notifier().porP(mode, file); }
    // The event's name as GetEventName words it, so that the expected rows need not repeat the
    // texts of the fixture's events.
    QString title(qint16 event)
    {
        QString text, line;
        bool found = true;
        GetEventName(event, true, text, found, line);
        return text;
    }
    // The preview's rows: TEAM|EX1|NAMEE|AGE|RECORD2|SEX|text1|EVNUM|TIME|EVENT|RELAY1..RELAY8.
    QStringList previewRows()
    {
        return report(S("SELECT TEAM, EX1, NAMEE, AGE, RECORD2, SEX, text1, EVNUM, TIME, EVENT, RELAY1, RELAY2, "
                        "RELAY3, RELAY4, RELAY5, RELAY6, RELAY7, RELAY8 FROM hstable ORDER BY rowid"));
    }
    // The row counts of the four meet tables in one string, as teams/athletes/entries/relaynames,
    // to be compared before and after a preview.
    QString meetTables()
    {
        return rows(S("SELECT (SELECT COUNT(*) FROM teams) || '/' || (SELECT COUNT(*) FROM athletes) || '/' || "
                      "(SELECT COUNT(*) FROM entries) || '/' || (SELECT COUNT(*) FROM relaynames)"))
            .join(QString());
    }
};

TEST_F(PrintImportTest, PorPDisablesTheConversionAndCancelOrEscGiveZero)
{
    for (int way = 0; way < 3; ++way) {
        // Text is left in the field on purpose: the empty field seen in the handler then shows
        // that porP cleared it.
        form<FrmPrintimport>()->Text1->setText(S("1.5"));
        onModal(S("FrmPrintimport"), [this, way](QWidget* w) {
            auto* d = qobject_cast<FrmPrintimport*>(w);
            EXPECT_EQ(w->windowTitle(), S("Preview or Import?"));
            EXPECT_FALSE(d->ChkConvert->isEnabled());
            EXPECT_FALSE(d->Text1->isEnabled());
            EXPECT_EQ(d->Text1->text(), QString());
            EXPECT_TRUE(d->LabelCounter->isHidden());
            EXPECT_TRUE(d->LabelCounter2->isHidden());
            EXPECT_TRUE(d->Label3->isHidden());
            EXPECT_EQ(textOf(S("CmdImport")), S("&Import"));
            if (way == 0)
                click(S("CmdCancel"));
            else if (way == 1)
                press(S("CmdPreview"), Qt::Key_Escape);
            else
                w->close(); // the close box leaves the mode as passed
        });
        // The start value is one that neither Cancel nor Esc gives, so 0 proves that the mode was
        // set and 7 that it was left alone.
        qint16 mode = 7;
        EXPECT_FALSE(porP(mode, fixture("dolphins.csv")));
        verifyPrompts();
        EXPECT_EQ(mode, way == 2 ? 7 : 0) << "way " << way;
    }
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(PrintImportTest, PreviewListsEveryLineAndChangesNoMeetTable)
{
    const QString before = meetTables();
    onModal(S("FrmPrintimport"), [this](QWidget*) {
        // The second preview has to replace the first: three rows are expected below and not six,
        // and the counters stay at 2 and 1, although the report is asked for twice.
        for (int twice = 0; twice < 2; ++twice)
            click(S("CmdPreview"));
        EXPECT_TRUE(find<QLabel>(S("LabelCounter"))->isHidden());
        EXPECT_EQ(find<QLabel>(S("LabelCounter"))->text(), S("Individual Entries   2"));
        EXPECT_EQ(find<QLabel>(S("LabelCounter2"))->text(), S("Relay Entries   1"));
        click(S("CmdCancel"));
    });
    qint16 mode = 0;
    EXPECT_FALSE(porP(mode, fixture("dolphins.csv")));
    // In a relay row the unused places RELAY5 to RELAY8 hold one blank each. In an individual row
    // all eight are empty, which gives the bare bars.
    const QString blanks = S("| | | | ");
    EXPECT_EQ(previewRows(),
              (QStringList{S("Dolphins Swim Club|DOLP|O'Neil,Amy|12|7|g|123456789|1|") + DigitsToTime(S("10532"), false) +
                               S("|") + title(1) + S("||||||||"),
                           S("Dolphins Swim Club|DOLP|Dolphins Swim Club A|||G||2|") + DigitsToTime(S("20011"), false) +
                               S("|") + title(2) + S("|A.Lee11|B.Cho12|C.Diaz11|D.Eng12") + blanks,
                           S("Dolphins Swim Club|DOLP|,Bob|10||B||1|") + DigitsToTime(S("3000"), false) + S("|") +
                               title(1) + S("||||||||")}));
    EXPECT_EQ(m_reports, (QStringList{S("zarncomma"), S("zarncomma")}));
    EXPECT_EQ(meetTables(), before);
}

TEST_F(PrintImportTest, PreviewOfOtherLines)
{
    meetState().HeatLaneEntry = 0;
    // A header line, an event the meet lacks (a relay before it), "12a", "0.4", a heat column in a meet by
    // time, a long team name on a relay line, a swimmer with only a last name.
    const QString text = S("TEAM NAME,TEAM INITIALS,FIRST NAME,LAST NAME,AGE,SCHOOL YEAR,SEX,USS#,EVENT#,SEED TIME\r\n"
                           "Sharks,SHK,A,Sharks,,,F,,4,,,,Al,Ames,11\r\n"
                           "Sharks,SHK,Ann,Ash,11,,F,,9,1:05.32\r\n"
                           "Sharks,SHK,Ann,Ash,11,,F,,1a,65.32\r\n"
                           "Sharks,SHK,Ann,Ash,11,,F,,0.4,65.32\r\n"
                           "Northwestern Barracudas Aquati,NWBA,B,x,,,F,,2,abc,,,,Smith,12\r\n");
    const QString entries = file(text.toLatin1());
    // The lines are previewed without the dialog, so no handler is needed.
    EXPECT_TRUE(PreviewCommaEntries(entries));
    const QStringList r = previewRows();
    ASSERT_EQ(r.size(), 6);
    // The header line is treated like an entry and cut to the widths of the fields: TEAM INITIALS
    // becomes TEAM, SCHOOL YEAR becomes SCHO and SEX becomes S. EVENT# is no number, so the event
    // stays blank.
    EXPECT_EQ(r[0], S("TEAM NAME|TEAM|LAST NAME,FIRST NAME|AGE|SCHO|S|USS#| | | ||||||||"));
    // Event 9 is not in the meet: its number and the seed are kept, and the event's name is a
    // blank.
    EXPECT_EQ(r[2], S("Sharks|SHK|Ash,Ann|11||F||9|1:05.32| ||||||||"));
    // The number is shown as typed, but the event is found by its leading digits, so "1a" gets the
    // name of event 1. "0.4" in the next row leads to no event, and there the time is blank too.
    EXPECT_EQ(r[3], S("Sharks|SHK|Ash,Ann|11||F||1a|65.32|") + title(1) + S("||||||||"));
    EXPECT_EQ(r[4], S("Sharks|SHK|Ash,Ann|11||F||0.4| | ||||||||"));
    // The team name alone fills the 30 characters of the name, so the relay letter B no longer
    // fits. The seed "abc" becomes NT, and a swimmer without a first name keeps the point in
    // front: .Smith12.
    EXPECT_EQ(r[5], S("Northwestern Barracudas Aquati|NWBA|Northwestern Barracudas Aquati|||F||2|NT|") + title(2) +
                        S("|.Smith12| | | | | | | "));
}

// A seed the import will enter without a time (the seed note names it) is shown as typed with " ?";
// other seeds as before.
TEST_F(PrintImportTest, APreviewMarksTheSeedsTheImportWillNotKeep)
{
    meetState().HeatLaneEntry = 0;
    const QString entries = file("Sharks,SHK,Ann,Ash,11,,F,,1,2:35.4\r\n"
                                 "Sharks,SHK,Bea,Bay,11,,F,,1,1:05.32\r\n"
                                 "Sharks,SHK,Cal,Cod,11,,F,,1,987\r\n"
                                 "Sharks,SHK,Dee,Dow,11,,F,,1,12345678:05.3\r\n"
                                 "Sharks,SHK,Eve,Eck,11,,F,,1,NT\r\n"
                                 "Sharks,SHK,Fay,Fox,11,,F,,5,245.50\r\n");
    EXPECT_TRUE(PreviewCommaEntries(entries));
    // A marked seed is cut to its last eight characters before the mark is added: 12345678:05.3 is
    // shown as 678:05.3 and then the question mark. NT and 245.50 are kept by the import and carry
    // no mark.
    EXPECT_EQ(report(S("SELECT NAMEE, TIME FROM hstable ORDER BY rowid")),
              (QStringList{S("Ash,Ann|2:35.4 ?"), S("Bay,Bea|1:05.32"), S("Cod,Cal|987 ?"), S("Dow,Dee|678:05.3 ?"),
                           S("Eck,Eve|NT"), S("Fox,Fay|245.50")}));
}

TEST_F(PrintImportTest, AFileThatCannotBeShownKeepsTheRowsBeforeAndShowsNoReport)
{
    // In a meet entered by heat and lane the last two columns are read in place of the seed time.
    meetState().HeatLaneEntry = 1;
    const QString entries = file("Sharks,SHK,Ann,Ash,11,,F,,1,,2.7,4\r\n"
                                 "Sharks,SHK,Bea,Bay,11,,F,,1,,3,\r\n"
                                 "Sharks,SHK,Cal,Cod,11,,F,,1234567,,1,1\r\n"
                                 "Sharks,SHK,Dee,Dow,11,,F,,1,,1,1\r\n");
    // Bea's lane is empty, so she is named in the note and shown in heat 1, lane 1, and the
    // reading goes on.
    expectMsg(QString(), QString::fromLatin1(commaimportmsg::HeatLaneNote).arg(S("Bea"), S("Bay")), vb::OK);
    expectMsg(S("Operation Halted."), S("This is not a valid file: ") + entries, vb::OK);
    EXPECT_FALSE(PreviewCommaEntries(entries));
    verifyPrompts();
    // The heat 2.7 is cut to 2, not rounded. The third line, with an event number far beyond the
    // 32767 of a qint16, halts the preview, so Dee on the fourth line gets no row.
    EXPECT_EQ(report(S("SELECT NAMEE, TIME FROM hstable ORDER BY rowid")),
              (QStringList{S("Ash,Ann|H2 L4"), S("Bay,Bea|H1 L1")}));
    EXPECT_TRUE(m_reports.isEmpty());
    const QString missing = path(S("gone.csv"));
    expectMsg(S("Operation Halted."), S("This is not a valid file: ") + missing, vb::OK);
    EXPECT_FALSE(PreviewCommaEntries(missing));
    // The two rows of the preview before are gone as well: the table is emptied even when the file
    // cannot be opened.
    EXPECT_TRUE(previewRows().isEmpty());
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(PrintImportTest, ImportCommitsAndClosesTheDialog)
{
    // No keeps the dialog open; Yes imports and closes it.
    onModal(S("FrmPrintimport"), [this](QWidget*) {
        // Each question is queued just before the click that raises it, since both clicks happen
        // while the same dialog is open.
        expectImportQuestion(vb::No);
        click(S("CmdImport"));
        expectImportQuestion();
        expectSummary(1, 1, 5, 1);
        click(S("CmdImport"));
    });
    qint16 mode = 0;
    EXPECT_TRUE(porP(mode, fixture("dolphins.csv")));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(count("entries"), 2);
    // One report for two clicks: the import that was answered with No shows none.
    EXPECT_EQ(m_reports, QStringList{S("zarncomma")});
}
