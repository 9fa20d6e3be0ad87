#pragma once

#include "platform/ui/grid.h"
#include "support/testmeet.h"

#include <QString>
#include <QVariant>

#include <functional>

// The test meet with three teams: Aqua Club (1, no athletes), Sharks (2, synced: two swimmers of two entries
// each and a relay team whose relay entry has four legs) and UNATTACHED (3, no LSC); and one deleted
// team, Dolphins, in the recycle tables.
class TeamsTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant value(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    void exec(const QString& sql, const QVariantList& params = {});
    QByteArray databaseBytes();

    struct HandBack {
        QString initial;
        qint32 team = 0;
    };
    // teamdata in `mode` with `initial`, the register driven by `script` (which ends by OK or Cancel).
    HandBack runTeamdata(qint16 mode, const std::function<void()>& script,
                         const QString& initial = QString());

    // Fills the boxes of a new team.
    void typeTeam(const QString& name, const QString& initials, const QString& city, const QString& state,
                  const QString& lsc = QStringLiteral("AD"));

    int m_printed = 0; // team lists sent to the preview
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
