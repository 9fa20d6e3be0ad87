/*
 * Builds one XML document from the meet and its entries with a negative dbid, posts it, and writes
 * the ids the service assigns back into the tables. encodeMeet walks a single joined result in
 * team order; encodeTeam opens each team, and encodeEntry puts each entry behind the opening text
 * of its event, which encodeEvent builds once per event number and keeps in m_events.
 * syncMeetEntry then passes the reply to applyRemaps, which swaps the provisional ids in one
 * transaction. doSetup has to run before syncMeetEntry, since it gives the client its mode and
 * credentials.
 */
#include "sync/meetentrysyncer.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "sync/syncflags.h"
#include "sync/synctext.h"

#include <QDate>

namespace
{

const QString LF = QStringLiteral("\n");
const QString MeetTemplate = QStringLiteral(
    "<corvalen><Meet {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} {11} {12} {13} {14} {15} {16} {17} {18} {19}>{20}");
const QString TeamTemplate = QStringLiteral(" <team {0} {1} {2} {3} {4} {5} {6} > {7}   ");
const QString EventTemplate = QStringLiteral(
    "  <Event {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} {11} {12} {13} {14} {15} {16} {17} {18} > {19}");
const QString EntryTemplate = QStringLiteral("  <IEntry {0} {1} {2} {3} {4} {5} {6} ></IEntry></Event>  {7}  ");

QString always(const char* name, const QString& value)
{
    return XmlAttr(QString::fromLatin1(name), value, true);
}

QString ifAny(const char* name, const QString& value)
{
    return XmlAttr(QString::fromLatin1(name), value, false);
}

QString text(const Recordset& rs, const char* field)
{
    const QVariant v = rs.field(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

// A meet date as year-month-day: a stored date as it is, a typed text by the meet's DateFormat.
QString isoOf(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A text that starts with an ISO date is cut to ten characters and taken as it stands, so
    // "2024-03-05 10:30" gives "2024-03-05". Other forms, such as "03/05/2024", fail that parse
    // and go on to IsoDate.
    const QString s = v.toString().trimmed();
    const QDate iso = QDate::fromString(s.left(10), Qt::ISODate);
    if (iso.isValid())
        return iso.toString(QStringLiteral("yyyy-MM-dd"));
    return IsoDate(s);
}

// Cuts a fixed-width field whose position counts from 1. With the limits text " 5 310", piece(s,
// 1, 2) gives "5", piece(s, 3, 2) gives "3" and piece(s, 5, 2) gives "10".
QString piece(const QString& s, int from, int length)
{
    return s.mid(from - 1, length).trimmed();
}

} // namespace

QString syncHundredths(const QString& text)
{
    // Collects the leading number: a sign counts only before anything else is taken, and the first
    // other character ends it. "12 34" becomes "1234", while "1:05.20" stops at the colon and
    // leaves "1", so the result is "100".
    QString digits;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        if (c.isDigit() || c == QLatin1Char('.') || (digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            digits += c;
        else
            break;
    }
    // The sign is set aside and put back at the end because whole and fraction are added as
    // magnitudes. "-1.25" gives 100 + 25 and then "-125"; with the sign left on the whole part the
    // sum would be -100 + 25 = -75.
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // A second point ends the number: "1.2.3" keeps the fraction "2" and gives "120".
    if (fraction.contains(QLatin1Char('.')))
        fraction = fraction.left(fraction.indexOf(QLatin1Char('.')));
    // The limit of 15 digits also keeps units * 100 far inside 64 bits. "12.345" has three
    // decimals and takes this way out, giving "1234.5".
    if (fraction.size() > 2 || whole.size() > 15) // beyond hundredths: the general number form
        return QString::number(Val(text) * 100, 'g', 15);
    bool ok = true;
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    // Padding on the right makes one decimal count as tenths: for "7.5" the fraction "5" becomes
    // "50" and the result is 750, not 705.
    const qint64 parts = fraction.leftJustified(2, QLatin1Char('0')).toLongLong();
    if (!ok)
        return QString::number(Val(text) * 100, 'g', 15);
    const qint64 value = units * 100 + parts;
    return QString::number(negative ? -value : value);
}

void MeetEntrySyncer::doSetup(Database* database, const QString& email, const QString& password,
                              const QString& alias, const QString& mode, double lastSync)
{
    m_database = database;
    m_client.setTestMode(mode);
    m_client.setCredentials(email, password, alias, lastSync);
}

QString MeetEntrySyncer::getTableNameFromTagName(const QString& entity)
{
    // applyRemaps puts the result into SQL text as a table name, so it is one of these fixed names
    // and never the wording of the reply.
    const QString name = entity.toLower();
    if (name == QLatin1String("event"))
        return QStringLiteral("events");
    if (name == QLatin1String("meet"))
        return QStringLiteral("meet");
    if (name == QLatin1String("ientry"))
        return QStringLiteral("entries");
    return QStringLiteral("ERROR");
}

QString MeetEntrySyncer::encodeMeet()
{
    Database& db = meetDatabase();
    // The cached event texts hold for one document only; kept longer, they would repeat event data
    // read before a later change.
    m_events.clear();
    QString doc;
    Recordset meet = db.openRecordset(QStringLiteral("SELECT * FROM meet ORDER BY rowid LIMIT 1"));
    if (!meet.eof()) {
        // Surcharges holds three fields of six characters, in the order team, facility, athlete;
        // EventLimits holds three of two, in the order individual, relay, combined. The attributes
        // below are written in another order, so their start positions do not rise.
        const QString surcharges = text(meet, "Surcharges");
        const QString limits = text(meet, "EventLimits");
        // Values meet their places in the template by position. The two empty strings hold places
        // {15} and {16}; without them the entry limits would move up two places and the line end
        // would no longer fill {20}.
        doc = FormatArgs(MeetTemplate,
                         {always("dbid", text(meet, "dbid")), always("name", text(meet, "namee")),
                          always("address", text(meet, "address")), ifAny("address2", text(meet, "address2")),
                          always("city", text(meet, "City")), always("state", text(meet, "State")),
                          ifAny("zip", text(meet, "ZIP")),
                          ifAny("graded", Val(text(meet, "MEETTYPE")) == 2 ? QStringLiteral("1") : QStringLiteral("0")),
                          always("startDate", isoOf(meet.field(QStringLiteral("start")))),
                          always("endDate", isoOf(meet.field(QStringLiteral("End")))),
                          ifAny("ageUpDate", isoOf(meet.field(QStringLiteral("AgeUp")))),
                          always("courseOrder", text(meet, "COURSEORDER")),
                          ifAny("teamSurcharge", piece(surcharges, 1, 6)),
                          ifAny("athleteSurcharge", piece(surcharges, 13, 6)),
                          ifAny("facilitySurcharge", piece(surcharges, 7, 6)), QString(), QString(),
                          ifAny("maxCombinedEntries", piece(limits, 5, 2)),
                          ifAny("maxIndEntries", piece(limits, 1, 2)), ifAny("maxRelayEntries", piece(limits, 3, 2)),
                          LF});
    }
    // The order by team is what the grouping below depends on: rows of one team must follow each
    // other, or its element would be opened twice. The inner joins leave out an entry whose
    // athlete or team has no row.
    Recordset rows = db.openRecordset(QStringLiteral(
        "SELECT entries.event AS event, entries.seedtime AS seedtime, entries.SeedCourse AS SeedCourse, "
        "entries.PrelimHeat AS PrelimHeat, entries.PrelimLane AS PrelimLane, entries.FinalHeat AS FinalHeat, "
        "entries.FinalLane AS FinalLane, entries.dbid AS Edbid, teams.teamid AS TeamID, teams.dbid AS Tdbid, "
        "teams.namee AS Tname, teams.City AS TCity, teams.State AS TState, teams.LSC AS LSC, "
        "teams.INITIALS AS INITIALS FROM entries INNER JOIN athletes ON athletes.id = entries.athleteid "
        "INNER JOIN teams ON athletes.club = teams.teamid WHERE entries.dbid < 0 "
        "ORDER BY teams.teamid, athletes.id, entries.rowid"));
    if (!rows.eof()) {
        // "0" stands for no team opened yet. For rows of teams 4, 4 and 7 the loop opens 4, adds
        // two entries, closes it, opens 7 and adds one entry; the closing tag after the loop ends
        // the last team.
        QString team = QStringLiteral("0");
        for (; !rows.eof(); rows.moveNext()) {
            const QString id = text(rows, "TeamID");
            if (id != team) {
                if (team != QLatin1String("0"))
                    doc += QStringLiteral("</team>");
                doc += encodeTeam(rows);
                team = id;
            }
            doc += encodeEntry(rows);
        }
        doc += QStringLiteral("</team>");
    }
    return doc + QStringLiteral("</Meet></corvalen>");
}

QString MeetEntrySyncer::encodeTeam(const Recordset& row) const
{
    const QString initials = text(row, "INITIALS");
    return FormatArgs(TeamTemplate,
                      {always("dbid", text(row, "Tdbid")), ifAny("name", text(row, "Tname").trimmed()),
                       ifAny("city", text(row, "TCity").trimmed()), ifAny("state", text(row, "TState").trimmed()),
                       always("orgkey1", text(row, "LSC")), ifAny("orgkey2", initials),
                       always("unattached", initials == QLatin1String("UNAT") ? QStringLiteral("1") : QStringLiteral("0")),
                       LF});
}

QString MeetEntrySyncer::encodeEntry(const Recordset& row)
{
    // The entry template ends with the closing tag of the event, so each entry travels in an event
    // element of its own, even when several entries share one event.
    const QString entry =
        FormatArgs(EntryTemplate, {always("dbid", text(row, "Edbid")), always("SeedTime", syncHundredths(text(row, "seedtime"))),
                                   always("SeedCourse", text(row, "SeedCourse")), ifAny("heat", text(row, "PrelimHeat")),
                                   ifAny("lane", text(row, "PrelimLane")), ifAny("finalsHeat", text(row, "FinalHeat")),
                                   ifAny("finalsLane", text(row, "FinalLane")), LF});
    return encodeEvent(row.field(QStringLiteral("event"))) + entry;
}

QString MeetEntrySyncer::encodeEvent(const QVariant& eventNumber)
{
    const QString key = eventNumber.toString();
    if (const auto it = m_events.constFind(key); it != m_events.cend())
        return *it;
    Database& db = meetDatabase();
    Recordset ev = db.openRecordset(QStringLiteral("SELECT * FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"),
                                    {eventNumber});
    // An event number without a row is cached as empty text, so its later entries do not repeat
    // the query.
    if (ev.eof())
        return m_events[key] = QString();
    // Indexed by cut type 1 to 6, with place 0 unused. Only the first cuts row of the event is
    // read, so at most one place is filled: type 3 with cut "65.32" puts "6532" into cuts[3],
    // which goes out as SCMle. A type such as 2.5 or 7 is ignored.
    QString cuts[7];
    Recordset cut = db.openRecordset(QStringLiteral("SELECT Type, cut FROM cuts WHERE event = ? ORDER BY rowid LIMIT 1"),
                                     {ev.field(QStringLiteral("eventnum"))});
    if (!cut.eof()) {
        const double type = Val(text(cut, "Type"));
        const QString value = text(cut, "cut");
        if (type >= 1 && type <= 6 && type == int(type) && Val(value) > 0)
            cuts[int(type)] = syncHundredths(value);
    }
    // These values remain when no sequence row matches the event.
    QString day = QStringLiteral("1"), session = QStringLiteral("1");
    // IFNULL on both sides lets a null Sub match an empty one, which a plain comparison with null
    // would not. The place %1 takes the extra condition on pf, or nothing.
    const QString sql = QStringLiteral(
        "SELECT sequences.day AS Day, sequences.sid AS sid FROM allsequences INNER JOIN sequences "
        "ON allsequences.sequ = sequences.sid WHERE sequences.day <> 999 AND allsequences.evnum = ? "
        "AND IFNULL(allsequences.sub, '') = IFNULL(?, '') %1 ORDER BY allsequences.rowid LIMIT 1");
    const QVariantList params{ev.field(QStringLiteral("eventnum")), ev.field(QStringLiteral("Sub"))};
    const SyncFlags& flags = syncFlags();
    Recordset seq;
    bool fromSequence = true;
    // An event with rounds "F" takes its first sequence of whatever kind. For other events the
    // check-in day and session win when both are above zero, and failing that the first sequence
    // marked "P" is used.
    if (text(ev, "rounds") == QLatin1String("F")) {
        seq = db.openRecordset(sql.arg(QString()), params);
    } else if (Val(flags.CheckinDay) > 0 && Val(flags.CheckinSession) > 0) {
        day = flags.CheckinDay;
        session = flags.CheckinSession;
        // Keeps the values just taken from the flags; seq was never opened on this path and must
        // not be asked for a row.
        fromSequence = false;
    } else {
        seq = db.openRecordset(sql.arg(QStringLiteral("AND allsequences.pf = 'P'")), params);
    }
    if (fromSequence && !seq.eof()) {
        day = text(seq, "Day");
        session = text(seq, "sid");
    }
    return m_events[key] = FormatArgs(
               EventTemplate,
               {always("dbid", text(ev, "dbid")), always("number", text(ev, "eventnum")), QString(),
                always("session", session), ifAny("course", text(ev, "Course")), always("day", day),
                always("gender", text(ev, "sx")),
                ifAny("relay", text(ev, "IR") == QLatin1String("R") ? QStringLiteral("1") : QStringLiteral("0")),
                always("stroke", text(ev, "strokecodebw")), always("distance", text(ev, "eventdist")),
                always("ageLow", text(ev, "Low")), always("ageHigh", text(ev, "High")), ifAny("entryFee", text(ev, "fee")),
                ifAny("LCMgt", cuts[6]), ifAny("LCMle", cuts[5]), ifAny("SCMgt", cuts[4]), ifAny("SCMle", cuts[3]),
                ifAny("SCYgt", cuts[2]), ifAny("SCYle", cuts[1]), LF});
}

QString MeetEntrySyncer::syncMeetEntry()
{
    const QString doc = encodeMeet();
    const std::optional<ReplyTable> reply =
        m_client.doServerInteraction(QString::fromLatin1(SyncClient::MeetEntrySyncAction), doc);
    // Without a reply the provisional ids stay as they are, so the next encodeMeet selects the
    // same entries again.
    if (!reply)
        return QString();
    const QString result =
        reply->tagAttr(u"Team", 0, u"success") == QLatin1String("0") ? reply->errors() : QString();
    applyRemaps(*reply);
    return result;
}

int MeetEntrySyncer::applyRemaps(const ReplyTable& reply)
{
    const QList<int> remaps = reply.elements(u"REMAP");
    if (remaps.isEmpty())
        return 0;
    // One transaction for the reply's remapping; an element that names no table or no whole ids is
    // skipped. The rows of each table's provisional ids are read once (rowid by id, in stored order),
    // so a reply of thousands of remaps is no search per element.
    Database& db = meetDatabase();
    int replaced = 0;
    try {
        Transaction txn(db);
        QHash<QString, QHash<qint64, QList<qint64>>> provisional;
        for (int e : remaps) {
            const QString table = getTableNameFromTagName(reply.attribute(e, u"entity"));
            if (table == QLatin1String("ERROR"))
                continue;
            bool okTmp = false, okId = false;
            const qint64 tmp = reply.attribute(e, u"tmpid").trimmed().toLongLong(&okTmp);
            const qint64 id = reply.attribute(e, u"dbid").trimmed().toLongLong(&okId);
            if (!okTmp || !okId)
                continue;
            // The lists below hold negative ids only, so any other provisional id is searched for
            // directly, and the first row by rowid gets the new id.
            if (tmp >= 0) {
                replaced += db.execute(QStringLiteral("UPDATE %1 SET dbid = ? WHERE rowid = (SELECT rowid FROM %1 WHERE dbid = ? "
                                          "ORDER BY rowid LIMIT 1)")
                               .arg(table),
                           {id, tmp});
                continue;
            }
            auto known = provisional.find(table);
            // The rows of a table are read when its first element turns up, so a table that the
            // reply does not name costs no query.
            if (known == provisional.end()) {
                known = provisional.insert(table, {});
                Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT rowid AS rid, dbid FROM %1 WHERE dbid < 0 ORDER BY rowid").arg(table));
                for (; !rs.eof(); rs.moveNext())
                    (*known)[rs.field(QStringLiteral("dbid")).toLongLong()].append(
                        rs.field(QStringLiteral("rid")).toLongLong());
            }
            // Several rows may share one provisional id. If -3 is held by rows 10 and 12, the
            // first element naming -3 takes row 10 and the second takes row 12; a third finds the
            // list empty and is skipped.
            QList<qint64>& rows = (*known)[tmp];
            if (rows.isEmpty())
                continue;
            const qint64 row = rows.takeFirst();
            replaced += db.execute(QStringLiteral("UPDATE %1 SET dbid = ? WHERE rowid = ?").arg(table), {id, row});
            if (id < 0)
                (*known)[id].append(row); // still provisional: a later element may name it
        }
        // Reached only when every update went through. A DbError jumps past it and returns 0,
        // whatever count had been reached by then.
        txn.commit();
    } catch (const DbError&) {
        return 0;
    }
    return replaced;
}
