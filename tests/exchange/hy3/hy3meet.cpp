/*
 * Gives the HY3 import tests their meet and their helpers. SetUp adds an event list to the base
 * meet, useFile and useFixture put a file where the shared screen state points, and rows, count
 * and fileSnapshot read the database back as plain text. The expect helpers announce the prompts
 * of a run, so a test calls them before the import.
 */
#include "hy3meet.h"

#include "common/printreport.h"

void Hy3Test::SetUp()
{
    MeetTest::SetUp();
    addEvent(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("1"));
    addEvent(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("1"));
    addEvent(3, QStringLiteral("MIXED"), 100, QStringLiteral("BACK"), QStringLiteral("I"), QStringLiteral("1"));
    addEvent(4, QStringLiteral("GIRLS"), 200, QStringLiteral("FREE"), QStringLiteral("R"), QStringLiteral("1"));
    addEvent(5, QStringLiteral("GIRLS"), 100, QStringLiteral("FLY"), QStringLiteral("I"), QStringLiteral("5"));
    addEvent(7, QStringLiteral("BOYS"), 100, QStringLiteral("FLY"), QStringLiteral("I"), QStringLiteral("1"));
    meetState().HeatLaneEntry = 0;
    // Keeps the bare file name of each report shown, so a test can compare it whatever folder the
    // template lies in.
    installReportPreview([this](const QString& path, qint16, qint16) { previews << QFileInfo(path).fileName(); });
}

void Hy3Test::addEvent(int number, const QString& sex, int distance, const QString& stroke, const QString& ir,
                       const QString& format)
{
    // A stroke outside this table, such as DIVING, gets code 0, the default that QHash::value
    // returns.
    static const QHash<QString, int> codes{{QStringLiteral("FREE"), 1}, {QStringLiteral("BACK"), 2},
                                           {QStringLiteral("BREAST"), 3}, {QStringLiteral("FLY"), 4}};
    meetDatabase().execute(
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKE, STROKENAME, IR, \"DESC\", SUB, "
                       "LOW, HIGH) VALUES (?, ?, ?, ?, ?, ?, ?, '', '0', '109')"),
        {number, sex, distance, codes.value(stroke), stroke, ir, format});
}

void Hy3Test::useFile(const QByteArray& bytes, const QString& name)
{
    // WriteOnly truncates, so a second call with the same name replaces the file. A failed ASSERT
    // leaves just this helper: the calling test goes on, with the screen still on its earlier
    // file.
    QFile f(home() + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    screen.folder = home() + QLatin1Char('/');
    screen.fileName = name;
}

void Hy3Test::useFixture(const char* name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/hy3/") + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    useFile(f.readAll(), QLatin1String(name));
}

QStringList Hy3Test::rows(const QString& sql, const QVariantList& params)
{
    QStringList out;
    for (Recordset rs = meetDatabase().openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int k = 0; k < rs.fieldCount(); ++k) {
            const QVariant v = rs.field(k);
            // Marks a NULL apart from an empty string, which the expected rows tell apart.
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

int Hy3Test::count(const QString& table)
{
    // The argument is pasted into the SQL, so a caller may add a condition: "athletes WHERE IR =
    // 'R'".
    return meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

void Hy3Test::expectFinished(const QString& verb, const Hy3Counts& c)
{
    expectMsg(QStringLiteral("Finished"), hy3Summary(verb, c), vb::OK);
}

void Hy3Test::expectReminder(bool heatLane)
{
    expectMsg(QStringLiteral("Reminder"),
              QString::fromLatin1(heatLane ? hy3msg::ReminderHeatLane : hy3msg::ReminderByTime), vb::OK);
}

QString Hy3Test::fileSnapshot()
{
    QStringList all;
    for (const char* table : {"teams", "athletes", "entries", "relaynames"})
        all << rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
    return all.join(QLatin1Char('\n'));
}
