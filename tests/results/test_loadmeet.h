#pragma once

#include "results/resultsstate.h"
#include "support/testmeet.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

#include <ostream>
#include <vector>

// A copy of the test meet for the results screen: eight lanes, teams Lakeside (1) and Riverside (2),
// the results windows registered, an experienced user (no F1 notice), and helpers that write events,
// athletes and entries as seeding leaves them.
class ENTERINGRESULTS;
class Grid;

class ResultsMeetTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    QStringList column(const QString& sql, const QVariantList& params = {});

    struct Event {
        int number = 1;
        QString format = QStringLiteral("1"); // DESC: 1-3 and 7 timed finals, 4-6 prelims and finals
        QString stroke = QStringLiteral("FREESTYLE");
        QString ir = QStringLiteral("I");
        QString sex = QStringLiteral("GIRLS");
        QString ageGroup = QStringLiteral("11-12");
        int distance = 100;
        QString shortStroke = QStringLiteral("Free");
        QString multiAge = QStringLiteral("NO");
        QString sub = QString();
        QString subAgeGroup = QString();
        QString subLow = QString();
        QString subHigh = QString();
        QString lanes = QString();
    };
    void addEvent(const Event& e);
    int addAthlete(const QString& first, const QString& last, const QString& age, const QString& sex = "F",
                   int team = 1, const QString& nickname = QString());
    // An entry with the given fields (names of `entries`); returns its EID.
    int addEntry(int athlete, int event, const QVariantMap& fields = {});
    // A seeded prelim or timed-final entry in heat/lane: the round's heat and lane fields.
    int seeded(int athlete, int event, int heat, int lane, bool prelims = false,
               const QVariantMap& more = {});

    // The working table in heat then lane order, each row by field name.
    std::vector<QVariantMap> workRows();
    // A state with the event list built and the line of `event` with `mark` chosen.
    ResultsScreenState stateFor(int event, const QString& mark = QStringLiteral("F"));
    static int lineOf(const ResultsScreenState& s, int event, const QString& mark);

    // Setup elements by name.
    QString& setup(int element);
    // The setup a screen test starts from: no web folder, no timer, watch files or session, no
    // award labels (in memory; the caller saves it when the screen must read it).
    void quietScreenSetup();
    // Opens the results screen through the main window's command and runs `script` on it; the script
    // ends by leaving the screen.
    void openResultsScreen(const std::function<void(ENTERINGRESULTS*)>& script);
    // Types key by key into whatever of `grid` has the focus (the grid or its cell's editor).
    void typeKeys(Grid* grid, const QString& text);
    // Types into a cell of `grid` key by key, as the director does, and leaves its editor open.
    // False when no editor is open afterwards.
    bool typeLeavingCellOpen(Grid* grid, int row, int col, const QString& text);
    // A key to the widget with the focus (the open cell's editor). A button reached by its access key
    // stays pressed for a moment before its command runs: with `button` the key waits for it.
    void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& button = QString());
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
