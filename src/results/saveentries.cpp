/*
 * Loads one event's entries into memory, keeps a second copy as they were read, and writes back
 * just the fields that differ. A single table in EntryField order drives the column list of the
 * SELECT, the form each value is brought to, and the text of each UPDATE. load or assign has to
 * run first, because takingPart and write rest on the rows, originals and EID index built there.
 * write pairs current and original rows by position, so rows must not be added, removed or
 * reordered in between.
 */
#include "results/saveentries.h"

#include "platform/db/database.h"
#include "platform/val.h"

#include <map>

namespace
{
// The flag `text` decides how a value is normalised, compared and turned into a number, so it has
// to fit what the phases store in that column.
struct FieldInfo {
    const char* name;
    bool text;
};

// In the order of EntryField.
constexpr FieldInfo kFields[] = {
    {"EID", false},
    {"ATHLETEID", false},
    {"EVENT", false},
    {"scr", false},
    {"Bonus", false},
    {"EXHIBITION", false},
    {"FINALSCR", true},
    {"MULTI", false},
    {"SEEDTIME", true},
    {"SEEDCOURSE", true},
    {"PRELIMTIME", true},
    {"FINALTIME", true},
    {"scoreflag", true},
    {"HASCHANGED", false},
    {"DQ", true},
    {"DQPrelims", true},
    {"PRELIMHEAT", false},
    {"PRELIMLANE", false},
    {"PRELIMPLACE", false},
    {"timeplaceprelim", false},
    {"PRELIMJDPLACE", false},
    {"FINALHEAT", false},
    {"FINALLANE", false},
    {"FINALPLACE", false},
    {"timeplacefinal", false},
    {"FINALJDPLACE", false},
    {"scoreplace", false},
    {"MASTERSPLACE", true},
    {"FinalsTimeFlag", false},
    {"ABC", true},
    {"combineevent", true},
    {"FINALPOINTS", true},
    {"PrelimResultHasChanged", false},
    {"FinalResultHasChanged", false},
    {"PrelimResultDBID", false},
    {"FinalResultDBID", false},
};
// Catches a missing or surplus row, but not two rows in the wrong order: those would compile and
// send values to each other's column.
static_assert(std::size(kFields) == EntryFieldCount);

// Gives a value one form per field, so that a number field holding the text "12" and one holding
// 12 compare as equal later. Null stays Null and is not turned into 0 or "".
QVariant normalised(EntryField f, const QVariant& v)
{
    if (v.isNull())
        return QVariant();
    if (entryFieldIsText(f))
        return QVariant(v.toString());
    return QVariant(v.toLongLong());
}

bool same(EntryField f, const QVariant& a, const QVariant& b)
{
    // Null equals nothing but Null: a field going from Null to 0 is a change and is written.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (entryFieldIsText(f))
        return a.toString() == b.toString();
    return a.toLongLong() == b.toLongLong();
}
} // namespace

const char* entryFieldName(EntryField f)
{
    return kFields[static_cast<int>(f)].name;
}

bool entryFieldIsText(EntryField f)
{
    return kFields[static_cast<int>(f)].text;
}

// Null and a stored 0 both come back as 0; a caller that has to tell them apart uses value().
int SaveEntry::num(EntryField f) const
{
    const QVariant& v = value(f);
    if (v.isNull())
        return 0;
    if (entryFieldIsText(f))
        return ValInt(v.toString());
    return static_cast<int>(v.toLongLong());
}

double SaveEntry::val(EntryField f) const
{
    const QVariant& v = value(f);
    if (v.isNull())
        return 0;
    return entryFieldIsText(f) ? Val(v.toString()) : v.toDouble();
}

QString SaveEntry::text(EntryField f) const
{
    const QVariant& v = value(f);
    return v.isNull() ? QString() : v.toString();
}

// Changes just the current row, never its original, which is how write later sees the difference.
void SaveEntry::set(EntryField f, const QVariant& v)
{
    values[static_cast<int>(f)] = normalised(f, v);
}

void EventEntries::load(Database& db, int event)
{
    QString columns;
    // Each name brings its own trailing comma, so `e.rowid` can follow the list directly in the
    // SELECT.
    for (int i = 0; i < EntryFieldCount; ++i)
        columns += QStringLiteral("e.\"%1\", ").arg(QLatin1String(kFields[i].name));
    // The LEFT JOIN keeps an entry whose athlete is not found; its club then reads as 0 and its
    // sex as empty.
    Statement st = db.prepare(QStringLiteral("SELECT %1e.rowid, a.CLUB, a.SEX FROM entries e "
                                             "LEFT JOIN athletes a ON a.ID = e.ATHLETEID "
                                             "WHERE e.EVENT = ? ORDER BY e.rowid")
                                  .arg(columns));
    st.bindAll({QVariant(event)});
    m_rows.clear();
    m_byEid.clear();
    while (st.step()) {
        SaveEntry e;
        for (int i = 0; i < EntryFieldCount; ++i)
            e.values[i] = normalised(static_cast<EntryField>(i), st.value(i));
        // The three extra columns come after the entry fields, so their positions move along when
        // EntryField grows.
        e.rowid = st.value(EntryFieldCount).toLongLong();
        e.club = st.value(EntryFieldCount + 1).toLongLong();
        e.sex = st.value(EntryFieldCount + 2).toString();
        m_rows.push_back(std::move(e));
    }
    // The copy has to be taken before a caller changes any row, as write compares against it.
    m_original = m_rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const int eid = m_rows[i].eid();
        if (!m_byEid.contains(eid))
            m_byEid.insert(eid, i);
    }
}

void EventEntries::assign(QVector<SaveEntry> rows)
{
    m_rows = std::move(rows);
    // Blank originals of equal length: each field that is not Null counts as changed, while a Null
    // field equals its original and is left out.
    m_original = QVector<SaveEntry>(m_rows.size());
    m_byEid.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const int eid = m_rows[i].eid();
        if (!m_byEid.contains(eid))
            m_byEid.insert(eid, i);
    }
}

SaveEntry* EventEntries::takingPart(int eid)
{
    // EID is the key of entries; a second row with the same id would be a damaged file.
    const auto it = m_byEid.constFind(eid);
    if (it == m_byEid.constEnd())
        return nullptr;
    // The pointer leads into m_rows, so it is good only until load or assign replaces the rows or
    // the vector is resized.
    SaveEntry& e = m_rows[*it];
    return e.takesPart() ? &e : nullptr;
}

int EventEntries::write(Database& db) const
{
    // One prepared statement per set of changed fields: a save changes the same fields of most rows.
    std::map<QString, Statement> statements;
    int written = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const SaveEntry& now = m_rows[r];
        const SaveEntry& before = m_original[r];
        QStringList names;
        QVariantList params;
        for (int i = 0; i < EntryFieldCount; ++i) {
            const auto f = static_cast<EntryField>(i);
            if (same(f, now.values[i], before.values[i]))
                continue;
            names << QStringLiteral("\"%1\" = ?").arg(QLatin1String(kFields[i].name));
            params << now.values[i];
        }
        if (names.isEmpty())
            continue;
        // The text doubles as the key of the statement map: two rows that changed FINALTIME alone
        // share one prepared statement, and a row that also changed DQ gets another.
        const QString sql =
            QStringLiteral("UPDATE entries SET %1 WHERE rowid = ?").arg(names.join(QStringLiteral(", ")));
        auto it = statements.find(sql);
        if (it == statements.end())
            it = statements.emplace(sql, db.prepare(sql)).first;
        // The rowid goes last because its placeholder stands after those of the SET list.
        params << QVariant(now.rowid);
        it->second.execute(params);
        ++written;
    }
    return written;
}
