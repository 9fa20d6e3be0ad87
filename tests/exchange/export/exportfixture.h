#pragma once

#include "exchange/sdifexport.h"
#include "support/testmeet.h"

#include <QStringList>
#include <QVariant>

#include <ostream>

// The meet "Spring Splash Invitational" (course Y, 15-17 March 2024) with one team "Springfield
// Sharks" (SPSH, IL): event 1 girls 9-10 100 backstroke, event 2 girls 9-10 200 medley relay. Amy B
// Lee (reg, nickname, birth date) swam event 1 with four final splits; relay A of event 2 has Amy and
// three team mates as legs and eight final splits. Tests add what they need.
class ExportTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    qint32 addTeam(const QString& name, const QString& initials, const QString& lsc);
    qint32 addAthlete(const QString& first, const QString& last, qint32 team, const QString& sex = QStringLiteral("F"),
                      const QVariantMap& more = {});
    qint32 addEntry(qint32 athlete, qint16 event, const QVariantMap& fields = {});
    void addEvent(qint16 number, const QString& sex, int distance, const QString& stroke, const QString& ir = "I",
                  const QString& format = "1", const QString& low = "9", const QString& high = "10");
    void addSplits(qint32 athlete, qint16 event, const QString& round, const QStringList& times);

    // The settings as the screen loads them, with the fixture's contact and split length "25".
    SdifExportSettings settings();
    // An ordinary run into `file` (the save dialog answered with it), the report accepted.
    SdifExportOutcome run(SdifExportSettings& s, const QString& file);
    // The records of a written file (CR LF checked and removed).
    QStringList records(const QString& file);
    QStringList recordsStartingWith(const QString& file, const QString& code);

    // Logic tests answer through these lenient prompts (messages recorded, the report accepted); a
    // window test calls strict() to go back to the fixture's strict script.
    ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
    void strict();
    QStringList texts() const;

    qint32 sharks = 0;
    qint32 amy = 0;
    qint32 relayA = 0;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
