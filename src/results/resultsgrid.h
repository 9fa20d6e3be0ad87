#pragma once

#include "results/resultsstate.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class GridSource;
class QuerySource;

// The results grid over the working table: its nineteen columns, the order of its rows, the heat the
// timers start from, its height, and the styles of its rows and of its heat and lane cells.

struct ResultsGridColumnLayout {
    QString field;
    QString caption;
    int baseTwips = 0;  // the width counted in the layout
    int shownTwips = 0; // the width given to the column before scaling
    bool hidden = false;
    bool readOnly = true;
    bool scaled = true; // false: the width is given without GridScaleX
    enum Align { Left, Centre, Right } align = Left;
    bool checkBox = false;
    bool button = false;
    bool bold = false;
    bool coloured = false; // takes the column colour of the event (columns 0 to 13)
    QStringList widest;    // texts the column must show whole, whatever the font
};

// The widest texts of a time or score cell: the longest time of the form "mm:ss.hh", a diving score
// up to 9999.99 as it is shown, and the result codes.
QStringList widestResultTexts();

struct ResultsGridLayout {
    std::array<ResultsGridColumnLayout, ResultsCols::ColumnCount> columns;
    int totalTwips = 0;      // GridTotalWidth
    int gridTwips = 0;       // GridTotalWidth + 700
    bool menColours = false; // the light-blue columns of a men's event (else light red)
};

// The nineteen fields of the grid, in column order.
const std::array<const char*, ResultsCols::ColumnCount>& resultsGridFields();

// The layout of the round on the screen (SetGrid with formatscreen): fills GridTotalWidth and
// ColumnBaseWidths of the state too.
ResultsGridLayout resultsGridLayout(ResultsScreenState& s);

// "SELECT <the nineteen fields> from <table> ".
QString GridSelectSql(const QString& table);
// The record source of SetGrid (heat or lane order) and of Link (also finish order). An empty text
// from linkSql means the source stays as it was (a masters finish order with no separation).
QString setGridSql(const ResultsScreenState& s);
QString linkSql(const ResultsScreenState& s);

// Opens the grid's source on the working table of ReportDatabase in that order; it becomes
// GridRecords of the state. Database errors go to the caller.
std::shared_ptr<QuerySource> bindWorkTable(ResultsScreenState& s, const QString& sql);

// A grid source over the state's GridRecords that marks GridChanged when a cell is stored.
std::unique_ptr<GridSource> resultsGridSource(ResultsScreenState& s);

// The heat the timer frames start from: the heat of the first named row without a time, in the grid's
// order (1 when none, for an empty grid, a diving event or the finish order).
qint16 timerHeatOf(const ResultsScreenState& s);

// The rows SetGridHeight leaves the grid: 40 when 40 rows fit below the form's height, else the most
// rows (at least one) that end more than 1100 twips above the form's bottom.
qint16 gridRowsThatFit(int topTwips, int rowTwips, int formTwips);

// Style names and colours (red, green, blue).
struct ResultsStyle {
    const char* name;
    int r, g, b;
};
const std::array<ResultsStyle, 5>& resultsGridStyles();
// The colour of the shown columns: light blue for a men's event, else light red.
ResultsStyle resultsColumnColour(bool menColours);

// The style of a row from its heat and lane texts (null: no value); empty when unset.
QString resultsRowStyle(bool finishOrder, bool diving, bool laneOrder, const QVariant& heat,
                        const QVariant& lane);
// The style of a heat or lane cell from the row's text3 and lane; empty when unset.
QString resultsCellStyle(const QVariant& text3, const QVariant& lane);
