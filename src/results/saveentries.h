#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

class Database;

// The `entries` rows of one event as a save works on them: read once inside the save's transaction,
// changed in memory by its phases (rows, groups, seeding, points), and written back at its end, each
// changed row with one UPDATE of the fields that changed. Rows keep stored (rowid) order, so a
// stable sort gives the order the database gives rows with equal keys.

enum class EntryField {
    EID,
    ATHLETEID,
    EVENT,
    scr,
    Bonus,
    EXHIBITION,
    FINALSCR,
    MULTI,
    SEEDTIME,
    SEEDCOURSE,
    PRELIMTIME,
    FINALTIME,
    scoreflag,
    HASCHANGED,
    DQ,
    DQPrelims,
    PRELIMHEAT,
    PRELIMLANE,
    PRELIMPLACE,
    timeplaceprelim,
    PRELIMJDPLACE,
    FINALHEAT,
    FINALLANE,
    FINALPLACE,
    timeplacefinal,
    FINALJDPLACE,
    scoreplace,
    MASTERSPLACE,
    FinalsTimeFlag,
    ABC,
    combineevent,
    FINALPOINTS,
    PrelimResultHasChanged,
    FinalResultHasChanged,
    PrelimResultDBID,
    FinalResultDBID,
    Count
};

inline constexpr int EntryFieldCount = static_cast<int>(EntryField::Count);

// The stored name of a field and whether it holds text.
const char* entryFieldName(EntryField f);
bool entryFieldIsText(EntryField f);

struct SaveEntry {
    qint64 rowid = 0;
    qint64 club = 0; // the athlete's team
    QString sex;     // the athlete's sex
    std::array<QVariant, EntryFieldCount> values;

    const QVariant& value(EntryField f) const { return values[static_cast<int>(f)]; }
    // Whole numbers: Null and text read by their numeric value (0 when none).
    int num(EntryField f) const;
    // Numeric value of a text field (Val).
    double val(EntryField f) const;
    QString text(EntryField f) const; // Null reads as ""
    void set(EntryField f, const QVariant& v);
    void setNum(EntryField f, int v) { set(f, QVariant(v)); }
    void setText(EntryField f, const QString& v) { set(f, QVariant(v)); }

    // Marks shared by many phases.
    int eid() const { return num(EntryField::EID); }
    bool takesPart() const { return num(EntryField::scr) != -1 && num(EntryField::Bonus) != -1; }
    bool exhibition() const { return num(EntryField::EXHIBITION) == -1; }
    bool finalsScratched() const { return text(EntryField::FINALSCR) == QLatin1String("Y"); }
    // A timed entry: its final time is not blank.
    bool timed() const { return !text(EntryField::FINALTIME).trimmed().isEmpty(); }
};

class EventEntries
{
public:
    // Reads every entry of `event` with its athlete's team and sex, in stored order.
    void load(Database& db, int event);
    // Writes every changed field of every changed row; returns the rows written.
    int write(Database& db) const;

    QVector<SaveEntry>& rows() { return m_rows; }
    const QVector<SaveEntry>& rows() const { return m_rows; }
    // The row of entry `eid` that takes part (not scratched, not bonus), or nullptr.
    SaveEntry* takingPart(int eid);

    // For tests: rows made by hand, all counted as changed against empty originals.
    void assign(QVector<SaveEntry> rows);

private:
    QVector<SaveEntry> m_rows;
    QVector<SaveEntry> m_original;
    QHash<int, int> m_byEid; // first row of each EID
};

// Pointers to rows of `entries` that `keep` accepts, in stored order.
template <typename Pred> QVector<SaveEntry*> selectEntries(QVector<SaveEntry>& rows, Pred keep)
{
    QVector<SaveEntry*> out;
    for (SaveEntry& e : rows) {
        if (keep(e))
            out.push_back(&e);
    }
    return out;
}
