#pragma once

#include "platform/gridsource.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The point values per place (frmpoints): one table for the meet (division 0) or one per scoring
// division, each completed to places 1-100 in `points`. The editor works on copies of a table's
// rows in the report scratch table `hstable` (ORDER = place, LANE = individual, HEAT = relay).

inline constexpr int PointPlaces = 100;

namespace pointsmsg
{
inline constexpr const char* Caption = "Point Values";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* MultipleDivisions =
    "You have MULTIPLE SCORING DIVISIONS set up for your meet.\r\rJust click in EACH division and set "
    "the scoring for that division.";
inline constexpr const char* StandardPlaces = "Standard places are: 1,2,3,4,5,6,7,8,9,10,12,14,16,18,20";
inline constexpr const char* ClearQuestion = "Clear these scores?";
inline constexpr const char* SureTitle = "SURE?";
inline constexpr const char* NoDivisions = "NO DIVISIONS";
inline constexpr const char* Failed = "The point values could not be stored:\r%1";
} // namespace pointsmsg

// "2" to "10", "12" ... "20": the entries of the standard tables' list.
QStringList standardPlaceChoices();
// The standard points for places 1..K (empty for a K that has no standard table).
QVector<int> standardPoints(int places);

// Whether the meet is scored by multiple divisions (the scoring options say "2").
bool multipleDivisionScoring();
// "DIVISION n" entries (n left-justified in two), one per division number above 0 in `divisions`.
QStringList divisionChoices();
// The table a division entry names: characters 10-11 as a number (0 for none).
int tableOfDivisionChoice(const QString& entry);

// SETSETS: completes table `table` of `points` to places 1-100 (values that read as zero become
// "0") and copies it into the working rows. False when the database failed (told).
bool loadPointTable(int table);
// SAVEPOINTS: replaces the stored rows of `table` by the working rows, in one transaction.
bool savePointTable(int table);
// DefaultPoints: the working rows become the standard table for the places in `placesText`;
// false (with the message) when there is no such table.
bool setStandardPoints(const QString& placesText);
// The doubling button: saves the working rows, sets each relay value of `table` to twice its
// individual value and reloads the table.
bool doubleRelayPoints(int table);
// The clearing button: asks, then sets every value of `table` to "0" and reloads it. False when
// not confirmed or failed.
bool clearPointsAsked(int table);

// The grid's rows: the working rows, PLACE read-only, INDIVIDUAL and RELAY typed. A typed value
// keeps its first three characters and is written to its working row at once.
class PointsGridSource final : public GridSource
{
public:
    bool load();
    int rowCount() const override { return m_rows.size(); }
    int columnCount() const override { return 3; }
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override { return col == 1 || col == 2; }
    QString lastError() const override { return m_error; }
    void refresh() override { load(); }

private:
    struct Row {
        qint64 rowid = 0;
        QString cells[3];
    };
    QVector<Row> m_rows;
    QString m_error;
};

// FormPointValues.getpoints: completes `points` as one table (whatever the divisions) to places
// 1-100. A viewer with no caller; kept for its window.
bool getpoints();
// The viewer's grid: place, individual and relay of every row of `points` above place 0.
std::unique_ptr<GridSource> pointValuesViewerSource();
