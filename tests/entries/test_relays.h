#pragma once

#include "entries/relays.h"
#include "platform/ui/grid.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <ostream>

// The results-entry screen as the relay dialogs read it: its round switch and its width.
struct FakeResultsScreen final : ResultsScreenView {
    bool finals = false;
    int width = 15000;
    bool OptPF(int index) const override { return index == 2 ? finals : !finals; }
    int Width() const override { return width; }
};

// The base fixture of the relay tests: an age-group meet entered by times in yards (age-up date
// 12/31/2024); teams Aqua (1), Barracuda (2) and " UNAT " (3); five Aqua athletes: Ann Adams (21, F,
// 11), Beth Baker (22, F, 12), Cara Cole (23, F, 10), Dana Dunn (24, F, 9) and Ed Evans (25, M, 11);
// relay events 5 (girls 11-12 200 Freestyle Relay, timed final, two events rows), 6 (boys 15 & over
// 400 Medley Relay, timed final) and 7 (girls 10 & under 100 Freestyle Relay, prelims and finals);
// individual event 12 (girls 11-12 50 Freestyle). No relay is entered.
class RelaysTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }

    // A relay team and its relay entry; returns the entry's EID.
    int addRelay(int team, const QString& letter, int event, const QString& sex = QStringLiteral("F"),
                 int dbid = 0, const QString& age = QString());
    // A stored leg of a relay entry.
    void addLeg(int eid, int event, int team, const QString& letter, const QString& round, int position,
                int athlete, const QString& sub = QString());
    // The stored legs of an entry and round as "position:athlete", by position.
    QStringList legs(int eid, const QString& round);

    // Opens the relay entries screen from its menu item and runs `script` on it; the script ends by
    // leaving the screen (exitScreen()).
    void openScreen(const std::function<void()>& script);
    void exitScreen() { click(QStringLiteral("cmdExit")); }

    // The texts of a grid's column, row by row (trimmed).
    QStringList column(const QString& grid, int col);
    // The legs grid as "name|name" per row (prelims|finals, trimmed), for the rows with a name.
    QStringList legRows(const QString& gridName = QStringLiteral("RelayGrid"));

    // relays for one relay, `script` run on the dialog; returns PrevNext and FL.
    struct NamesResult {
        qint16 prevNext = -1;
        qint16 fl = -1;
    };
    NamesResult runRelays(int team, int event, const QString& letter, int eid,
                          const std::function<void()>& script, qint16 heat = 2, qint16 lane = 4,
                          const QString& sex = QStringLiteral("F"));

    FakeResultsScreen m_results;
    ResultsScreenView* m_previousView = nullptr;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
