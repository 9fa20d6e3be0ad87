/*
 * Prepares a meet with five known events for the comma import tests and gives them helpers to
 * write input files, state the expected messages and read the tables back. A test states its
 * messages first, in the order they will appear, and then calls import, which compares the outcome
 * and has the prompts verified before it hands back the counts. Tables are read from the meet
 * database unless another one is passed.
 */
#pragma once

#include "common/printreport.h"
#include "exchange/commaimport.h"
#include "exchange/headersheetrun.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"
#include "../importfixture.h"
#include "support/testmeet.h"
#include "support/testpaths.h"

#include <QFile>

#include <ostream>

// GoogleTest finds this overload through the type and prints a QString as readable text when a
// check fails. It is inline because it is defined in a header.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The shared test meet with five events and no entries: 1 girls 100 free, 2 girls 200 free relay in
// prelims and finals, 3 boys 50 free, 4 mixed 200 medley relay, 5 girls 1 metre diving; ages 11-12.
// Reports are recorded, not shown.
class CommaImportTest : public ImportFileTest
{
protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this test
        // the code below would go on with a meet that isn't ready.
        if (HasFatalFailure())
            return;
        MeetState& m = meetState();
        m.MeetTypeCode = 1;
        emptyTables({"teams", "athletes", "entries", "events", "relaynames", "divisions"});
        // This table is in the report database, so it is emptied apart from the meet's own tables.
        m.ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        addEvent(1, "GIRLS", 100, "FREESTYLE", "1", "I");
        addEvent(2, "GIRLS", 200, "FREE RELAY", "4", "R");
        addEvent(3, "BOYS", 50, "FREESTYLE", "1", "I");
        addEvent(4, "MIXED", 200, "MEDLEY RELAY", "1", "R");
        addEvent(5, "GIRLS", 1, "DIVING", "1", "I");
    }

    int count(const char* table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
    // AgeGroup is written as 11-12 whatever low and high are given. ShortStroke is the first four
    // letters of the stroke, so FREESTYLE becomes FREE.
    void addEvent(int number, const char* sex, int distance, const char* stroke, const char* format, const char* ir,
                  const char* low = "11", const char* high = "12")
    {
        exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
                            "COURSE, IR, DESC, finals, Prelims, lanes, SUB, multiage, LOW, HIGH) "
                            "VALUES (?, ?, '11-12', ?, ?, ?, 'Y', ?, ?, 'F->S', 'F->S', '6', '', 'NO', ?, ?)"),
             {number, sex, distance, stroke, QString::fromLatin1(stroke).left(4), ir, format, low, high});
    }
    // Writes a comma file of these bytes; its path.
    QString file(const QByteArray& text) { return writeFile(QStringLiteral("entries"), text); }
    // The folder macro has to be a string literal, because it is joined to the path by standing
    // next to it.
    static QString fixture(const char* name)
    {
        return QStringLiteral(CORVALEN_FIXTURES "/exchange/comma/") + QLatin1String(name);
    }
    // Rows of a query, fields joined by "|", Null as "".
    QStringList rows(const QString& sql, Database* db = nullptr)
    {
        QStringList out;
        Recordset rs = (db ? *db : meetDatabase()).openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << rs.field(i).toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList report(const QString& sql) { return rows(sql, meetState().ReportDatabase.get()); }

    void expectImportQuestion(int answer = vb::Yes)
    {
        expectMsg(QStringLiteral("IMPORT?"), QString::fromLatin1(specialsheetmsg::ImportQuestion), answer);
    }
    // The summary comes first; failed rows add a second message after it, so a call with failed at
    // 0 expects one message and any higher number expects two.
    void expectSummary(qint32 individual, qint32 relays, qint32 athletes, qint32 failed)
    {
        expectMsg(QStringLiteral("Import Finished"), commaImportSummary({individual, relays, athletes, failed}), vb::OK);
        if (failed > 0)
            expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(commaimportmsg::FailedShown), vb::OK);
    }
    // Both names go in through one arg call, so a percent sign in the first isn't taken for a
    // place marker of the second.
    void expectGenderNote(const char* first, const char* last)
    {
        expectMsg(QString(), QString::fromLatin1(commaimportmsg::GenderNote).arg(QLatin1String(first), QLatin1String(last)),
                  vb::OK);
    }
    void expectHeatLaneNote(const char* first, const char* last)
    {
        expectMsg(QString(),
                  QString::fromLatin1(commaimportmsg::HeatLaneNote).arg(QLatin1String(first), QLatin1String(last)), vb::OK);
    }
    // Imports with Yes to the question; the counts.
    CommaImportCounts import(const QString& path, CommaImportOutcome expected = CommaImportOutcome::Completed)
    {
        CommaImportCounts c;
        // EXPECT lets the function go on and return its counts after a mismatch; ASSERT can't be
        // used in a function that returns a value.
        EXPECT_EQ(ImportCommaEntries(path, {}, &c), expected);
        verifyPrompts();
        return c;
    }
};
