#pragma once

#include "platform/gridsource.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The cumulative split times of one athlete (or relay team) in one event and round, table `splits`:
// the typing of a split, the rows an editor opens on, the Exit check and the tidying after it closes.

// Rows an editor shows at most on a first opening.
inline constexpr int SplitRowsShown = 33;

struct SplitsKey {
    qint16 event = 0;
    qint32 athlete = 0;
    QString round; // "P" prelims, "F" finals and timed finals
};

struct SplitRow {
    qint16 splitNum = 0;
    QString time;
};

// The split that receives the result time in advance: the distance at the start of the event title
// ("200Y") divided by 50, halves to even; 0 for a 25, so that no row takes it.
qint16 totalSplitNumber(const QString& eventTitle);

// A typed split (digits, the last the hundredths) to its 8-character time; `refused` when it is under
// 10 seconds without minutes or its tens of seconds are above 5 ("Invalid time").
struct TypedSplit {
    bool refused = false;
    QString text;
};
TypedSplit typeSplit(const QString& typed);

// The 60-character title: name, age and sex in 30, the team in 30. A relay row "A Sharks" is shown
// as "Sharks A".
QString splitsTitle(const QString& nameCell, const QString& age, const QString& sex, const QString& team,
                    bool relay);

// True when the times that hold a "." never decrease (equal times pass).
bool splitsAreCumulative(const QStringList& times);

// The database work. Each runs in one transaction, retried as a whole when another computer holds the
// file; a DbError that outlasts the retries goes to the caller and nothing is half written.

// The rows of a showing in split-number order.
QVector<SplitRow> loadSplitRows(const SplitsKey& key);
// A first opening adds rows 1-33 (the result time on the total split number when it holds a time);
// later openings fill the gaps below the highest row and up to 33.
void prepareSplitRows(const SplitsKey& key, const QString& resultTime, qint16 totalSplit);
// One typed split into its row.
void storeSplitTime(const SplitsKey& key, qint16 splitNum, const QString& time);
// The Exit check on the stored rows.
bool storedSplitsAreCumulative(const SplitsKey& key);
// After the editor closes: empty rows at the end dropped, the seconds stored, and a set whose odd
// positions hold no time folded onto half its split numbers.
void tidySplitRows(const SplitsKey& key);

namespace splitsmsg
{
inline constexpr const char* SelectAthlete = "Select athlete first.";
inline constexpr const char* InvalidTime = "Invalid time";
inline constexpr const char* NotCumulative = "Invalid Splits\r\rSplits must be Cumulative.";
} // namespace splitsmsg

// The editor's commands. Each tells the director what went wrong and returns false then.
// The rows an editor opens on.
bool openSplitRows(const SplitsKey& key, const QString& resultTime, qint16 totalSplit);
// The Exit check: false (after "Invalid Splits") when a stored split is below the one before it.
// A database that cannot be read is told and lets the editor close, as everything typed is stored.
bool splitsMayClose(const SplitsKey& key);
// The tidying after the editor has closed.
bool tidySplits(const SplitsKey& key);

// The editor's grid: column 0 the split number, column 1 the time. A typed time is turned into a
// split (or refused with "Invalid time" and stored empty) and written at once.
class SplitsGridSource final : public GridSource
{
public:
    explicit SplitsGridSource(SplitsKey key) : m_key(std::move(key)) {}
    // Reads the rows; false when the database could not be read (lastError() says why).
    bool load();
    const SplitsKey& key() const { return m_key; }

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return 2; }
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override { return col == 1; }
    QString lastError() const override { return m_error; }
    void refresh() override { load(); }

private:
    SplitsKey m_key;
    QVector<SplitRow> m_rows;
    QString m_error;
};

// The stepping of the results screen's "Edit Spl&its" button over the rows of its grid.
struct SplitsGridRow {
    QString name, age, sex, team, time; // the cells of NameCol, AgeCol, SexCol, TeamCol and TimeCol
    qint32 athlete = 0;                 // AthIdCol
};
struct SplitsShowing {
    qint32 athlete = 0;
    QString round;
    qint16 event = 0;
    QString title; // 60 characters, splitsTitle
    QString resultTime;
    qint16 totalSplit = 0;
};
// From row `current`, opens the editor (`edit`, which returns the choice: 0 Exit, 1 Prev, 2 Next) for
// one athlete after another, skipping rows without a name. Returns the row the grid is to show: the
// last athlete edited. A current row whose name has fewer than two characters gets "Select athlete
// first." and -1 (the grid stays where it is); so does a grid without a current row, silently.
int stepThroughSplits(int rowCount, int current, const std::function<SplitsGridRow(int)>& rowAt, qint16 event,
                      const QString& round, const QString& eventTitle, bool relay,
                      const std::function<qint16(SplitsShowing&)>& edit);
