#pragma once

#include "platform/report/reportlayout.h"
#include "reports/specialreports.h"
#include "support/printedreports.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A small meet for the special reports: two teams and an unattached team, a timed-final event (1),
// a prelim-final event (2), a prelim-final relay (3) and a diving event (4); point values 6, 4, 3,
// 2, 1; the athletes below. Each test adds its own entries. What the reports print is caught: the
// template, destination and the laid-out pages.
class SpecialTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    QStringList column(const QString& sql, const QVariantList& params = {});

    // An entry: times as stored texts (a null QString is a Null time).
    struct Entry {
        int athlete = 0;
        int event = 1;
        QString seed{}, prelim{}, final{};
        int finalPlace = 0;
        int finalHeat = 1;
        bool exhibition = false;
        bool scratched = false;
        bool bonus = false;
        QString dq{}, dqPrelims{};
        QString ri = QStringLiteral("I");
    };
    void addEntry(const Entry& e);
    void addAthlete(int id, const QString& first, const QString& last, int club, const QString& age = QStringLiteral("10"),
                    const QString& ir = QStringLiteral("I"), const QString& sex = QStringLiteral("F"));
    void addLeg(int team, const QString& letter, const QString& round, int position, int athlete, int event = 3);
    void addRecord(int event, const QString& set, const QString& time, const QString& first = QStringLiteral("Rita"),
                   const QString& last = QStringLiteral("Holder"));

    // The choices as the screen fills them, over events 1..4.
    SpecialReportOptions options(qint16 type);
    SpecialReportRun run(qint16 first = 1, qint16 last = 4);

    using Printed = PrintedReport;
    std::vector<Printed> printed;
    // All lines of the last printed report's pages.
    QStringList printedLines() const;
    // The PDF text of the last printed report (pdftotext -layout).
    QString pdfText();

private:
    std::function<void(const QString&, qint16, qint16)> m_oldPreview;
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
