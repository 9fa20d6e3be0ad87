/*
 * Sends the meet's changes to the service and applies the reply to the meet's tables.
 * syncMeetStructure encodes and posts the document, then applyReply works through the reply in one
 * transaction that starts over when the database is busy: remaps, stamp, deletions, teams with
 * swimmers, events with entries. The Process methods find rows by service id in indexes held in
 * memory, which are loaded at the start of each attempt and rolled back along with an element that
 * fails. The keys of sent and stored rows are gathered on the way, and ClearHasChanged resets
 * their change flags at the end.
 */
#include "sync/meetsyncer.h"

#include "common/namesdates.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/combinedevents.h"
#include "store/meetstate.h"
#include "store/updsql.h"
#include "sync/synccheckin.h"
#include "sync/syncmeet.h"
#include "sync/syncsettings.h"
#include "sync/synctext.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

using updsql::rows;
using updsql::text;

namespace
{

// An element of the reply that cannot be applied for a reason of ours (not the database's).
struct ReplyElementError : std::runtime_error {
    explicit ReplyElementError(const QString& why) : std::runtime_error(why.toStdString()), reason(why) {}
    QString reason;
};

// Gives up the current element: applyReply catches the exception, rolls back the element's
// savepoint and records the reason, then goes on with the next one.
[[noreturn]] void refuse(const QString& why)
{
    throw ReplyElementError(why);
}

double numAttr(const ReplyElement& e, const char* name)
{
    return Val(e.attribute(QString::fromLatin1(name)));
}

// A whole number written as one (sign and digits only); nothing otherwise.
std::optional<qint64> wholeNumber(const QString& s)
{
    // At most ten digits are let through, so the conversion to 64 bits cannot overflow. " -12 "
    // passes, while "12.5", "1e3" and empty text do not.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,10}\\s*$"));
    if (!whole.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// "#####.00": two decimals, no leading zero below 1.
QString twoDecimals(double value)
{
    return PointsForm(value);
}

bool readsAsNumber(const QString& s)
{
    // Blank text fails the conversion and so does not count as a number.
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

// Both lists run in the order of the cut types: index i belongs to type i + 1 in the cuts table.
// Index 3, for instance, ties "SCMgt" to type 4 and the name "SCM Greater", so an entry moved in
// one list would file cuts under the wrong type.
const char* const CutAttributes[] = {"SCYle", "SCYgt", "SCMle", "SCMgt", "LCMle", "LCMgt"};
const char* const CutNames[] = {"SCY Less", "SCY Greater", "SCM Less", "SCM Greater", "LCM Less", "LCM Greater"};

} // namespace

void MeetSyncer::doSetup(const QString& email, const QString& password, const QString& alias,
                         const QString& testMode, double lastDownload)
{
    m_client.setCredentials(email, password, alias, lastDownload);
    m_client.setTestMode(testMode);
}

Database& MeetSyncer::db()
{
    return meetDatabase();
}

MeetDocument MeetSyncer::encodeMeet()
{
    MeetDocument doc = ::encodeMeet(db());
    // Kept until the reply is applied: it names the deletion rows to remove and the rows whose
    // change flags an accepted sync may clear.
    m_sent = doc.sent;
    return doc;
}

bool MeetSyncer::syncMeetStructure()
{
    m_errorText.clear();
    m_notices.clear();
    try {
        // Written only when there is something to remove, so a meet held by another computer is
        // left exactly as it was.
        if (!db().scalar(QStringLiteral("SELECT 1 FROM errormessages LIMIT 1")).isNull())
            db().execute(QStringLiteral("DELETE FROM errormessages"));
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(synctext::DocumentNotBuilt).arg(e.reason()), vb::OKOnly + vb::Critical, QString());
        return false;
    }
    MeetDocument doc;
    try {
        doc = encodeMeet();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(synctext::DocumentNotBuilt).arg(e.reason()), vb::OKOnly + vb::Critical, QString());
        return false;
    }

    const std::optional<ReplyTable> reply =
        m_client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), doc.body);
    if (!reply) {
        MsgBox(QString::fromLatin1(synctext::ErrorReceiving), vb::OKOnly, QString());
        return false;
    }
    if (reply->isEmpty()) {
        MsgBox(QString::fromLatin1(synctext::NoDataReturned), vb::OKOnly, QString());
        return false;
    }

    if (!applyReply(*reply))
        return false;
    // Shown only after the transaction has ended, so no message box waits for the user while the
    // database is held, and notices of an abandoned attempt never appear.
    for (const Notice& n : std::as_const(m_notices))
        MsgBox(n.text, n.style, n.title);
    return true;
}

bool MeetSyncer::applyReply(const ReplyTable& reply)
{
    m_notices.clear();
    // Only an explicit "0" counts as a refusal; a reply without the attribute is treated as
    // accepted.
    const bool refused = reply.tagAttr(u"Corvalen", 0, u"success") == QLatin1String("0");
    m_errorText = reply.errors();
    QStringList messages;
    for (const ReplyElement& e : reply.named(u"error"))
        messages << e.attribute(u"message");
    // An accepted reply whose first error says that no data was found ends here as a success.
    // Nothing is written, so the stamp, the change flags and the sent deletions stay as they were.
    // The message is put in upper case first, so the constant has to be upper case to match.
    if (!refused && !messages.isEmpty() && messages.first().toUpper().contains(QLatin1String(synctext::NoDataFound)))
        return true;
    return applyReply(reply, messages, refused);
}

void MeetSyncer::report(const QString& element, const QString& dbid, const QString& reason)
{
    // Lines are only gathered here and stored after the last element. An insert made inside an
    // element's savepoint would vanish with its rollback.
    m_skipped << QString::fromLatin1(synctext::ElementNotApplied).arg(element, dbid, reason).left(200);
}

bool MeetSyncer::applyReply(const ReplyTable& reply, const QStringList& messages, bool refused)
{
    Database& d = db();
    try {
        retryWhenBusy([&] {
            // A retry starts from nothing.
            m_notices.clear();
            m_skipped.clear();
            m_stored = SentRows();
            BonusEntryCount = 0;
            EventSubGroup.clear();

            Transaction txn(d);
            // Loaded inside the transaction, so the indexes agree with the rows it sees. Each
            // retry loads them again, because the attempt before it may have changed them for rows
            // that were never committed.
            loadIndexes();
            const QDateTime now = QDateTime::currentDateTime();
            const auto storeMessage = [&](const QString& msg) {
                d.execute(QStringLiteral("INSERT INTO errormessages (\"date\", \"time\", msg) VALUES (?, ?, ?)"),
                          {QVariant(QDateTime(now.date(), QTime(0, 0))),
                           QVariant(now.time().toString(QStringLiteral("h:mm:ss AP"))), QVariant(msg.left(200))});
            };

            bool stored = false;
            if (refused) {
                bool regionShown = false;
                for (const QString& m : messages) {
                    // The first blank message ends the list, so any text after it is not stored.
                    if (m.trimmed().isEmpty())
                        break;
                    storeMessage(m);
                    stored = true;
                    if (m == QLatin1String(synctext::RegionMissing) && !regionShown) {
                        regionShown = true;
                        m_notices.push_back({QString::fromLatin1(synctext::RegionNotice).arg(syncSettings().makerSite),
                                             vb::OKOnly + vb::Information, QString::fromLatin1(synctext::ErrorTitle)});
                    }
                }
            } else {
                // Runs before the remaps on purpose of order: a deletion still carrying a negative
                // DID stays, and ProcessRemap may then give it the service's id. Run afterwards,
                // this statement would also remove a row that had only just received a positive id
                // and was sent without it.
                Statement del = d.prepare(QStringLiteral("DELETE FROM deletions WHERE rowid = ? AND DID > 0"));
                for (qint64 rowid : std::as_const(m_sent.deletions))
                    del.execute({rowid});
            }

            // Each element in a savepoint of its own: one that fails leaves nothing behind.
            const auto apply = [&](const QString& tag, const QString& dbid, const std::function<bool()>& work) {
                Transaction element(d);
                // Notes how long the change log is now, so that a rollback takes back just this
                // element's index changes and keeps those of earlier ones.
                const qsizetype mark = m_indexChanges.size();
                try {
                    // A false result still commits. ProcessRemap, for one, returns false after
                    // correcting a deletion row when no live row holds the id, and that correction
                    // has to stay.
                    const bool ok = work();
                    element.commit();
                    return ok;
                } catch (const ReplyElementError& e) {
                    element.rollback();
                    undoIndexChanges(mark);
                    report(tag, dbid, e.reason);
                } catch (const DbError& e) {
                    // A busy database concerns the whole reply, so the exception goes on to
                    // retryWhenBusy and everything starts again. Handled here, it would turn a
                    // short wait into a skipped element.
                    if (e.isBusy())
                        throw;
                    element.rollback();
                    undoIndexChanges(mark);
                    report(tag, dbid, e.reason());
                }
                return false;
            };

            // Remaps come first because the later elements look rows up by service id. If a team's
            // row still held -3 when an element arrived for its new id 50, the lookup would fail
            // and a second row would be inserted.
            for (const ReplyElement& e : reply.named(u"REMAP"))
                apply(e.tagName(), e.attribute(u"dbid"), [&] { return ProcessRemap(e); });

            if (!stored) {
                const QString stamp = reply.tagAttr(u"Corvalen", 0, u"lastDownload");
                ProcessCorvalenData(Val(stamp));
            }

            // A Meet element changes no field of the meet's own row; what counts are its delete
            // children. They run before the events, so an entry that the same reply sends again
            // under a deleted id is stored anew and not removed.
            for (const ReplyElement& meet : reply.named(u"Meet")) {
                ProcessMeetData(meet);
                for (const ReplyElement& child : meet.children()) {
                    if (child.tagName().toLower() == QLatin1String("delete"))
                        apply(child.tagName(), child.attribute(u"dbid"),
                              [&] { return ProcessDeletion(child); });
                }
            }

            for (const ReplyElement& teamNode : reply.named(u"Team")) {
                qint32 club = 0;
                const bool ok = apply(teamNode.tagName(), teamNode.attribute(u"dbid"),
                                      [&] { return ProcessTeamData(teamNode, club); });
                // Without a stored team there is no club to file the swimmers under, so they are
                // passed over without a message of their own. This covers a failed team as well as
                // one deleted in this meet.
                if (!ok)
                    continue;
                for (const ReplyElement& child : teamNode.children())
                    apply(child.tagName(), child.attribute(u"dbid"),
                          [&] { return ProcessSwimmerData(child, club); });
            }

            for (const ReplyElement& eventNode : reply.named(u"Event")) {
                // Each element files its entries under its own event only.
                qint16 number = 0;
                QString gender, age;
                // The result is not looked at; the number decides. ProcessEventData fills it in as
                // soon as it finds the row, so if a known event is then refused for a bad age, its
                // entries are still filed under the stored number. For an unknown event that is
                // refused, it stays 0 and each entry is reported.
                apply(eventNode.tagName(), eventNode.attribute(u"dbid"),
                      [&] { return ProcessEventData(eventNode, number, gender, age, EventSubGroup); });
                for (const ReplyElement& child : eventNode.children()) {
                    const QString tag = child.tagName().toLower();
                    if (tag != QLatin1String("ientry") && tag != QLatin1String("rentry"))
                        continue;
                    if (number == 0) {
                        report(child.tagName(), child.attribute(u"dbid"),
                               QStringLiteral("its event is not known in this meet."));
                        continue;
                    }
                    apply(child.tagName(), child.attribute(u"dbid"),
                          [&] { return ProcessEntryData(child, number, gender, age, EventSubGroup); });
                }
            }

            if (BonusEntryCount > 0)
                m_notices.push_back({QString::fromLatin1(synctext::BonusNotice).arg(BonusEntryCount),
                                     vb::OKOnly + vb::Information, QString::fromLatin1(synctext::ReminderTitle)});

            // A refused sync keeps its change flags, so its rows are offered again.
            if (!refused)
                ClearHasChanged();
            // Comes after all elements, so that the reasons of every skipped one are included, and
            // before the commit, so that they are stored together with the rest.
            for (const QString& s : std::as_const(m_skipped))
                storeMessage(s);
            txn.commit();
        });
    } catch (const DbError& e) {
        // The changes were not committed, so the notices that speak of them are dropped.
        m_notices.clear();
        MsgBox(QString::fromLatin1(synctext::ReplyNotStored).arg(e.reason()), vb::OKOnly + vb::Critical, QString());
        return false;
    }
    return true;
}

QString MeetSyncer::getTableNameFromTagName(const QString& tag)
{
    // Comparisons are exact, so callers pass the tag in lower case. The result kinds map to
    // entries because results are columns of the entry rows.
    if (tag == QLatin1String("event"))
        return QStringLiteral("events");
    if (tag == QLatin1String("meet"))
        return QStringLiteral("meet");
    if (tag == QLatin1String("swimmer"))
        return QStringLiteral("athletes");
    if (tag == QLatin1String("team"))
        return QStringLiteral("teams");
    static const QStringList entryTags{QStringLiteral("ientry"),   QStringLiteral("rentry"),
                                       QStringLiteral("rswimmer"), QStringLiteral("result"),
                                       QStringLiteral("iresult"),  QStringLiteral("rresult")};
    if (entryTags.contains(tag))
        return QStringLiteral("entries");
    if (tag == QLatin1String("session"))
        return QStringLiteral("sequences");
    return QStringLiteral("ERROR");
}

bool MeetSyncer::ProcessCorvalenData(double stamp)
{
    // Written as a negated comparison, so that a value that is not a number is turned away like
    // zero and negative ones.
    if (!(stamp > 0))
        return false;
    try {
        return db().execute(QStringLiteral("UPDATE meet SET lastSync = ?, haschanged = 0 "
                                           "WHERE rowid = (SELECT MIN(rowid) FROM meet)"),
                            {stamp}) > 0;
    } catch (const DbError& e) {
        // This runs outside any element's savepoint, where an exception would end the whole reply.
        // A busy database is passed on for the retry; any other failure leaves the old stamp and
        // lets the rest continue.
        if (e.isBusy())
            throw;
        return false;
    }
}

bool MeetSyncer::ProcessMeetData(const ReplyElement& /*meet*/)
{
    return true;
}

bool MeetSyncer::ProcessRemap(const ReplyElement& remap)
{
    ensureIndexes();
    const QString entity = remap.attribute(u"entity").toLower();
    const QString table = getTableNameFromTagName(entity);
    const std::optional<qint64> tmp = wholeNumber(remap.attribute(u"tmpid"));
    const std::optional<qint64> id = wholeNumber(remap.attribute(u"dbid"));
    // The service knows only positive ids; a zero provisional id names no row.
    if (!tmp || !id || *id <= 0 || *tmp == 0 || table == QLatin1String("ERROR"))
        return false;
    // The row by its provisional id; the table name comes from the fixed list above, never from the reply.
    const bool result = entity == QLatin1String("iresult") || entity == QLatin1String("rresult");
    // A prelim and a final result share the entity names; their provisional ids come from one pool
    // below both columns, so the id tells them apart.
    const bool prelimResult = result && !m_finalResults.first(*tmp) && m_prelimResults.first(*tmp);
    // The result kinds have to be tested before the table names, since their table is entries too
    // and they would otherwise be looked up by the entry's own id. The last branch can only mean
    // the meet table, because "ERROR" has already been turned away.
    IdIndex& index = prelimResult                          ? m_prelimResults
                     : result                              ? m_finalResults
                     : table == QLatin1String("events")    ? m_events
                     : table == QLatin1String("athletes")  ? m_athletes
                     : table == QLatin1String("teams")     ? m_teams
                     : table == QLatin1String("entries")   ? m_entries
                     : table == QLatin1String("sequences") ? m_sessions
                                                           : m_meets;
    const std::optional<qint64> key = index.first(*tmp);
    // Two rows under one service id would go out as one row at the next sync.
    if (key) {
        // If -4 belongs to row 9 and the reply gives it 120, a row 3 that already holds 120 makes
        // this refuse, and row 9 stays at -4. Row 9 itself holding 120 would be no conflict.
        for (qint64 holder : index.keys.value(*id)) {
            if (holder != *key)
                refuse(QStringLiteral("another row of %1 already holds the id %2; the row keeps its provisional id %3.")
                           .arg(table)
                           .arg(*id)
                           .arg(*tmp));
        }
    }

    Database& d = db();
    // A row deleted here before the service had answered lives on only in deletions, under its
    // provisional id. It gets the service's id too, and this has to happen before the return
    // below, since a deleted row has no key in the index.
    const QVariant tmpid(*tmp), dbid(*id);
    if (table == QLatin1String("entries"))
        d.execute(QStringLiteral("UPDATE deletions SET DID = ? WHERE rowid = (SELECT rowid FROM deletions "
                                 "WHERE Entity IN ('IEntry', 'REntry') AND DID = ? ORDER BY rowid LIMIT 1)"),
                  {dbid, tmpid});
    else if (table == QLatin1String("events") && *tmp < 0)
        d.execute(QStringLiteral("UPDATE deletions SET DID = ? WHERE rowid = (SELECT rowid FROM deletions "
                                 "WHERE Entity = 'Event' AND DID = ? ORDER BY rowid LIMIT 1)"),
                  {dbid, tmpid});
    if (!key)
        return false;
    // For athletes, teams and entries the key is ID, TeamID or EID, and the general statement
    // below compares it with rowid. It therefore relies on these columns being the rowid under
    // another name, as the inserts do when they take lastInsertRowId as the key.
    int changed = 0;
    if (prelimResult)
        changed =
            d.execute(QStringLiteral("UPDATE entries SET PrelimResultDBID = ?, PrelimResultHasChanged = 0 "
                                     "WHERE EID = ?"),
                      {dbid, *key});
    else if (result)
        changed = d.execute(QStringLiteral("UPDATE entries SET FinalResultDBID = ?, FinalResultHasChanged = 0 "
                                           "WHERE EID = ?"),
                            {dbid, *key});
    else if (entity == QLatin1String("session"))
        changed = d.execute(QStringLiteral("UPDATE sequences SET dbid = ?, haschanged = 0 WHERE rowid = ?"), {dbid, *key});
    else
        changed = d.execute(QStringLiteral("UPDATE %1 SET dbid = ? WHERE rowid = ?").arg(table), {dbid, *key});
    // Moves the row to its new id at once, so that elements later in the same reply find it. Both
    // steps are logged and can be undone.
    indexRemove(index, *tmp, *key);
    indexAdd(index, *id, *key);
    return changed > 0;
}

bool MeetSyncer::ProcessDeletion(const ReplyElement& deletion)
{
    ensureIndexes();
    const QString entity = deletion.attribute(u"entity").toLower();
    if (getTableNameFromTagName(entity) != QLatin1String("entries"))
        return false;
    // The result kinds also map to entries and pass the test above. Without this one, deleting a
    // result would delete the entire entry.
    if (entity != QLatin1String("ientry") && entity != QLatin1String("rentry"))
        return false;
    const std::optional<qint64> id = wholeNumber(deletion.attribute(u"dbid"));
    if (!id || *id <= 0)
        return false;
    // A list of its own, because indexRemove shortens the one in the index while the loop runs.
    const QList<qint64> keys = m_entries.keys.value(*id);
    for (qint64 key : keys) {
        db().execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {key});
        indexRemove(m_entries, *id, key);
    }
    return true;
}

bool MeetSyncer::ProcessEventData(const ReplyElement& node, qint16& eventNumber, QString& gender, QString& age,
                                  QString& subGroup)
{
    ensureIndexes();
    // The defaults are set before anything can fail, so the caller never files entries under the
    // subgroup of the event before.
    subGroup = QStringLiteral(" ");
    age = QStringLiteral("0");
    const double id = numAttr(node, "dbid");
    if (!(id > 0))
        refuse(QStringLiteral("it has no id of the service."));
    Database& d = db();
    const qint64 dbid = RoundHalfEven(id);
    const std::optional<qint64> existing = m_events.first(dbid);
    const auto found =
        existing ? rows(d, QStringLiteral("SELECT rowid, multiage, Sub, Low, eventnum, sx FROM events WHERE rowid = ?"),
                        {*existing})
                 : std::vector<QVariantList>();
    const bool exists = !found.empty();
    if (exists) {
        const QVariantList& r = found.front();
        // Only a multi-age event with a filled Sub hands its stored subgroup and lower age to the
        // entries; the others keep the blank default.
        if (text(r.at(1)) == QLatin1String("YES") && !text(r.at(2)).trimmed().isEmpty()) {
            age = text(r.at(3));
            subGroup = text(r.at(2));
        }
        if (r.at(4).isNull() || r.at(5).isNull())
            refuse(QStringLiteral("the event in this meet has no number or gender."));
        eventNumber = qint16(r.at(4).toInt());
        gender = text(r.at(5));
    }
    // An element without a distance merely names the event that its entries belong to. The event
    // is left unchanged, and when it is known here the number and gender read above are enough for
    // the entries.
    const QString distance = node.attribute(u"distance");
    if (distance.trimmed().isEmpty())
        return true;

    const QString ageHigh = node.attribute(u"ageHigh");
    if (!readsAsNumber(ageHigh.left(3)))
        refuse(QStringLiteral("its upper age is not a number."));
    // An upper age of "0" means no limit and is stored as "109". An empty one never gets here,
    // since it was refused as not being a number.
    QString high = ageHigh.left(10);
    if (high == QLatin1String("0"))
        high = QStringLiteral("109");
    const QString ageLow = node.attribute(u"ageLow");
    const QString low = ageLow.left(10);
    const QString sx = node.attribute(u"gender").left(1);
    const qint64 number = RoundHalfEven(Val(node.attribute(u"number").left(10)));
    const qint64 dist = RoundHalfEven(Val(distance.left(20)));
    const QString ir = node.attribute(u"relay").trimmed() == QLatin1String("1") ? QStringLiteral("R")
                                                                                              : QStringLiteral("I");
    // The order matches the first ten columns of both statements below. The update adds the rowid
    // for its condition; the insert adds the service id and the word for the gender.
    const QVariantList values{high,
                              low,
                              node.attribute(u"course").left(1),
                              node.attribute(u"day").left(10),
                              dist,
                              node.attribute(u"entryFee").left(5),
                              sx,
                              number,
                              ir,
                              node.attribute(u"stroke").left(10)};
    const QString low3 = ageLow.left(3);

    // Cuts are tied to their event by its number, so without one there is nothing to file them
    // under. The attributes are in hundredths: SCMle="6532" becomes 65.32 under type 3. A value of
    // zero adds no row, but it blanks the cut in a row that exists.
    if (number > 0) {
        for (int i = 0; i < 6; ++i) {
            const double hundredths = numAttr(node, CutAttributes[i]);
            const QString type = QString::number(i + 1);
            const QVariant cut =
                d.scalar(QStringLiteral("SELECT rowid FROM cuts WHERE event = ? AND val(TYPE) = ? ORDER BY rowid LIMIT 1"),
                         {number, i + 1});
            if (cut.isNull()) {
                if (hundredths > 0)
                    d.execute(QStringLiteral("INSERT INTO cuts (event, CUT, TYPE, Name, Sub) VALUES (?, ?, ?, ?, '')"),
                              {number, twoDecimals(hundredths / 100), type, QString::fromLatin1(CutNames[i])});
            } else {
                d.execute(QStringLiteral("UPDATE cuts SET CUT = ? WHERE rowid = ?"),
                          {hundredths > 0 ? twoDecimals(hundredths / 100) : QStringLiteral(" "), cut});
            }
        }
    }

    qint64 rowid = 0;
    if (exists) {
        rowid = found.front().at(0).toLongLong();
        QVariantList params = values;
        params << rowid;
        d.execute(QStringLiteral("UPDATE events SET High = ?, Low = ?, Course = ?, Day = ?, eventdist = ?, fee = ?, "
                                 "sx = ?, eventnum = ?, IR = ?, strokecodeBW = ? WHERE rowid = ?"),
                  params);
    } else {
        // Written for new events only; an update leaves eventsex as it is. A gender other than "X"
        // or "M" gives GIRLS.
        const QString word = sx == QLatin1String("X")   ? QStringLiteral("MIXED")
                             : sx == QLatin1String("M") ? QStringLiteral("BOYS")
                                                        : QStringLiteral("GIRLS");
        QVariantList params = values;
        params << dbid << word;
        d.execute(QStringLiteral("INSERT INTO events (High, Low, Course, Day, eventdist, fee, sx, eventnum, IR, "
                                 "strokecodeBW, dbid, eventsex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  params);
        rowid = d.lastInsertRowId();
        indexAdd(m_events, dbid, rowid);
    }
    // The cached combinations were read by event number, and this element may have added or
    // renumbered an event, so they are looked up again when next needed.
    m_combinations.clear();
    age = low3;
    // The caller's entries follow the number just written, not the one the row had before.
    if (number > 0) {
        eventNumber = qint16(number);
        gender = sx;
    }
    // Neither statement above touches haschanged for events, so the row is noted here for
    // ClearHasChanged.
    m_stored.events.insert(rowid);
    return true;
}

bool MeetSyncer::ProcessTeamData(const ReplyElement& node, qint32& club)
{
    ensureIndexes();
    const double id = numAttr(node, "dbid");
    if (!(id > 0))
        refuse(QStringLiteral("it has no id of the service."));
    Database& d = db();
    const qint64 dbid = RoundHalfEven(id);
    if (m_deletedTeams.contains(dbid))
        return false; // deleted in this meet: stays deleted, with its swimmers
    // State and LSC keep three characters when CountryVersion is "1" and two otherwise, so "ABC"
    // is stored as "AB" in the second case.
    const int width = meetState().CountryVersion == QLatin1String("1") ? 3 : 2;
    const QVariantList values{node.attribute(u"city"),
                              node.attribute(u"orgKey2").toUpper(),
                              node.attribute(u"name").left(20),
                              node.attribute(u"state").left(width),
                              node.attribute(u"orgKey1").left(width),
                              dbid};
    // The team is looked up by service id alone. A known one keeps its TeamID, so the athletes
    // whose Club refers to it stay attached.
    const std::optional<qint64> teamId = m_teams.first(dbid);
    if (!teamId) {
        d.execute(QStringLiteral("INSERT INTO teams (City, INITIALS, namee, State, LSC, haschanged, dbid) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                  values);
        // Has to be read before another insert runs. The caller passes this key on as the Club of
        // the swimmers below the team.
        club = qint32(d.lastInsertRowId());
        indexAdd(m_teams, dbid, club);
    } else {
        QVariantList params = values;
        params << *teamId;
        d.execute(QStringLiteral("UPDATE teams SET City = ?, INITIALS = ?, namee = ?, State = ?, LSC = ?, "
                                 "haschanged = 0, dbid = ? WHERE TeamID = ?"),
                  params);
        club = qint32(*teamId);
    }
    m_stored.teams.insert(club);
    return true;
}

bool MeetSyncer::ProcessSwimmerData(const ReplyElement& node, qint32 club)
{
    ensureIndexes();
    // Other children of a team also arrive here and are reported as not applied instead of being
    // written as athletes.
    if (getTableNameFromTagName(node.tagName().toLower()) != QLatin1String("athletes"))
        refuse(QStringLiteral("it is not a swimmer."));
    Database& d = db();
    const QDate ageUp = m_ageUp;
    const double id = numAttr(node, "dbid");
    if (!(id > 0))
        refuse(QStringLiteral("it has no id of the service."));
    const qint64 dbid = RoundHalfEven(id);
    const QString first = node.attribute(u"firstName").left(15);
    const QString last = node.attribute(u"lastName").left(20);
    QVariantList values{first,
                        last,
                        node.attribute(u"gender").left(1),
                        node.attribute(u"middleName").left(1).toUpper(),
                        node.attribute(u"orgSwimmerID").left(20),
                        dbid,
                        club};
    const std::optional<qint64> athleteId = m_athletes.first(dbid);
    qint64 rowId = 0;
    if (!athleteId) {
        d.execute(QStringLiteral("INSERT INTO athletes (First, Last, SEX, MI, Reg, haschanged, dbid, Club, IR) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'I')"),
                  values);
        rowId = d.lastInsertRowId();
        indexAdd(m_athletes, dbid, rowId);
    } else {
        rowId = *athleteId;
        values << rowId;
        d.execute(QStringLiteral("UPDATE athletes SET First = ?, Last = ?, SEX = ?, MI = ?, Reg = ?, haschanged = 0, "
                                 "dbid = ?, Club = ?, IR = 'I' WHERE ID = ?"),
                  values);
    }
    const QString dob = node.attribute(u"dob");
    // Ten characters are read by position as year, month and day: "2010-04-07" is stored as
    // "07/04/2010" when the meet's DateFormat starts with dd, and as "04/07/2010" otherwise.
    if (dob.size() == 10) {
        const QString year = dob.mid(0, 4), month = dob.mid(5, 2), day = dob.mid(8, 2);
        // In the meet's own date order, so that the athlete screens and IsoDate read it back.
        const bool dayFirst = meetState().DateFormat.trimmed().startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
        const QString typed = dayFirst ? day + QLatin1Char('/') + month + QLatin1Char('/') + year
                                       : month + QLatin1Char('/') + day + QLatin1Char('/') + year;
        const QDate born(int(Val(year)), int(Val(month)), int(Val(day)));
        // The athlete has already been written at this point, but the rollback takes the row and
        // its index entry back. An impossible date therefore costs the whole swimmer, while a date
        // of another length keeps the swimmer and only adds a notice.
        if (!born.isValid())
            refuse(QStringLiteral("its date of birth is no date."));
        // Age is counted at the meet's age-up date, not today; an age that is not above zero is
        // stored as a blank.
        const QString years = GetAge(born, ageUp);
        const QString ageText = Val(years) > 0 ? years : QStringLiteral(" ");
        d.execute(QStringLiteral("UPDATE athletes SET birthdate = ?, DOB = ?, Age = ? WHERE ID = ?"),
                  {typed, QDateTime(born, QTime(0, 0)), ageText, rowId});
    } else {
        m_notices.push_back({QString::fromLatin1(synctext::NoBirthDate).arg(first.trimmed(), last.trimmed()),
                             vb::OKOnly + vb::Critical, QString::fromLatin1(synctext::ReminderTitle)});
    }
    m_stored.athletes.insert(rowId);
    return true;
}

bool MeetSyncer::ProcessEntryData(const ReplyElement& node, qint16 eventNumber, const QString& gender,
                                  const QString& age, const QString& subGroup)
{
    ensureIndexes();
    const double id = numAttr(node, "dbid");
    const QString tag = node.tagName().toLower();
    if (!(id > 0))
        refuse(QStringLiteral("it has no id of the service."));
    Database& d = db();
    const qint64 dbid = RoundHalfEven(id);
    const qint64 ev = eventNumber;
    const auto [combinedWith, isCombined] = combination(ev);

    // Values shared by both kinds.
    const double seedValue = numAttr(node, "seedTime");
    // Seed times arrive in hundredths, so "6532" is stored as 65.32. Zero or less means no time
    // and is stored as 9999.55.
    const QString seed = seedValue > 0 ? twoDecimals(seedValue / 100).left(10) : QStringLiteral("9999.55");
    const QString seedCourse = node.attribute(u"seedCourse");
    QString course = seedCourse;
    // A course other than S, Y or L falls back to the first letter of the meet's course order, or
    // to "Y" when that order has fewer than two characters.
    if (course != QLatin1String("S") && course != QLatin1String("Y") && course != QLatin1String("L")) {
        const QString order = meetState().MeetCourseOrder;
        course = order.size() >= 2 ? order.left(1) : QStringLiteral("Y");
    }
    // Negated in 64 bits: the lowest 32-bit value has no 32-bit negation.
    const qint64 exhibition = -qint64(RoundHalfEven(numAttr(node, "exhibition")));
    const qint64 bonus = -qint64(RoundHalfEven(numAttr(node, "bonus")));
    const QString sub = subGroup.trimmed().isEmpty() ? QStringLiteral(" ") : subGroup;
    qint64 filedEvent = ev;
    QVariant combineEvent; // null: left as it is
    // If event 12 is combined with event 5, the entry is filed under 5 and combineevent keeps
    // "12". An event that IsCombined reports as combined keeps its own number in both places.
    // Otherwise the value stays null, and the ifnull in the updates leaves the stored one alone.
    if (combinedWith > 0) {
        filedEvent = RoundHalfEven(combinedWith);
        combineEvent = QString::number(ev);
    } else if (isCombined) {
        combineEvent = QString::number(ev);
    }
    const std::optional<qint64> entryId = m_entries.first(dbid);

    if (tag == QLatin1String("ientry")) {
        const double swimmer = numAttr(node, "swimmerID");
        const double team = numAttr(node, "teamID");
        if (!(swimmer > 0))
            refuse(QStringLiteral("it names no swimmer."));
        // Tested before the swimmer is looked up. The swimmers of a deleted team are not stored
        // from the reply, so the lookup could fail and report an entry that is meant to be dropped
        // in silence.
        if (m_deletedTeams.contains(RoundHalfEven(team)))
            return false;
        const std::optional<qint64> athlete = m_athletes.first(RoundHalfEven(swimmer));
        if (!athlete)
            refuse(QStringLiteral("its swimmer is not known in this meet."));
        // As with events, one list serves both statements. The insert adds combineEvent, and the
        // update adds the entry's key after it.
        const QVariantList values{seed, course, *athlete, filedEvent, sub, exhibition, bonus, dbid};
        qint64 eid = 0;
        if (!entryId) {
            QVariantList params = values;
            params << combineEvent;
            d.execute(QStringLiteral("INSERT INTO entries (seedtime, SeedCourse, AthleteID, event, Subb, exhibition, "
                                     "BONUS, dbid, ovc, ri, haschanged, combineevent) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 'I', 0, ?)"),
                      params);
            eid = d.lastInsertRowId();
            indexAdd(m_entries, dbid, eid);
        } else {
            eid = *entryId;
            QVariantList params = values;
            params << combineEvent << eid;
            d.execute(QStringLiteral("UPDATE entries SET seedtime = ?, SeedCourse = ?, AthleteID = ?, event = ?, "
                                     "Subb = ?, exhibition = ?, BONUS = ?, dbid = ?, ovc = 0, ri = 'I', "
                                     "haschanged = 0, combineevent = ifnull(?, combineevent) WHERE EID = ?"),
                      params);
        }
        // Flags are stored negated, so a bonus of "1" in the reply is -1 here.
        if (bonus == -1)
            ++BonusEntryCount;
        m_stored.entries.insert(eid);
        return true;
    }
    if (tag != QLatin1String("rentry"))
        return false;

    const qint64 teamDbid = RoundHalfEven(numAttr(node, "teamID"));
    const QString letter = node.attribute(u"teamName");
    // An unknown team gives 0, for which the query below is expected to find no row, so a new
    // relay is refused before anything is written.
    const qint64 teamId = m_teams.first(teamDbid).value_or(0);
    if (m_deletedTeams.contains(teamDbid))
        return false;
    qint64 eid = 0;
    if (!entryId) {
        const auto team = rows(d, QStringLiteral("SELECT namee FROM teams WHERE TeamID = ?"), {teamId});
        if (team.empty())
            refuse(QStringLiteral("its team is not known in this meet."));
        // A relay is entered through an athlete row of its own: First holds the relay's letter,
        // Last the team name, and IR is 'R'. The row is not added to the index, because it has no
        // service id that an element could name.
        d.execute(QStringLiteral("INSERT INTO athletes (First, Last, SEX, Club, IR, Age) VALUES (?, ?, ?, ?, 'R', ?)"),
                  {letter, text(team.front().at(0)).left(20), gender, teamId, age});
        const qint64 relayAthlete = d.lastInsertRowId();
        d.execute(QStringLiteral("INSERT INTO entries (seedtime, SeedCourse, AthleteID, event, Subb, exhibition, BONUS, "
                                 "dbid, ovc, ri, combineevent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 'R', ?)"),
                  {seed, seedCourse, relayAthlete, filedEvent, sub, exhibition, bonus, dbid, combineEvent});
        eid = d.lastInsertRowId();
        indexAdd(m_entries, dbid, eid);
        if (bonus == -1)
            ++BonusEntryCount;
    } else {
        eid = *entryId;
        // For a known relay the athlete row, exhibition and BONUS stay as they are, and it is not
        // counted as a bonus entry again.
        d.execute(QStringLiteral("UPDATE entries SET seedtime = ?, SeedCourse = ?, event = ?, Subb = ?, ri = 'R', "
                                 "dbid = ?, combineevent = ifnull(?, combineevent) WHERE EID = ?"),
                  {seed, course, filedEvent, sub, dbid, combineEvent, eid});
    }
    m_stored.entries.insert(eid);

    const QList<ReplyElement> legs = node.children();
    // A relay sent without legs keeps the names it already has.
    if (legs.isEmpty())
        return true;
    // The round is known before anything is deleted; only that round's legs are rebuilt.
    const auto rounds =
        rows(d,
             QStringLiteral("SELECT rounds FROM events WHERE eventnum = ? AND ifnull(trim(Sub), '') = ? "
                            "ORDER BY rowid LIMIT 1"),
             {ev, sub.trimmed()});
    if (rounds.empty())
        refuse(QStringLiteral("its event is not known in this meet."));
    // Rounds of "P/F" put the legs into the prelim round "P"; any other value puts them into "F".
    // Names stored for the other round are not touched.
    const QString round = text(rounds.front().at(0)) == QLatin1String("P/F") ? QStringLiteral("P") : QStringLiteral("F");
    d.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ? AND ROUND = ?"), {eid, round});
    for (const ReplyElement& leg : legs) {
        const std::optional<qint64> legAthlete = m_athletes.first(RoundHalfEven(numAttr(leg, "swimmerID")));
        // A leg whose swimmer is unknown is left out and the other legs are still stored. Each
        // keeps the position given in the reply, so a gap shows where one was dropped.
        if (!legAthlete)
            continue;
        const auto swimmer = rows(d, QStringLiteral("SELECT ID, SEX, Age FROM athletes WHERE ID = ?"), {*legAthlete});
        if (swimmer.empty())
            continue;
        const QVariantList& s = swimmer.front();
        d.execute(QStringLiteral("INSERT INTO relaynames (TEAM, LETTER, EVENT, SEX, AGE, POSITION, RELAYID, ROUND, SUB, "
                                 "NAMEE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {teamId, letter, ev, text(s.at(1)), text(s.at(2)), RoundHalfEven(numAttr(leg, "position")), eid,
                   round, sub, s.at(0)});
    }
    return true;
}

// The lowest key filed under the id. The lists are kept in ascending order, so this is the row
// that a query ordered by key would return first.
std::optional<qint64> MeetSyncer::IdIndex::first(qint64 id) const
{
    const auto it = keys.constFind(id);
    if (it == keys.constEnd() || it->isEmpty())
        return std::nullopt;
    return it->first();
}

void MeetSyncer::IdIndex::add(qint64 id, qint64 key)
{
    // Inserts in order, so a key put back by an undo returns to its old place: adding 5 to 3 and 9
    // gives 3, 5, 9.
    QList<qint64>& list = keys[id];
    list.insert(std::lower_bound(list.begin(), list.end(), key), key);
}

void MeetSyncer::IdIndex::remove(qint64 id, qint64 key)
{
    const auto it = keys.find(id);
    // The list may stay behind empty, which is why first() tests for that as well as for an
    // unknown id.
    if (it != keys.end())
        it->removeOne(key);
}

void MeetSyncer::indexAdd(IdIndex& index, qint64 id, qint64 key)
{
    index.add(id, key);
    // The log stores a pointer to the index itself, so an undo reaches the right one without
    // knowing its table.
    m_indexChanges.push_back({&index, id, key, true});
}

void MeetSyncer::indexRemove(IdIndex& index, qint64 id, qint64 key)
{
    index.remove(id, key);
    m_indexChanges.push_back({&index, id, key, false});
}

void MeetSyncer::undoIndexChanges(qsizetype mark)
{
    // Works from the newest change backwards until the log has its earlier length: with a mark of
    // 4 and 6 changes, the sixth and then the fifth are reversed. It calls add and remove on the
    // index directly, since indexAdd and indexRemove would log the undo and the loop would not
    // end.
    while (m_indexChanges.size() > mark) {
        const IndexChange c = m_indexChanges.takeLast();
        if (c.added)
            c.index->remove(c.id, c.key);
        else
            c.index->add(c.id, c.key);
    }
}

void MeetSyncer::loadIndexes()
{
    Database& d = db();
    const auto load = [&](IdIndex& index, const char* sql) {
        index.keys.clear();
        Statement st = d.prepare(QString::fromLatin1(sql));
        while (st.step()) {
            // A null id is skipped because it would read as 0. Keys are simply appended, so the
            // ORDER BY in each query below is what gives the ascending lists that first() and
            // add() count on.
            if (!st.value(0).isNull())
                index.keys[st.value(0).toLongLong()].push_back(st.value(1).toLongLong());
        }
    };
    load(m_events, "SELECT dbid, rowid FROM events ORDER BY rowid");
    load(m_athletes, "SELECT dbid, ID FROM athletes ORDER BY ID");
    load(m_teams, "SELECT dbid, TeamID FROM teams ORDER BY TeamID");
    load(m_entries, "SELECT dbid, EID FROM entries ORDER BY EID");
    load(m_sessions, "SELECT dbid, rowid FROM sequences ORDER BY rowid");
    load(m_meets, "SELECT dbid, rowid FROM meet ORDER BY rowid");
    load(m_finalResults, "SELECT FinalResultDBID, EID FROM entries ORDER BY EID");
    load(m_prelimResults, "SELECT PrelimResultDBID, EID FROM entries ORDER BY EID");
    m_deletedTeams.clear();
    Statement st = d.prepare(QStringLiteral("SELECT dbid FROM deletedteams WHERE dbid IS NOT NULL"));
    while (st.step())
        m_deletedTeams.insert(st.value(0).toLongLong());
    // The log describes changes to the lists just replaced, so it has to start empty.
    m_indexChanges.clear();
    m_combinations.clear();
    const QVariant ageUp = d.scalar(QStringLiteral("SELECT AgeUp FROM meet ORDER BY rowid LIMIT 1"));
    m_ageUp = ageUp.isNull() ? QDate() : ageUp.toDateTime().date();
    m_indexesLoaded = true;
}

std::pair<double, bool> MeetSyncer::combination(qint64 eventNumber)
{
    const auto it = m_combinations.constFind(eventNumber);
    if (it != m_combinations.constEnd())
        return *it;
    // Returns the number in combinedwith and whether IsCombined reports the event as combined. The
    // pair is kept per event number, so an event with many entries is looked up once until
    // ProcessEventData clears the cache.
    const double with = Val(text(db().scalar(
        QStringLiteral("SELECT combinedwith FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"), {eventNumber})));
    qint16 n = qint16(eventNumber), combined = 0;
    IsCombined(n, combined);
    const std::pair<double, bool> c{with, combined != 0};
    m_combinations.insert(eventNumber, c);
    return c;
}

void MeetSyncer::ClearHasChanged()
{
    Database& d = db();
    const auto clear = [&](const QString& sql, const QSet<qint64>& a, const QSet<qint64>& b) {
        Statement st = d.prepare(sql);
        for (qint64 key : a)
            st.execute({key});
        for (qint64 key : b) {
            // A row both sent and stored was already handled in the first loop. Rows in neither
            // set keep their flag and are offered at the next sync, and the test on the flag in
            // the SQL spares writes to rows that are already clear.
            if (!a.contains(key))
                st.execute({key});
        }
    };
    clear(QStringLiteral("UPDATE entries SET haschanged = 0 WHERE EID = ? AND haschanged <> 0"), m_sent.entries,
          m_stored.entries);
    // A sent result under the service's own id gets no REMAP: the accepted reply is what clears its flag.
    clear(QStringLiteral("UPDATE entries SET FinalResultHasChanged = 0 WHERE EID = ? AND FinalResultDBID > 0 "
                         "AND ifnull(FinalResultHasChanged, 0) <> 0"),
          m_sent.entries, {});
    clear(
        QStringLiteral("UPDATE entries SET PrelimResultHasChanged = 0 WHERE EID = ? AND PrelimResultDBID > 0 "
                       "AND ifnull(PrelimResultHasChanged, 0) <> 0"),
        m_sent.entries, {});
    clear(QStringLiteral("UPDATE events SET haschanged = 0 WHERE rowid = ? AND haschanged <> 0"), m_sent.events,
          m_stored.events);
    clear(QStringLiteral("UPDATE athletes SET haschanged = 0 WHERE ID = ? AND haschanged <> 0"), m_sent.athletes,
          m_stored.athletes);
}

bool MeetSyncer::synccheckin()
{
    // The check-in calls use the same client, so they run with the credentials and mode given to
    // doSetup.
    return ::synccheckin(m_client);
}

bool MeetSyncer::syncCheckinEnd()
{
    return ::syncCheckinEnd(m_client);
}
