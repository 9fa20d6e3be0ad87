#pragma once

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

// The meet of the merge tests: every meet table emptied, then four events (1 girls 11-12 100 free,
// 2 boys 11-12 100 free, 3 girls 11-12 200 free relay, 4 mixed 11-12 1 m diving) and the team
// Marlins (MAR) with swimmers of its own.
class MergeTest : public MeetTest
{
protected:
    void SetUp() override;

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

    QString printed;     // the template the last report showed
    QStringList shownTemplates;
    QString folder;

private:
    struct Queued {
        QString title, text;
        int answer;
    };
    QList<Queued> m_queued;
};
