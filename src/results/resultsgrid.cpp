/*
 * Describes the results grid: its columns for the current event and round, the statements that
 * read the working table, the source the grid edits through, and the row and cell colours. The
 * field list, the column definitions and the ResultsCols constants share one order, so a column
 * added or moved in one must follow in the others. bindWorkTable has to run before
 * resultsGridSource, which takes whatever GridRecords holds at that moment. The layout reads the
 * current event and also writes widths into the state.
 */
#include "results/resultsgrid.h"

#include "platform/db/database.h"
#include "platform/querysource.h"
#include "platform/val.h"
#include "results/resultsround.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <cmath>

const std::array<const char*, ResultsCols::ColumnCount>& resultsGridFields()
{
    static const std::array<const char*, ResultsCols::ColumnCount> fields = {
        "jdplace", "place", "namee", "age",      "sex", "team",    "seed",  "heat",  "lane",        "time",
        "dq",      "rec",   "exhib", "scrfinal", "id",  "dectime", "athid", "text3", "combineevent"};
    return fields;
}

QStringList widestResultTexts()
{
    return {QStringLiteral("99:59.99"), QStringLiteral(" 9999.99"), QStringLiteral("SCR"),
            QStringLiteral("DQ"),       QStringLiteral("NS"),       QStringLiteral("NT")};
}

// Starts each column from its fixed definition, then adjusts it for round, diving, finish order
// and meet type. Calling it changes the state as well, so it is not a plain query: the base widths
// and the total are stored there for the screen's sizing.
ResultsGridLayout resultsGridLayout(ResultsScreenState& s)
{
    using namespace ResultsCols;
    ResultsGridLayout g;
    const CurrentEvent& cur = currentEvent();
    const bool finalsChosen = s.RoundOption == 2;
    const bool diving = cur.CurDiving != 0;
    struct Def {
        const char* caption;
        int width;
        ResultsGridColumnLayout::Align align;
        bool editable;
    };
    // One entry for each column in ResultsCols order. The last five have no caption or width and
    // stay hidden, but their fields are still selected so that code can read them from the row.
    static const Def defs[ColumnCount] = {
        {"JD", 350, ResultsGridColumnLayout::Left, true},
        {"PL", 350, ResultsGridColumnLayout::Left, true},
        {"Name", 2200, ResultsGridColumnLayout::Left, false},
        {"Age", 400, ResultsGridColumnLayout::Left, false},
        {"Sex", 350, ResultsGridColumnLayout::Left, false},
        {"Team", 1500, ResultsGridColumnLayout::Left, false},
        {"Seed", 750, ResultsGridColumnLayout::Right, false},
        {"Ht", 300, ResultsGridColumnLayout::Centre, false},
        {"Ln", 300, ResultsGridColumnLayout::Centre, false},
        {"Time", 750, ResultsGridColumnLayout::Right, true},
        {"DQ", 500, ResultsGridColumnLayout::Left, true},
        {"R", 200, ResultsGridColumnLayout::Left, false},
        {"EX", 300, ResultsGridColumnLayout::Centre, true},
        {"SF", 300, ResultsGridColumnLayout::Centre, true},
        {"", 0, ResultsGridColumnLayout::Left, false},
        {"", 0, ResultsGridColumnLayout::Left, false},
        {"", 0, ResultsGridColumnLayout::Left, false},
        {"", 0, ResultsGridColumnLayout::Left, false},
        {"", 0, ResultsGridColumnLayout::Left, false},
    };
    int total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        ResultsGridColumnLayout& col = g.columns[c];
        col.field = QString::fromLatin1(resultsGridFields()[c]);
        col.caption = QString::fromLatin1(defs[c].caption);
        col.baseTwips = defs[c].width;
        col.shownTwips = defs[c].width;
        col.align = defs[c].align;
        col.readOnly = !defs[c].editable;
        col.hidden = c > ScrFinalCol;
        col.coloured = c <= ScrFinalCol;
        switch (c) {
        case JdPlaceCol:
        case PlaceCol:
            // The two place columns appear only in finish order.
            col.hidden = !s.FinishOrder;
            break;
        case AgeCol:
            if (meetState().MeetTypeCode == 2)
                col.caption = QStringLiteral("Grd");
            break;
        case SeedCol:
            if (finalsChosen)
                col.caption = QStringLiteral("Prelim");
            col.widest = widestResultTexts();
            break;
        case HeatCol:
            col.scaled = false;
            col.hidden = diving;
            col.bold = true;
            break;
        case LaneCol:
            col.hidden = diving;
            col.bold = true;
            break;
        case TimeCol:
            col.caption = diving ? QStringLiteral("Score") : QStringLiteral("Time");
            col.widest = widestResultTexts();
            break;
        case DqCol:
            // Shown 550 wide, while the total below still counts the base width of 500.
            col.shownTwips = 550;
            col.button = true;
            break;
        case ExhibCol:
            col.hidden = finalsChosen;
            col.checkBox = true;
            break;
        case ScrFinalCol:
            // Offered only in the first round of an event that has finals to scratch from.
            col.hidden = finalsChosen || !isPrelimFinalFormat(cur.CurEventFormat);
            col.checkBox = true;
            break;
        default:
            break;
        }
        // Hidden columns keep their base width in the state but add nothing to the total. A timed
        // swimming final in heat order adds up to 7550, which makes the grid 8250 wide.
        if (c <= ScrFinalCol) {
            s.ColumnBaseWidths[c] = col.baseTwips;
            if (!col.hidden)
                total += col.baseTwips;
        }
    }
    g.totalTwips = total;
    g.gridTwips = total + 700;
    g.menColours = cur.CurEventSex == QLatin1String("M");
    s.GridTotalWidth = g.totalTwips;
    // Element 20 holds the width of the whole grid, not of a column. It is stored before
    // formatscreen is called.
    s.ColumnBaseWidths[20] = g.gridTwips;
    formatscreen(s);
    return g;
}

// Names each field with its table and ends in a blank, so an order clause can be appended
// directly.
QString GridSelectSql(const QString& table)
{
    QString sql = QStringLiteral("SELECT ");
    const auto& fields = resultsGridFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            sql += fields[i - 1] == QLatin1String("text3") ? QStringLiteral(", ") : QStringLiteral(",");
        sql += table + QLatin1Char('.') + QString::fromLatin1(fields[i]);
    }
    return sql + QStringLiteral(" from ") + table + QLatin1Char(' ');
}

namespace
{
// val() sorts lanes and heats as numbers; as text, "10" would come before "2". Lane order lists
// lane 1 of every heat first, then lane 2.
QString heatLaneOrder(const ResultsScreenState& s)
{
    const QString t = s.WorkTableName;
    return s.LaneOrderMode ? QStringLiteral(" order by val(%1.lane), val(%1.heat)").arg(t)
                           : QStringLiteral(" order by val(%1.heat),val(%1.lane)").arg(t);
}
} // namespace

// Ignores finish order, unlike linkSql: the rows come by heat and lane, or by lane and heat.
QString setGridSql(const ResultsScreenState& s)
{
    return GridSelectSql(s.WorkTableName) + heatLaneOrder(s);
}

QString linkSql(const ResultsScreenState& s)
{
    const QString t = s.WorkTableName;
    if (!s.FinishOrder)
        return GridSelectSql(t) + heatLaneOrder(s);
    if (meetState().MastersMeet) {
        // Places are sorted inside each group the event is separated by, so with 1 the rows run by
        // sex, then nominal age, then place. Any value other than 1 to 3 gives an empty statement.
        switch (currentEvent().CurSeparateBy) {
        case 1:
            return QStringLiteral("select * from %1 order by %1.sex,%1.nominalage,val(%1.place)").arg(t);
        case 2:
            return QStringLiteral("select * from %1 order by %1.nominalage,val(%1.place)").arg(t);
        case 3:
            return QStringLiteral("select * from %1 order by %1.sex,val(%1.place)").arg(t);
        default:
            return QString();
        }
    }
    return GridSelectSql(t) + QStringLiteral(" order by val(%1.place) ").arg(t);
}

// Makes a new source on each call and shares it between the state and the caller. A grid source
// created earlier keeps its old records, so it has to be created again to show the new ones.
std::shared_ptr<QuerySource> bindWorkTable(ResultsScreenState& s, const QString& sql)
{
    QStringList fields;
    for (const char* f : resultsGridFields())
        fields << QString::fromLatin1(f);
    auto source = std::make_shared<QuerySource>(meetState().ReportDatabase, sql, QVariantList{}, fields);
    s.GridRecords = source;
    return source;
}

namespace
{
// The grid shows the state's source; a stored cell marks the working rows changed.
class ResultsGridSource final : public GridSource
{
public:
    // Keeps a reference to the state, which must outlive this object, and its own share of the
    // records. Without records it shows no rows and refuses edits.
    explicit ResultsGridSource(ResultsScreenState& s) : m_state(s), m_source(s.GridRecords) {}
    int rowCount() const override { return m_source ? m_source->rowCount() : 0; }
    int columnCount() const override { return ResultsCols::ColumnCount; }
    QVariant value(int row, int col) const override
    {
        return m_source ? m_source->value(row, col) : QVariant();
    }
    bool setValue(int row, int col, const QVariant& v) override
    {
        // A refused write returns before GridChanged is set, so it does not count as a change that
        // needs saving.
        if (!m_source || !m_source->setValue(row, col, v))
            return false;
        m_state.GridChanged = true;
        return true;
    }
    bool editable(int col) const override { return m_source && m_source->editable(col); }
    QString lastError() const override { return m_source ? m_source->lastError() : QString(); }
    void refresh() override
    {
        if (m_source)
            m_source->refresh();
    }

private:
    ResultsScreenState& m_state;
    std::shared_ptr<QuerySource> m_source;
};
} // namespace

std::unique_ptr<GridSource> resultsGridSource(ResultsScreenState& s)
{
    return std::make_unique<ResultsGridSource>(s);
}

// Finds the heat to time next: that of the first row, in the grid's current order, with a name but
// no time. If heats 1 and 2 are complete and a swimmer in heat 3 has no time, the result is 3.
// Lanes without a name are passed over, and 1 is returned when no such row exists.
qint16 timerHeatOf(const ResultsScreenState& s)
{
    if (!s.GridRecords || currentEvent().CurDiving || s.FinishOrder)
        return 1;
    const QuerySource& q = *s.GridRecords;
    for (int r = 0; r < q.rowCount(); ++r) {
        const QString time = q.value(r, ResultsCols::TimeCol).toString();
        const QString name = q.value(r, ResultsCols::NameCol).toString();
        if (time.trimmed().isEmpty() && !name.trimmed().isEmpty()) {
            const int heat = ValInt(q.value(r, ResultsCols::HeatCol).toString());
            // Only that first open row decides; a heat that is missing or does not fit qint16
            // becomes 1.
            return heat >= 1 && heat <= 32767 ? static_cast<qint16>(heat) : qint16(1);
        }
    }
    return 1;
}

// With the top at 1000, rows of 300 and a form of 10000, 40 rows would need 13000, so the loop
// counts down to 26: 8800 is below the 8900 left after the reserve of 1100. The result is never
// below 1, even on a tiny form.
qint16 gridRowsThatFit(int topTwips, int rowTwips, int formTwips)
{
    if (topTwips + rowTwips * 40 <= formTwips)
        return 40;
    qint16 rows = 40;
    do {
        --rows;
    } while (rows > 1 && !(formTwips - 1100 > topTwips + rowTwips * rows));
    return rows;
}

// resultsRowStyle and resultsCellStyle return these names as text, so a renamed style must be
// renamed there too.
const std::array<ResultsStyle, 5>& resultsGridStyles()
{
    static const std::array<ResultsStyle, 5> styles = {{{"red", 255, 0, 0},
                                                        {"yellow", 255, 255, 128},
                                                        {"blue", 192, 255, 255},
                                                        {"tan", 255, 224, 192},
                                                        {"green", 192, 255, 192}}};
    return styles;
}

ResultsStyle resultsColumnColour(bool menColours)
{
    // &HFF8080 and &H8080FF, written blue-green-red.
    return menColours ? ResultsStyle{"light blue", 128, 128, 255} : ResultsStyle{"light red", 255, 128, 128};
}

namespace
{
// Even, odd or no value (an empty or missing number cannot be read).
enum class Parity { Even, Odd, None };
// Halving tells the two apart: 8 gives 4, a whole number, and 7 gives 3.5. Zero counts as even.
Parity parityOf(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return Parity::None;
    const double n = Val(v.toString());
    const double half = n / 2;
    return half == std::floor(half) ? Parity::Even : Parity::Odd;
}
} // namespace

// Finish order wins over diving, and both over the alternating colours. Otherwise the colour
// changes with the heat, or with the lane in lane order: heat 3, lane 4 is blue in heat order and
// yellow in lane order.
QString resultsRowStyle(bool finishOrder, bool diving, bool laneOrder, const QVariant& heat,
                        const QVariant& lane)
{
    if (finishOrder)
        return QStringLiteral("tan");
    if (diving)
        return QStringLiteral("green");
    // A row without a lane falls back to its heat, and one with neither gets no style.
    Parity p = laneOrder ? parityOf(lane) : Parity::None;
    if (p == Parity::None)
        p = parityOf(heat);
    if (p == Parity::None)
        return QString();
    return p == Parity::Even ? QStringLiteral("yellow") : QStringLiteral("blue");
}

// A null text3 leaves the cell without a style of its own, while an empty text does not. The lane
// colours are the reverse of the row's, so in lane order the cell stands out: lane 4 gives a blue
// cell in a yellow row.
QString resultsCellStyle(const QVariant& text3, const QVariant& lane)
{
    if (text3.isNull())
        return QString();
    if (text3.toString().startsWith(QLatin1Char('Y')))
        return QStringLiteral("red");
    const Parity p = parityOf(lane);
    if (p == Parity::None)
        return QString();
    return p == Parity::Even ? QStringLiteral("blue") : QStringLiteral("yellow");
}
