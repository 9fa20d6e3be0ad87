/*
 * Wraps one SQLite database behind Connection and moves values between QVariant and SQLite. A call
 * such as run or scalar leases a prepared statement from a cache keyed by its SQL, binds the
 * parameters, steps it and reads results by the column's declared type; engine errors leave
 * through throwEngine as DbError. Table definitions are cached too, and are checked against the
 * schema version. coerceToField turns a value into the form a field stores, which bindStoredValue
 * then binds. Throughout, true is stored as -1, false as 0, and dates as text.
 */
#include "platform/db/connection.h"

#include "platform/fieldcaptions.h"
#include "platform/val.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace db
{

namespace
{

// val(x): the numeric value of a text by the system's one rule. Numbers pass through; Null gives
// 0 as the rule does for a text without a number. Whole results come back as integers, so that
// "12" gives 12 (not 12.0) when it is shown or stored as text.
void sqlVal(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1) {
        sqlite3_result_error(ctx, "val takes one argument", -1);
        return;
    }
    sqlite3_value* a = argv[0];
    double v = 0.0;
    switch (sqlite3_value_type(a)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(a));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(a));
        return;
    case SQLITE_NULL:
        sqlite3_result_int(ctx, 0);
        return;
    default: {
        // The text must be fetched before its length: the fetch may convert the value, and the
        // byte count then belongs to the converted text. Blobs come through here as well.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(a));
        const int n = sqlite3_value_bytes(a);
        v = Val(QString::fromUtf8(text, n));
    }
    }
    // Below 9.0e15 a double still holds each whole number exactly, so the cast loses nothing. The
    // text "12.0" gives the integer 12, "12.5" stays 12.5, and a larger result stays a real.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// cint(x): a whole number, halves to the even neighbour; a text goes through val first. Null stays
// Null.
void sqlCint(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1) {
        sqlite3_result_error(ctx, "cint takes one argument", -1);
        return;
    }
    sqlite3_value* a = argv[0];
    switch (sqlite3_value_type(a)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(a));
        return;
    case SQLITE_FLOAT:
        // For example, 2.5 gives 2 and 3.5 gives 4.
        sqlite3_result_int64(ctx, RoundHalfEven(sqlite3_value_double(a)));
        return;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(a));
        sqlite3_result_int64(ctx, ValInt(QString::fromUtf8(text, sqlite3_value_bytes(a))));
    }
    }
}

QString upperTrimmed(const QString& s)
{
    return s.trimmed().toUpper();
}

} // namespace

Connection::Connection(const QString& path) : m_path(path) {}

Connection::~Connection()
{
    closeHandle();
}

void Connection::openHandle(bool create, bool readOnly)
{
    // Opening again first gives up the former handle and its cached statements, so neither leaks
    // nor gets mixed up with the new handle.
    closeHandle();
    // The create wish counts only for a writable open; with readOnly set it is ignored, and a
    // missing file is then an error.
    sqlite3* handle = nullptr;
    // A connection serves one thread (see the class): SQLite need not take its lock for each call.
    const int flags =
        SQLITE_OPEN_NOMUTEX |
        (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)));
    // The path is absolute, so it never reads as a "file:" URI.
    const QByteArray native = QFileInfo(m_path).absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(native.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails. It carries the error text,
        // so the message is read first and the handle closed after that; only when memory ran out
        // is there none.
        const QString msg =
            handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close(handle);
        throw DbError(DbErrc::Engine, QStringLiteral("Cannot open %1: %2").arg(m_path, msg), rc & 0xff, rc);
    }
    // The member is set before the configuration below because run, scalar and throwEngine all
    // work through it.
    m_db = handle;
    try {
        // From here on, result codes carry their extended detail. That is why code that compares
        // them with a basic code masks them with 0xff first.
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, m_busyMs);
        // Defensive mode makes SQLite refuse SQL that could damage the file itself, such as direct
        // writes to the schema table.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // Deterministic lets SQLite reuse a result for equal arguments and accept the functions in
        // indexes; innocuous lets views and triggers call them even where the schema is not
        // trusted.
        const int fflags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        rc = sqlite3_create_function_v2(m_db, "val", 1, fflags, nullptr, sqlVal, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(m_db, "cint", 1, fflags, nullptr, sqlCint, nullptr, nullptr,
                                            nullptr);
        if (rc != SQLITE_OK)
            throwEngine(rc);
        // Reads the header: a file that is not a database fails here, not at its first use.
        scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // Foreign key enforcement is a setting of the connection, not of the file, so it has to be
        // given at each open.
        run(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // A meet file is a few megabytes: keep it in memory, so long transactions do not spill.
        run(QStringLiteral("PRAGMA cache_size=-32768"));
        // Attachments belong to the handle and vanish with it. Repeating them from the stored map
        // gives a reopened connection the same schema names as before.
        for (auto it = m_attachments.cbegin(); it != m_attachments.cend(); ++it)
            run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(it.key())), {it.value()});
    } catch (...) {
        // A failure during configuration must not leave a half prepared connection open: the
        // handle is closed, m_db is null again, and the caller gets the original error.
        closeHandle();
        throw;
    }
    // The definitions were read through an earlier handle. A matching version number alone would
    // not prove that they describe what is open now.
    m_defs.clear();
}

void Connection::closeHandle()
{
    // Idle statements are finalized before the handle they belong to is closed.
    clearCache();
    if (m_db) {
        // The v2 close tolerates statements that a lease still holds: SQLite keeps the handle
        // alive internally until the last of them is finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

sqlite3* Connection::handle() const
{
    // Callers get their handle through this check, so using a closed connection ends in a NotOpen
    // error rather than a null pointer passed to SQLite.
    if (!m_db)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The database %1 is not open.").arg(m_path));
    return m_db;
}

void Connection::setBusyTimeout(int ms)
{
    // Kept even while closed, because openHandle applies the stored value to the new handle.
    m_busyMs = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

QString Connection::nextSavepointName()
{
    // The counter goes up with each call, so savepoints nested on one connection get different
    // names.
    return QStringLiteral("corvalen_sp%1").arg(++m_savepointSeq);
}

namespace
{
// A field's width or zero-length CHECK that refused a write made through SQL (an import, a paste),
// said as the layer's own refusal of such a value, naming the field; other messages stay as they are.
QString namedCheckFailure(const QString& engineText, const QString& sql)
{
    // These two patterns must follow the CHECK wording that columnDefinition writes, or the plain
    // engine text comes through. A failed check reading length("NAME") <= 20 yields the field NAME
    // and the limit 20. Being static, the patterns are compiled once.
    static const QRegularExpression width(
        QStringLiteral(R"re(^CHECK constraint failed: length\("?([^")]+)"?\) <= (\d+)$)re"));
    static const QRegularExpression empty(
        QStringLiteral(R"re(^CHECK constraint failed: "?([^" ]+)"? <> ''$)re"));
    // SQLite's message names the check but not the table, so the table is taken from the
    // statement: INSERT OR REPLACE INTO Teams gives Teams. For a statement that starts differently
    // the table name stays empty.
    static const QRegularExpression table(
        QStringLiteral(R"re(^\s*(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|UPDATE(?:\s+OR\s+\w+)?)\s+["\[`]?(\w+))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch w = width.match(engineText);
    const QRegularExpressionMatch z = w.hasMatch() ? QRegularExpressionMatch() : empty.match(engineText);
    if (!w.hasMatch() && !z.hasMatch())
        return engineText;
    const QRegularExpressionMatch t = table.match(sql);
    const QString tableName = t.hasMatch() ? t.captured(1) : QString();
    const QString field = (t.hasMatch() ? tableName + QLatin1Char('.') : QString()) +
                          (w.hasMatch() ? w.captured(1) : z.captured(1));
    if (w.hasMatch())
        return QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add "
                              "(at most %2 characters).")
            .arg(fieldcaptions::fieldLabel(tableName, w.captured(1)), w.captured(2));
    return QStringLiteral("Field '%1' cannot be a zero-length string.").arg(field);
}
} // namespace

void Connection::throwEngine(int rc, const QString& sql) const
{
    // With a handle the message describes its latest error, so this has to run before another call
    // on the handle replaces it. Without one only the general text for the code is left.
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte of an extended code is the basic code: a failed CHECK is 275, which is 256 +
    // 19, and 19 is SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        msg = namedCheckFailure(msg, sql);
    if (!sql.isEmpty())
        msg += QStringLiteral(" [%1]").arg(sql.simplified());
    int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    // The handle's latest error may belong to another call than the code passed in. If the basic
    // codes differ, the code passed in is the one reported.
    if ((ext & 0xff) != (rc & 0xff))
        ext = rc;
    throw DbError(DbErrc::Engine, msg, rc & 0xff, ext);
}

sqlite3_stmt* Connection::prepareRaw(const QString& sql)
{
    sqlite3* h = handle();
    // The tail pointer set by SQLite points into this array, so the array must live until the
    // check for a second statement is done.
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        throwEngine(rc, sql);
    // Blank or comment-only text prepares without an error but gives no statement.
    if (!stmt)
        throw DbError(DbErrc::InvalidArgument, QStringLiteral("Empty SQL statement."));
    // One statement only: anything but blanks, semicolons and comments after it is refused, so a
    // second statement can never ride along unseen.
    if (tail) {
        const char* end = utf8.constData() + utf8.size();
        sqlite3_stmt* extra = nullptr;
        const char* t = tail;
        // Each pass prepares what is left and moves t past it. After "DELETE FROM a; " only a
        // blank remains, which gives no statement and passes; after "DELETE FROM a; DELETE FROM b"
        // a second statement appears, and both are finalized before the refusal.
        while (t < end) {
            const int rc2 = sqlite3_prepare_v2(h, t, int(end - t), &extra, &t);
            if (rc2 != SQLITE_OK || extra) {
                sqlite3_finalize(extra);
                sqlite3_finalize(stmt);
                throw DbError(DbErrc::InvalidArgument,
                              QStringLiteral("More than one SQL statement: %1").arg(sql.simplified()));
            }
            if (!t)
                break;
        }
    }
    return stmt;
}

// Borrows a statement for the life of the lease, in one of three ways: an idle cached one is
// marked and taken, a busy one gets a private twin, and an unknown SQL text is prepared and added.
// m_key is set only when the cache holds the statement; the destructor reads an empty key as a
// private statement. This is unambiguous because prepareRaw refuses an empty text.
Connection::Lease::Lease(Connection& conn, const SqlKey& key) : m_conn(conn)
{
    auto it = conn.m_cache.find(key);
    if (it != conn.m_cache.end()) {
        if (!it->leased) {
            it->leased = true;
            m_stmt = it->stmt;
            m_key = key;
            return;
        }
        m_stmt = conn.prepareRaw(key.sql); // the cached one is in use further up the stack
        return;
    }
    // Prepared before the cache is touched, so SQL that fails leaves the cache as it was.
    m_stmt = conn.prepareRaw(key.sql);
    // At 64 entries all idle statements are dropped together, while leased ones stay because a
    // caller is still using them. With 64 entries and 2 leased, 2 remain and the new one makes 3;
    // the limit can be exceeded while many are leased.
    if (conn.m_cache.size() >= 64) {
        for (auto c = conn.m_cache.begin(); c != conn.m_cache.end();) {
            if (c->leased) {
                ++c;
                continue;
            }
            sqlite3_finalize(c->stmt);
            c = conn.m_cache.erase(c);
        }
    }
    // Entered as leased from the start, so a nested call with the same SQL gets its own statement
    // instead of resetting this one.
    conn.m_cache.insert(key, Cached{m_stmt, true});
    m_key = key;
}

Connection::Lease::~Lease()
{
    if (m_key.sql.isEmpty()) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // The reset ends the statement's read, which would otherwise go on holding its lock. Clearing
    // the bindings drops pointers into the caller's bind buffers, which may be gone by the next
    // use.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    auto it = m_conn.m_cache.find(m_key);
    // The key alone is not enough: after the cache was emptied, a newer statement may sit under
    // the same SQL, and marking that one idle would hand it out while it is in use.
    if (it != m_conn.m_cache.end() && it->stmt == m_stmt)
        it->leased = false;
    else
        sqlite3_finalize(m_stmt); // the cache was emptied meanwhile
}

void Connection::clearCache()
{
    // Leased statements leave the cache but stay with their lease, which finalizes them.
    for (const Cached& c : std::as_const(m_cache))
        if (!c.leased)
            sqlite3_finalize(c.stmt);
    // Emptied right after the loop, so no later lookup can find a statement already finalized. A
    // lease still running notices the missing entry in its destructor.
    m_cache.clear();
}

void Connection::forgetSchema()
{
    clearCache();
    m_defs.clear();
}

int Connection::run(const QString& sql, const QVariantList& params)
{
    // Declared before the lease so that it is destroyed after it: the bound texts are not copied,
    // and the statement points into these buffers until the lease resets it. scalar keeps the same
    // order.
    BindBuffers buffers;
    Lease st(*this, sql);
    bindValues(*this, st.get(), params, &buffers);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwEngine(rc, sql);
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the handle. After another
    // kind of statement the number is left over from an earlier one and means nothing.
    return sqlite3_changes(m_db);
}

// Goes past the cache: the guard finalizes the statement at the end, so a text used once takes no
// cache entry. It takes no parameters and reports no row count.
void Connection::runOnce(const QString& sql)
{
    StmtGuard st(prepareRaw(sql));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwEngine(rc, sql);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    BindBuffers buffers;
    Lease st(*this, sql);
    bindValues(*this, st.get(), params, &buffers);
    const int rc = sqlite3_step(st.get());
    // Only the first column of the first row is read, and the lease's reset drops the rest. An
    // expression has no declared type, so it is read plainly, without date or boolean conversion.
    if (rc == SQLITE_ROW)
        return readColumn(st.get(), 0, readKindOf(sqlite3_column_decltype(st.get(), 0)));
    if (rc != SQLITE_DONE)
        throwEngine(rc, sql);
    // No row gives the same invalid variant as a row holding Null, so a caller cannot tell the two
    // apart.
    return QVariant();
}

// SQLite changes this number whenever the schema changes, by whichever connection; tableDef
// compares it to see whether a cached definition still holds.
int Connection::schemaVersion(const QString& schema)
{
    return scalar(QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(schema))).toInt();
}

// Gives the table's name in the spelling it was created with, whatever the case asked for, and an
// empty string when there is no such table.
QString Connection::actualTableName(const QString& schema, const QString& table)
{
    return scalar(QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                 "COLLATE NOCASE")
                      .arg(quoteIdentifier(schema)),
                  {table})
        .toString();
}

TableDef Connection::tableDef(const QString& schema, const QString& table, TableTraits* traits)
{
    // The control character between the two names keeps the keys apart: without it, "a" with "bc"
    // and "ab" with "c" would make the same key.
    const QString key = schema.toLower() + QChar(0x1f) + table.toLower();
    // Read before the definition itself. If the schema changes in between, the entry is kept under
    // the older number and is rebuilt at the next call.
    const int version = schemaVersion(schema);
    auto it = m_defs.constFind(key);
    if (it != m_defs.constEnd() && it->version == version) {
        if (traits)
            *traits = it->traits;
        return it->def;
    }
    TableTraits found;

    const QString qs = quoteIdentifier(schema);
    QString sqlText;
    TableDef def;
    {
        // The guards in this method live in blocks of their own, so each statement is finalized
        // before the next step starts. The name is bound without buffers, which makes SQLite take
        // a copy of it.
        StmtGuard st(prepareRaw(QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'table' "
                                               "AND name = ? COLLATE NOCASE")
                                    .arg(qs)));
        bindValues(*this, st.get(), {table});
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            throw DbError(DbErrc::TableNotFound, QStringLiteral("Table '%1' not found.").arg(table));
        def.name = readColumn(st.get(), 0, ReadKind::Plain).toString();
        sqlText = readColumn(st.get(), 1, ReadKind::Plain).toString();
    }
    const bool hasAutoIncrement = sqlText.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    QString rowidKey;
    {
        StmtGuard st(
            prepareRaw(QStringLiteral("PRAGMA %1.table_xinfo(%2)").arg(qs, quoteIdentifier(def.name))));
        int pkCount = 0;
        int pkColumn = -1;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            // Column 6 is the hidden mark: 0 is an ordinary column, 2 and 3 are generated ones.
            // Column 4 holds the default value, Null when there is none.
            const int hidden = sqlite3_column_int(st.get(), 6);
            if (hidden == 2 || hidden == 3 || sqlite3_column_type(st.get(), 4) != SQLITE_NULL)
                found.defaults = true; // a generated column or a default value
            if (hidden != 0)           // hidden column of a virtual table, or a generated one
                continue;
            FieldDef f;
            f.name = readColumn(st.get(), 1, ReadKind::Plain).toString();
            const QString declared = readColumn(st.get(), 2, ReadKind::Plain).toString();
            parseDeclaredType(declared, &f.type, &f.size);
            if (f.isTextual()) {
                // Found only if the CREATE text words the check as columnDefinition does. A table
                // that words it differently is read as accepting empty text.
                const QString check = QStringLiteral("CHECK (%1 <> '')").arg(quoteIdentifier(f.name));
                f.allowZeroLength = !sqlText.contains(check, Qt::CaseInsensitive);
            }
            // Column 5 is the field's place in the primary key, counted from 1, and 0 for a field
            // outside it. Only the exact type INTEGER can stand for SQLite's rowid; INT, for
            // example, does not.
            if (sqlite3_column_int(st.get(), 5) > 0) {
                ++pkCount;
                pkColumn = int(def.fields.size());
                if (upperTrimmed(declared) == QLatin1String("INTEGER"))
                    rowidKey = f.name;
            }
            def.fields.append(f);
        }
        // A key of several fields is never the rowid, even if one of them is an INTEGER.
        if (pkCount != 1)
            rowidKey.clear();
        if (!rowidKey.isEmpty() && hasAutoIncrement)
            def.fields[pkColumn].autoIncrement = true;
    }
    // A rowid key has no index of its own and so is missing from the index list read below. It is
    // added by hand under the field's name, to appear among the indexes like other keys.
    if (!rowidKey.isEmpty())
        def.indexes.append(IndexDef{rowidKey, {rowidKey}, true, true});
    {
        StmtGuard st(
            prepareRaw(QStringLiteral("PRAGMA %1.index_list(%2)").arg(qs, quoteIdentifier(def.name))));
        struct Listed {
            QString name;
            bool unique;
            QString origin;
        };
        // Collected first because the list is gone through twice: once to settle the rowid
        // question and once to build the definitions.
        QList<Listed> listed;
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            listed.append({readColumn(st.get(), 1, ReadKind::Plain).toString(),
                           sqlite3_column_int(st.get(), 2) != 0,
                           readColumn(st.get(), 3, ReadKind::Plain).toString()});
        const QString prefix = def.name + QLatin1Char('_');
        // INTEGER PRIMARY KEY DESC, for one, is a key of its own, not the rowid.
        found.rowidAlias = rowidKey;
        for (const Listed& l : listed)
            if (l.origin == QLatin1String("pk"))
                found.rowidAlias.clear();
        for (const Listed& l : listed) {
            IndexDef idx;
            idx.unique = l.unique;
            idx.primary = l.origin == QLatin1String("pk");
            // Index names are unique within a schema, so they carry their table as a prefix, which
            // is taken off here: Teams_Name on table Teams becomes Name. An index without the
            // prefix keeps its full name.
            if (idx.primary)
                idx.name = QStringLiteral("PrimaryKey");
            else if (l.name.startsWith(prefix, Qt::CaseInsensitive))
                idx.name = l.name.mid(prefix.size());
            else
                idx.name = l.name;
            StmtGuard info(
                prepareRaw(QStringLiteral("PRAGMA %1.index_info(%2)").arg(qs, quoteIdentifier(l.name))));
            while (sqlite3_step(info.get()) == SQLITE_ROW)
                idx.fields.append(readColumn(info.get(), 2, ReadKind::Plain).toString());
            def.indexes.append(idx);
        }
    }
    m_defs.insert(key, CachedDef{version, def, found});
    if (traits)
        *traits = found;
    return def;
}

StmtGuard::~StmtGuard()
{
    sqlite3_finalize(m_stmt);
}

ReadKind readKindOf(const char* declaredType)
{
    if (!declaredType)
        return ReadKind::Plain;
    // Compares just the leading letters, without regard to case, so a declaration with something
    // after the word still matches. A null declaration, as an expression has, was sorted out
    // above.
    if (sqlite3_strnicmp(declaredType, "BOOLEAN", 7) == 0)
        return ReadKind::Boolean;
    if (sqlite3_strnicmp(declaredType, "DATETIME", 8) == 0)
        return ReadKind::Date;
    return ReadKind::Plain;
}

// Seconds are the finest part kept; milliseconds are dropped. With the year first and fixed
// widths, comparing the texts also compares the times.
QString dateText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Writes the text as UTF-8 with a closing NUL and returns its length in bytes without that NUL.
// The buffer only ever grows, so reusing it saves allocations. terminated becomes false when the
// text has a NUL inside, since reading it as a C string would then cut it short.
qsizetype utf8Into(const QString& s, std::vector<char>& out, bool* terminated)
{
    const qsizetype n = s.size();
    const QChar* from = s.constData();
    if (out.size() < size_t(n) + 1)
        out.resize(size_t(n) + 1);
    char* to = out.data();
    bool nul = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i].unicode();
        if (c >= 0x80) { // beyond ASCII: the whole text through the converter
            // Starts over from the beginning; what was narrowed so far is overwritten.
            const QByteArray utf8 = s.toUtf8();
            if (out.size() < size_t(utf8.size()) + 1)
                out.resize(size_t(utf8.size()) + 1);
            std::memcpy(out.data(), utf8.constData(), size_t(utf8.size()) + 1);
            if (terminated)
                *terminated = !utf8.contains('\0');
            return utf8.size();
        }
        nul = nul || c == 0;
        to[i] = char(c);
    }
    to[n] = '\0';
    if (terminated)
        *terminated = !nul;
    return n;
}

namespace
{

// The number types of a value, whole or real: binding and the conversion to a field go by them.
enum class NumberKind { None, Whole, Real };

// Bool is deliberately not a number here: it would give 1 for true, so callers that expect -1 have
// to treat it before they ask.
NumberKind numberKind(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return NumberKind::Whole;
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKind::Real;
    default:
        return NumberKind::None;
    }
}

// SQLite reads a text bound with its length as not NUL-terminated and copies it before its first
// use as a C string (length(), comparisons); a terminated one, bound with length -1, it does not.
int bindUtf8(sqlite3_stmt* stmt, int index, const char* utf8, qsizetype size, bool terminated,
             sqlite3_destructor_type how)
{
    // A text with a NUL inside, or too long for an int, goes through the call with an explicit
    // length instead.
    if (terminated && size < std::numeric_limits<int>::max())
        return sqlite3_bind_text(stmt, index, utf8, -1, how);
    return sqlite3_bind_text64(stmt, index, utf8, sqlite3_uint64(size), how, SQLITE_UTF8);
}

int bindText(sqlite3_stmt* stmt, int index, const QString& s, BindBuffers* buffers)
{
    bool terminated = false;
    if (buffers) {
        // Each text's storage stays where it is while the list grows (a vector moves its heap block).
        if (buffers->texts.size() <= size_t(index)) {
            // SQLite counts parameters from 1, so slot 0 stays unused. Doubling keeps the number
            // of regrowths small for a statement with many parameters.
            const size_t need = std::max(size_t(index) + 1, buffers->texts.size() * 2);
            buffers->texts.resize(need);
        }
        std::vector<char>& utf8 = buffers->texts[size_t(index)];
        // Plain ASCII without a NUL, the usual text, is narrowed here and bound as a C string.
        const qsizetype n = s.size();
        if (utf8.size() <= size_t(n))
            utf8.resize(size_t(n) + 1);
        const QChar* from = s.constData();
        char* to = utf8.data();
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = from[i].unicode();
            if (c >= 0x80 || c == 0)
                break;
            to[i] = char(c);
        }
        // The loop reached the end, so each character was plain and the text is ready. Otherwise
        // the general route below converts it again from the start.
        if (i == n) {
            to[n] = '\0';
            // SQLITE_STATIC means that SQLite keeps the pointer and takes no copy. The buffers
            // must stay unchanged until the statement is reset or bound anew.
            return sqlite3_bind_text(stmt, index, to, -1, SQLITE_STATIC);
        }
        const qsizetype size = utf8Into(s, utf8, &terminated);
        return bindUtf8(stmt, index, utf8.data(), size, terminated, SQLITE_STATIC);
    }
    std::vector<char> utf8;
    const qsizetype n = utf8Into(s, utf8, &terminated);
    // The local vector dies on return, so SQLite is told to take its own copy.
    return bindUtf8(stmt, index, utf8.data(), n, terminated, SQLITE_TRANSIENT);
}

// Reads exactly n decimal digits, so "07" gives 7. Any other character gives -1, which no valid
// number can be, so callers test for a negative result.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD HH:MM:SS" as stored, read without the format parser; anything else is left to it.
QDateTime storedDateTime(const char* p, qsizetype n)
{
    // The length is tested first, so the fixed positions after it are known to exist.
    if (n != 19 || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return QDateTime();
    const int y = digits(p, 4);
    const int mo = digits(p + 5, 2);
    const int d = digits(p + 8, 2);
    const int h = digits(p + 11, 2);
    const int mi = digits(p + 14, 2);
    const int sec = digits(p + 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0)
        return QDateTime();
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // Digits alone do not make a date: 2023-02-30 passes the checks above and is refused here.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime dt(date, time);
    // A local time that the clock skips is left to the parser, which decides what it becomes.
    if (!dt.isValid() || dt.date() != date || dt.time() != time)
        return QDateTime();
    return dt;
}

} // namespace

// Binds a variant by its own type, without knowing the field it is meant for. Text comes first as
// the usual case, then nulls, then the types with a stored form of their own; what is left is
// bound as a number or as text. A type that cannot become text raises TypeMismatch.
void bindValue(const Connection& conn, sqlite3_stmt* stmt, int index, const QVariant& value,
               BindBuffers* buffers)
{
    int rc = SQLITE_OK;
    const int type = typeOf(value);
    if (type == QMetaType::QString && !value.data_ptr().is_null) { // the common case first
        rc = bindText(stmt, index, *static_cast<const QString*>(value.constData()), buffers);
    } else if (isNullValue(value)) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (type) {
        case QMetaType::Bool:
            // True is -1, the value that the BOOLEAN check in columnDefinition accepts; a 1 would
            // be refused.
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
            rc = sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // A date alone is stored as its first moment, so 5 March 2024 normally becomes
            // 2024-03-05 00:00:00.
            rc = bindText(stmt, index, dateText(value.toDate().startOfDay()), buffers);
            break;
        case QMetaType::QDateTime:
            rc = bindText(stmt, index, dateText(value.toDateTime()), buffers);
            break;
        case QMetaType::QTime:
            // A time alone gets a fixed date so that it fits the one stored format: 07:30 becomes
            // 1899-12-30 07:30:00.
            rc = bindText(stmt, index, dateText(QDateTime(QDate(1899, 12, 30), value.toTime())), buffers);
            break;
        default: {
            const NumberKind kind = numberKind(type);
            if (kind == NumberKind::Whole) {
                rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
                break;
            }
            if (kind == NumberKind::Real) {
                rc = sqlite3_bind_double(stmt, index, value.toDouble());
                break;
            }
            if (!value.canConvert<QString>())
                throw DbError(DbErrc::TypeMismatch, QStringLiteral("Cannot bind a value of type %1.")
                                                        .arg(QString::fromLatin1(value.typeName())));
            rc = bindText(stmt, index, value.toString(), buffers);
        }
        }
    }
    if (rc != SQLITE_OK)
        conn.throwEngine(rc);
}

// A shorter route for values that coerceToField has already shaped. Its results are an invalid
// variant, a qlonglong, a double or a QString, and these four are read in place without
// conversion; other types go to bindValue.
void bindStoredValue(const Connection& conn, sqlite3_stmt* stmt, int index, const QVariant& stored,
                     BindBuffers* buffers)
{
    int rc;
    switch (typeOf(stored)) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(stored.constData()));
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, *static_cast<const double*>(stored.constData()));
        break;
    case QMetaType::QString:
        rc = bindText(stmt, index, *static_cast<const QString*>(stored.constData()), buffers);
        break;
    default:
        bindValue(conn, stmt, index, stored, buffers);
        // bindValue has already checked its own result, so there is no code left to test.
        return;
    }
    if (rc != SQLITE_OK)
        conn.throwEngine(rc);
}

// The bytes are not copied, so the caller must keep them unchanged until the statement is reset or
// bound anew. Pass terminated as true only if a NUL follows the last byte and none lies within the
// text.
void bindStoredUtf8(const Connection& conn, sqlite3_stmt* stmt, int index, const char* utf8, qsizetype size,
                    bool terminated)
{
    const int rc = bindUtf8(stmt, index, utf8, size, terminated, SQLITE_STATIC);
    if (rc != SQLITE_OK)
        conn.throwEngine(rc);
}

void bindStoredWhole(const Connection& conn, sqlite3_stmt* stmt, int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(stmt, index, value);
    if (rc != SQLITE_OK)
        conn.throwEngine(rc);
}

void bindValues(const Connection& conn, sqlite3_stmt* stmt, const QVariantList& values, BindBuffers* buffers)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    // SQLite itself would treat a parameter left unbound as Null without a word, so a wrong count
    // is refused before any value is bound.
    if (n != values.size())
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("The statement takes %1 parameters, %2 given: %3")
                          .arg(n)
                          .arg(values.size())
                          .arg(QString::fromUtf8(sqlite3_sql(stmt)).simplified()));
    for (int i = 0; i < n; ++i)
        bindValue(conn, stmt, i + 1, values[i], buffers);
}

namespace
{
// A text as a variant, built in place so that no second reference is counted; ASCII widened without
// the converter. One variant returned from one place, so it is built where the caller keeps it.
QVariant plainText(const char* utf8, qsizetype size)
{
    // The direct access below relies on a QString lying inside the variant; the build stops if
    // that no longer holds.
    static_assert(QVariant::Private::CanUseInternalSpace<QString>);
    QVariant v{QString()};
    // A QString lives inside the variant (never shared storage), so its place is taken directly
    // rather than through data(), which would look for a copy to detach.
    QString& s = *const_cast<QString*>(static_cast<const QString*>(v.data_ptr().storage()));
    s = QString(size, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0; i < size; ++i) {
        // Unsigned on purpose: where char is signed, bytes from 0x80 up would be negative and miss
        // the test below.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // The first byte beyond ASCII sends the whole text through the converter, replacing
            // what was widened so far.
            s = QString::fromUtf8(utf8, size);
            break;
        }
        to[i] = c;
    }
    return v;
}

// Tries the quick reader, then Qt's parser, then a date without a time: "2024-03-05" gives the
// start of that day. Text that none of them can read, such as "soon", comes back as it is, so a
// reader of a date column must be ready for a string.
QVariant dateOrText(const char* utf8, qsizetype size)
{
    QDateTime dt = storedDateTime(utf8, size);
    if (dt.isValid())
        return QVariant(dt);
    const QString s = QString::fromUtf8(utf8, size);
    dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    if (dt.isValid())
        return QVariant(dt);
    return QVariant(s);
}
} // namespace

QVariant textValue(const char* utf8, qsizetype size, ReadKind kind)
{
    return kind == ReadKind::Date ? dateOrText(utf8, size) : plainText(utf8, size);
}

QVariant readColumn(sqlite3_stmt* stmt, int column, ReadKind kind)
{
    return readColumnOfType(stmt, column, sqlite3_column_type(stmt, column), kind);
}

QVariant readColumnOfType(sqlite3_stmt* stmt, int column, int storageClass, ReadKind kind)
{
    // The switch goes by how this one value is stored, not by the column's type, since SQLite lets
    // the two differ from row to row.
    switch (storageClass) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        // Any number other than 0 reads as -1, so a column that holds 1 for true gives the same
        // result.
        if (kind == ReadKind::Boolean)
            return QVariant(v != 0 ? -1 : 0);
        // Values in the int range come back as int and larger ones as qlonglong: 2147483647 is
        // still an int, 2147483648 is not. Code that tests the variant's type has to expect both.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        // The data is fetched before its size, as with text, and the byte array makes its own
        // copy, because SQLite's pointer does not outlast the next step.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return textValue(text, sqlite3_column_bytes(stmt, column), kind);
    }
    }
}

void parseDeclaredType(const QString& declared, FieldType* type, int* size)
{
    // Splits a declaration such as "VARCHAR( 30 )" into VARCHAR and 30. Without a size in brackets
    // the whole declaration is the word and n stays 0.
    static const QRegularExpression sized(QStringLiteral("^\\s*([A-Za-z ]+?)\\s*\\(\\s*(\\d+)\\s*\\)"));
    QString word = upperTrimmed(declared);
    int n = 0;
    const auto m = sized.match(declared);
    if (m.hasMatch()) {
        word = m.captured(1).toUpper();
        n = m.captured(2).toInt();
    }
    *size = 0;
    if (word == QLatin1String("TEXT") || word == QLatin1String("VARCHAR") || word == QLatin1String("CHAR") ||
        word == QLatin1String("NVARCHAR")) {
        // The size alone decides between the two text types: TEXT(20) is a Text of 20 characters,
        // while plain TEXT is a Memo without a limit. A word that matches no branch ends as a Memo
        // as well.
        if (n > 0) {
            *type = FieldType::Text;
            *size = n;
        } else {
            *type = FieldType::Memo;
        }
    } else if (word == QLatin1String("LONGTEXT") || word == QLatin1String("MEMO")) {
        *type = FieldType::Memo;
    } else if (word == QLatin1String("TINYINT") || word == QLatin1String("BYTE")) {
        *type = FieldType::Byte;
    } else if (word == QLatin1String("SMALLINT") || word == QLatin1String("SHORT")) {
        *type = FieldType::Integer;
    } else if (word == QLatin1String("INTEGER") || word == QLatin1String("INT") ||
               word == QLatin1String("LONG") || word == QLatin1String("BIGINT")) {
        *type = FieldType::Long;
    } else if (word == QLatin1String("FLOAT") || word == QLatin1String("SINGLE")) {
        *type = FieldType::Single;
    } else if (word == QLatin1String("DOUBLE") || word == QLatin1String("REAL")) {
        *type = FieldType::Double;
    } else if (word == QLatin1String("CURRENCY") || word == QLatin1String("MONEY")) {
        *type = FieldType::Currency;
    } else if (word == QLatin1String("DATETIME") || word == QLatin1String("DATE")) {
        *type = FieldType::Date;
    } else if (word == QLatin1String("BOOLEAN") || word == QLatin1String("BIT")) {
        *type = FieldType::Boolean;
    } else {
        *type = FieldType::Memo;
    }
}

// Writes the column as SQL, and must use type words that parseDeclaredType reads back as the same
// type. SQLite does not enforce such types or widths by itself, so the checks do it.
// namedCheckFailure and tableDef recognise the text checks by their wording, so the three have to
// change together.
QString columnDefinition(const FieldDef& f)
{
    const QString q = quoteIdentifier(f.name);
    // Returned without a range check or other additions: only this exact form makes the field
    // SQLite's automatically numbered rowid.
    if (f.autoIncrement)
        return q + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString def = q + QLatin1Char(' ');
    switch (f.type) {
    case FieldType::Text:
        // A field NAME of size 20 becomes TEXT(20) with a check that its length is at most 20. The
        // size fills both %1 places and the quoted name fills %2.
        def += QStringLiteral("TEXT(%1) COLLATE NOCASE CHECK (length(%2) <= %1)").arg(f.size).arg(q);
        break;
    case FieldType::Memo:
        def += QLatin1String("LONGTEXT COLLATE NOCASE");
        break;
    case FieldType::Byte:
        def += QStringLiteral("TINYINT CHECK (%1 BETWEEN 0 AND 255)").arg(q);
        break;
    case FieldType::Integer:
        def += QStringLiteral("SMALLINT CHECK (%1 BETWEEN -32768 AND 32767)").arg(q);
        break;
    case FieldType::Long:
        def += QStringLiteral("INTEGER CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(q);
        break;
    case FieldType::Single:
        def += QLatin1String("FLOAT");
        break;
    case FieldType::Double:
        def += QLatin1String("DOUBLE");
        break;
    case FieldType::Currency:
        def += QLatin1String("CURRENCY");
        break;
    case FieldType::Date:
        def += QLatin1String("DATETIME");
        break;
    case FieldType::Boolean:
        def += QStringLiteral("BOOLEAN CHECK (%1 IN (-1, 0))").arg(q);
        break;
    }
    // Null still passes: comparing it with '' gives Null, and SQLite counts a check as failed only
    // when it is false.
    if (f.isTextual() && !f.allowZeroLength)
        def += QStringLiteral(" CHECK (%1 <> '')").arg(q);
    return def;
}

namespace
{

[[noreturn]] void refuse(DbErrc kind, const QString& message)
{
    throw DbError(kind, message);
}

[[noreturn]] void mismatch(const QString& label)
{
    refuse(DbErrc::TypeMismatch, QStringLiteral("Data type conversion error in field '%1'.").arg(label));
}

// A number from a value: numbers as they are, bool as -1/0, text strictly (blanks around it
// allowed, nothing else). Anything else is a type mismatch.
std::optional<double> numberOf(const QVariant& v)
{
    // Tested before the number types, because numberKind does not count a bool as a number.
    if (typeOf(v) == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (numberKind(typeOf(v)) != NumberKind::None)
        return v.toDouble();
    if (typeOf(v) == QMetaType::QString || typeOf(v) == QMetaType::QByteArray) {
        bool ok = false;
        // The whole text must be a number: " 12.5 " gives 12.5, while "12 m" gives nothing. The
        // finite test also turns away words such as "inf" and "nan", which the conversion accepts.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

QString textOf(const QVariant& v)
{
    switch (typeOf(v)) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits hide the rounding noise of binary fractions, so the sum of 0.1 and 0.2 is
        // written as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return dateText(v.toDate().startOfDay());
    case QMetaType::QDateTime:
        return dateText(v.toDateTime());
    default:
        return v.toString();
    }
}

} // namespace

// Turns a value into what the field stores or throws a DbError that names the field. The result is
// an invalid variant, a string, a qlonglong or a double, the forms bindStoredValue handles
// directly. Checking here gives a message in the layer's own words before the column's CHECK is
// reached.
QVariant coerceToField(const FieldDef& field, const QVariant& value, const QString& table)
{
    const auto label = [&] { return table.isEmpty() ? field.name : table + QLatin1Char('.') + field.name; };
    const auto number = [&] {
        const std::optional<double> d = numberOf(value);
        if (!d)
            mismatch(label());
        return *d;
    };
    const auto checkText = [&](const QString& s) {
        // The width applies to Text alone, and a size of 0 means no limit. A Memo goes straight to
        // the test for empty text.
        if (field.type == FieldType::Text && field.size > 0 && s.size() > field.size)
            refuse(DbErrc::FieldTooSmall,
                   QStringLiteral(
                       "The field '%1' is too small to accept the amount of data you attempted to add "
                       "(%2 characters, at most %3).")
                       .arg(fieldcaptions::fieldLabel(table, field.name))
                       .arg(s.size())
                       .arg(field.size));
        if (s.isEmpty() && !field.allowZeroLength)
            refuse(DbErrc::ZeroLengthString,
                   QStringLiteral("Field '%1' cannot be a zero-length string.").arg(label()));
    };
    // Null is accepted for each field type; whether a field must have a value is not decided here.
    if (isNullValue(value))
        return QVariant();
    const int typeId = typeOf(value);
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        if (typeId == QMetaType::QString) { // the common case, without a conversion
            checkText(*static_cast<const QString*>(value.constData()));
            return value;
        }
        if (!value.canConvert<QString>())
            mismatch(label());
        const QString s = textOf(value);
        checkText(s);
        return QVariant(s);
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        qlonglong lo = -2147483648LL;
        qlonglong hi = 2147483647LL;
        if (field.type == FieldType::Byte) {
            lo = 0;
            hi = 255;
        } else if (field.type == FieldType::Integer) {
            lo = -32768;
            hi = 32767;
        }
        // Whole numbers in range take this short way. One out of range falls through to the
        // general test below, which raises the overflow error.
        if (typeId == QMetaType::Int || typeId == QMetaType::LongLong) {
            const qlonglong v = typeId == QMetaType::Int
                                    ? qlonglong(*static_cast<const int*>(value.constData()))
                                    : *static_cast<const qlonglong*>(value.constData());
            if (v >= lo && v <= hi)
                return QVariant(v);
        }
        // Rounding comes before the range test. For a Byte, 255.4 becomes 255 and fits, while
        // 255.6 becomes 256 and is refused.
        const double d = std::nearbyint(number()); // ties to even
        if (d < double(lo) || d > double(hi))
            refuse(DbErrc::NumericOverflow,
                   QStringLiteral("Numeric field overflow: %1 does not fit field '%2' (%3).")
                       .arg(QString::number(number(), 'g', 15), label(), fieldTypeName(field.type)));
        return QVariant(qlonglong(d));
    }
    case FieldType::Single:
    case FieldType::Double: {
        const double d = number();
        // Only the range of a float is enforced: the value is kept as a double and is not rounded
        // to float precision.
        if (field.type == FieldType::Single && std::fabs(d) > double(std::numeric_limits<float>::max()))
            refuse(DbErrc::NumericOverflow,
                   QStringLiteral("Numeric field overflow in field '%1'.").arg(label()));
        return QVariant(d);
    }
    case FieldType::Currency: {
        const double d = number();
        if (std::fabs(d) > 922337203685477.0)
            refuse(DbErrc::NumericOverflow,
                   QStringLiteral("Numeric field overflow in field '%1'.").arg(label()));
        // Rounds to four decimals: 1.23456 times 10000 is 12345.6, which rounds to 12346 and gives
        // 1.2346.
        return QVariant(std::nearbyint(d * 10000.0) / 10000.0);
    }
    case FieldType::Date: {
        if (typeOf(value) == QMetaType::QDateTime && value.toDateTime().isValid())
            return QVariant(dateText(value.toDateTime()));
        if (typeOf(value) == QMetaType::QDate && value.toDate().isValid())
            return QVariant(dateText(value.toDate().startOfDay()));
        if (typeOf(value) == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            // The formats are tried in turn and the first that reads the whole text wins. Slashed
            // dates have the month first, so 3/5/2024 is 5 March, and 31/12/2024 matches none and
            // is refused.
            for (const char* fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                    "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy"}) {
                const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
                if (dt.isValid())
                    return QVariant(dateText(dt));
            }
            const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return QVariant(dateText(d.startOfDay()));
        }
        // Throws, so control cannot run on into the Boolean case.
        mismatch(label());
    }
    case FieldType::Boolean: {
        // Read directly, since a bool converted as a number by Qt would give 1 rather than -1.
        if (typeId == QMetaType::Bool)
            return QVariant(qlonglong(*static_cast<const bool*>(value.constData()) ? -1 : 0));
        if (typeOf(value) == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("on"))
                return QVariant(qlonglong(-1));
            if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("off"))
                return QVariant(qlonglong(0));
        }
        // Other text must be a number: "1" and "7" both give -1, "0" gives 0, and "maybe" is a
        // type mismatch.
        return QVariant(qlonglong(number() != 0.0 ? -1 : 0));
    }
    }
    // Reached only for a field type that none of the cases handles, which is refused like a value
    // that cannot be converted.
    mismatch(label());
}

} // namespace db
