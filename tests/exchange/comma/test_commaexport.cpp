/*
 * Checks the comma delimited exports of a small meet from the lines made in memory to the bytes on
 * disk, and the form that chooses team and folder. SetUp stores entries that each show a special
 * case, such as a name with a comma, a missing seed or a disqualification, and the tests compare
 * whole lines against them. The writing tests record every prompt and can make the write fail,
 * which shows the order of notice, file and message. Write faults and scripted prompts reach
 * beyond a single call, so the tests take them back when they are done.
 */
#include "exchange/commaexport.h"
#include "exchange/ui/frmcomma.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One team "TEST AQUATICS CLUB" (TSTA): Ann Smith, Jr (event 3 seeded NT, event 4 seeded 29.45 and
// finished 1:05.32 DQ'd ... see below), Bea Cole (event 3, exhibition), a relay with three legs in
// event 4; events 3 girls 50 free and 4 girls 200 free relay.
class CommaTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // Formats A and B are refused at level 2, so the tests start at level 1.
        meetState().NetworkUserLevel = 1;
        for (const char* t : {"teams", "athletes", "entries", "events", "relaynames"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (1, 'TEST AQUATICS CLUB', 'TSTA', 'IL')");
        // This team gets no athletes and no entries; it is the case of a chosen team with nothing
        // to export.
        exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (2, 'ZEBRA SWIM', 'ZEB', 'IL')");
        exec("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, COURSE, IR, DESC, LOW, HIGH, SUB) "
             "VALUES (3, 'GIRLS', 50, 'FREESTYLE', 'Y', 'I', '1', '9', '10', 'A')");
        exec("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, COURSE, IR, DESC, LOW, HIGH, SUB) "
             "VALUES (4, 'GIRLS', 200, 'FREESTYLE RELAY', 'Y', 'R', '1', '9', '10', 'A')");
        ann = athlete("Ann", "Smith, Jr", "I", "10", "F", "123456ANNSMI", "5");
        bea = athlete("Bea", "Cole", "I", "9", "F", "654321BEACOL", "4");
        // A relay is stored as an athlete row with IR set to R: the relay letter is the first name
        // and the team name is the last name.
        const qint32 relay = athlete("A", "TEST AQUATICS CLUB", "R", "10", "F", "", "");
        // The stored times come out as text: 9999.55 as NT, 9999.66 as DQ, 65.32 seconds as
        // 1:05.32. An exhibition of -1 gives an X. A Null heat or lane and an empty seed are
        // different cases, which the athlete data test tells apart.
        entry(ann, 3, "9999.55", QVariant(), 0, QVariant(), QVariant());
        entry(ann, 4, "29.45", "65.32", 0, 2, 3);
        entry(bea, 3, "", "9999.66", -1, 1, 4);
        entry(relay, 4, "150.00", QVariant(), 0, 1, 5);
        // Ann takes legs 1 and 3 and Bea leg 2, so both ids must have been read before this loop.
        for (int p = 1; p <= 3; ++p)
            exec("INSERT INTO relaynames (TEAM, LETTER, NAMEE, POSITION, EVENT, ROUND) VALUES (1, 'A', ?, ?, 4, 'F')",
                 {p == 2 ? bea : ann, p});
    }
    void exec(const QString& sql, const QVariantList& p = {}) { meetState().MeetDatabase->execute(sql, p); }
    QVariant value(const QString& sql) { return meetState().MeetDatabase->scalar(sql); }
    // Each row is put into team 1. The id is read back as the highest in the table, which is the
    // new row because the table was emptied first.
    qint32 athlete(const char* first, const char* last, const char* ir, const char* age, const char* sex, const char* reg,
                   const char* year)
    {
        exec("INSERT INTO athletes (FIRST, LAST, IR, AGE, SEX, REG, SCHOOLYR, CLUB) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
             {first, last, ir, age, sex, reg, year});
        return value("SELECT MAX(ID) FROM athletes").toInt();
    }
    // The place is 1 for each entry, which is the last field of the format A lines.
    void entry(qint32 a, int event, const QVariant& seed, const QVariant& fin, int exhibition, const QVariant& heat,
               const QVariant& lane)
    {
        exec("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALTIME, EXHIBITION, FINALHEAT, FINALLANE, FINALPLACE) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
             {a, event, seed, fin, exhibition, heat, lane});
    }
    // Read without text conversion, so CR LF stays visible to the checks. A file that can't be
    // opened gives the same empty result as an empty file, so whether a file exists has to be
    // checked separately.
    QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The fields of a line as a spreadsheet reads them (RFC 4180 quotes).
    static QStringList fields(const QString& line)
    {
        QStringList out;
        QString cur;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quoted) {
                // A doubled quote inside quotes stands for one quote and is tested before the
                // closing quote, or the field would end too early: "a""b" reads as a"b.
                if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                    cur += c, ++i;
                else if (c == QLatin1Char('"'))
                    quoted = false;
                else
                    cur += c;
            } else if (c == QLatin1Char('"')) {
                // From here commas belong to the field, so "Smith, Jr",Ann gives two fields, not
                // three.
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                out << cur;
                cur.clear();
            } else {
                cur += c;
            }
        }
        // The last field has no comma after it and is added here. A line with 13 separating commas
        // gives 14 fields, and an empty line gives one empty field.
        out << cur;
        return out;
    }
    qint32 ann = 0;
    qint32 bea = 0;
};

TEST_F(CommaTest, FormatAGivesOneLinePerEntryRelaysAfterIndividuals)
{
    const QStringList lines = commaLines(CommaFormat::A, 0);
    const QString g50 = QStringLiteral("GIRLS 9-10  50YD FREESTYLE");
    // ASSERT stops the test on a wrong count, as the checks below index into the list.
    ASSERT_EQ(lines.size(), 4);
    QString e3, e4;
    bool found = false;
    QString line;
    // The name arrives in the last argument, so it is copied to e3 before the second call
    // overwrites it.
    GetEventName(3, false, e3, found, line);
    e3 = line;
    GetEventName(4, false, e4, found, line);
    e4 = line;
    // Bea was entered after Ann but comes first here. Her empty seed stays an empty field, and the
    // X marks the exhibition swim.
    EXPECT_EQ(lines[0], QStringLiteral("Cole,Bea,9,F,TEST AQUATICS CLUB,654321BEACOL,3,") + e3 +
                            QStringLiteral(",,1,4,DQ,X,1"));
    // The replace works on the last literal alone and turns its two blanks into one: a swim that
    // isn't exhibition has a single blank in that field. Heat, lane and final time are Null and
    // come out empty.
    EXPECT_EQ(lines[1], QStringLiteral("\"Smith, Jr\",Ann,10,F,TEST AQUATICS CLUB,123456ANNSMI,3,") + e3 +
                            QStringLiteral(",NT,,,,  ,1").replace(QStringLiteral(",  ,"), QStringLiteral(", ,")));
    // Both times are filled with blanks on the left to eight characters. This entry stands before
    // the relay although event 4 is a relay event, since Ann's own row is an individual one.
    EXPECT_EQ(lines[2], QStringLiteral("\"Smith, Jr\",Ann,10,F,TEST AQUATICS CLUB,123456ANNSMI,4,") + e4 +
                            QStringLiteral(",  :29.45,2,3, 1:05.32, ,1"));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("TEST AQUATICS CLUB,A,10,F,TEST AQUATICS CLUB,,4,")));
    for (const QString& l : lines)
        EXPECT_EQ(fields(l).size(), 14) << l.toStdString();
    EXPECT_EQ(fields(lines[1]).first(), QStringLiteral("Smith, Jr"));
    Q_UNUSED(g50);
}

TEST_F(CommaTest, FormatBCountsSeededEntriesAndLeavesOutTheUnseeded)
{
    exec("INSERT INTO athletes (FIRST, LAST, IR, AGE, SEX, CLUB) VALUES ('Cy', 'Noseed', 'I', '9', 'F', 1)");
    exec("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME) VALUES ((SELECT MAX(ID) FROM athletes), 3, '')");
    // Ann counts 2, because NT is a seed as well as 29.45. Bea and Cy have empty seeds and get no
    // line, and the relay isn't listed.
    EXPECT_EQ(commaLines(CommaFormat::B, 0),
              (QStringList{QStringLiteral("\"Smith, Jr\",Ann,10,F,TEST AQUATICS CLUB,123456ANNSMI,2")}));
    EXPECT_TRUE(commaLines(CommaFormat::B, 2).isEmpty());
}

TEST_F(CommaTest, AthleteDataHasItsHeaderAndBlankForNulls)
{
    const QStringList lines = athleteDataLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromLatin1(commamsg::AthleteHeader));
    QString desc, line;
    bool found = false;
    GetEventName(3, false, desc, found, line);
    // The empty seed stays empty, while columns that are Null are written as the word blank.
    EXPECT_EQ(lines[1], QStringLiteral("TEST AQUATICS CLUB,TSTA,Bea,Cole,9,4,F,654321BEACOL,3,") + line +
                            QStringLiteral(",,,blank,blank,blank,blank,DQ,0,1,4,X"));
    EXPECT_EQ(fields(lines[2]).size(), 21);
    // Ten fields from the seed onward: NT and 0, then eight Nulls, as this entry has no result,
    // heat or lane.
    EXPECT_EQ(fields(lines[2]).mid(10, 10).join('|'),
              QStringLiteral("NT|0|blank|blank|blank|blank|blank|blank|blank|blank"));
}

TEST_F(CommaTest, TheCommandsRefuseAndStopWithoutWriting)
{
    ScriptedPrompts said(ScriptedPrompts::Mode::Lenient);
    said.install();
    const QString file = path(QStringLiteral("ZARNComma.TXT"));
    QFile old(file);
    // The file gets known content first, so the check after the refusals can show that it wasn't
    // touched.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier\r\n");
    old.close();
    // Level 2: A and B are the main computer's; the athlete data is open to every level.
    meetState().NetworkUserLevel = 2;
    EXPECT_FALSE(commaExportAsked(CommaFormat::A));
    EXPECT_FALSE(commaExportAsked(CommaFormat::B));
    EXPECT_EQ(said.titles(), (QStringList{QStringLiteral("Not Allowed"), QStringLiteral("Not Allowed")}));
    meetState().NetworkUserLevel = 1;
    said.messages().clear();
    // A team without entries; No to "Overwrite?"; a full disk.
    said.answerTitled(QStringLiteral("Overwrite?"), vb::Yes);
    EXPECT_FALSE(writeCommaExport(CommaFormat::A, file, 2));
    EXPECT_EQ(said.messages().back().text, QStringLiteral("No data entered yet."));
    said.answerTitled(QStringLiteral("Overwrite?"), vb::No);
    EXPECT_FALSE(writeCommaExport(CommaFormat::A, file, 0));
    said.answerTitled(QStringLiteral("Overwrite?"), vb::Yes);
    // The hook makes the write fail and stays set until it is cleared, so it is taken back right
    // after the call.
    setTextWriteFault([](const QString&) { return true; });
    EXPECT_FALSE(writeCommaExport(CommaFormat::A, file, 0));
    setTextWriteFault({});
    // Holds after all three attempts, the failed write included: the earlier file is still whole.
    EXPECT_EQ(bytes(file), QByteArray("earlier\r\n"));
    // Written: the lines with CR LF; then the empty meet refuses before any question.
    EXPECT_TRUE(writeCommaExport(CommaFormat::A, file, 1));
    EXPECT_TRUE(bytes(file).endsWith("\r\n"));
    // Four lines that each end in CR LF split into five pieces, the last one empty.
    EXPECT_EQ(QString::fromLatin1(bytes(file)).split(QStringLiteral("\r\n")).size(), 5);
    exec("DELETE FROM entries");
    said.messages().clear();
    EXPECT_FALSE(commaExportAsked(CommaFormat::A));
    EXPECT_EQ(said.messages().front().text, QStringLiteral("No entries in this meet yet."));
    said.uninstall();
}

TEST_F(CommaTest, FormatsAAndBShowExportingWhileTheFileIsWritten)
{
    ScriptedPrompts said(ScriptedPrompts::Mode::Lenient);
    said.install();
    const QString file = path(QStringLiteral("ZARNComma.TXT"));
    QStringList shown; // the notice's texts and closings, with the messages shown so far
    // A team whose one swimmer has no seeded entry.
    exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (3, 'YAK SWIM', 'YAK', 'IL')");
    exec("INSERT INTO athletes (FIRST, LAST, IR, AGE, SEX, CLUB) VALUES ('Yul', 'Yoon', 'I', '10', 'M', 3)");
    // Stands in for the notice while the test runs, and notes how many messages had been shown and
    // how deep the busy state was at that moment.
    ScopedAnswer<void(const QString&)> notice(notifier().progressNotice, [&](const QString& text) {
        shown << text + QStringLiteral(" (messages: %1, busy %2)").arg(said.messages().size()).arg(said.busyDepth());
        // An event renamed and a seed given while the notice shows: the lines and counts, made
        // after, carry them.
        exec("UPDATE events SET STROKENAME = 'BACKSTROKE' WHERE EVENTNUM = 3");
        exec("UPDATE entries SET SEEDTIME = '31.00' WHERE ATHLETEID = ?", {bea});
    });
    // File 1 at the closing means the file was already written by then, and messages 0 that the
    // result hadn't been announced yet.
    ScopedAnswer<void()> closing(notifier().closeProgressNotice, [&] {
        shown << QStringLiteral("closed, file %1, messages %2")
                     .arg(int(QFileInfo::exists(file)))
                     .arg(said.messages().size());
    });
    const struct {
        CommaFormat format;
        qint32 team;
        bool fault;        // the write fails
        const char* title; // the one message
        bool noticed = true;
    } cases[] = {
        {CommaFormat::A, 0, false, "Successful save..."},
        {CommaFormat::B, 0, false, "Successful save..."},
        {CommaFormat::A, 0, true, "Not Saved"},
        {CommaFormat::B, 0, true, "Not Saved"},
        // A team without rows stops before the notice and the file.
        {CommaFormat::A, 2, false, "Cancelled", false},
        {CommaFormat::B, 2, false, "Cancelled", false},
        // Format B counts under the notice: a team of swimmers without a seeded entry writes no file.
        {CommaFormat::B, 3, false, "Cancelled"},
    };
    for (const auto& c : cases) {
        const std::string what = (c.format == CommaFormat::A ? "A " : "B ") + std::to_string(c.team) +
                                 (c.fault ? " failing" : "");
        // The notice handler changes the stroke and Bea's seed, so both are set back and the file
        // removed before each case; otherwise a case would pass on what the one before it left.
        exec("UPDATE events SET STROKENAME = 'FREESTYLE' WHERE EVENTNUM = 3");
        exec("UPDATE entries SET SEEDTIME = '' WHERE ATHLETEID = ?", {bea});
        shown.clear();
        said.messages().clear();
        QFile::remove(file);
        const TextWriteFault previous =
            setTextWriteFault(c.fault ? TextWriteFault([](const QString&) { return true; }) : TextWriteFault());
        const bool saved = writeCommaExport(c.format, file, c.team);
        // Put back before the checks, so the fault doesn't outlast the export it was meant for.
        setTextWriteFault(previous);
        // Just the exports of all teams without a fault are saved; team 2 has no rows and team 3
        // no seeded entry.
        EXPECT_EQ(saved, c.team == 0 && !c.fault) << what;
        // The notice opens before any message and closes, the file written or not, before the first.
        const QStringList expected =
            c.noticed ? QStringList{QStringLiteral("Exporting... (messages: 0, busy 1)"),
                                    QStringLiteral("closed, file %1, messages 0").arg(int(saved))}
                      : QStringList();
        // The whole list is compared, so a second notice, a missing closing or a wrong order fails
        // too.
        EXPECT_EQ(shown, expected) << what;
        // The busy state must be released on every way out, failed writes and refusals included.
        EXPECT_EQ(said.busyDepth(), 0) << what;
        EXPECT_EQ(said.titles(), QStringList{QString::fromLatin1(c.title)}) << what;
        if (c.team != 0) {
            EXPECT_EQ(said.messages().front().text, QStringLiteral("No data entered yet.")) << what;
        }
        EXPECT_EQ(QFileInfo::exists(file), saved) << what;
        if (saved && c.format == CommaFormat::A) {
            EXPECT_TRUE(QString::fromLatin1(bytes(file)).contains(QLatin1String("BACKSTROKE"))) << what;
        }
        if (saved && c.format == CommaFormat::B) {
            // Bea has a line with 1 because of the 31.00 set while the notice was open. With the
            // empty seed from the start of the case she would be missing.
            EXPECT_EQ(QString::fromLatin1(bytes(file)),
                      QStringLiteral("Cole,Bea,9,F,TEST AQUATICS CLUB,654321BEACOL,1\r\n"
                                     "\"Smith, Jr\",Ann,10,F,TEST AQUATICS CLUB,123456ANNSMI,2\r\n"))
                << what;
        }
    }
    said.uninstall();
}

TEST_F(CommaTest, TheChooserGivesTheFolderWithTheFixedNameAndTheTeam)
{
    // The folder of the chosen file is kept and its name replaced by the fixed one. A bare name
    // has no folder and gives an empty path, even if the name matches.
    EXPECT_EQ(commaPath(home() + QStringLiteral("/Other.txt")), home() + QStringLiteral("/ZARNComma.TXT"));
    EXPECT_EQ(commaPath(QStringLiteral("zarncomma.txt")), QString());
    EXPECT_EQ(commaPath(QString()), QString());
    registerCommaCommands();
    // The field save has three cases: nullptr presses cancel, an empty text leaves the file dialog
    // without a file, and other text is the file chosen below the home folder. Leaving the dialog
    // still reports the team, 2, while cancel reports 0.
    const struct {
        const char* team;
        const char* save; // nullptr: "&Cancel"
        const char* path;
        qint32 id;
    } cases[] = {
        {"ZEBRA SWIM", "/sub/Other.txt", "/sub/ZARNComma.TXT", 2},
        {"ZEBRA SWIM", "", "", 2},
        {"ALL TEAMS", "/x.txt", "/ZARNComma.TXT", 0},
        {"ZEBRA SWIM", nullptr, "", 0},
    };
    for (const auto& c : cases) {
        onModal(QStringLiteral("frmcomma"), [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Comma Delimited File"));
            auto* box = find<QComboBox>(QStringLiteral("comboteams"));
            EXPECT_EQ(box->itemText(0), QStringLiteral("ALL TEAMS"));
            for (int i = 0; i < box->count(); ++i)
                if (box->itemText(i).startsWith(QLatin1String(c.team)))
                    box->setCurrentIndex(i);
            if (!c.save) {
                click(QStringLiteral("cmdcancel"));
                // Returns before a file answer is given, since cancel doesn't ask for a file.
                return;
            }
            answerSaveFile(*c.save ? home() + QLatin1String(c.save) : QString());
            click(QStringLiteral("cmdok"));
        });
        // No case expects x or -1, so the form has to set both values, on cancel too.
        QString p = QStringLiteral("x");
        qint32 id = -1;
        form<frmcomma>()->commalocation(p, id);
        verifyPrompts();
        EXPECT_EQ(p, *c.path ? home() + QLatin1String(c.path) : QString()) << c.team << c.save;
        EXPECT_EQ(id, c.id) << c.team;
    }
}
