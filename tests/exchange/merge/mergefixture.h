#pragma once

#include "store/notifier.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <QList>
#include <QPair>

using Fields = QList<QPair<int, QString>>;

// A merge file written as another installation's export would leave it: SDIF version 3 records laid
// out by their public column positions, one a line, CR LF.
QString sdifRecord(const char* type, const Fields& fields);

// The records the merge tests build files of; `more` overrides or adds columns.
// The team record of a team block (LSC "OH"; a fifth code character goes to column 150).
QString c1(const QString& name, const QString& code, const Fields& more = {});
// An individual record of a girls' 11-12 100 freestyle.
QString d0(const QString& name, const QString& event, const Fields& more = {});
QString d3(const QString& reg, const QString& preferred);
// A girls' 11-12 200 freestyle relay, seeded 1:58.00, finals 1:55.20.
QString e0(const QString& letter, const QString& event, const Fields& more = {});
// A leg of relay letter A, born 03/15/2013, aged 11, with its finals order.
QString f0(const QString& name, const QString& order, const Fields& more = {});
QString g0(const QStringList& splits, const QString& round = QStringLiteral("F"));

// The meet of the merge tests: every meet table emptied, then four events (1 girls 11-12 100 free,
// 2 boys 11-12 100 free, 3 girls 11-12 200 free relay, 4 mixed 11-12 1 m diving) and the team
// Marlins (MAR) with swimmers of its own.
class MergeTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    QStringList rows(const QString& sql, const QVariantList& params = {});
    void addEvent(int number, const QString& sex, int distance, const QString& stroke, const QString& ir,
                  const QString& low = QStringLiteral("11"), const QString& high = QStringLiteral("12"));
    qint64 addAthlete(const QString& first, const QString& last, const QString& sex, const QString& age,
                      const QString& birthdate = QString(), qint64 team = 1);

    // Writes the lines (an A0 first and a Z0 last are added) into the test's folder; returns the path.
    QString writeFile(const QStringList& records, bool withHeader = true);
    QByteArray meetBytes() const;
    // Runs MERGE with the answer to "Import?" (vb::Yes, vb::No, vb::Cancel) scripted first.
    void merge(const QString& path, int importAnswer);
    // A message the next merge shows after "Import?" (in the order queued).
    void queueMsg(const QString& title, const QString& text, int answer);
    void expectComplete(int swimmers, int relays);
    // Merges the file answering Yes to "Import?" and every other message with its default button;
    // the test's own script steps aside. Returns the messages shown, "title: text".
    // `answers`: messages of these titles get these answers instead.
    QStringList mergeQuietly(const QString& path, const QList<QPair<QString, int>>& answers = {});
    // Imports the file as an SD3 file (entries), answering Yes to "Entries for this team" and every
    // other message with its default button; returns the messages shown.
    // `done`: whether the import is to reach its end.
    QStringList importQuietly(const QString& path, const QList<QPair<QString, int>>& answers = {},
                              bool done = true);
    // "Export for Merge" of events start..end into `file` (the save dialog answered with it, the
    // question with Yes), as the other computer runs it.
    void exportForMerge(const QString& start, const QString& end, const QString& file);

    QString printed;     // the template the last report showed
    QStringList shownTemplates;
    QString folder;

private:
    struct Queued {
        QString title, text;
        int answer;
    };
    QList<Queued> m_queued;
    Seam<void(Database&, const QSet<int>&)>::Answer m_oldPlaces, m_oldPoints, m_oldPrelims;
};
