#include "mergefixture.h"

#include "common/printreport.h"
#include "exchange/merge.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"

#include <QFile>

QString sdifRecord(const char* type, const Fields& fields)
{
    QString line = QString::fromLatin1(type).leftJustified(160, QLatin1Char(' '));
    for (const auto& f : fields)
        line.replace(f.first - 1, f.second.size(), f.second);
    return line;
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
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (1, 'Marlins', 'MAR', 5)"));
    folder = home();
    installReportPreview([this](const QString& p, qint16, qint16) {
        printed = QFileInfo(p).fileName();
        shownTemplates << printed;
    });
}

void MergeTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant MergeTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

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
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) VALUES (?,?,?,?,?,?,'I')"),
         {first, last, sex, age, birthdate.isEmpty() ? QVariant() : QVariant(birthdate), team});
    return value(QStringLiteral("SELECT MAX(ID) FROM athletes")).toLongLong();
}

QString MergeTest::writeFile(const QStringList& records, bool withHeader)
{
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
    f.write(all.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
}

QByteArray MergeTest::meetBytes() const
{
    QFile f(meetState().MeetDatabase->path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MergeTest::merge(const QString& path, int importAnswer)
{
    expectMsg(QStringLiteral("Import?"), QString::fromLatin1(mergemsg::ImportQuestion), importAnswer);
    for (const Queued& q : std::as_const(m_queued))
        expectMsg(q.title, q.text, q.answer);
    m_queued.clear();
    MERGE(path);
}

void MergeTest::queueMsg(const QString& title, const QString& text, int answer)
{
    m_queued.append({title, text, answer});
}

void MergeTest::expectComplete(int swimmers, int relays)
{
    queueMsg(QStringLiteral("Merge Complete"),
              QStringLiteral("Merged %1 Swimmers and %2 Relays.").arg(swimmers).arg(relays), vb::OK);
}
