#pragma once

#include "platform/report/reportlayout.h"
#include "reports/entryprintouts.h"
#include "support/printedreports.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

// The test meet emptied of teams, athletes, entries and events, with helpers that write the rows
// the entry printouts read. What a printout hands to the report viewer is caught: the template,
// the destination and the laid-out pages.
class EntryPrintTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    void team(int id, const QString& name, const QString& initials = QString(), const QVariant& addr1 = {},
              const QVariant& addr2 = {}, const QVariant& city = {}, const QVariant& state = {},
              const QVariant& zip = {});
    struct Athlete {
        int id = 0;
        QString first;
        QString last;
        int club = 0;
        QString sex = QStringLiteral("F");
        QString age = QStringLiteral("12");
        QString reg;
        QString ir = QStringLiteral("I");
        QString nickname;
    };
    void athlete(const Athlete& a);
    void swimmer(int id, const QString& first, const QString& last, int club, const QString& sex = QStringLiteral("F"),
                 const QString& age = QStringLiteral("12"));
    // A relay team: the athlete row of IR "R" named by its letter and the team's name.
    void relayTeam(int id, const QString& letter, const QString& teamName, int club);
    // An event: format code `desc`, fee as text; high "109" for "and over".
    void event(int number, const QString& stroke = QStringLiteral("FREESTYLE"), int distance = 100,
               const QString& low = QStringLiteral("11"), const QString& high = QStringLiteral("12"),
               const QString& ir = QStringLiteral("I"), const QString& desc = QStringLiteral("1"),
               const QString& fee = QStringLiteral("3.00"), const QString& sx = QStringLiteral("F"));
    // An entry; returns its EID.
    int entry(int athlete, int event, const QString& seed = QString(), const QString& ri = QStringLiteral("I"),
              int finalHeat = 0, int finalLane = 0);
    void leg(int relayEntry, int athlete, int event, const QString& round = QStringLiteral("F"),
             const QString& letter = QStringLiteral("A"), const QVariant& position = 1);

    // Rows of a report table (ROSTER, GENERIC) in the order written: the named fields as texts
    // (Null reads "<null>").
    QVector<QStringList> rows(const QString& table, const QStringList& fields);
    int count(const QString& table);

    // The choices as the screen's presets leave them: all teams, "Names + Codes Only", "Sort By Team".
    static EntryPrintChoices choices(int option1 = 0);

public:
    using Printed = PrintedReport;

protected:
    std::vector<Printed> printed;
    // The text pdftotext reads from the last printed report written as PDF.
    QString pdfText();

private:
    std::function<void(const QString&, qint16, qint16)> m_oldPreview;
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& s, std::ostream* os)
{
    *os << '[' << s.join(QStringLiteral("|")).toStdString() << ']';
}
