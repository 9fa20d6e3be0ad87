/*
 * Builds fixed-column text records and runs merges, imports and exports of them against a small
 * meet database under scripted prompts. The record builders return one line each, which writeFile
 * joins into a numbered file whose path goes to merge, mergeQuietly or importQuietly. The fixture
 * empties and refills the tables before a test, and swaps in process-wide notifier answers that
 * TearDown puts back. Messages are queued first and turned into expectations when merge runs, so
 * queueing has to come before the merge it belongs to.
 */
#include "mergefixture.h"

#include "common/printreport.h"
#include "exchange/merge.h"
#include "exchange/sdifexport.h"
#include "exchange/sdifimport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/importedplaces.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/meetexchange.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QFileInfo>

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}
} // namespace

// Field positions count from 1, so {12, "OH"} overwrites string indexes 11 and 12 of a line padded
// to 160 characters. Each value replaces as many characters as it has, which keeps the later
// columns in place. Fields are applied in list order: when two cover the same column the later one
// wins, which is how `more` overrides the defaults in the builders below.
QString sdifRecord(const char* type, const Fields& fields)
{
    QString line = QString::fromLatin1(type).leftJustified(160, QLatin1Char(' '));
    for (const auto& f : fields)
        line.replace(f.first - 1, f.second.size(), f.second);
    return line;
}

QString c1(const QString& name, const QString& code, const Fields& more)
{
    Fields f{{12, S("OH")},     {14, code.left(4)},     {18, name},        {64, S("12 Pool Road")},
             {86, S("Box 4")}, {108, S("Dayton")}, {128, S("OH")}, {130, S("45402")}};
    // The code is split over two places: "MARLX" puts "MARL" in columns 14 to 17 and "X" in column
    // 150. A code of four characters or fewer leaves column 150 blank.
    if (code.size() > 4)
        f.append({150, code.mid(4, 1)});
    return sdifRecord("C1", f + more);
}

// An individual record of a girls' 100 freestyle unless `more` says otherwise.
QString d0(const QString& name, const QString& event, const Fields& more)
{
    // Times and distances carry leading spaces to fill their columns: the eight characters from 89
    // end at 96, right before the course letter in 97. An override has to be padded the same way,
    // since a shorter value leaves the tail of the default standing behind it.
    const Fields f{{12, name},  {56, S("03152013")}, {64, S("11")},  {66, S("F")},       {67, S("F")},
                   {68, S(" 100")}, {72, S("1")},     {73, event},    {77, S("1112")},    {89, S("   31.50")},
                   {97, S("Y")},    {116, S("   30.10")}, {124, S("Y")}};
    return sdifRecord("D0", f + more);
}

QString d3(const QString& reg, const QString& preferred)
{
    return sdifRecord("D3", {{3, reg}, {17, preferred}});
}

QString e0(const QString& letter, const QString& event, const Fields& more)
{
    const Fields f{{12, letter}, {21, S("F")}, {22, S(" 200")}, {26, S("6")}, {27, event}, {31, S("1112")},
                   {46, S(" 1:58.00")}, {54, S("Y")}, {73, S(" 1:55.20")}, {81, S("Y")}};
    return sdifRecord("E0", f + more);
}

QString f0(const QString& name, const QString& order, const Fields& more)
{
    const Fields f{{22, S("A")}, {23, name}, {66, S("03152013")}, {74, S("11")}, {76, S("F")}, {79, order}};
    return sdifRecord("F0", f + more);
}

QString g0(const QStringList& splits, const QString& round)
{
    Fields f{{144, round}};
    // Splits take eight columns each from 64, so the third starts at 80. Ten fit before the round
    // in column 144; an eleventh would start there and overwrite it, because the round is placed
    // first.
    for (int k = 0; k < splits.size(); ++k)
        f.append({64 + 8 * k, splits.at(k)});
    return sdifRecord("G0", f);
}

void MergeTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& m = meetState();
    ASSERT_TRUE(m.MeetDatabase && m.ReportDatabase);
    m.MeetTypeCode = 1;
    m.HeatLaneEntry = 0;
    m.NetworkUserLevel = 1;
    m.NoviceUser = 0;
    m.DateFormat = QStringLiteral("mm/dd/yyyy");
    m.MeetCourseOrder = QStringLiteral("YSL");
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "splits", "hstable"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    addEvent(1, QStringLiteral("GIRLS"), 100, QStringLiteral("FREESTYLE"), QStringLiteral("I"));
    addEvent(2, QStringLiteral("BOYS"), 100, QStringLiteral("FREESTYLE"), QStringLiteral("I"));
    addEvent(3, QStringLiteral("GIRLS"), 200, QStringLiteral("FREESTYLE RELAY"), QStringLiteral("R"));
    addEvent(4, QStringLiteral("MIXED"), 1, QStringLiteral("DIVING"), QStringLiteral("I"));
    // TEAMID 1 is the default team of addAthlete, so swimmers added without a team belong to this
    // one.
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (1, 'Marlins', 'MAR', 5)"));
    folder = home();
    installReportPreview([this](const QString& p, qint16, qint16) {
        printed = QFileInfo(p).fileName();
        shownTemplates << printed;
    });
    // As the program wires it: the results area places the result codes an SD3 import brings and
    // points the rounds a merge or an import wrote, whatever test ran before in this process.
    m_oldPlaces = notifier().placeImportedCodes.answer(&placeImportedCodes);
    // answer() hands back the answer it replaces, which is kept for TearDown to reinstall.
    m_oldPoints = notifier().pointImportedEvents.answer(&pointStoredRounds);
    m_oldPrelims = notifier().placeSplitPrelims.answer(&placeSplitPrelims);
}

void MergeTest::TearDown()
{
    // The notifier outlives the test, so the former answers go back here; otherwise later tests in
    // the process would run with this fixture's.
    notifier().placeSplitPrelims.answer(m_oldPrelims);
    notifier().pointImportedEvents.answer(m_oldPoints);
    notifier().placeImportedCodes.answer(m_oldPlaces);
    MeetTest::TearDown();
}

void MergeTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant MergeTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

// Gives one text per row with the cells joined by '|'. A database null reads "null" while an empty
// text stays empty, so an expected "1|null|" tells the two apart.
QStringList MergeTest::rows(const QString& sql, const QVariantList& params)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << (rs.field(c).isNull() ? QStringLiteral("null") : rs.field(c).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Derives AgeGroup from the limits ("11" and "12" give "11-12") and SX from the first letter of
// the sex, so GIRLS is stored as G. The course is fixed at Y.
void MergeTest::addEvent(int number, const QString& sex, int distance, const QString& stroke, const QString& ir,
                         const QString& low, const QString& high)
{
    exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, COURSE, IR, DESC, "
                        "SX, LOW, HIGH, SUB) VALUES (?, ?, ?, ?, ?, 'Y', ?, '1', ?, ?, ?, '')"),
         {number, sex, low + QLatin1Char('-') + high, distance, stroke, ir, sex.left(1), low, high});
}

qint64 MergeTest::addAthlete(const QString& first, const QString& last, const QString& sex, const QString& age,
                             const QString& birthdate, qint64 team)
{
    // An empty birthdate is stored as null rather than as an empty text.
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) VALUES (?,?,?,?,?,?,'I')"),
         {first, last, sex, age, birthdate.isEmpty() ? QVariant() : QVariant(birthdate), team});
    // Takes the highest ID as that of the row just inserted, which relies on new rows being
    // numbered above the existing ones.
    return value(QStringLiteral("SELECT MAX(ID) FROM athletes")).toLongLong();
}

QString MergeTest::writeFile(const QStringList& records, bool withHeader)
{
    // The counter is static, so it runs on across the tests of one process and each call gets a
    // new file name.
    static int n = 0;
    const QString path = folder + QStringLiteral("/MERGE%1.CVF").arg(++n);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList all;
    if (withHeader)
        all << sdifRecord("A0", {{3, QStringLiteral("3")}, {12, QStringLiteral("Other Computer")}});
    all << records;
    if (withHeader)
        all << sdifRecord("Z0", {{3, QStringLiteral("  ")}});
    // The join puts CR LF only between records; the last one gets its own here.
    f.write(all.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
}

// Reads the database file itself, for comparing the meet byte for byte; an unopenable file gives
// an empty array.
QByteArray MergeTest::meetBytes() const
{
    QFile f(meetState().MeetDatabase->path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MergeTest::merge(const QString& path, int importAnswer)
{
    // The expectations must stand before MERGE runs, with the import question ahead of the queued
    // messages.
    expectMsg(QStringLiteral("Import?"), QString::fromLatin1(mergemsg::ImportQuestion), importAnswer);
    for (const Queued& q : std::as_const(m_queued))
        expectMsg(q.title, q.text, q.answer);
    // Emptied so that the next merge in the same test expects only what is queued for it.
    m_queued.clear();
    MERGE(path);
}

void MergeTest::queueMsg(const QString& title, const QString& text, int answer)
{
    m_queued.append({title, text, answer});
}

// Only queues the closing message, so call it after the other queueMsg calls and before merge.
void MergeTest::expectComplete(int swimmers, int relays)
{
    queueMsg(QStringLiteral("Merge Complete"),
              QStringLiteral("Merged %1 Swimmers and %2 Relays.").arg(swimmers).arg(relays), vb::OK);
}

// Messages queued with queueMsg are not used here; they stay queued for the next call of merge.
QStringList MergeTest::mergeQuietly(const QString& path, const QList<QPair<QString, int>>& answers)
{
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.answerTitled(QString::fromLatin1(mergemsg::ImportTitle), vb::Yes);
    for (const auto& a : answers)
        lenient.answerTitled(a.first, a.second);
    lenient.install();
    MERGE(path);
    lenient.uninstall();
    return messagesShown(lenient);
}

QStringList MergeTest::importQuietly(const QString& path, const QList<QPair<QString, int>>& answers, bool done)
{
    script().reset();
    return importSd3Quietly(path, answers, done);
}

void MergeTest::exportForMerge(const QString& start, const QString& end, const QString& file)
{
    ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
    script().reset();
    said.install();
    // Points the export's folder setting at the test's own folder; the setting is not put back
    // afterwards.
    setupValue(SetupMergeFolder) = folder + QLatin1Char('/');
    said.answerSaveFile(file);
    said.answerTitled(S("Verify"), vb::Yes);
    EXPECT_TRUE(mergeExportAsked(start, end, 0));
    said.uninstall();
    EXPECT_TRUE(QFile::exists(file));
}
