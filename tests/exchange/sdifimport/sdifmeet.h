/*
 * Gives import tests a meet they can shape and a temporary folder for their input. A test sets the
 * meet row and events, writes a file, runs an import, and can compare meetTables from before and
 * after it. The settings live both in the database and in the shared meet state, so setMeet writes
 * both.
 */
#pragma once

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <QDir>
#include <QFile>
#include <QString>

// The test meet with a meet row and events, and a folder for the files a test writes.
class SdifMeetTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
    }

    Database& db() { return meetDatabase(); }

    // Deleting first leaves one meet row however often this is called. The heat and lane choice is
    // stored twice, as timeheat "2" or "1" and as HeatLaneEntry -1 or 0, and the two must agree.
    void setMeet(const QString& course, bool heatLane = false)
    {
        db().execute(QStringLiteral("DELETE FROM meet"));
        db().execute(QStringLiteral("INSERT INTO meet (NAMEE, Course, timeheat) VALUES (?, ?, ?)"),
                     {QStringLiteral("Spring Splash"), course, heatLane ? QStringLiteral("2") : QStringLiteral("1")});
        meetState().HeatLaneEntry = heatLane ? -1 : 0;
    }

    void addEvent(int number, const QString& sex, const QString& low, const QString& high, int distance,
                  const QString& stroke, const QString& ir = QStringLiteral("I"), const QString& sub = QString())
    {
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, IR, "
                                    "SUB, DESC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1')"),
                     {number, sex, low, high, distance, stroke, ir, sub});
    }

    // Events 1-30 of a small age-group program (girls odd, boys even).
    void addProgram()
    {
        for (int n = 1; n <= 30; ++n) {
            const bool relay = n > 18;
            // Events 1 to 18 are individual, their distance cycling with n % 3: event 1 is 100,
            // event 2 is 150, event 3 is 50. Events 19 to 30 are 200 relays.
            addEvent(n, n % 2 ? QStringLiteral("GIRLS") : QStringLiteral("BOYS"), QStringLiteral("9"),
                     QStringLiteral("10"), relay ? 200 : 50 * (1 + n % 3),
                     relay ? QStringLiteral("FREESTYLE RELAY") : QStringLiteral("FREESTYLE"),
                     relay ? QStringLiteral("R") : QStringLiteral("I"));
        }
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // This is the folder, not the file's own path; a caller that needs the file adds the name.
        return m_files.path();
    }

    QString folder() const { return m_files.path(); }

    // Every row of the meet's own tables, as text, to show a run changed nothing.
    QString meetTables()
    {
        QString out;
        for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"}) {
            // Rows come in whatever order the database returns them. The meet and events tables
            // are left out, so a change there doesn't show.
            Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    out += rs.field(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }

    QTemporaryDir m_files;
};
