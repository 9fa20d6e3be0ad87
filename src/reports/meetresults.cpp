#include "reports/meetresults.h"

#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/keptreportrows.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "reports/resultcuts.h"
#include "reports/resultreports.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/eventheader.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/scratchtables.h"
#include "store/timetext.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace
{

// The run ends here; the common ending still runs (the globals go back to 0).
struct EndRun {
};

QString text(const QVariant& v)
{
    // Most values are texts: taken as they are, without a conversion call.
    if (v.data_ptr().type() == QMetaType::fromType<QString>())
        return v.data_ptr().is_null ? QString() : *static_cast<const QString*>(v.constData());
    return v.isNull() ? QString() : v.toString();
}

qint16 rounded(const QString& t)
{
    return static_cast<qint16>(RoundHalfEven(Val(t)));
}

// The fields a results run writes into the report table; every other field stays Null.
QStringList resultFields()
{
    QStringList f = {"ORDER",  "EVENT", "MESSAGE1", "MESSAGE2", "MESSAGE3", "LANE",  "NAMEE",    "AGE",
                     "TEAM",   "TIME",  "HEAT",     "EVNUM",    "NEWPAGE",  "NEXT",  "SEQUENCE", "SEX",
                     "POINTS", "SEED",  "REC",      "GROUP",    "text3",    "division", "multiage"};
    for (int i = 1; i <= 6; ++i)
        f << QStringLiteral("RECORD%1").arg(i) << QStringLiteral("cut%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        f << QStringLiteral("RELAY%1").arg(i);
    for (int i = 1; i <= 66; ++i)
        f << QStringLiteral("splits%1").arg(i);
    return f;
}

// The fields of a result row, in the order of resultFields().
namespace R
{
enum Field : int {
    Order,
    Event,
    Message1,
    Message2,
    Message3,
    Lane,
    Namee,
    Age,
    Team,
    Time,
    Heat,
    Evnum,
    NewPage,
    Next,
    Sequence,
    Sex,
    Points,
    Seed,
    Rec,
    Group,
    Text3,
    Division,
    Multiage,
    Record1, // RECORD1, cut1, RECORD2, cut2, ... RECORD6, cut6
    Relay1 = Record1 + 12,
    Split1 = Relay1 + 8,
    Count = Split1 + 66
};
inline int record(int n)
{
    return Record1 + 2 * (n - 1);
}
inline int cut(int n)
{
    return Record1 + 2 * (n - 1) + 1;
}
inline int relay(int n)
{
    return Relay1 + n - 1;
}
inline int split(int n)
{
    return Split1 + n - 1;
}
} // namespace R

// The rows of the run in the report table: one pending row and the earlier rows the run goes back
// to, reached by rowid. Texts are cut to their field's width before they are stored. Beside the
// table, the rows are kept in memory as stored, for the layout that follows the run
// (platform/keptreportrows.h); only while every change of the table went through here.
class ResultRows
{
public:
    // keepCopy: the rows are laid out from memory after the run (a printed document, not the web
    // page or the AP text, which read the table).
    ResultRows(Database& db, const QString& table, bool keepCopy) : m_db(db), m_table(table)
    {
        const TableDef def = db.tableDef(table);
        auto copy = std::make_shared<KeptReportRows>();
        for (const FieldDef& d : def.fields)
            copy->fields << d.name;
        QStringList cols;
        QStringList marks;
        for (const QString& name : resultFields()) {
            int width = -1;
            int position = -1;
            bool textual = false;
            for (int i = 0; i < def.fields.size(); ++i) {
                const FieldDef& d = def.fields.at(i);
                if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
                    width = d.type == FieldType::Text ? d.size : 0;
                    position = i;
                    textual = d.isTextual();
                    break;
                }
            }
            if (width < 0)
                throw DbError(DbErrc::FieldNotFound, QStringLiteral("The table %1 has no field %2.").arg(table, name));
            m_widths.append(width);
            m_positions.push_back(position);
            m_textual.push_back(textual);
            cols << QLatin1Char('"') + name + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        Q_ASSERT(m_widths.size() == R::Count);
        m_values.resize(m_widths.size());
        m_pending.resize(m_widths.size());
        m_valuesSet.marks.assign(size_t(m_widths.size()), 0);
        m_pendingSet.marks.assign(size_t(m_widths.size()), 0);
        m_bound.resize(m_widths.size());
        m_insert = std::make_unique<Statement>(db.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                                              .arg(table, cols.join(QLatin1Char(',')),
                                                                   marks.join(QLatin1Char(',')))));
        m_setNext = std::make_unique<Statement>(
            db.prepare(QStringLiteral("UPDATE \"%1\" SET \"NEXT\" = ? WHERE rowid = ?").arg(table)));
        // The copy stands for the table only when the table is the connection's own (no other
        // connection writes it), it starts empty, and every field the run leaves out is Null.
        const bool temporary =
            !db.scalar(QStringLiteral("SELECT 1 FROM temp.sqlite_schema WHERE type = 'table' AND name = ? "
                                      "COLLATE NOCASE"),
                       {table})
                 .isNull();
        const bool empty = db.scalar(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(table)).isNull();
        const bool noDefaults =
            db.scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?, 'temp') WHERE dflt_value IS NOT NULL"),
                      {table})
                .isNull();
        // The written fields in the table's order, as the copy holds them.
        for (int c = 0; c < int(m_positions.size()); ++c)
            m_byPosition.push_back(c);
        std::sort(m_byPosition.begin(), m_byPosition.end(),
                  [&](int a, int b) { return m_positions[size_t(a)] < m_positions[size_t(b)]; });
        if (keepCopy && temporary && empty && noDefaults)
            m_copy = std::move(copy);
    }

    void addNew()
    {
        for (const int c : m_valuesSet.list) {
            m_values[c] = QVariant();
            m_valuesSet.marks[size_t(c)] = 0;
        }
        m_valuesSet.list.clear();
    }
    // A text, cut to its field's width.
    void set(int c, const QString& value)
    {
        m_valuesSet.add(c);
        const int width = m_widths[c];
        if (width > 0 && value.size() > width)
            m_values[c] = value.left(width);
        else
            m_values[c] = value;
    }
    void set(int c, const QVariant& value)
    {
        m_valuesSet.add(c);
        if (m_widths[c] > 0 && value.typeId() == QMetaType::QString)
            m_values[c] = value.toString().left(m_widths[c]);
        else
            m_values[c] = value;
    }
    QString get(int c) const { return text(m_values[c]); }
    bool isNull(int c) const { return db::isNullValue(m_values[c]); }
    // The row is complete; returns its number among the run's rows (from 1). It is stored with the
    // next row, or at flush: the run's later changes to it (its NEXT when its block closes) are made
    // before it is written, not by a second write of the whole row.
    qint64 update()
    {
        flush();
        // The row moves to pending; the values left are the row before's, which addNew() clears.
        m_pending.swap(m_values);
        std::swap(m_pendingSet, m_valuesSet);
        m_hasPending = true;
        return ++m_count;
    }
    // Stores the row still held back. Before anything else reads or commits the table.
    void flush()
    {
        if (!m_hasPending)
            return;
        m_hasPending = false;
        // Bindings stay from the row before: only the values that differ from it are bound anew. A
        // field neither given a value in this row nor bound to one is Null on both sides.
        m_insert->reset();
        const auto bindChanged = [&](int c) {
            if (!m_allBound || !sameValue(m_pending[c], m_bound[c])) {
                m_insert->bind(c + 1, m_pending[c]);
                m_bound[c] = m_pending[c];
            }
        };
        if (!m_allBound) {
            for (int c = 0; c < int(m_pending.size()); ++c)
                bindChanged(c);
        } else {
            for (const int c : m_pendingSet.list)
                bindChanged(c);
            for (const int c : m_boundToValue)
                if (!m_pendingSet.marks[size_t(c)])
                    bindChanged(c);
        }
        m_allBound = true;
        // Every binding now equals the pending row, Null outside the fields it was given.
        m_boundToValue.clear();
        for (const int c : m_pendingSet.list)
            if (!db::isNullValue(m_bound[c]))
                m_boundToValue.push_back(c);
        while (m_insert->step()) {
        }
        m_insert->reset();
        m_rowids.push_back(m_db.lastInsertRowId());
        keepRow(m_pending);
    }
    void setNext(qint64 row, qint32 next)
    {
        if (m_hasPending && row == m_count) {
            m_pendingSet.add(m_next);
            m_pending[m_next] = next;
            return;
        }
        if (row < 1 || row > qint64(m_rowids.size()))
            return;
        m_setNext->execute({next, m_rowids[size_t(row - 1)]});
        keptValue(row, m_next, next);
    }
    void setNewPage(qint64 row)
    {
        if (m_hasPending && row == m_count) {
            m_pendingSet.add(m_newPage);
            m_pending[m_newPage] = QStringLiteral("Y");
            return;
        }
        if (row < 1 || row > qint64(m_rowids.size()))
            return;
        m_db.execute(QStringLiteral("UPDATE \"%1\" SET NEWPAGE = 'Y' WHERE rowid = ?").arg(m_table),
                     {m_rowids[size_t(row - 1)]});
        keptValue(row, m_newPage, QStringLiteral("Y"));
    }
    // The table was changed other than through these rows: the copy no longer stands for it.
    void changedElsewhere() { m_copy.reset(); }
    // The rows as stored, when the copy still stands for the whole table.
    std::shared_ptr<const KeptReportRows> kept() const { return m_copy; }

private:
    static bool sameValue(const QVariant& a, const QVariant& b)
    {
        const bool aNull = db::isNullValue(a);
        const bool bNull = db::isNullValue(b);
        if (aNull || bNull)
            return aNull && bNull;
        const int type = a.typeId();
        if (type != b.typeId())
            return false;
        if (type == QMetaType::QString)
            return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
        if (type == QMetaType::Int)
            return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
        return false;
    }

    // A value as a read of the table gives it back: texts as texts (an empty one too), whole numbers
    // as numbers. False for any other kind, which the copy does not follow.
    bool storedForm(int c, const QVariant& v, QVariant& out) const
    {
        const int type = v.typeId();
        if (type == QMetaType::QString) {
            const QString& t = *static_cast<const QString*>(v.constData());
            if (!m_textual[size_t(c)])
                return false;
            out = t.isEmpty() ? db::textValue("", 0, db::ReadKind::Plain) : v;
            return true;
        }
        if (type == QMetaType::Int) {
            out = m_textual[size_t(c)] ? QVariant(QString::number(*static_cast<const int*>(v.constData()))) : v;
            return true;
        }
        return false;
    }

    void keepRow(const QVector<QVariant>& values)
    {
        if (!m_copy)
            return;
        std::vector<std::pair<int, QVariant>> row;
        row.reserve(32);
        for (const int c : m_byPosition) {
            const QVariant& v = values[c];
            if (db::isNullValue(v))
                continue;
            // The usual value, a text in a text field, is kept as it is.
            if (v.typeId() == QMetaType::QString && m_textual[size_t(c)] &&
                !static_cast<const QString*>(v.constData())->isEmpty()) {
                row.emplace_back(m_positions[size_t(c)], v);
                continue;
            }
            QVariant stored;
            if (!storedForm(c, v, stored)) {
                m_copy.reset();
                return;
            }
            row.emplace_back(m_positions[size_t(c)], std::move(stored));
        }
        m_copy->rows.push_back(std::move(row));
    }

    // Row number `row` (stored) changed in field c.
    void keptValue(qint64 number, int c, const QVariant& value)
    {
        if (!m_copy)
            return;
        if (number < 1 || number > qint64(m_copy->rows.size())) {
            m_copy.reset();
            return;
        }
        QVariant stored;
        if (!storedForm(c, value, stored)) {
            m_copy.reset();
            return;
        }
        auto& row = m_copy->rows[size_t(number - 1)];
        const int position = m_positions[size_t(c)];
        auto at = std::lower_bound(row.begin(), row.end(), position,
                                   [](const auto& entry, int p) { return entry.first < p; });
        if (at != row.end() && at->first == position)
            at->second = stored;
        else
            row.emplace(at, position, stored);
    }

    Database& m_db;
    QString m_table;
    QVector<int> m_widths;
    std::vector<int> m_positions; // each written field's position in the table
    std::vector<char> m_textual;
    std::vector<int> m_byPosition; // the written fields by their position in the table
    // The fields given a value (Null too) since a row began, listed and marked.
    struct FieldsSet {
        std::vector<int> list;
        std::vector<char> marks;
        void add(int c)
        {
            if (!marks[size_t(c)]) {
                marks[size_t(c)] = 1;
                list.push_back(c);
            }
        }
    };
    QVector<QVariant> m_values;
    FieldsSet m_valuesSet;
    FieldsSet m_pendingSet;
    std::vector<int> m_boundToValue; // the fields whose binding is not Null
    QVector<QVariant> m_pending; // the last complete row, not yet stored
    bool m_hasPending = false;
    qint64 m_count = 0;
    QVector<QVariant> m_bound;
    bool m_allBound = false;
    std::unique_ptr<Statement> m_insert;
    std::unique_ptr<Statement> m_setNext;
    std::shared_ptr<KeptReportRows> m_copy;
    std::vector<qint64> m_rowids; // of the stored rows, by their number
    static constexpr int m_newPage = R::NewPage;
    static constexpr int m_next = R::Next;
};

// While the run stores its rows, the connection leaves out the field checks of every write (widths,
// number ranges): the rows cut each text to its field's width and hold whole numbers of 32 bits, and
// nothing else is written while they are stored. Each field's check otherwise costs more than the
// row itself. Back on when the rows are committed or the run fails.
class FieldChecksOff
{
public:
    explicit FieldChecksOff(Database& db) : m_db(db)
    {
        m_db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    }
    ~FieldChecksOff()
    {
        try {
            m_db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        } catch (const DbError&) {
        }
    }
    FieldChecksOff(const FieldChecksOff&) = delete;
    FieldChecksOff& operator=(const FieldChecksOff&) = delete;

private:
    Database& m_db;
};

struct RecordRow {
    QString namee, first, last, team, time, mm, dd, year;
};

// The times a row's swim is marked against: its records (slots 1-6, the first six rows with a time)
// and its cuts in list order (-1: the line holds no time).
struct MarkTimes {
    double records[7] = {};
    std::vector<double> cuts;
};

// The conditions, values and order of a pass's entry selection.
struct EntrySelection {
    QString join; // joined after the entries, their athletes and teams, with its own values first
    QVariantList joinParams;
    QStringList where;
    QVariantList params;
    QString order;
    bool abc = false; // ordered by A, B and C sections
    void add(const QString& cond, const QVariantList& values = {})
    {
        where << cond;
        params << values;
    }
};

// A final's rows heat by heat, the heat that holds the best place first (heat 2 or 3 seeded slow to
// fast, heat 1 fast to slow), each in place order: a swimmer placed out of his heat's range (a finals
// scratch) stays under his own heat's heading. A multi-age final goes sub group by sub group. Each
// heat's best place over all the event's entries is worked out once, not for every row.
void finalsOrder(EntrySelection& sel, qint16 event, bool multiAge)
{
    const QString multi = multiAge ? QStringLiteral("multi, ") : QString();
    sel.join = QStringLiteral(" LEFT JOIN (SELECT finalheat, %1MIN(finalplace) AS heatrank FROM entries WHERE event = ? "
                              "AND finalplace > 0 GROUP BY %1finalheat) AS heats ON heats.finalheat = entries.finalheat%2")
                   .arg(multi, multiAge ? QStringLiteral(" AND heats.multi = entries.multi") : QString());
    sel.joinParams = {event};
    sel.order = (multiAge ? QStringLiteral("entries.multi, ") : QString()) +
                QStringLiteral("ifnull(heats.heatrank, 32767), entries.finalheat DESC, entries.finalplace");
}

// The fields of a pass's entry selection, in the order the selection reads them.
namespace E
{
enum Field : int {
    finalpoints,
    eid,
    unat,
    abc,
    timeplacefinal,
    multi,
    nickname,
    finalscr,
    schoolyr,
    mastersplace,
    prelimjdplace,
    finaljdplace,
    prelimplace,
    finalplace,
    event,
    id,
    teamid,
    sex,
    first,
    last,
    age,
    seedtime,
    finaltime,
    prelimtime,
    finalheat,
    finallane,
    namee,
    initials,
    exhibition,
    Count
};
} // namespace E

// The statements of a run, each prepared once for all its events and passes.
class Queries
{
public:
    // The statement ready to step, with these values bound.
    Statement& run(Database& db, const QString& sql, const QVariantList& values)
    {
        auto it = m_prepared.find(sql);
        if (it == m_prepared.end())
            it = m_prepared.emplace(sql, db.prepare(sql)).first;
        Statement& st = it->second;
        st.reset();
        st.bindAll(values);
        return st;
    }
    // Every row of the statement, its fields in their order.
    std::vector<QVariantList> rows(Database& db, const QString& sql, const QVariantList& values)
    {
        Statement& st = run(db, sql, values);
        std::vector<QVariantList> out;
        while (st.step()) {
            QVariantList row;
            for (int c = 0; c < st.columnCount(); ++c)
                row << st.value(c);
            out.push_back(std::move(row));
        }
        return out;
    }

private:
    std::unordered_map<QString, Statement> m_prepared;
};

// ProperName of the names the run meets: each athlete swims many events, so each pair is worked out
// once (the rule depends on the two names alone).
class ProperNames
{
public:
    void apply(QString& first, QString& last)
    {
        const auto found = m_known.constFind(std::pair(first, last));
        if (found != m_known.cend()) {
            first = found->first;
            last = found->second;
            return;
        }
        std::pair<QString, QString> key(first, last);
        ProperName(first, last);
        m_known.insert(std::move(key), std::pair(first, last));
    }

private:
    QHash<std::pair<QString, QString>, std::pair<QString, QString>> m_known;
};

// The entries of a pass, read whole before its rows are made (the rows read other tables meanwhile);
// every field is read once per entry.
class EntryRows
{
public:
    void open(Statement& st)
    {
        m_cells.clear();
        m_pos = 0;
        while (st.step())
            for (int c = 0; c < E::Count; ++c)
                m_cells.push_back(st.value(c));
        st.reset();
    }
    void close()
    {
        m_cells.clear();
        m_pos = 0;
    }
    bool eof() const { return m_pos * E::Count >= m_cells.size(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    const QVariant& field(E::Field f) const { return m_cells[m_pos * E::Count + size_t(f)]; }

private:
    std::vector<QVariant> m_cells;
    size_t m_pos = 0;
};

class Run
{
public:
    Run(MeetResultsOptions& o, MeetResultsState& s, const MeetResultsContext& c) : o(o), s(s), c(c) {}

    void run();

private:
    // Steps of the run.
    void build();
    bool handOverSpecialReport();
    void passes();
    void sequence();
    void getPubOrder(const QString& sex);
    void rewriteBoxes(qint16 endValue);
    void eventLoop();
    void eventPass(int loopValue);
    void startEventPass(int loopValue);
    void nameEvent(int loopValue);
    bool loadEvent();
    bool chooseRound();
    bool takeNamedRound();
    bool takePublicationSubGroup();
    qint16 unreportedSubGroup(qint16 from) const;
    void eventNumberText();
    void reportPasses();
    bool headOfPass();
    std::vector<RecordRow> readRecords(const QString& letter);
    static void recordSlots(const std::vector<RecordRow>& records, bool diving, double (&seconds)[7]);
    static std::vector<double> cutSeconds(const QStringList& lines, qint16 count, bool diving);
    const MarkTimes& rowMarks();
    bool selectEntries();
    static bool sectionedMeet();
    bool divisionSections() const;
    bool timedFinalBySubGroup() const;
    bool timedFinalWhole() const;
    // A mixed individual event, whose sexes are placed apart (a mixed relay's teams are of sex "X").
    bool mixedBySex() const
    {
        return currentEvent().CurEventSex == QLatin1String("X") &&
               currentEvent().CurEventIR == QLatin1String("I");
    }
    void selectionFilters(EntrySelection& sel);
    void roundSelection(EntrySelection& sel);
    bool openEntries(const EntrySelection& sel);
    void entryLoop();
    void row();
    bool continueEvent();
    void divisionTrim();
    void output();
    void writeApText();
    void teamScores(QStringList& lines, QString& apLine);
    static void apFlush(QStringList& lines, QString& apLine);
    void apHeading(QStringList& lines, QString& apLine);
    void apResults(QStringList& lines, QString& apLine);
    void apEntry(QString& apLine, const QString& lane, const QString& name, const QString& team, const QString& time,
                 const QStringList& legs);
    void apRecordsBeaten(QString& apLine, qint16 ev, qint16 multi, const QString& time);

    // Row parts.
    void placeFields();
    void mastersHeading();
    bool sameTimeAsPrevious(const QVariant& time) const;
    void sectionPlace();
    void storedPlace();
    void subGroupLabel();
    void codesNamesTeams();
    void timeFields();
    void relayNames();
    void splits();
    void eventLines();
    void completeRow();

    // Helpers.
    void dobar(int done, int total);
    void hideBar();
    void repaint();
    void showScoring();
    bool saveDialog(const char* filter, const char* name, const char* extension);
    void beginRows();
    void commitRows();
    // A field of the current entry.
    const QVariant& e(E::Field field) const { return m_entries.field(field); }
    QString et(E::Field field) const { return text(e(field)); }
    bool prelimFinal() const
    {
        const double v = Val(currentEvent().CurEventFormat);
        return v > 3 && v != 7;
    }
    bool orderedRun() const { return o.optnumbers == 4 || o.optnumbers == 5 || o.chkUSMS; }
    QString subLetter() const { return QString(QChar(64 + m_subGroupIndex)); }

    MeetResultsOptions& o;
    MeetResultsState& s;
    const MeetResultsContext& c;

    Database* m_meet = nullptr;
    Database* m_report = nullptr;
    std::optional<Transaction> m_tx;
    std::optional<FieldChecksOff> m_checksOff;
    std::unique_ptr<ResultRows> m_rows;
    Statement m_relayQuery;
    Statement m_splitsQuery;
    std::unordered_map<qint64, std::vector<SplitRecord>> m_splitsByAthlete;
    // Each visited event as it was loaded, for the AP text that goes over the events again.
    std::unordered_map<qint16, CurrentEvent> m_eventData;
    // Every event's data, read once when the passes begin.
    std::unordered_map<qint16, CurrentEvent> m_allEvents;
    bool m_splitsRead = false;
    qint16 m_splitsEvent = 0;
    QString m_splitsRound;
    Queries m_queries;
    EntryRows m_entries;
    ProperNames m_properNames;

    QString m_endText;
    int m_noResultEvents = 0;
    // The events found without results after the question: the closing message names a single one.
    std::set<qint16> m_eventsWithoutResults;
    bool m_selectedFinals = false;
    std::set<qint16> m_wholePassEvents; // the multi-age events listed in one pass, for the media text

    // What the row of a defined sequence names.
    struct NamedRound {
        bool named = false;   // the position is a row of the defined sequence
        bool prelims = false; // its PF is "P": the prelims; else the finals or the only round
        QString sub;          // its SUB, trimmed, in capitals: one sub group; empty: every one
    };
    NamedRound m_named;
    bool m_roundNamed = false; // a prelim-final event's passes report the row's round and sub groups
    qint16 m_namedSub = 0;     // the one sub group the row names, 0 for every one
    // The (event, prelims, sub group) reported at the rows of the sequence so far: each once.
    std::set<std::tuple<qint16, bool, qint16>> m_reported;
    // The sub event (SUB) of each publication order position, by position as EventOrder.
    QVector<QString> m_orderSubs;
    bool m_oneSubGroup = false; // the passes of the event stay in the sub group of the row

    // Per event and pass.
    bool m_prelimsPass = false;
    qint16 m_subGroupIndex = 0;
    QVector<qint16> m_subLow = QVector<qint16>(21), m_subHigh = QVector<qint16>(21);
    QString m_eventNumberText;
    QString m_mixedSexPass = QStringLiteral("F");
    MarkTimes m_passMarks; // the pass's records and cuts, for the marks of its rows
    // A pass of the whole event: each sub group's marks, read at its first swimmer.
    std::map<qint16, MarkTimes> m_subGroupMarks;
    std::vector<RecordRow> m_eventRecords;
    bool m_eventRecordsRead = false;
    bool m_headLines = true; // the pass is headed with its record and cut lines
    QStringList m_cutLines; // from 1
    qint16 m_cutCount = 0;
    // The pass's record and cut lines as every row stores them (field, text); made at its first row.
    std::vector<std::pair<int, QString>> m_eventLineValues;
    bool m_eventLinesMade = false;
    bool m_cutSecondsMade = false;
    QStringList m_messages; // the three message fields of the event's first messages row
    bool m_hasMessages = false;
    qint32 m_rowCountdown = 0;
    qint16 m_divisionPosition = 0;
    qint16 m_lastFinalHeat = 0;
    QString m_previousSubGroupLabel;
    bool m_prelimHeadingDone = false;
    QString m_lastSectionLetter = QStringLiteral(" ");
    qint16 m_sectionPosition = 0;
    QString m_sectionSubGroup;                  // the sub group of the section's last row
    std::optional<QString> m_sectionPlacedTime; // the time of the section's last placed row
    qint16 m_tieRun = 0;
    QString m_prevRowTime;
    bool m_hasPrevRow = false;
    QString m_previousSex;
    QString m_lastUsmsGroup;
    QString m_mastersGroupKey;

    // The media text's records of the event last named, and the seconds of each result text read.
    qint32 m_apRecordsEvent = -1;
    struct ApRecord {
        QString name;
        QString sub; // the sub letter as stored
        double seconds = 0;
    };
    std::vector<ApRecord> m_apRecords;
    QHash<QString, double> m_apSeconds[2];

    // Per entry loop and row.
    qint32 m_entryHeat = 0;
    qint16 m_entryLane = 0;
    qint32 m_blockLineCount = 0;
    bool m_blockHeadPending = true;
    qint64 m_blockHead = 0;
    qint64 m_lastResultRow = 0;
    bool m_firstRowOfEvent = false;
    QString m_eventTitle;
    qint32 m_eventTitleKey = -1;
    qint16 m_heatPosition = 0;
    QString m_rowTime;
};

void Run::run()
{
    MeetState& meet = meetState();
    try {
        build();
    } catch (const EndRun&) {
    } catch (const DbError& err) {
        m_checksOff.reset();
        m_tx.reset();
        hideBar();
        MsgBox(QString::fromLatin1(resultsmsg::BuildFailed).arg(err.reason()), vb::Critical,
               QString::fromLatin1(resultsmsg::BuildFailedTitle));
    }
    m_checksOff.reset();
    m_tx.reset();
    // Every way out, special reports and stops included: a later scoring run never writes into an
    // old results file.
    meet.ScoreOutputMode = 0;
    meet.ScoreDivision = 0;
}

void Run::dobar(int done, int total)
{
    if (c.progress)
        c.progress(resultsProgressText(done, total, o.chkUSMS), resultsPercent(done, total));
}

void Run::hideBar()
{
    if (c.progress)
        c.progress(QString(), -1);
}

void Run::repaint()
{
    if (c.repaint)
        c.repaint();
}

void Run::showScoring()
{
    MeetState& meet = meetState();
    meet.ScoreFirstEvent = rounded(o.txtstartnum);
    meet.ScoreLastEvent = rounded(o.txtendnum);
    if (c.scoringScreen)
        c.scoringScreen();
    else
        MsgBox(QString::fromLatin1(resultsmsg::ScoringNotAvailable), vb::Information, QString());
    repaint();
}

bool Run::saveDialog(const char* filter, const char* name, const char* extension)
{
    QString path = prompts().saveFileName(QString(), QString::fromLatin1(name), QString::fromLatin1(filter));
    repaint();
    if (path.isEmpty())
        return false;
    // The file name's own period only: a folder such as "meets.2027" gives the file no extension.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QString::fromLatin1(extension);
    s.OutputPath = path;
    return true;
}

void Run::beginRows()
{
    m_tx.emplace(*m_report);
    m_checksOff.emplace(*m_report);
}

void Run::commitRows()
{
    if (m_rows)
        m_rows->flush();
    m_checksOff.reset();
    if (m_tx) {
        m_tx->commit();
        m_tx.reset();
    }
}

void Run::build()
{
    MeetState& meet = meetState();

    // 1-3: the checks.
    if (o.opttype == resultstype::RecordsBroken && meet.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    if (o.combosplits == 3 && o.optcolumn == 3) {
        MsgBox(QString::fromLatin1(resultsmsg::BothSplitsThreeColumns), vb::Information,
               QString::fromLatin1(resultsmsg::Reminder));
        return;
    }
    m_endText = o.txtendnum;
    s.CompetitorId = 0;
    if (o.opttype == resultstype::SingleCompetitor) {
        s.CompetitorId = static_cast<qint32>(Val(o.combonames.mid(40, 10).trimmed()));
        if (s.CompetitorId < 1)
            return;
    }

    // 4-10: preparation.
    FillEventList(s.EventListLines, false, 0);
    FindRelayColumn(s.RelayColumn, s.ReportTable);
    // Taken after the handles were renewed.
    m_meet = &meetDatabase();
    if (!meet.ReportDatabase)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    m_report = meet.ReportDatabase.get();
    // Rebuilt by every run: the rows need no sync of the meet file (store/scratchtables.h).
    useTemporaryScratchTable(*m_report, s.ReportTable);
    m_report->execute(QStringLiteral("PRAGMA temp.journal_mode = MEMORY"));
    m_report->execute(QStringLiteral("DELETE FROM \"%1\"").arg(s.ReportTable));
    meet.ScoreOutputMode = 0;
    if (o.chkteamscores)
        meet.ScoreOutputMode = o.chkHTML ? 1 : o.ChkAPFormat ? 2 : 0;
    s.DivisionTeamCount = 0;
    s.DivisionTeams = QVector<qint32>(1);
    meet.ScoreDivision = 0;
    if (o.opttype == resultstype::SingleDivision && Val(o.comboDIV) > 0) {
        meet.ScoreDivision = rounded(o.comboDIV);
        Recordset rs = m_meet->openRecordset(QStringLiteral("SELECT TEAM FROM divisions WHERE NUM = ?"),
                                             {meet.ScoreDivision});
        for (; !rs.eof(); rs.moveNext()) {
            s.DivisionTeams.append(rs.field(0).toInt());
            ++s.DivisionTeamCount;
        }
    }
    readCutType();

    // 11-14: dialogs and the scoring visits.
    if (o.chkHTML) {
        if (!saveDialog("*.HTM", "Results.htm", ".htm"))
            return;
        if (meet.ScoreOutputMode == 1) {
            meet.ScoreHtmlPath = s.OutputPath;
            showScoring();
        }
    }
    if (o.ChkAPFormat && o.chkteamscores)
        showScoring();
    if (o.OptOrderA == 2) {
        // Only entries that can have a time place count: not scratched, not bonus, with a final time.
        const QVariant unplaced = m_meet->scalar(QStringLiteral(
            "SELECT COUNT(*) FROM entries WHERE event > 0 AND val(ifnull(scr, '')) <> -1 "
            "AND val(ifnull(bonus, '')) <> -1 AND length(trim(ifnull(finaltime, ''))) > 0 "
            "AND ifnull(timeplacefinal, 0) <= 0"));
        if (unplaced.toInt() > 0) {
            MsgBox(QString::fromLatin1(resultsmsg::TimeOrder), vb::Critical, QString::fromLatin1(resultsmsg::Reminder));
            return;
        }
    }
    if (o.ChkAPFormat && !saveDialog("*.TXT", "APResults.txt", ".txt"))
        return;

    // 15: start of building.
    s.RowOrder = 0;
    s.RowSequence = 0;
    s.RowEvents.assign(1, 0);
    s.RowRounds.assign(1, '\0');
    s.RowPrelims.assign(1, 0);
    s.RowMultis.assign(1, 0);
    s.PrevEventNum = 0;
    s.HasResults = false;
    m_noResultEvents = 0;
    m_eventsWithoutResults.clear();
    s.MastersSex = QStringLiteral("F");
    s.IndividualPhase = true;
    s.AgeGroupPass = 0;

    // 16-17: range and order.
    sequence();
    if (o.chkUSMS) {
        getPubOrder(s.MastersSex);
        s.FirstIndex = 1;
        rewriteBoxes(s.OrderCount);
        s.LastIndex = s.OrderCount;
    } else if (o.optnumbers == 5) {
        getPubOrder(s.MastersSex);
        s.FirstIndex = 1;
        s.LastIndex = s.OrderCount;
        rewriteBoxes(s.EventCount);
    }

    if (handOverSpecialReport())
        return;
    passes();
    commitRows();
    hideBar();
    output();
}

// Steps 18-21: the special report types go to the special results reports; true when the run ends
// here.
bool Run::handOverSpecialReport()
{
    const auto hand = [&](const char* name, const char* caption) {
        runResultsReport(QString::fromLatin1(name), QString::fromLatin1(caption), o, s, c);
    };
    switch (o.opttype) {
    case resultstype::DualMeet: {
        // The same unattached test as the dual sheet, so both see the same two teams.
        Recordset rs = m_meet->openRecordset(QStringLiteral("SELECT INITIALS FROM teams"));
        int teams = 0;
        for (; !rs.eof(); rs.moveNext())
            if (!IsUnattached(rs.field(0).toString()))
                ++teams;
        if (teams != 2) {
            hideBar();
            MsgBox(QString::fromLatin1(resultsmsg::NotDualMeet), vb::OKOnly, QString::fromLatin1(resultsmsg::Reminder));
            return true;
        }
        hand(resultsreport::DUALMEETRES, "Dual Meet Results");
        return true;
    }
    case resultstype::TeamSummary:
        hand(resultsreport::TEAMSUMMARYII, "Team Summary");
        return true;
    case resultstype::DetailedTeamSummary:
        hand(resultsreport::TEAMSUMMARYII, "Detailed Team Summary");
        return true;
    case resultstype::RecordsBroken:
        hand(resultsreport::RECORDBREAKERS, "Records Broken");
        return true;
    case resultstype::DqSummary:
        hand(resultsreport::DQSUMMARY, "DQ Summary");
        return true;
    default:
        break;
    }
    return false;
}

// Steps 22-28: the passes, all rows in one transaction.
void Run::passes()
{
    m_rows = std::make_unique<ResultRows>(*m_report, s.ReportTable, !o.chkHTML && !o.ChkAPFormat);
    m_allEvents = AllEventData();
    m_relayQuery = m_meet->prepare(QStringLiteral(
        "SELECT athletes.first, athletes.last, athletes.nickname, athletes.age, athletes.sex FROM relaynames "
        "INNER JOIN athletes ON athletes.id = relaynames.namee WHERE relaynames.relayid = ? "
        "AND relaynames.round = ? AND (? = 0 OR (relaynames.gender = ? AND relaynames.agee = ?)) "
        "ORDER BY relaynames.position"));
    // The splits of an event's round, read once for all its rows.
    m_splitsQuery = m_meet->prepare(QStringLiteral(
        "SELECT athlete, splitnum, time FROM splits WHERE event = ? AND round = ? AND athlete IN "
        "(SELECT athleteid FROM entries WHERE event = ?) ORDER BY athlete, splitnum, rowid"));
    beginRows();
    if (o.chkUSMS) {
        while (true) {
            ++s.AgeGroupPass;
            const qint16 count = s.IndividualPhase ? s.IndivGroupCount : s.RelayGroupCount;
            if (s.AgeGroupPass > count) {
                s.AgeGroupPass = 0;
                if (s.IndividualPhase && s.MastersSex == QLatin1String("F")) {
                    s.MastersSex = QStringLiteral("M");
                    getPubOrder(s.MastersSex);
                } else if (s.IndividualPhase) {
                    s.MastersSex = QStringLiteral("F");
                    s.IndividualPhase = false;
                    getPubOrder(QStringLiteral("R"));
                } else if (s.MastersSex == QLatin1String("F")) {
                    s.MastersSex = QStringLiteral("M");
                    continue;
                } else if (s.MastersSex == QLatin1String("M")) {
                    s.MastersSex = QStringLiteral("X");
                    continue;
                } else {
                    break;
                }
                s.FirstIndex = 1;
                rewriteBoxes(s.OrderCount);
                s.LastIndex = s.OrderCount;
                continue;
            }
            const QVector<qint16>& lows = s.IndividualPhase ? s.IndivGroupLow : s.RelayGroupLow;
            s.CurrentAgeGroup = s.AgeGroupPass < lows.size() ? lows[s.AgeGroupPass] : 0;
            eventLoop();
            divisionTrim();
        }
        o.txtendnum = m_endText;
        repaint();
    } else {
        eventLoop();
        divisionTrim();
    }
}

void Run::rewriteBoxes(qint16 endValue)
{
    o.txtstartnum = QStringLiteral("1");
    o.txtendnum = QString::number(endValue);
    repaint();
}

void Run::sequence()
{
    s.ActiveSequenceId = rounded(o.ComboSequences.mid(40, 5));
    s.FirstIndex = rounded(o.txtstartnum);
    s.LastIndex = rounded(o.txtendnum);
    s.EvenOdd = o.optnumbers == 2 ? ParityEven : o.optnumbers == 3 ? ParityOdd : 0;
    s.UseSequence = o.optnumbers == 4 ? 1 : 0;
    if (s.UseSequence)
        s.LastIndex = 0; // an empty sequence makes no pass
    GetEventRange(s.EventOrder, s.UseSequence, s.EvenOdd, s.FirstIndex, s.LastIndex, s.IndexStep, s.RangeError,
                  s.ActiveSequenceId, s.EventCount);
    s.RangeError = 0;
    s.SequenceLength = o.optnumbers == 4 ? static_cast<qint16>(qMax(0, static_cast<int>(s.EventOrder.size()) - 1)) : 0;
}

void Run::getPubOrder(const QString& sex)
{
    s.EventOrder = QVector<qint16>(1);
    m_orderSubs = QVector<QString>(1);
    s.OrderCount = 0;
    const auto append = [&](Recordset rs) {
        for (; !rs.eof(); rs.moveNext()) {
            s.EventOrder.append(static_cast<qint16>(rs.field(0).toInt()));
            m_orderSubs.append(rs.fieldCount() > 1 ? text(rs.field(1)).trimmed().toUpper() : QString());
            ++s.OrderCount;
        }
    };
    const QString tail = QStringLiteral(" ORDER BY strokecode, eventdist");
    if (!o.chkUSMS) {
        for (const char* sx : {"F", "M"}) {
            const QString base = QStringLiteral("SELECT eventnum, sub FROM events WHERE sx = ? AND ");
            const QString hi = QStringLiteral("val(ifnull(high, ''))");
            const QString lo = QStringLiteral("val(ifnull(low, ''))");
            append(m_meet->openRecordset(base + hi + " > 0 AND " + lo + " = 0 ORDER BY " + hi + ", strokecode, eventdist",
                                         {QString::fromLatin1(sx)}));
            append(m_meet->openRecordset(base + hi + " = 0 AND " + lo + " > 0 ORDER BY " + lo + ", strokecode, eventdist",
                                         {QString::fromLatin1(sx)}));
            append(m_meet->openRecordset(base + hi + " > 0 AND " + lo + " > 0 ORDER BY " + lo + ", strokecode, eventdist",
                                         {QString::fromLatin1(sx)}));
            append(m_meet->openRecordset(base + hi + " = 0 AND " + lo + " = 0" + tail, {QString::fromLatin1(sx)}));
        }
    } else if (sex == QLatin1String("F") || sex == QLatin1String("M")) {
        const QString q = QStringLiteral("SELECT eventnum FROM events WHERE ir = 'I' AND sx = ?") + tail;
        append(m_meet->openRecordset(q, {QStringLiteral("X")}));
        append(m_meet->openRecordset(q, {sex}));
    } else {
        const QString q = QStringLiteral("SELECT eventnum FROM events WHERE ir = 'R' AND sx = ?") + tail;
        for (const char* sx : {"F", "M", "X"})
            append(m_meet->openRecordset(q, {QString::fromLatin1(sx)}));
    }
}

void Run::eventLoop()
{
    const int first = s.FirstIndex;
    const int last = s.LastIndex;
    const int step = s.IndexStep < 1 ? 1 : s.IndexStep;
    for (int loop = first; loop <= last; loop += step) {
        s.CurEvent = static_cast<qint16>(loop);
        eventPass(loop);
    }
}

// One position of the event loop: the event it names, the round it reports, and that round's passes.
void Run::eventPass(int loopValue)
{
    startEventPass(loopValue);
    nameEvent(loopValue);
    if (loadEvent() && chooseRound()) {
        eventNumberText();
        reportPasses();
    }
    // The loop steps from its own value, not from the event number the pass used.
    if (orderedRun())
        s.CurEvent = static_cast<qint16>(s.SavedIndexText.toInt());
}

// The head of an event pass: its starting values and the progress strip.
void Run::startEventPass(int loopValue)
{
    ++s.RowOrder;
    m_divisionPosition = 0;
    m_lastFinalHeat = 0;
    m_previousSubGroupLabel.clear();
    m_rowCountdown = 0;
    m_prelimHeadingDone = false;
    m_oneSubGroup = false;
    m_mixedSexPass = QStringLiteral("F");
    m_lastSectionLetter = QStringLiteral(" ");
    m_sectionPosition = 0;
    m_sectionSubGroup.clear();
    m_sectionPlacedTime.reset();
    m_previousSex.clear();
    m_hasPrevRow = false;
    if (o.chkUSMS)
        dobar(s.MastersSex == QLatin1String("F") ? 1 : s.MastersSex == QLatin1String("M") ? 2 : 3, 3);
    else
        dobar(loopValue, s.LastIndex);
    s.SavedIndexText = QString::number(loopValue);
}

// Step 1: the event number; only a defined sequence maps a position through its rows, and its row
// names the round and the sub group as well.
void Run::nameEvent(int loopValue)
{
    if (orderedRun())
        s.CurEvent = loopValue < s.EventOrder.size() ? s.EventOrder[loopValue] : 0;
    m_named = NamedRound{};
    if (o.optnumbers != 4 || o.chkUSMS)
        return;
    const auto rows = m_queries.rows(
        *m_meet,
        QStringLiteral("SELECT evnum, pf, sub FROM allsequences WHERE \"order\" = ? AND sequ = ? ORDER BY rowid"),
        {s.CurEvent, s.ActiveSequenceId});
    if (rows.empty())
        return;
    s.CurEvent = static_cast<qint16>(rows[0][0].toInt());
    m_named.named = true;
    m_named.prelims = text(rows[0][1]).trimmed().toUpper() == QLatin1String("P");
    m_named.sub = text(rows[0][2]).trimmed().toUpper();
}

// Steps 2-3: the event as the run found it, and its sub age groups; false when there is no event.
bool Run::loadEvent()
{
    const auto loaded = m_allEvents.find(s.CurEvent);
    currentEvent() = loaded != m_allEvents.end() ? loaded->second : CurrentEvent{};
    m_eventData.insert_or_assign(s.CurEvent, currentEvent());
    const CurrentEvent& cur = currentEvent();
    if (cur.CurEventFormat.isEmpty())
        return false;
    m_subGroupIndex = 0;
    if (cur.CurMultiAge && meetState().MeetTypeCode == 1) {
        m_subGroupIndex = 1;
        qint16 ev = s.CurEvent;
        GetSubAgeGroups(m_subLow, m_subHigh, ev, s.SubGroupCount);
        if (m_subLow.size() < 21)
            m_subLow.resize(21);
        if (m_subHigh.size() < 21)
            m_subHigh.resize(21);
    }
    return true;
}

// Steps 4-9: the round of the pass; false when the event reports nothing under the options. The
// media text reports the round chosen, as the printed results do.
bool Run::chooseRound()
{
    m_prelimsPass = true;
    if (o.optinclude == 3)
        m_prelimsPass = false;
    if (o.optinclude == 2)
        m_prelimsPass = true;
    if (o.optinclude == 2 && !prelimFinal())
        return false;
    if (o.optinclude == 1 && prelimFinal())
        m_prelimsPass = false;
    if (!prelimFinal())
        m_prelimsPass = false;
    m_roundNamed = m_named.named && prelimFinal();
    if (m_roundNamed && !takeNamedRound())
        return false;
    if (prelimFinal() && o.chkheatresults) {
        commitRows();
        MsgBox(QString::fromLatin1(resultsmsg::HeatResults), vb::Information, QString::fromLatin1(resultsmsg::Reminder));
        hideBar();
        throw EndRun{};
    }
    if (o.optnumbers == 5 && !o.chkUSMS)
        return takePublicationSubGroup();
    if (!m_named.named)
        return true;
    // A timed final prints whole at the first row that names it.
    if (!m_roundNamed)
        return m_reported.insert({s.CurEvent, false, 0}).second;
    const qint16 first = unreportedSubGroup(m_namedSub > 0 ? m_namedSub : m_subGroupIndex);
    if (first < 0)
        return false;
    m_subGroupIndex = first;
    return true;
}

// The round a defined sequence's row names, within what "Times" allows (false: nothing), and its sub
// group (m_namedSub, 0 for every one). The one prelims row that the session editor writes for an event
// in sub groups carries the first group's letter and stands for the whole event's prelims.
bool Run::takeNamedRound()
{
    if (m_named.prelims ? o.optinclude == 3 : o.optinclude == 2)
        return false;
    m_prelimsPass = m_named.prelims;
    m_namedSub = 0;
    if (m_subGroupIndex == 0 || m_named.sub.isEmpty())
        return true;
    const QChar letter = m_named.sub.size() == 1 ? m_named.sub[0] : QChar();
    const qint16 sub = letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') ? qint16(letter.unicode() - 64) : 0;
    if (sub < 1 || sub > s.SubGroupCount)
        return false;
    if (m_named.prelims && sub == 1) {
        const auto others = m_queries.rows(
            *m_meet,
            QStringLiteral("SELECT 1 FROM allsequences WHERE evnum = ? AND upper(trim(ifnull(pf, ''))) = 'P' "
                           "AND upper(trim(ifnull(sub, ''))) NOT IN ('', ?) LIMIT 1"),
            {s.CurEvent, m_named.sub});
        if (others.empty())
            return true;
    }
    m_namedSub = sub;
    return true;
}

// A row of the publication order is one events row: an event in sub groups prints the row's own sub
// group, and an event listed whole prints at its first row only. False: nothing left to print.
bool Run::takePublicationSubGroup()
{
    const int position = s.SavedIndexText.toInt();
    const QString sub = position >= 0 && position < m_orderSubs.size() ? m_orderSubs[position] : QString();
    const QChar letter = sub.size() == 1 ? sub[0] : QChar();
    const qint16 n = letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') ? qint16(letter.unicode() - 64) : 0;
    if (m_subGroupIndex == 0 || timedFinalWhole() || n < 1 || n > s.SubGroupCount)
        return m_reported.insert({s.CurEvent, false, 0}).second;
    if (!m_reported.insert({s.CurEvent, false, n}).second)
        return false;
    m_subGroupIndex = n;
    m_oneSubGroup = true;
    return true;
}

// The first sub group from `from` on (the event itself when it is not split: 0) that the pass's round
// has not reported at an earlier row of the sequence; -1 when none is left.
qint16 Run::unreportedSubGroup(qint16 from) const
{
    const qint16 last = m_subGroupIndex == 0 ? 0 : m_namedSub > 0 ? m_namedSub : s.SubGroupCount;
    for (qint16 sub = from; sub <= last; ++sub)
        if (!m_reported.count({s.CurEvent, m_prelimsPass, sub}))
            return sub;
    return -1;
}

// Step 10: the event number text.
void Run::eventNumberText()
{
    m_eventNumberText = QString::number(s.CurEvent);
    const auto rows = m_queries.rows(
        *m_meet, QStringLiteral("SELECT usealt, altname FROM events WHERE eventnum = ? ORDER BY sub, rowid"),
        {s.CurEvent});
    if (!rows.empty() && !o.chkHTML && text(rows[0][0]) == QLatin1String("Y") && !text(rows[0][1]).trimmed().isEmpty())
        m_eventNumberText = text(rows[0][1]).trimmed().left(5);
}

// Step 12 on: the passes of the event, each a new ORDER group.
void Run::reportPasses()
{
    while (true) {
        if (m_roundNamed)
            m_reported.insert({s.CurEvent, m_prelimsPass, m_subGroupIndex});
        headOfPass();
        if (selectEntries())
            entryLoop();
        if (!continueEvent())
            break;
        ++s.RowOrder;
    }
}

bool Run::headOfPass()
{
    // One pass of the whole event heads no sub group's record and cut lines; each swimmer is marked
    // by her own sub group's (rowMarks).
    m_headLines = !timedFinalWhole();
    m_eventLinesMade = false;
    m_cutSecondsMade = false;
    m_passMarks = MarkTimes();
    m_subGroupMarks.clear();
    const CurrentEvent& cur = currentEvent();
    if (o.chkrecords) {
        m_eventRecords = readRecords(cur.CurMultiAge ? subLetter() : QString());
        m_eventRecordsRead = true;
        recordSlots(m_eventRecords, cur.CurDiving != 0, m_passMarks.records);
    }
    if (o.chkCuts) {
        if (cur.CurMultiAge)
            readSubCuts(m_cutCount, m_cutLines, s.CurEvent, subLetter());
        else
            readEventCuts(m_cutCount, m_cutLines, s.CurEvent);
    }
    if (cur.CurMultiAge && m_subGroupIndex > 0) {
        const auto rows = m_queries.rows(
            *m_meet, QStringLiteral("SELECT DESC FROM events WHERE eventnum = ? AND sub = ? ORDER BY rowid"),
            {s.CurEvent, subLetter()});
        if (!rows.empty())
            currentEvent().CurEventFormat = text(rows[0][0]);
    }
    return true;
}

// The records of the event with a time, in stored order: of sub letter `letter` when one is given.
std::vector<RecordRow> Run::readRecords(const QString& letter)
{
    QString sql =
        QStringLiteral("SELECT namee, First, Last, Team, time, MM, DD, Date FROM records WHERE event = ? "
                       "AND length(trim(ifnull(time, ''))) > 0");
    QVariantList params{s.CurEvent};
    if (!letter.isEmpty()) {
        sql += QStringLiteral(" AND sub = ?");
        params << letter;
    }
    std::vector<RecordRow> out;
    for (const QVariantList& f : m_queries.rows(*m_meet, sql + QStringLiteral(" ORDER BY rowid"), params))
        out.push_back(
            {text(f[0]), text(f[1]), text(f[2]), text(f[3]), text(f[4]), text(f[5]), text(f[6]), text(f[7])});
    return out;
}

void Run::recordSlots(const std::vector<RecordRow>& records, bool diving, double (&seconds)[7])
{
    int slot = 0;
    for (const RecordRow& r : records)
        if (r.time.contains(QLatin1Char('.')) && slot < 6)
            // A copy: the record line shows the time as stored, not as TimeToSeconds normalises it.
            seconds[++slot] = Val(TimeToSeconds(std::as_const(r.time), diving));
}

std::vector<double> Run::cutSeconds(const QStringList& lines, qint16 count, bool diving)
{
    std::vector<double> out;
    for (int i = 1; i <= count && i < lines.size(); ++i) {
        const QString cut = lines[i].mid(11);
        out.push_back(cut.contains(QLatin1Char('.')) ? Val(TimeToSeconds(cut.trimmed(), diving)) : -1);
    }
    return out;
}

// The records and cuts the current row is marked against: the pass's, except in a pass of the whole
// event, where each swimmer takes her own sub group's, as a pass of one sub group gives them.
const MarkTimes& Run::rowMarks()
{
    const bool diving = currentEvent().CurDiving != 0;
    if (!timedFinalWhole()) {
        // The pass's cut times, read once for all its rows.
        if (o.chkCuts && !m_cutSecondsMade) {
            m_passMarks.cuts = cutSeconds(m_cutLines, m_cutCount, diving);
            m_cutSecondsMade = true;
        }
        return m_passMarks;
    }
    const auto multi = static_cast<qint16>(RoundHalfEven(Val(et(E::multi))));
    auto at = m_subGroupMarks.find(multi);
    if (at != m_subGroupMarks.end())
        return at->second;
    MarkTimes marks;
    // A swimmer of no sub group has no sub letter: no record or cut is hers.
    if (multi >= 1 && multi <= 26) {
        const QString letter(QChar(64 + multi));
        if (o.chkrecords)
            recordSlots(readRecords(letter), diving, marks.records);
        if (o.chkCuts) {
            qint16 count = 0;
            QStringList lines;
            readSubCuts(count, lines, s.CurEvent, letter);
            marks.cuts = cutSeconds(lines, count, diving);
        }
    }
    return m_subGroupMarks.emplace(multi, std::move(marks)).first->second;
}

// An A or A-B meet: its timed finals are listed by their A/B/C sections.
bool Run::sectionedMeet()
{
    const QString cutTypeText = ::cutType();
    return cutTypeText.startsWith(QLatin1Char('2')) || cutTypeText.startsWith(QLatin1Char('3'));
}

// A swimming timed final of an A or A-B meet, listed by its A/B/C sections. Prelims/finals rounds
// and diving (which the save gives no letters) print their stored places as in other meets.
bool Run::divisionSections() const
{
    return sectionedMeet() && !prelimFinal() && currentEvent().CurDiving == 0;
}

// Whether each pass of a multi-age timed final selects one sub group (and one sex of a mixed one):
// not in a masters meet or where the event is listed by sections, where every pass lists the whole
// event.
bool Run::timedFinalBySubGroup() const
{
    return currentEvent().CurMultiAge && m_subGroupIndex > 0 && !meetState().MastersMeet &&
           !divisionSections();
}

// A multi-age timed final whose one pass lists the whole event: in a masters meet or by sections.
bool Run::timedFinalWhole() const
{
    return currentEvent().CurMultiAge && !prelimFinal() && (meetState().MastersMeet || divisionSections());
}

bool Run::selectEntries()
{
    EntrySelection sel;
    selectionFilters(sel);
    roundSelection(sel);
    return openEntries(sel);
}

// The filters of every round: the event, scratches and bonus swims, the options' exhibition swims and
// the team, competitor or division chosen.
void Run::selectionFilters(EntrySelection& sel)
{
    const auto add = [&](const QString& cond, const QVariantList& values = {}) { sel.add(cond, values); };
    add(QStringLiteral("entries.event = ?"), {s.CurEvent});
    add(QStringLiteral("val(ifnull(entries.scr, '')) <> -1"));
    add(QStringLiteral("val(ifnull(entries.bonus, '')) <> -1"));
    if (o.ChkOVC)
        add(QStringLiteral("val(ifnull(entries.ovc, '')) = -1"));
    // An empty exhibition mark is no exhibition swim, as for scr and bonus.
    if (!o.chkEXH)
        add(QStringLiteral("val(ifnull(entries.exhibition, '')) <> -1"));
    if (o.opttype == resultstype::SingleTeam && o.comboteamIndex > 0)
        add(QStringLiteral("teams.teamid = ?"), {static_cast<qint32>(Val(o.comboteam.mid(30, 10)))});
    if (o.opttype == resultstype::SingleCompetitor)
        add(QStringLiteral("athletes.id = ?"), {s.CompetitorId});
    // A division without teams filters nothing.
    if (o.opttype == resultstype::SingleDivision && s.DivisionTeamCount > 0) {
        QStringList alts;
        for (int i = 1; i <= s.DivisionTeamCount; ++i) {
            alts << QStringLiteral("teams.teamid = ?");
            sel.params << s.DivisionTeams[i];
        }
        sel.where << QLatin1Char('(') + alts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
}

// The round's conditions and the order of its rows.
void Run::roundSelection(EntrySelection& sel)
{
    const CurrentEvent& cur = currentEvent();
    const MeetState& meet = meetState();
    const auto add = [&](const QString& cond, const QVariantList& values = {}) { sel.add(cond, values); };
    const int howMany = o.combohowmany;
    QString& order = sel.order;
    m_selectedFinals = false;
    const auto usmsCondition = [&] {
        add(QStringLiteral("substr(ifnull(entries.mastersplace, ''), 1, 1) = ?"), {s.MastersSex});
        add(QStringLiteral("val(substr(ifnull(entries.mastersplace, ''), 2, 6)) = ?"), {s.CurrentAgeGroup});
        add(QStringLiteral("entries.ri = ?"), {s.IndividualPhase ? QStringLiteral("I") : QStringLiteral("R")});
    };
    if (prelimFinal() && (o.optinclude == 3 || (o.optinclude == 1 && !m_prelimsPass))) {
        m_selectedFinals = true;
        add(QStringLiteral("entries.finalplace > 0"));
        if (howMany > 0)
            add(QStringLiteral("entries.finalplace <= ?"), {howMany});
        if (cur.CurMultiAge)
            add(QStringLiteral("entries.multi = ?"), {m_subGroupIndex});
        // Each result listed once, under its own group.
        if (meet.MastersMeet && o.chkUSMS)
            usmsCondition();
        finalsOrder(sel, s.CurEvent, cur.CurMultiAge != 0);
    } else if (prelimFinal()) {
        if (!o.chkDQ)
            add(QStringLiteral("trim(ifnull(entries.prelimtime, '')) <> '9999.66'"));
        if (!o.chkSCR)
            add(QStringLiteral("trim(ifnull(entries.prelimtime, '')) <> '9999.77'"));
        add(QStringLiteral("trim(ifnull(entries.prelimtime, '')) <> ''"));
        if (howMany > 0)
            add(QStringLiteral("entries.prelimplace <= ?"), {howMany});
        if (cur.CurMultiAge)
            add(QStringLiteral("entries.multi = ?"), {m_subGroupIndex});
        if (meet.MastersMeet && o.chkUSMS)
            usmsCondition();
        // A mixed round is placed in one count, girls first: each sex under one heading all the same.
        order = QStringLiteral("%1%2entries.prelimplace")
                    .arg(cur.CurMultiAge ? QStringLiteral("entries.multi, ") : QString(),
                         mixedBySex() ? QStringLiteral("athletes.sex, ") : QString());
    } else {
        if (!o.chkDQ)
            add(QStringLiteral("trim(ifnull(entries.finaltime, '')) <> '9999.66'"));
        if (!o.chkSCR)
            add(QStringLiteral("trim(ifnull(entries.finaltime, '')) <> '9999.77'"));
        add(QStringLiteral("trim(ifnull(entries.finaltime, '')) <> ''"));
        if (howMany > 0 && s.DivisionTeamCount == 0)
            add(QStringLiteral("entries.finalplace <= ?"), {howMany});
        if (meet.MastersMeet && !o.chkUSMS) {
            order = QStringLiteral("entries.mastersplace");
        } else if (meet.MastersMeet) {
            usmsCondition();
            order = QStringLiteral("entries.mastersplace");
        } else if (divisionSections()) {
            sel.abc = true;
            // A mixed individual event is placed sex by sex: each section lists its girls, then its boys;
            // a multi-age one each sub group apart, as the save places them.
            order = QStringLiteral("entries.abc, ");
            if (mixedBySex())
                order += QStringLiteral("athletes.sex, ");
            if (cur.CurMultiAge)
                order += QStringLiteral("entries.multi, ");
            order += QStringLiteral("val(ifnull(entries.finaltime, ''))");
        } else if (cur.CurMultiAge) {
            add(QStringLiteral("entries.multi = ?"), {m_subGroupIndex});
            if (cur.CurEventSex == QLatin1String("X") && cur.CurEventIR == QLatin1String("R") &&
                m_mixedSexPass == QLatin1String("F")) {
                // The relay teams (sex "X") are listed with the girls' pass of their group, after it.
                add(QStringLiteral("(athletes.sex = ? OR athletes.sex = 'X')"), {m_mixedSexPass});
                order = QStringLiteral("entries.multi, athletes.sex, entries.finalplace");
            } else {
                if (cur.CurEventSex == QLatin1String("X"))
                    add(QStringLiteral("athletes.sex = ?"), {m_mixedSexPass});
                order = QStringLiteral("entries.multi, entries.finalplace");
            }
        } else if (o.OptOrderA == 2) {
            order = QStringLiteral("entries.timeplacefinal");
        } else if (cur.CurEventSex != QLatin1String("X") && !o.chkheatresults) {
            order = QStringLiteral("entries.finalplace");
        } else if (cur.CurEventSex != QLatin1String("X")) {
            order = QStringLiteral("entries.finalheat, entries.finalplace");
        } else {
            order = QStringLiteral("athletes.sex, entries.finalplace");
        }
    }
}

// The selection's entries; an event without any asks whether the run goes on.
bool Run::openEntries(const EntrySelection& sel)
{
    const CurrentEvent& cur = currentEvent();
    const QString sql = QStringLiteral(
        "SELECT entries.finalpoints, entries.eid, athletes.unat, entries.abc, entries.timeplacefinal, entries.multi, "
        "athletes.nickname, entries.finalscr, athletes.schoolyr, entries.mastersplace, entries.prelimjdplace, "
        "entries.finaljdplace, entries.prelimplace, entries.finalplace, entries.event, athletes.id, teams.teamid, "
        "athletes.sex, athletes.first, athletes.last, athletes.age, entries.seedtime, entries.finaltime, "
        "entries.prelimtime, entries.finalheat, entries.finallane, teams.namee, teams.initials, entries.exhibition "
        "FROM (entries INNER JOIN athletes ON entries.athleteid = athletes.id) "
        "INNER JOIN teams ON athletes.club = teams.teamid") +
                        sel.join + QStringLiteral(" WHERE ") + sel.where.join(QStringLiteral(" and ")) +
                        QStringLiteral(" ORDER BY ") + sel.order +
                        // Ties in stored order.
                        QStringLiteral(", entries.rowid, athletes.rowid, teams.rowid");
    m_entries.open(m_queries.run(*m_meet, sql, sel.joinParams + sel.params));
    if (!m_entries.eof()) {
        if (m_selectedFinals)
            s.TopFinalHeat = static_cast<qint16>(ValInt(et(E::finalheat)));
        if (sel.abc) {
            const QString abc = et(E::abc);
            s.SectionLetter = (abc == QLatin1String("A") || abc == QLatin1String("B") || abc == QLatin1String("C"))
                                  ? abc
                                  : QStringLiteral(" ");
        }
        s.HasResults = true;
        return true;
    }
    if (o.chkUSMS || o.opttype == resultstype::SingleCompetitor || o.opttype == resultstype::SingleTeam ||
        cur.CurMultiAge)
        return false;
    if (m_noResultEvents == 0) {
        // The rows so far are kept whatever the answer.
        commitRows();
        const int answer = MsgBox(QString::fromLatin1(resultsmsg::Incomplete).arg(s.CurEvent), vb::YesNo + vb::Question,
                                  QString::fromLatin1(resultsmsg::IncompleteTitle));
        if (answer != vb::Yes) {
            hideBar();
            throw EndRun{};
        }
        ++m_noResultEvents;
        beginRows();
    }
    m_eventsWithoutResults.insert(s.CurEvent);
    return false;
}

void Run::entryLoop()
{
    if (timedFinalWhole())
        m_wholePassEvents.insert(s.CurEvent);
    m_entries.moveFirst();
    m_mastersGroupKey.clear();
    m_lastFinalHeat = 0;
    m_blockLineCount = 0;
    m_blockHeadPending = true;
    while (!m_entries.eof()) {
        row();
        m_entries.moveNext();
    }
    if (m_blockLineCount > 1 && m_blockHead > 0)
        m_rows->setNext(m_blockHead, m_blockLineCount);
}

void Run::row()
{
    const CurrentEvent& cur = currentEvent();
    // 1: heat and lane.
    const QString heatText = et(E::finalheat).trimmed();
    const QString laneText = et(E::finallane).trimmed();
    if (heatText.isEmpty() || laneText.isEmpty()) {
        commitRows();
        MsgBox(QString::fromLatin1(resultsmsg::SeedFirst), vb::Critical, QString::fromLatin1(resultsmsg::Reminder));
        hideBar();
        throw EndRun{};
    }
    m_entryHeat = ValInt(heatText);
    m_entryLane = static_cast<qint16>(ValInt(laneText));
    // 2: a new sub age group.
    if (cur.CurMultiAge && ValInt(et(E::multi)) != s.LastEntryMulti)
        ++s.RowOrder;
    // 3: an event section.
    m_firstRowOfEvent = false;
    if (s.PrevEventNum != s.CurEvent) {
        if (o.chkoneevent && m_lastResultRow > 0)
            m_rows->setNewPage(m_lastResultRow);
        m_messages = QStringList{QString(), QString(), QString()};
        m_hasMessages = false;
        const auto rows = m_queries.rows(
            *m_meet, QStringLiteral("SELECT MESSAGE1, message2, message3 FROM messages WHERE event = ? ORDER BY rowid"),
            {s.CurEvent});
        if (!rows.empty()) {
            m_hasMessages = true;
            m_messages = QStringList{text(rows[0][0]), text(rows[0][1]), text(rows[0][2])};
        }
        m_blockLineCount += o.chkUSMS ? 1 : 2;
        if (o.chkSeedTimes && o.optcolumn != 1 && !o.chkUSMS)
            ++m_blockLineCount;
        if (o.chkmessages && !o.chkUSMS && m_hasMessages)
            for (const QString& m : m_messages)
                if (!m.trimmed().isEmpty())
                    ++m_blockLineCount;
        if (o.chkrecords && !o.chkUSMS && m_headLines)
            for (const RecordRow& r : m_eventRecords)
                if (r.time.contains(QLatin1Char('.')))
                    ++m_blockLineCount;
        if (o.chkCuts && m_cutCount > 0 && !o.chkUSMS && m_headLines)
            m_blockLineCount += m_cutCount;
        m_firstRowOfEvent = true;
        m_blockHeadPending = true;
    }
    // 4: the open block closes.
    if (m_lastResultRow > 0 && m_blockHead > 0 && !m_firstRowOfEvent &&
        ((!o.chkheatresults && m_blockLineCount > 0) ||
         (o.chkheatresults && !o.chkUSMS && m_entryHeat != m_lastFinalHeat))) {
        if (m_blockLineCount > 0)
            m_rows->setNext(m_blockHead, m_blockLineCount);
        m_blockLineCount = 0;
        m_blockHeadPending = true;
    }
    // 5: heat groups.
    if (o.chkheatresults) {
        if (m_entryHeat != m_lastFinalHeat) {
            ++s.RowOrder;
            m_blockHeadPending = true;
        } else {
            m_blockHeadPending = false;
        }
    }
    // 6-9: the new row.
    m_rows->addNew();
    m_rows->set(R::Order, s.RowOrder);
    // The title depends on the event and its sub age group alone: worked out once for their rows.
    const qint32 titleKey = s.CurEvent * 32 + (cur.CurMultiAge ? m_subGroupIndex : 0);
    if (titleKey != m_eventTitleKey) {
        qint16 ev = s.CurEvent;
        m_eventTitle.clear();
        EventHeader(ev, m_eventTitle);
        if (m_eventTitle.length() > 25 && o.optcolumn == 3) {
            QString shortTitle;
            QString line;
            bool found = false;
            GetEventName(s.CurEvent, true, shortTitle, found, line);
            if (found)
                m_eventTitle = shortTitle;
        }
        if (Val(m_eventTitle.left(3)) > 0) {
            const int blank = m_eventTitle.indexOf(QLatin1Char(' '));
            m_eventTitle = (blank < 0 ? m_eventTitle : m_eventTitle.mid(blank + 1)).trimmed();
        }
        // The sub group's ages take the place of the age word once the number is gone: put in
        // before, they would take the place of the number's padding.
        // A pass of the whole event keeps the event's own ages.
        if (cur.CurMultiAge && !timedFinalWhole())
            m_eventTitle =
                AgeGroupText(m_subLow.value(m_subGroupIndex), m_subHigh.value(m_subGroupIndex), m_eventTitle);
        m_eventTitleKey = titleKey;
    }
    m_rows->set(R::Event, m_eventTitle.left(35));
    m_rows->set(R::Heat, QString::number(m_rowCountdown));
    if (o.chkheatresults) {
        m_rows->set(R::Heat, heatText);
        if (m_entryHeat != m_lastFinalHeat) {
            m_heatPosition = 0;
            ++m_blockLineCount;
        }
        ++m_heatPosition;
    }
    --m_rowCountdown;

    placeFields();
    codesNamesTeams();
    timeFields();
    relayNames();
    splits();
    s.PrevEventNum = s.CurEvent;
    eventLines();
    completeRow();
}

void Run::placeFields()
{
    if (meetState().MastersMeet)
        mastersHeading();
    const QString cutTypeText = ::cutType();
    const QString letter = s.SectionLetter;
    const bool letterSet =
        letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C");
    if (divisionSections() &&
        (cutTypeText.startsWith(QLatin1Char('2')) || (cutTypeText.startsWith(QLatin1Char('3')) && letterSet)))
        sectionPlace();
    else
        storedPlace();
    if (currentEvent().CurMultiAge)
        subGroupLabel();
}

// Step 1: the masters age-group heading.
void Run::mastersHeading()
{
    const CurrentEvent& cur = currentEvent();
    m_rows->set(R::Group, QString());
    const QString mp = et(E::mastersplace);
    const QString key = mp.left(7);
    if (key != m_mastersGroupKey) {
        const int age = static_cast<int>(Val(mp.mid(1, 6)));
        const bool indiv = cur.CurEventIR == QLatin1String("I");
        const QVector<qint16>& lows = indiv ? s.IndivGroupLow : s.RelayGroupLow;
        const QVector<qint16>& highs = indiv ? s.IndivGroupHigh : s.RelayGroupHigh;
        const int count = indiv ? s.IndivGroupCount : s.RelayGroupCount;
        int group = 0;
        for (int i = qMin(count, static_cast<int>(lows.size()) - 1); i >= 1; --i) {
            if (age >= lows[i]) {
                group = i;
                break;
            }
        }
        if (group > 0) {
            const QString sx = mp.left(1);
            QString heading = indiv ? (sx == QLatin1String("F")   ? QStringLiteral("Women ")
                                       : sx == QLatin1String("M") ? QStringLiteral("Men ")
                                                                  : QStringLiteral("Mixed "))
                                    : (sx == QLatin1String("F")   ? QStringLiteral("Female ")
                                       : sx == QLatin1String("M") ? QStringLiteral("Male ")
                                                                  : QStringLiteral("Mixed "));
            heading += QString::number(lows[group]) + QLatin1Char('-') + QString::number(highs.value(group));
            if (!indiv && heading.endsWith(QLatin1String("999"))) {
                const int p = heading.indexOf(QLatin1String("999")) + 1;
                heading = heading.left(p - 2) + QLatin1Char('+');
            }
            m_rows->set(R::Group, heading);
            if (!o.chkUSMS) {
                ++m_blockLineCount;
            } else {
                if (heading != m_lastUsmsGroup)
                    m_blockLineCount += 2;
                m_lastUsmsGroup = heading;
                m_rows->set(R::Event, heading);
                const QString t = m_eventTitle.trimmed();
                const int blank = t.indexOf(QLatin1Char(' '));
                m_rows->set(R::Group, blank < 0 ? t : t.mid(blank + 1));
            }
        }
    }
    m_mastersGroupKey = key;
}

// Whether the current row's time equals the previous result row's (not a code).
bool Run::sameTimeAsPrevious(const QVariant& time) const
{
    return m_hasPrevRow && !time.isNull() && text(time) == m_prevRowTime && Val(m_prevRowTime) < 9999;
}

// Step 2a: A/B/C sections, each numbered from 1 by position, ties sharing a place; in a mixed individual
// event each sex of a section, and in a multi-age event each sub group, from 1 again, under its heading.
// An exhibition swim prints "EX" and takes no position: the swims behind it keep their places.
void Run::sectionPlace()
{
    const QVariant abcValue = e(E::abc);
    const QString abc = text(abcValue);
    const QString sex = et(E::sex);
    const QString multi = et(E::multi);
    const bool exhibition = Val(et(E::exhibition)) == -1;
    const bool sexHeading = mixedBySex() && (sex == QLatin1String("F") || sex == QLatin1String("M"));
    const QString sexWord = sex == QLatin1String("F") ? QStringLiteral("GIRLS") : QStringLiteral("BOYS");
    bool restart = false;
    if (!abcValue.isNull() && abc != m_lastSectionLetter && !abc.trimmed().isEmpty() &&
        !s.SectionLetter.trimmed().isEmpty()) {
        restart = true;
        ++s.RowOrder;
        s.SectionLetter = abc;
        QStringList heading;
        if (abc == QLatin1String("A") || abc == QLatin1String("B") || abc == QLatin1String("C"))
            heading << abc + QStringLiteral(" DIVISION");
        if (sexHeading)
            heading << sexWord;
        if (!heading.isEmpty())
            m_rows->set(R::Group, heading.join(QLatin1Char(' ')));
        m_rows->set(R::Order, s.RowOrder);
        ++m_blockLineCount;
        m_lastSectionLetter = s.SectionLetter;
    } else if (sexHeading && sex != m_previousSex) {
        restart = true;
        m_rows->set(R::Group, sexWord);
        ++m_blockLineCount;
    } else if (timedFinalWhole() && multi != m_sectionSubGroup) {
        // The sub group's label opens its own lines (step 3).
        restart = true;
    }
    m_previousSex = sex;
    m_sectionSubGroup = multi;
    if (restart) {
        m_sectionPosition = 0;
        m_tieRun = 0;
        m_sectionPlacedTime.reset();
    }
    if (exhibition) {
        m_rows->set(R::Lane, QStringLiteral("EX"));
        return;
    }
    ++m_sectionPosition;
    // A tie is with the swim placed before it in the section, never with an exhibition swim.
    const QVariant finalTime = e(E::finaltime);
    if (!m_prelimsPass && m_sectionPlacedTime && !finalTime.isNull() &&
        text(finalTime) == *m_sectionPlacedTime && Val(*m_sectionPlacedTime) < 9999)
        ++m_tieRun;
    else
        m_tieRun = 0;
    m_sectionPlacedTime = finalTime.isNull() ? QString() : text(finalTime);
    m_rows->set(R::Lane, QString::number(m_sectionPosition - m_tieRun));
}

// Step 2b, every other event: ties, sex headings and the stored place. The final of a prelims/finals
// event is placed across the sexes: one list, with no heading by sex.
void Run::storedPlace()
{
    const QVariant finalTime = e(E::finaltime);
    const bool mixed = currentEvent().CurEventSex == QLatin1String("X") && !(prelimFinal() && !m_prelimsPass);
    const QString sex = et(E::sex);
    if (sameTimeAsPrevious(finalTime) && !m_prelimsPass && !mixed) {
        ++m_tieRun;
    } else if (sameTimeAsPrevious(finalTime) && !m_prelimsPass && mixed && sex == m_previousSex) {
        ++m_tieRun;
        m_previousSex = sex;
    } else if (mixed && sex != m_previousSex) {
        // A mixed relay team (sex "X") is neither girls nor boys, and a masters row keeps its
        // age-group heading (or in the USMS format its event title).
        if (!meetState().MastersMeet && (sex == QLatin1String("F") || sex == QLatin1String("M")))
            m_rows->set(R::Group,
                        sex == QLatin1String("F") ? QStringLiteral("GIRLS") : QStringLiteral("BOYS"));
        m_tieRun = 0;
        m_previousSex = sex;
    } else if (m_prelimsPass && sameTimeAsPrevious(e(E::prelimtime))) {
        ++m_tieRun;
    } else {
        m_tieRun = 0;
    }
    if (m_prelimsPass) {
        m_rows->set(R::Lane, et(E::prelimplace));
        if (et(E::finalscr) == QLatin1String("Y"))
            m_rows->set(R::Lane, QStringLiteral("SF"));
    } else {
        m_rows->set(R::Lane, et(E::finalplace));
        if (o.OptOrderA == 2 && Val(et(E::timeplacefinal).trimmed()) > 0)
            m_rows->set(R::Lane, et(E::timeplacefinal).trimmed());
        if (s.DivisionTeamCount > 0) {
            ++m_divisionPosition;
            m_rows->set(R::Lane, QString::number(m_divisionPosition - m_tieRun));
        }
    }
    if (o.chkheatresults)
        m_rows->set(R::Lane, QString::number(m_heatPosition));
}

// Step 3: the sub age group label.
void Run::subGroupLabel()
{
    const int n = ValInt(et(E::multi));
    const int low = m_subLow.value(n);
    const int high = m_subHigh.value(n);
    QString label;
    if (low > 0 && high == 109)
        label = QString::number(low) + QStringLiteral("&OV");
    else if (low > 0 && high > 0)
        label = QString::number(low) + QLatin1Char('-') + QString::number(high);
    else if (low == 0 && high > 0)
        label = QString::number(high) + QStringLiteral("&UN");
    if (!label.isEmpty()) {
        m_rows->set(R::Text3, label);
        if (label != m_previousSubGroupLabel)
            ++m_blockLineCount;
    }
    m_previousSubGroupLabel = label;
}

void Run::codesNamesTeams()
{
    const CurrentEvent& cur = currentEvent();
    const MeetState& meet = meetState();
    // 1: the section code.
    const QVariant finalHeat = e(E::finalheat);
    const int heat = ValInt(text(finalHeat));
    const bool finalsListing = o.optinclude == 3 || (o.optinclude == 1 && !m_prelimsPass);
    if (prelimFinal() && finalsListing && !finalHeat.isNull() && heat != m_lastFinalHeat && !cur.CurDiving) {
        bool code = false;
        if (cur.CurMultiAge)
            code = true;
        else if (s.TopFinalHeat == 1)
            // Seeded fast to slow the best final is heat 1 and the others follow it, each headed.
            code = true;
        else if (s.TopFinalHeat == 2)
            code = heat == 1 || heat == 2;
        else if (s.TopFinalHeat == 3)
            code = heat >= 1 && heat <= 3;
        if (code) {
            m_rows->set(R::Heat, QStringLiteral("555"));
            ++m_blockLineCount;
        }
    } else if (o.optinclude == 1 && m_prelimsPass && !m_prelimHeadingDone) {
        m_rows->set(R::Heat, QStringLiteral("666"));
        ++m_blockLineCount;
        m_prelimHeadingDone = true;
    } else if (o.optinclude == 3 && !cur.CurMultiAge) {
        m_rows->set(R::Heat, QStringLiteral("-1"));
    }
    // 2: the multi-age round label.
    if (cur.CurMultiAge && m_rows->get(R::Heat) == QLatin1String("666")) {
        if (!m_rows->isNull(R::Text3))
            m_rows->set(R::Text3, QStringLiteral("PRELIMS ") + m_rows->get(R::Text3));
        m_rows->set(R::Heat, QString::number(1000 - m_rowCountdown));
    }
    // 3.
    m_lastFinalHeat = static_cast<qint16>(heat);
    // 4: name texts.
    QString firstName = et(E::first).trimmed();
    if (meet.PreferredEntry && !et(E::nickname).trimmed().isEmpty())
        firstName = et(E::nickname).trimmed();
    QString lastName = et(E::last);
    m_properNames.apply(firstName, lastName);
    // 5: the row name.
    QString rowName;
    if (cur.CurEventIR != QLatin1String("I")) {
        rowName = (et(E::namee).trimmed() + QLatin1Char(' ') + et(E::first).trimmed().left(1)).leftJustified(30).left(30);
    } else {
        const int full = qMin(30, static_cast<int>(firstName.length() + 1 + et(E::last).trimmed().length()));
        const bool lastFirst = o.ChkLastFirst;
        bool useShort = false;
        if (o.optcolumn == 3)
            useShort = full > 15;
        else if (o.optcolumn == 2 && o.optteam == 2)
            useShort = full > 14;
        // Only the form the row shows is made.
        if (useShort)
            rowName = lastFirst ? lastName + QStringLiteral(", ") + firstName.left(1)
                                : firstName.left(1) + QStringLiteral(". ") + lastName;
        else if (lastFirst)
            rowName = lastName + (o.optcolumn == 3 ? QStringLiteral(",") : QStringLiteral(", ")) + firstName;
        else
            rowName = firstName + QLatin1Char(' ') + lastName;
        rowName.truncate(30);
    }
    m_rows->set(R::Namee, o.chkcapitalize ? rowName.toUpper() : rowName);
    const QString sex = et(E::sex);
    m_rows->set(R::Sex, sex);
    ++m_blockLineCount;
    // 7: age.
    const bool ages = (o.chkages && cur.CurEventIR == QLatin1String("I")) ||
                      (cur.CurEventIR == QLatin1String("R") && meet.MeetTypeCode == 3);
    QString age;
    if (ages) {
        const QVariant yr = e(E::schoolyr);
        QString schoolYear = yr.isNull() ? QStringLiteral("    ") : text(yr).trimmed();
        if (meet.MeetTypeCode == 2 && Val(schoolYear) > 0 && schoolYear.length() > 2 &&
            schoolYear.right(2).toUpper() == QLatin1String("TH"))
            schoolYear.chop(2);
        schoolYear = schoolYear.left(3);
        const QVariant storedAge = e(E::age);
        const QString ageText = text(storedAge);
        const bool hsc = meet.MeetTypeCode == 2;
        if (o.chkgender) {
            if (hsc)
                age = schoolYear.leftJustified(4) + sex;
            else if (storedAge.isNull())
                age = sex;
            else if (o.optcolumn == 1)
                age = ageText.leftJustified(4).left(4) + sex;
            else
                age = ageText.trimmed() + sex;
        } else {
            if (hsc)
                age = schoolYear.trimmed();
            else if (storedAge.isNull())
                age = QStringLiteral(" ");
            else if (o.optcolumn == 1)
                age = ageText.leftJustified(4).left(4);
            else
                age = ageText.trimmed();
        }
    } else {
        age = o.chkgender ? sex : QStringLiteral(" ");
    }
    m_rows->set(R::Age, age);
    // 8: team.
    const bool unattached = e(E::unat).toInt() != 0;
    QString team;
    if (o.optteam == 1) {
        team = et(E::initials).left(30);
        if (o.ChkCapTeams)
            team = team.toUpper();
        if (unattached)
            team = QStringLiteral("UNAT");
    } else {
        team = et(E::namee).left(30);
        if (o.ChkCapTeams)
            team = team.toUpper();
        if (unattached)
            team = (QStringLiteral("UN-") + team).left(30);
    }
    m_rows->set(R::Team, team);
}

void Run::timeFields()
{
    const CurrentEvent& cur = currentEvent();
    const bool diving = cur.CurDiving != 0;
    const bool finalsOnly = o.optinclude == 3;
    const bool prelimsOnly = o.optinclude == 2;
    const bool useFinal = finalsOnly || !(prelimsOnly || m_prelimsPass);
    const QVariant value = useFinal ? e(E::finaltime) : e(E::prelimtime);
    const double v = Val(text(value));
    bool clearLane = false;
    if (value.isNull()) {
        m_rowTime = QStringLiteral(" ");
        m_prevRowTime.clear();
        clearLane = true;
    } else {
        m_rowTime = SecondsToTime(text(value), diving).trimmed();
        m_prevRowTime = text(value);
        if (diving)
            clearLane = v < 1;
        else if (useFinal && finalsOnly)
            clearLane = v > 9999;
        else if (!useFinal)
            clearLane = v > 9999;
        else
            clearLane = v > 9999 && !o.chkheatresults;
    }
    m_hasPrevRow = true;
    if (clearLane)
        m_rows->set(R::Lane, QString());
    QString shown = m_rowTime;
    if (shown.startsWith(QLatin1Char(':')))
        shown[0] = QLatin1Char(' ');
    shown = shown.rightJustified(8).right(8);
    m_rowTime = shown;
    m_rows->set(R::Time, shown);
    // 3: record and cut marks.
    QString mark;
    // A copy: the judges' mark below is put in front of the shown time as it stands.
    const double t = Val(TimeToSeconds(std::as_const(m_rowTime), diving));
    const MarkTimes& marks = rowMarks();
    if (o.chkrecords) {
        for (int i = 1; i <= 6; ++i) {
            const double r = marks.records[i];
            if (r > 0 && t > 0 && (diving ? r <= t : r >= t)) {
                mark = QStringLiteral("*");
                break;
            }
        }
    }
    if (o.chkCuts) {
        for (int i = 1; i <= int(marks.cuts.size()); ++i) {
            const double cut = marks.cuts[size_t(i - 1)];
            // A diving score reaches its cut at or above it (a code, stored below 1, never does).
            if (cut != -1 && t > 0 && (diving ? t > 1 && t >= cut : cut >= t)) {
                mark += QChar(96 + i);
                break;
            }
        }
    }
    m_rows->set(R::Rec, mark);
    if (o.ChkPoints && !m_prelimsPass && Val(et(E::finalpoints)) > 0)
        m_rows->set(R::Points, et(E::finalpoints).trimmed());
    if (Val(et(E::exhibition)) == -1) {
        m_rows->set(R::Lane, QStringLiteral("EX"));
        m_rows->set(R::Rec, QStringLiteral(" "));
    }
    const QString jd = (finalsOnly || !m_prelimsPass) ? et(E::finaljdplace) : et(E::prelimjdplace);
    if (Val(jd) > 0)
        m_rows->set(R::Time, QLatin1Char('J') + m_rowTime);
    if (o.chkSeedTimes)
        m_rows->set(R::Seed, SecondsToTime(et(E::seedtime), diving).trimmed());
    m_rows->set(R::Evnum, o.chkUSMS ? QString::number(-s.AgeGroupPass) : m_eventNumberText);
}

void Run::relayNames()
{
    const CurrentEvent& cur = currentEvent();
    const MeetState& meet = meetState();
    if (!o.chkrelaynames || cur.CurEventIR != QLatin1String("R"))
        return;
    s.RoundLetter = m_prelimsPass ? QStringLiteral("P") : QStringLiteral("F");
    m_relayQuery.reset();
    m_relayQuery.bindAll({e(E::eid), s.RoundLetter, meet.MastersMeet ? 1 : 0, et(E::sex), et(E::age)});
    int n = 0;
    while (m_relayQuery.step()) {
        if (n >= 8)
            continue;
        ++n;
        QString first = text(m_relayQuery.value(0));
        if (!text(m_relayQuery.value(2)).trimmed().isEmpty() && meet.PreferredEntry)
            first = text(m_relayQuery.value(2));
        QString last = text(m_relayQuery.value(1));
        m_properNames.apply(first, last);
        const QString legAge = text(m_relayQuery.value(3)).trimmed();
        const QString legSex = text(m_relayQuery.value(4)).trimmed();
        QString suffix;
        if (o.chkages && o.chkgender)
            suffix = legAge + QLatin1Char(' ') + legSex;
        else if (o.chkages)
            suffix = legAge;
        else if (o.chkgender)
            suffix = legSex;
        m_rows->set(R::relay(n),
                    resultsRelayName(first, last, suffix, o.optcolumn == 3, o.ChkAPFormat, o.chkcapitalize));
    }
    m_blockLineCount += (n + 1) / 2;
}

void Run::splits()
{
    if (o.combosplits <= 0)
        return;
    const CurrentEvent& cur = currentEvent();
    s.RoundLetter = m_prelimsPass ? QStringLiteral("P") : QStringLiteral("F");
    if (!m_splitsRead || m_splitsEvent != s.CurEvent || m_splitsRound != s.RoundLetter) {
        m_splitsByAthlete.clear();
        m_splitsQuery.reset();
        m_splitsQuery.bindAll({s.CurEvent, s.RoundLetter, s.CurEvent});
        while (m_splitsQuery.step()) {
            const QVariant athlete = m_splitsQuery.value(0);
            if (athlete.isNull())
                continue;
            m_splitsByAthlete[athlete.toLongLong()].push_back(
                {m_splitsQuery.value(1).toInt(), text(m_splitsQuery.value(2))});
        }
        m_splitsRead = true;
        m_splitsEvent = s.CurEvent;
        m_splitsRound = s.RoundLetter;
    }
    const QVariant athlete = e(E::id);
    if (athlete.isNull())
        return;
    const auto found = m_splitsByAthlete.find(athlete.toLongLong());
    if (found == m_splitsByAthlete.end())
        return;
    const std::vector<SplitRecord>& records = found->second;
    const QStringList cells = resultsSplitCells(records, o.combosplits, cur.CurEventIR == QLatin1String("R"),
                                                static_cast<int>(Val(cur.CurEventDistance)), cur.CurDiving != 0);
    for (int n = 1; n <= qMin(66, static_cast<int>(cells.size())); ++n)
        m_rows->set(R::split(n), cells[n - 1]);
    const int perLine = o.optcolumn == 3 ? 4 : 8;
    m_blockLineCount += (static_cast<int>(cells.size()) + perLine - 1) / perLine;
}

void Run::eventLines()
{
    if (o.chkmessages && m_hasMessages) {
        for (int i = 0; i < 3; ++i)
            if (m_messages[i].trimmed().length() > 2)
                m_rows->set(R::Message1 + i, m_messages[i].trimmed());
    }
    m_rows->set(R::Multiage, QStringLiteral(" "));
    // The record and cut lines stand on every row of the pass: made once, when the pass read them.
    if (!m_eventLinesMade) {
        m_eventLineValues.clear();
        if (o.chkrecords && m_eventRecordsRead && !m_eventRecords.empty() && m_headLines) {
            // The screen's own FormatRecords: the line number is the row's position among the records.
            int line = 1;
            for (const RecordRow& r : m_eventRecords) {
                if (r.time.trimmed().length() > 2 && !o.chkHTML && o.optcolumn >= 1 && o.optcolumn <= 3 && line <= 6)
                    m_eventLineValues.emplace_back(
                        R::record(line),
                        resultsRecordLine(r.namee, r.first, r.last, r.team, r.time, r.mm, r.dd, r.year, o.optcolumn));
                ++line;
            }
        }
        if (o.chkCuts && m_cutCount > 0 && m_headLines)
            for (int n = 1; n <= m_cutCount && n <= 6 && n < m_cutLines.size(); ++n)
                m_eventLineValues.emplace_back(R::cut(n), resultsCutLine(m_cutLines[n], n));
        m_eventLinesMade = true;
    }
    for (const auto& [field, line] : m_eventLineValues)
        m_rows->set(field, line);
    if (o.chkrecords && m_eventRecordsRead && !m_eventRecords.empty())
        m_rows->set(R::Multiage, QString::number(m_subGroupIndex));
}

void Run::completeRow()
{
    const MeetState& meet = meetState();
    m_rows->set(R::Next, 1);
    ++s.RowSequence;
    m_rows->set(R::Sequence, s.RowSequence);
    if (meet.ScoreDivision > 0)
        m_rows->set(R::Division, QString::number(meet.ScoreDivision));
    if (currentEvent().CurMultiAge)
        m_rows->set(R::Multiage, QString::number(m_subGroupIndex));
    const qint64 rowid = m_rows->update();
    m_lastResultRow = rowid;
    s.RowEvents.push_back(s.CurEvent);
    s.RowRounds.push_back(m_roundNamed ? (m_prelimsPass ? 'P' : 'F') : '\0');
    s.RowPrelims.push_back(m_prelimsPass ? 1 : 0);
    s.RowMultis.push_back(static_cast<qint16>(RoundHalfEven(Val(et(E::multi)))));
    if (m_blockHeadPending) {
        m_blockHead = rowid;
        m_blockHeadPending = false;
    }
    s.LastEntryMulti = static_cast<qint16>(RoundHalfEven(Val(et(E::multi))));
}

bool Run::continueEvent()
{
    // A row of a defined sequence goes on only to its round's further sub groups.
    if (m_roundNamed) {
        if (m_subGroupIndex == 0)
            return false;
        const qint16 next = unreportedSubGroup(static_cast<qint16>(m_subGroupIndex + 1));
        if (next < 0)
            return false;
        m_subGroupIndex = next;
        m_prelimHeadingDone = false;
        return true;
    }
    const CurrentEvent& cur = currentEvent();
    const bool twoRounds = prelimFinal();
    const bool multi = cur.CurMultiAge != 0;
    // Its one pass held every swimmer: another would list them again, places counted on.
    if (timedFinalWhole())
        return false;
    // The media text takes each event once, except the sub groups of a multi-age event, each under its
    // own title: all its swimmers are in it. A prelim-final one gives each sub group the one round the
    // first pass chose.
    const bool apSubGroups = o.ChkAPFormat && multi && !twoRounds;
    const auto nextSub = [&](bool prelims) {
        if (m_subGroupIndex < s.SubGroupCount && !m_oneSubGroup) {
            ++m_subGroupIndex;
            m_prelimHeadingDone = false;
            m_prelimsPass = prelims;
            return true;
        }
        return false;
    };
    if (o.ChkAPFormat && multi && twoRounds)
        return nextSub(m_prelimsPass);
    if (o.ChkAPFormat && !apSubGroups)
        return false;
    const bool allTimes = o.optinclude == 1 || apSubGroups;
    const bool prelimsOnly = o.optinclude == 2;
    const bool finalsOnly = o.optinclude == 3;
    if (allTimes && !multi && !m_prelimsPass && twoRounds) {
        m_prelimsPass = true;
        return true;
    }
    if (allTimes && multi && !m_prelimsPass && twoRounds) {
        m_prelimHeadingDone = false;
        m_prelimsPass = true;
        return true;
    }
    if (allTimes && multi && m_prelimsPass && twoRounds)
        return nextSub(false);
    // A timed final's next sub group; after the last, the boys of a mixed one from the first group.
    const auto nextTimedFinalPass = [&] {
        if (nextSub(false))
            return true;
        if (cur.CurEventSex == QLatin1String("X") && m_mixedSexPass == QLatin1String("F")) {
            m_mixedSexPass = QStringLiteral("M");
            if (!m_oneSubGroup)
                m_subGroupIndex = 1;
            m_prelimsPass = false;
            return true;
        }
        return false;
    };
    if (allTimes && multi && !twoRounds)
        return nextTimedFinalPass();
    // A timed final's only round is its final: "Print Finals Only" takes its passes as all times do,
    // where each pass holds one group.
    if (finalsOnly && multi && !twoRounds && timedFinalBySubGroup())
        return nextTimedFinalPass();
    if (finalsOnly && multi && twoRounds)
        return nextSub(false);
    if (prelimsOnly && multi && twoRounds)
        return nextSub(true);
    return false;
}

void Run::divisionTrim()
{
    if (s.DivisionTeamCount <= 0 || o.combohowmany <= 0)
        return;
    // Result rows only: the score rows of a team-score run stay.
    m_rows->flush();
    m_rows->changedElsewhere();
    m_report->execute(QStringLiteral("DELETE FROM \"%1\" WHERE ifnull(\"NEXT\", 0) <> 555 AND "
                                     "(val(ifnull(LANE, '')) > ? OR instr(TIME, '.') = 0)")
                          .arg(s.ReportTable),
                      {o.combohowmany});
}

void Run::output()
{
    if (!s.HasResults) {
        MsgBox(QString::fromLatin1(resultsmsg::NoAthletes), vb::OKOnly, QString());
        return;
    }
    if (!o.chkUSMS && m_noResultEvents > 0 && o.opttype != resultstype::SingleCompetitor)
        MsgBox(m_eventsWithoutResults.size() == 1
                   ? QString::fromLatin1(resultsmsg::OneNoResults).arg(*m_eventsWithoutResults.begin())
                   : QString::fromLatin1(resultsmsg::SomeNoResults),
               vb::OKOnly, QString());
    m_entries.close();
    if (o.chkHTML) {
        runResultsReport(QString::fromLatin1(resultsreport::HTMLReport), QStringLiteral("The results web page"), o, s, c);
        return;
    }
    if (o.ChkAPFormat) {
        writeApText();
        return;
    }
    const char* name = nullptr;
    if (o.optcolumn == 3)
        name = "zarnmeetres3";
    else if (o.optcolumn == 2)
        name = o.optteam == 2 ? "zarnmeetres2full" : "zarnmeetres2";
    else if (o.optcolumn == 1)
        name = "zarnmeetres1";
    SetReportHeader();
    if (!name)
        return;
    // The layout takes the rows just stored from memory instead of reading them back.
    const KeptReportRowsScope kept(*m_report, s.ReportTable, m_rows ? m_rows->kept() : nullptr);
    PrintReport(QString::fromLatin1(name), 0, 0);
}

void Run::teamScores(QStringList& lines, QString& apLine)
{
    Recordset rs = m_report->openRecordset(
        QStringLiteral("SELECT SEX, division, Place, Team, points FROM \"%1\" WHERE \"NEXT\" = 555 AND IR = 'T' "
                       "ORDER BY SEQUENCE, val(ifnull(Place, ''))")
            .arg(s.ReportTable));
    if (!rs.eof()) {
        QString prevSex;
        QString prevDivision;
        lines << QString() << QStringLiteral("TEAM SCORES");
        for (; !rs.eof(); rs.moveNext()) {
            const QString sex = text(rs.field(0));
            const QString division = text(rs.field(1));
            if (s.DivisionTeamCount > 0) {
                if (division != prevDivision || sex != prevSex) {
                    if (!apLine.trimmed().isEmpty())
                        lines << apLine;
                    lines << QStringLiteral(" ");
                    lines << (sex == QLatin1String("M")   ? QStringLiteral("MALE DIVISION ")
                              : sex == QLatin1String("F") ? QStringLiteral("FEMALE DIVISION ")
                                                          : QStringLiteral("DIVISION ")) +
                                 division.trimmed();
                    apLine.clear();
                }
                prevDivision = division;
            } else if (sex != prevSex) {
                if (!apLine.trimmed().isEmpty())
                    lines << apLine;
                apLine.clear();
                lines << QStringLiteral(" ");
                if (sex == QLatin1String("M"))
                    lines << QStringLiteral("MALE TEAMS: ");
                else if (sex == QLatin1String("F"))
                    lines << QStringLiteral("FEMALE TEAMS: ");
            }
            prevSex = sex;
            // "#####.0": one decimal, no leading zero.
            QString points = QString::number(Val(text(rs.field(4))), 'f', 1);
            if (points.startsWith(QLatin1String("0.")))
                points.remove(0, 1);
            else if (points.startsWith(QLatin1String("-0.")))
                points.remove(1, 1);
            apLine += QLatin1Char(' ') + text(rs.field(2)).trimmed() + QStringLiteral(". ") + text(rs.field(3)).trimmed() +
                      QLatin1Char(' ') + points + QLatin1Char(' ');
            apWrap(apLine, lines);
        }
        if (!apLine.trimmed().isEmpty())
            lines << apLine;
    }
    apLine.clear();
    lines << QString();
}

// The media text: its heading, the team scores when asked for, the results of the rows, the file.
void Run::writeApText()
{
    QStringList lines;
    QString apLine;
    apHeading(lines, apLine);
    if (o.chkteamscores)
        teamScores(lines, apLine);
    apResults(lines, apLine);
    TextFileWriter file(s.OutputPath);
    for (const QString& line : lines)
        file.writeLine(line);
    if (!file.commit()) {
        MsgBox(QString::fromLatin1(resultsmsg::ApFailed).arg(s.OutputPath), vb::Critical,
               QString::fromLatin1(resultsmsg::ApTitle));
        return;
    }
    MsgBox(QString::fromLatin1(resultsmsg::FileSaved) + s.OutputPath, vb::Information,
           QString::fromLatin1(resultsmsg::ApTitle));
}

// A line of the media text that is not blank is written; the line starts empty again.
void Run::apFlush(QStringList& lines, QString& apLine)
{
    if (!apLine.trimmed().isEmpty())
        lines << apLine;
    apLine.clear();
}

// The meet's name and start date.
void Run::apHeading(QStringList& lines, QString& apLine)
{
    const MeetState& meet = meetState();
    const QVariant start = m_meet->scalar(QStringLiteral("SELECT START FROM meet"));
    QString date;
    if (start.isValid() && !start.isNull()) {
        const QDate d = start.toDateTime().date();
        date = meet.DateFormat.startsWith(QLatin1String("dd")) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                                               : d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    apLine = meet.MeetName.trimmed() + QLatin1Char(' ') + date.trimmed();
    apWrap(apLine, lines);
    apFlush(lines, apLine);
}

// The result rows by Order, then as they were stored, each event under its title; each row's own
// event from the run. Read by position, once, as the rows go by.
void Run::apResults(QStringList& lines, QString& apLine)
{
    Statement rs = m_report->prepare(
        QStringLiteral(
            "SELECT SEX, event, lane, namee, Team, time, RELAY1, RELAY2, RELAY3, RELAY4, SEQUENCE, "
            "\"GROUP\", text3 FROM \"%1\" WHERE ifnull(\"NEXT\", 0) <> 555 ORDER BY \"ORDER\", "
            "SEQUENCE")
            .arg(s.ReportTable));
    QString prevSex;
    std::optional<QString> prevEvent;
    qint16 prevEv = 0;
    char prevRound = 0;
    bool prevPrelims = false;
    m_apRecordsEvent = -1;
    const auto twoRounds = [this](qint16 ev) {
        const auto it = m_allEvents.find(ev);
        return it != m_allEvents.end() && isPrelimFinalFormat(it->second.CurEventFormat);
    };
    const bool masters = meetState().MastersMeet != 0;
    QString prevLabel;
    while (rs.step()) {
        const QString sex = text(rs.value(0));
        const QString event = text(rs.value(1));
        const int sequence = rs.value(10).toInt();
        const qint16 ev = sequence > 0 && sequence < static_cast<int>(s.RowEvents.size()) ? s.RowEvents[sequence] : 0;
        const char round = sequence > 0 && sequence < static_cast<int>(s.RowRounds.size()) ? s.RowRounds[sequence] : 0;
        const bool prelims = sequence > 0 && sequence < static_cast<int>(s.RowPrelims.size()) && s.RowPrelims[sequence];
        // The other round of the same event from another row of a sequence: its title again.
        const bool anotherRound =
            ev == prevEv && ((round && prevRound && round != prevRound) || (prevEvent && prelims != prevPrelims));
        // The final of a prelims/finals event is placed across the sexes: one paragraph.
        const bool sameList = prevEvent && event == *prevEvent && !anotherRound && !prelims && twoRounds(ev);
        prevEv = ev;
        prevRound = round;
        prevPrelims = prelims;
        if (sex != prevSex && !sameList) {
            apFlush(lines, apLine);
            lines << QStringLiteral(" ") << QStringLiteral(" ");
        }
        if (!prevEvent || event != *prevEvent || anotherRound) {
            const auto loaded = m_eventData.find(ev);
            if (loaded != m_eventData.end()) {
                currentEvent() = loaded->second;
            } else {
                GetEventData(ev);
                m_eventData.emplace(ev, currentEvent());
            }
            apFlush(lines, apLine);
            // Each prelims list is told from the final of the same title.
            if (prelims)
                lines << QString::fromLatin1(resultsmsg::PrelimResults);
            apLine = event.trimmed() + QLatin1Char(':');
            apWrap(apLine, lines);
            apFlush(lines, apLine);
        }
        prevEvent = event;
        // A sub group of a pass over the whole event is headed by its label, as on paper; a pass of one
        // sub group has a title of its own.
        QString label = text(rs.value(12)).trimmed();
        if (label.startsWith(QLatin1String("PRELIMS ")))
            label.remove(0, 8);
        const QString group = text(rs.value(11)).trimmed();
        const bool newSection =
            group.endsWith(QLatin1String(" DIVISION")) || group.contains(QLatin1String(" DIVISION "));
        if (m_wholePassEvents.count(ev) && !label.isEmpty() && (label != prevLabel || newSection)) {
            apFlush(lines, apLine);
            lines << label;
        }
        prevLabel = label;
        // Each sex of a mixed event is headed as on paper.
        const QString sexWord = group.section(QLatin1Char(' '), -1);
        if (!masters && (sexWord == QLatin1String("GIRLS") || sexWord == QLatin1String("BOYS"))) {
            apFlush(lines, apLine);
            lines << sexWord;
        }
        const QString time = text(rs.value(5)).trimmed();
        QStringList legs;
        for (int i = 6; i <= 9; ++i)
            legs << text(rs.value(i)).trimmed();
        apEntry(apLine, text(rs.value(2)).trimmed(), text(rs.value(3)).trimmed(), text(rs.value(4)).trimmed(), time,
                legs);
        // An exhibition swim never breaks a record.
        if (o.chkrecords && text(rs.value(2)).trimmed() != QLatin1String("EX"))
            apRecordsBeaten(apLine, ev,
                            sequence > 0 && sequence < static_cast<int>(s.RowMultis.size()) ? s.RowMultis[sequence] : 0,
                            time);
        apWrap(apLine, lines);
        prevSex = sex;
    }
    apFlush(lines, apLine);
}

// One result in its form: a relay with or without its swimmers, or an individual with the team.
void Run::apEntry(QString& apLine, const QString& lane, const QString& name, const QString& team, const QString& time,
                  const QStringList& legs)
{
    const bool relay = currentEvent().CurEventIR == QLatin1String("R");
    // A row without a place (a finals scratch or DQ) has no place and no period before its name.
    // Appended piece by piece: no text made for the pieces together.
    apLine += QLatin1Char(' ');
    if (!lane.isEmpty()) {
        apLine += lane;
        apLine += QLatin1String(". ");
    }
    apLine += name;
    if (relay && o.chkrelaynames && !legs.contains(QString())) {
        apLine += QLatin1String(", (");
        for (int i = 0; i < legs.size(); ++i) {
            if (i > 0)
                apLine += QLatin1String(", ");
            apLine += legs[i];
        }
        apLine += QLatin1String("), ");
    } else if (relay) {
        apLine += QLatin1Char(' ');
    } else {
        apLine += QLatin1String(", ");
        apLine += team;
        apLine += QLatin1Char(' ');
    }
    apLine += time;
    apLine += QLatin1String("; ");
}

// The names of the records of event `ev` that the result `time` equals or beats, before its "; ".
// A row of a multi-age event (sub group `multi`) claims only the records of its own sub letter.
void Run::apRecordsBeaten(QString& apLine, qint16 ev, qint16 multi, const QString& time)
{
    const bool diving = currentEvent().CurDiving != 0;
    // An event's records are read once for all its rows.
    if (ev != m_apRecordsEvent) {
        m_apRecords.clear();
        for (const QVariantList& f : m_queries.rows(
                 *m_meet,
                 QStringLiteral("SELECT namee, time, sub FROM records WHERE event = ? AND instr(time, '.') > 0 "
                                "ORDER BY namee, rowid"),
                 {ev}))
            m_apRecords.push_back(
                {text(f[0]).trimmed(), text(f[2]), Val(TimeToSeconds(text(f[1]), diving))});
        m_apRecordsEvent = ev;
    }
    const bool bySub = currentEvent().CurMultiAge != 0;
    const QString sub = multi > 0 && multi <= 26 ? QString(QChar(64 + multi)) : QString();
    // Many rows share a time: each text is read once, and only where there are records to beat.
    double t = 0;
    if (!m_apRecords.empty()) {
        QHash<QString, double>& known = m_apSeconds[diving ? 1 : 0];
        auto at = known.constFind(time);
        if (at == known.cend()) {
            QString copy = time;
            at = known.insert(time, Val(TimeToSeconds(copy, diving)));
        }
        t = at.value();
    }
    for (const auto& [recordName, recordSub, r] : m_apRecords) {
        // As on paper: the row's own sub letter, and a record without one is nobody's.
        if (bySub && (sub.isEmpty() || recordSub.compare(sub, Qt::CaseInsensitive) != 0))
            continue;
        if (t > 0 && r > 0 && (diving ? t >= r : t <= r) && apLine.length() > 2) {
            apLine.chop(2);
            apLine += QLatin1String(" (");
            apLine += recordName;
            apLine += QLatin1String("); ");
        }
    }
}

} // namespace

void meetResultsOpeningValues(MeetResultsState& s)
{
    Database& db = meetDatabase();
    s.EventCount = static_cast<qint16>(db.scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt());
    if (!meetState().MastersMeet)
        return;
    for (const char* ir : {"I", "R"}) {
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT LOW, HI FROM agegroups WHERE IR = ? ORDER BY val(ifnull(LOW, ''))"),
            {QString::fromLatin1(ir)});
        if (rs.eof())
            continue;
        QVector<qint16> low(1), high(1);
        for (; !rs.eof(); rs.moveNext()) {
            low.append(static_cast<qint16>(ValInt(text(rs.field(0)))));
            high.append(static_cast<qint16>(ValInt(text(rs.field(1)))));
        }
        const bool indiv = QLatin1String(ir) == QLatin1String("I");
        (indiv ? s.IndivGroupLow : s.RelayGroupLow) = low;
        (indiv ? s.IndivGroupHigh : s.RelayGroupHigh) = high;
        (indiv ? s.IndivGroupCount : s.RelayGroupCount) = static_cast<qint16>(low.size() - 1);
    }
}

void printMeetResults(MeetResultsOptions& o, MeetResultsState& s, const MeetResultsContext& c)
{
    Run run(o, s, c);
    run.run();
}
