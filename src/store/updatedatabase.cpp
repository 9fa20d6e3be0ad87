#include "store/updatedatabase.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/timetext.h"
#include "store/updateschema.h"
#include "store/updsql.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <functional>

using namespace updsql;
namespace us = updateschema;

namespace
{

// Creates the table when it is missing, then appends the fields it lacks of its added list.
void ensureTable(Database& db, const us::Table& table)
{
    const QString name = QString::fromLatin1(table.name);
    if (!tableExists(db, name))
        createTable(db, name, table.fields, table.refusesEmpty);
    for (const SchemaField& f : table.added) {
        if (!hasColumn(db, name, QString::fromLatin1(f.name)))
            addField(db, name, f);
    }
}

// Appends the fields of the group that its table lacks; a missing table gains nothing.
void ensureFields(Database& db, const us::FieldGroup& group)
{
    const QString table = QString::fromLatin1(group.table);
    if (!tableExists(db, table))
        return;
    for (const SchemaField& f : group.fields) {
        if (!hasColumn(db, table, QString::fromLatin1(f.name)))
            addField(db, table, f);
    }
}

void dropFieldsIfPresent(Database& db, const QString& table, const QStringList& names)
{
    for (const QString& name : names) {
        if (hasColumn(db, table, name))
            dropField(db, table, name);
    }
}

void dropIndexIfPresent(Database& db, const QString& table, const QString& index)
{
    if (tableExists(db, table) && indexExists(db, table, index))
        dropIndex(db, table, index);
}

const Column* findColumn(const std::vector<Column>& cols, const QString& name)
{
    for (const Column& c : cols) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The splits that have a time but no seconds text yet get TimeToSeconds of their time.
void fillSplitSeconds(Database& db)
{
    if (!hasColumn(db, QStringLiteral("splits"), QStringLiteral("dectime")))
        return;
    Transaction txn(db);
    const auto pending = rows(db, QStringLiteral("SELECT rowid, time FROM splits "
                                                 "WHERE trim(ifnull(time, '')) <> '' AND dectime IS NULL"));
    for (const QVariantList& row : pending) {
        QString time = text(row.at(1));
        const QString seconds = TimeToSeconds(time, currentEvent().CurDiving != 0);
        exec(db, QStringLiteral("UPDATE splits SET dectime = ? WHERE rowid = ?"),
             {QVariant(seconds), row.at(0)});
    }
    txn.commit();
}

// The report header table must hold 75 characters in each of its twenty lines; when it cannot,
// it is dropped with its rows and made anew.
bool genericWideEnough(Database& db)
{
    const auto cols = columns(db, QStringLiteral("generic"));
    if (cols.empty())
        return false;
    for (const SchemaField& f : us::generic().fields) {
        const Column* c = findColumn(cols, QString::fromLatin1(f.name));
        if (!c)
            return false;
        // A Memo (width 0) holds any line.
        if (f.type == JetType::Text && (!c->isText || (c->width != 0 && c->width < f.width)))
            return false;
    }
    return true;
}

void ensureGeneric(Database& db)
{
    if (genericWideEnough(db))
        return;
    if (tableExists(db, QStringLiteral("generic")))
        dropTable(db, QStringLiteral("generic"));
    createTable(db, QString::fromLatin1(us::generic().name), us::generic().fields);
}

// A meet that was never synced is marked so that the next sync sends everything.
void markUnsyncedMeet(Database& db)
{
    const auto meet = rows(db, QStringLiteral("SELECT rowid, lastSync FROM meet ORDER BY rowid LIMIT 1"));
    if (meet.empty() || Val(text(meet.front().at(1))) != 0)
        return;
    exec(db, QStringLiteral("UPDATE meet SET lastSync = 0, haschanged = -1 WHERE rowid = ?"),
         {meet.front().at(0)});
}

// The scratch grid table is rebuilt when its fields are not the current ones, in order.
void ensureEdit(Database& db)
{
    const us::Table& def = us::edit();
    const QString name = QString::fromLatin1(def.name);
    std::vector<SchemaField> all(def.fields.begin(), def.fields.end());
    all.insert(all.end(), def.added.begin(), def.added.end());
    const auto cols = columns(db, name);
    bool current = cols.size() == all.size();
    for (size_t i = 0; current && i < all.size(); ++i)
        current = cols[i].name.compare(QLatin1String(all[i].name), Qt::CaseInsensitive) == 0;
    if (current)
        return;
    if (tableExists(db, name))
        dropTable(db, name);
    createTable(db, name, def.fields);
    for (const SchemaField& f : def.added)
        addField(db, name, f);
}

// Dates of birth typed as text are carried into the Date field where it is still empty, so a
// date of birth set later is never overwritten.
void fillDatesOfBirth(Database& db, const QString& dateFormat)
{
    if (!hasColumn(db, QStringLiteral("athletes"), QStringLiteral("DOB")) ||
        !hasColumn(db, QStringLiteral("athletes"), QStringLiteral("birthdate")))
        return;
    Transaction txn(db);
    const auto pending = rows(db, QStringLiteral("SELECT rowid, birthdate FROM athletes "
                                                 "WHERE (DOB IS NULL OR DOB = '') "
                                                 "AND trim(ifnull(birthdate, '')) <> ''"));
    for (const QVariantList& row : pending) {
        const QDate dob = ReadDateText(text(row.at(1)), dateFormat);
        if (dob.isValid())
            exec(db, QStringLiteral("UPDATE athletes SET DOB = ? WHERE rowid = ?"),
                 {QVariant(dob.startOfDay()), row.at(0)});
    }
    txn.commit();
}

// A stored meet date as a date; a text that reads as none is kept as it is (and named in
// `unread`), never replaced by an empty date.
QVariant dateValue(const QVariant& stored, const QString& dateFormat, QStringList& unread)
{
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDateTime || stored.typeId() == QMetaType::QDate)
        return QVariant(stored.toDateTime());
    const QString text = stored.toString();
    if (text.trimmed().isEmpty())
        return {};
    const QDate d = ReadDateText(text, dateFormat);
    if (d.isValid())
        return QVariant(d.startOfDay());
    unread << text;
    return QVariant(text);
}

// The meet's two dates become Date fields when they are not, keeping the meet's dates. The texts
// that read as no date are added to `unread`.
void ensureMeetDates(Database& db, const QString& dateFormat, QStringList& unread)
{
    if (!tableExists(db, QStringLiteral("meet")))
        return;
    const auto cols = columns(db, QStringLiteral("meet"));
    bool current = true;
    for (const SchemaField& f : us::meetDateFields().fields) {
        const Column* c = findColumn(cols, QString::fromLatin1(f.name));
        current = current && c && c->type == JetType::Date;
    }
    if (current)
        return;

    Transaction txn(db);
    const bool hasStart = findColumn(cols, QStringLiteral("start")) != nullptr;
    const bool hasEnd = findColumn(cols, QStringLiteral("end")) != nullptr;
    const QString select = QStringLiteral("SELECT rowid, %1, %2 FROM meet ORDER BY rowid LIMIT 1")
                               .arg(hasStart ? QStringLiteral("\"start\"") : QStringLiteral("NULL"),
                                    hasEnd ? QStringLiteral("\"end\"") : QStringLiteral("NULL"));
    const auto meet = rows(db, select);
    for (const SchemaField& f : us::meetDateFields().fields) {
        if (findColumn(cols, QString::fromLatin1(f.name)))
            dropField(db, QStringLiteral("meet"), QString::fromLatin1(f.name));
    }
    for (const SchemaField& f : us::meetDateFields().fields)
        addField(db, QStringLiteral("meet"), f);
    QStringList kept;
    if (!meet.empty()) {
        const QVariant start = dateValue(meet.front().at(1), dateFormat, kept);
        const QVariant end = dateValue(meet.front().at(2), dateFormat, kept);
        exec(db, QStringLiteral("UPDATE meet SET \"start\" = ?, \"end\" = ? WHERE rowid = ?"),
             {start, end, meet.front().at(0)});
    }
    txn.commit();
    unread << kept;
}

// The date order of the meet whose setup was just read (element 79): the pass runs before the
// caller loads the meet's settings, so DateFormat may still be another meet's or the default.
QString meetDateFormat(const QStringList& setup)
{
    return setup.value(SetupDateFormat) == QLatin1String("1") ? QStringLiteral("dd/mm/yyyy")
                                                              : QStringLiteral("mm/dd/yyyy");
}

void stampVersion(Database& db)
{
    exec(db, QStringLiteral("UPDATE meet SET VERSION = ? WHERE rowid = (SELECT MIN(rowid) FROM meet)"),
         {QVariant(QString::fromLatin1(ProgramVersion))});
}

} // namespace

QDate ReadDateText(const QString& text, const QString& dateFormat)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression slashed(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    if (const QRegularExpressionMatch m = slashed.match(t); m.hasMatch()) {
        const bool dayFirst = dateFormat.trimmed().toLower().startsWith(QLatin1String("dd"));
        const int first = m.captured(1).toInt();
        const int second = m.captured(2).toInt();
        int year = m.captured(3).toInt();
        // Two-digit years of stored texts (birth dates among them): 00-29 this century, 30-99 the last.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        return dayFirst ? QDate(year, second, first) : QDate(year, first, second);
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

void UpdateDatabase()
{
    MeetState& state = meetState();
    if (state.NetworkUserLevel != 1)
        return;
    getsetup(state.SetupValues);
    QStringList unreadDates;
    {
        BusyPointer busy;
        resumeNext([] { OpenDB(); });
        if (!state.MeetDatabase || !state.MeetDatabase->isOpen())
            return;
        Database& db = *state.MeetDatabase;
        const QString dateFormat = meetDateFormat(state.SetupValues);

        resumeNext([&] { ensureTable(db, us::powerPoints()); });
        resumeNext([&] { ensureFields(db, us::splitsFields()); });
        resumeNext([&] { fillSplitSeconds(db); });
        resumeNext([&] { ensureTable(db, us::errorMessages()); });
        resumeNext([&] { ensureTable(db, us::deletions()); });
        resumeNext([&] { ensureTable(db, us::dual()); });
        resumeNext([&] { ensureFields(db, us::sequencesFields()); });
        resumeNext([&] { ensureFields(db, us::allSequencesFields()); });
        resumeNext([&] { ensureFields(db, us::recordsFields()); });
        resumeNext([&] { ensureFields(db, us::cuts1Fields()); });
        resumeNext([&] {
            dropIndexIfPresent(db, QStringLiteral("messages"), QString::fromLatin1(us::MessagesDroppedIndex));
        });
        resumeNext(
            [&] { dropFieldsIfPresent(db, QStringLiteral("events"), us::eventsFieldsDroppedFirst()); });
        resumeNext([&] { ensureFields(db, us::eventsFields()); });
        resumeNext(
            [&] { dropFieldsIfPresent(db, QStringLiteral("events"), us::eventsFieldsDroppedAfter()); });
        resumeNext([&] {
            dropIndexIfPresent(db, QStringLiteral("events"), QString::fromLatin1(us::EventsDroppedIndex));
        });

        resumeNext([&] { ensureGeneric(db); });
        resumeNext([&] { ensureFields(db, us::meetFields()); });
        resumeNext([&] { markUnsyncedMeet(db); });
        resumeNext([&] { ensureTable(db, us::printers()); });
        resumeNext([&] { ensureTable(db, us::teamScores()); });
        resumeNext([&] { ensureTable(db, us::stable()); });
        resumeNext([&] { ensureTable(db, us::multi()); });
        resumeNext([&] { fillDatesOfBirth(db, dateFormat); });
        resumeNext([&] { ensureEdit(db); });
        resumeNext([&] { ensureTable(db, us::printed()); });
        resumeNext([&] { ensureTable(db, us::labelTable()); });
        resumeNext([&] { ensureMeetDates(db, dateFormat, unreadDates); });
        resumeNext([&] { ensureFields(db, us::meetLateFields()); });
        resumeNext([&] { ensureFields(db, us::relayNamesFields()); });
        resumeNext([&] { ensureFields(db, us::divisionsFields()); });
        resumeNext([&] { ensureFields(db, us::cutsFields()); });
        resumeNext([&] { stampVersion(db); });
        // The meet database declares no relations (foreign keys are off), so there are none to drop.
        resumeNext([] { OpenDB(); });
    }
    resumeNext([] { repair(); });
    if (!unreadDates.isEmpty()) {
        const QString quoted =
            QLatin1Char('"') + unreadDates.join(QStringLiteral("\"\r\"")) + QLatin1Char('"');
        MsgBox(QString::fromLatin1(UnreadMeetDatesText).arg(quoted), vb::OKOnly + vb::Exclamation,
               QString::fromLatin1(UnreadMeetDatesTitle));
    }
}
