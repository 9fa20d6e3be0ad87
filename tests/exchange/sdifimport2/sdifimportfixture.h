/*
 * Runs an SD3 import against the test meet and records what the run would show on screen. SetUp
 * replaces the report preview, the totals dialog and three notifier hooks and keeps the old
 * handlers, which TearDown puts back. Tests call import or preview; both go through run, which
 * writes the bytes to a file, installs scripted prompts, calls the importer and leaves reports,
 * totals, rows and messages in the fields until the next run.
 */
#pragma once

#include "common/printreport.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifimport/sdiffixture.h"
#include "exchange/sdifimport/sdifmeet.h"
#include "exchange/sdifimport2/sdifinrecords.h"
#include "results/importedplaces.h"
#include "results/save.h"
#include "store/notifier.h"
#include "support/scriptedprompts.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

// Texts as text in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The import of SD3 files into the test meet: the run as the screen starts it, with the messages
// answered by title and what the totals dialog and the reports were given kept for the test.
class SdifImportTest : public SdifMeetTest
{
protected:
    void SetUp() override
    {
        SdifMeetTest::SetUp();
        // The handler reads the report's table at the moment of the preview and copies the rows
        // into plain lists, so a test does not depend on what the table holds later. Reports are
        // known by base name, without folder or extension. The lambda holds this, so it must be
        // taken out before the fixture ends.
        m_oldPreview = installReportPreview([this](const QString& path, qint16, qint16) {
            const QString name = QFileInfo(path).completeBaseName();
            reports << name;
            if (name == QLatin1String("zarncomma"))
                notImported = rows(QStringLiteral("SELECT NAMEE, AGE, EVENT, SEX, \"GROUP\", RECORD4, EVNUM, TEAM, "
                                                  "EX1 FROM hstable ORDER BY \"ORDER\""),
                                   reportDb());
            if (name == QLatin1String("zarnsdifproblems"))
                problems = rows(QStringLiteral("SELECT \"ORDER\", EVNUM, RECORD1 FROM hstable7 ORDER BY rowid"),
                                reportDb());
            if (name == QLatin1String("zarnusa"))
                missingRegs = rows(QStringLiteral("SELECT line10, line11, line12, line13, line14, line15 FROM "
                                                  "generic WHERE line10 IS NOT NULL ORDER BY rowid"),
                                   reportDb());
        });
        // Tests compare totals by position: athletes, entries, relays, relay names, teams. The
        // list stays empty if the dialog was never reached.
        m_oldTotals = importTotals().answer([this](const SdifImportCounts& c) {
            totals = {c.athletes, c.entries, c.relays, c.relayNames, c.teams};
        });
        ImportRunCount() = 5; // past the first run: no seeding reminder unless a test wants it
        // As the program wires it: the results area places the imported result codes and points the
        // rounds written.
        m_oldPlaces = notifier().placeImportedCodes.answer(&placeImportedCodes);
        m_oldPoints = notifier().pointImportedEvents.answer(&pointStoredRounds);
        m_oldPrelims = notifier().placeSplitPrelims.answer(&placeSplitPrelims);
    }
    void TearDown() override
    {
        // Old handlers go back in the reverse order of SetUp, before the base class takes its part
        // down.
        notifier().placeSplitPrelims.answer(m_oldPrelims);
        notifier().pointImportedEvents.answer(m_oldPoints);
        notifier().placeImportedCodes.answer(m_oldPlaces);
        importTotals().answer(m_oldTotals);
        installReportPreview(m_oldPreview);
        ImportRunCount() = 0;
        SdifMeetTest::TearDown();
    }

    // Falls back to the meet's own database while no report database is set.
    Database& reportDb() { return meetState().ReportDatabase ? *meetState().ReportDatabase : db(); }

    static QList<QStringList> rows(const QString& sql, Database& from)
    {
        // Fields are turned into text in the order of the SELECT, so expected rows can be written
        // as string lists.
        QList<QStringList> out;
        Recordset rs = from.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << rs.field(i).toString();
            out << r;
        }
        return out;
    }
    QList<QStringList> rows(const QString& sql) { return rows(sql, db()); }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }

    // Runs the import of the file's bytes with the prompts lenient: titled answers as given, the
    // messages kept in `said`.
    bool import(const QByteArray& bytes, int option = 1, const QHash<QString, int>& answers = {},
                bool convert = false, float factor = 0)
    {
        SdifImportSettings s;
        s.option = option;
        s.convert = convert;
        s.factor = factor;
        return run(bytes, s, answers);
    }
    // The preview of the file's bytes, likewise.
    bool preview(const QByteArray& bytes)
    {
        SdifImportSettings s;
        s.previewMode = true;
        return run(bytes, s, {});
    }
    bool run(const QByteArray& bytes, SdifImportSettings& s, const QHash<QString, int>& answers)
    {
        // Each run overwrites the same file, and the folder and file set here replace whatever the
        // settings held.
        writeFile(QStringLiteral("in.sd3"), bytes);
        s.folder = folder();
        s.file = QStringLiteral("in.sd3");
        ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
        prompts.install();
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            prompts.answerTitled(it.key(), it.value());
        // Clearing first means a second run in one test shows only its own reports and rows. The
        // preview handler fills these lists during the importer call below.
        reports.clear();
        totals.clear();
        notImported.clear();
        missingRegs.clear();
        problems.clear();
        const bool ok = importer(s);
        // Messages are copied out before the prompts, which live only in this call, are
        // uninstalled.
        said = prompts.messages();
        prompts.uninstall();
        return ok;
    }

    QStringList titles() const
    {
        QStringList t;
        for (const auto& m : said)
            t << m.title;
        return t;
    }
    QString textTitled(const QString& title) const
    {
        // Gives the first message of that title; no match gives an empty text, so titles() is the
        // way to tell whether it appeared at all.
        for (const auto& m : said)
            if (m.title == title)
                return m.text;
        return QString();
    }

    QByteArray meetBytes()
    {
        // Reads the database file from disk, so two calls around a run can show whether it
        // changed. A file that cannot be opened gives an empty array.
        QFile f(meetState().MeetDatabase->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::vector<ScriptedPrompts::Message> said;
    QStringList reports;
    std::vector<qint32> totals;
    QList<QStringList> notImported, missingRegs, problems;

private:
    // Handlers found in place at SetUp, held only so that TearDown can restore them.
    ReportPreviewHandler m_oldPreview;
    Seam<void(const SdifImportCounts&)>::Answer m_oldTotals;
    Seam<void(Database&, const QSet<int>&)>::Answer m_oldPlaces, m_oldPoints, m_oldPrelims;
};
