#include "entries/athletes.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/val.h"
#include "store/combinedevents.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QVector>

#include <cmath>

namespace
{
QString fit(const QString& s, int width)
{
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

Database& reportDatabase()
{
    MeetState& s = meetState();
    return s.ReportDatabase ? *s.ReportDatabase : meetDatabase();
}

int countOf(const QString& sql)
{
    return meetDatabase().scalar(sql).toInt();
}
} // namespace

EntrySettings loadEntrySettings()
{
    EntrySettings e;
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT EventLimits, COURSE, AgeUp FROM meet"));
    if (!rs.eof()) {
        e.eventLimit = ValInt(textOf(rs.field(0)).mid(4, 2));
        e.courseLetter = textOf(rs.field(1));
        e.ageUpDate = rs.field(2).toDateTime().date();
    }
    QString& skip = setupValue(SetupEntrySkipFields);
    if (skip.size() < 5)
        skip = skip.leftJustified(5, QLatin1Char(' '));
    const QString conversion = setupValue(SetupTimeConversion);
    if (Val(conversion.left(1)) > 0 && meetState().HeatLaneEntry == 0) {
        e.convert = true;
        e.factorText = conversion.mid(1);
        e.factor = static_cast<float>(Val(e.factorText));
    }
    return e;
}

QString pickListLine(const QString& last, const QString& first, const QString& ageOrGrade,
                     const QString& teamName, qint32 id)
{
    const QString name = last.trimmed().toUpper() + QStringLiteral(", ") + first.trimmed().toUpper();
    return fit(name, 20) + ageOrGrade.trimmed().right(4).rightJustified(4, QLatin1Char(' ')) +
           QLatin1Char(' ') + fit(teamName, 35) + fit(QString::number(id), 10);
}

qint32 pickListId(const QString& line)
{
    return ValInt(line.mid(60, 10));
}

QStringList pickList(const PickListChoice& choice)
{
    const bool byGrade = meetState().MeetTypeCode == 2;
    QString sql = QStringLiteral("SELECT athletes.SCHOOLYR, athletes.AGE, athletes.FIRST, athletes.LAST, "
                                 "athletes.ID, teams.NAMEE FROM athletes INNER JOIN teams ON "
                                 "athletes.CLUB = teams.TEAMID WHERE athletes.IR = 'I'");
    QVariantList params;
    if (choice.sex == PickSex::Female)
        sql += QStringLiteral(" AND athletes.SEX = 'F'");
    else if (choice.sex == PickSex::Male)
        sql += QStringLiteral(" AND athletes.SEX = 'M'");
    if (choice.team != 0) {
        sql += QStringLiteral(" AND athletes.CLUB = ?");
        params << choice.team;
    }
    switch (choice.order) {
    case PickOrder::Team:
        sql += QStringLiteral(" ORDER BY teams.NAMEE, athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::Name:
        sql += QStringLiteral(" ORDER BY athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::Age:
        sql += byGrade ? QStringLiteral(" ORDER BY val(athletes.SCHOOLYR), athletes.LAST, athletes.FIRST")
                       : QStringLiteral(" ORDER BY val(athletes.AGE), athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::None:
        break;
    }
    QStringList lines;
    Recordset rs = meetDatabase().openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const QString team = textOf(rs.field(5));
        lines << pickListLine(textOf(rs.field(3)), textOf(rs.field(2)), textOf(rs.field(byGrade ? 0 : 1)),
                              team, rs.field(4).toInt());
        if (team.trimmed().isEmpty())
            MsgBox(QString::fromLatin1(athletemsg::TeamNameProblem), vb::Exclamation,
                   QString::fromLatin1(athletemsg::Reminder));
    }
    return lines;
}

QStringList teamFilterLines()
{
    QStringList lines{QString::fromLatin1(athletemsg::AllTeams)};
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT NAMEE, TEAMID, INITIALS FROM teams WHERE NAMEE IS NOT NULL ORDER BY NAMEE"));
    for (; !rs.eof(); rs.moveNext())
        lines << fit(textOf(rs.field(0)), 60) + fit(QString::number(rs.field(1).toInt()), 10) +
                     fit(textOf(rs.field(2)), 5);
    return lines;
}

qint32 teamFilterId(const QString& line)
{
    return ValInt(line.mid(60, 10));
}

QString teamFilterName(const QString& line)
{
    return line.left(60).trimmed();
}

QString teamFilterInitials(const QString& line)
{
    return line.mid(70, 5).trimmed();
}

TeamBoxLines teamBoxLines()
{
    QStringList lines;
    qint16 count = 0;
    LoadTeamList(lines, count);
    TeamBoxLines boxes;
    for (int i = 1; i <= count && i < lines.size(); ++i) {
        boxes.full << lines.at(i);
        boxes.short_ << lines.at(i).mid(35, 8);
    }
    return boxes;
}

qint32 teamBoxId(const QString& fullLine)
{
    return ValInt(fullLine.mid(25, 10));
}

int teamBoxIndex(const QStringList& shortLines, const QString& initials, const QString& lsc)
{
    for (int i = 0; i < shortLines.size(); ++i) {
        const QString& l = shortLines.at(i);
        if (l.left(5).trimmed() == initials.trimmed() && l.mid(6, 2).trimmed() == lsc.trimmed())
            return i;
    }
    return -1;
}

AthleteCounts countThem()
{
    AthleteCounts c;
    c.athletes = countOf(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'I'"));
    c.entries = countOf(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'I'"));
    c.relayEntries = countOf(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'R'"));
    c.teams = countOf(QStringLiteral("SELECT COUNT(*) FROM teams WHERE NAMEE IS NULL OR "
                                     "trim(NAMEE) <> 'UNATTACHED'"));
    return c;
}

int athleteAgeOf(const QString& ageText)
{
    return static_cast<int>(std::lround(Val(ageText)));
}

bool readAthlete(qint32 id, AthleteRecord& r)
{
    r = AthleteRecord();
    if (id == 0)
        return false;
    Database& db = meetDatabase();
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT athletes.ID, athletes.UNAT, athletes.FIRST, athletes.LAST, athletes.MI, "
                       "athletes.NICKNAME, athletes.SCHOOLYR, athletes.AGE, athletes.SEX, athletes.REG, "
                       "athletes.BIRTHDATE, athletes.DOB, teams.INITIALS, teams.LSC, teams.TEAMID "
                       "FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
                       "WHERE athletes.ID = ? AND athletes.IR = 'I'"),
        {id});
    if (rs.eof())
        return false;
    r.id = rs.field(0).toInt();
    r.unat = rs.field(1).toInt() != 0;
    r.first = textOf(rs.field(2)).trimmed();
    r.last = textOf(rs.field(3)).trimmed();
    r.mi = textOf(rs.field(4));
    r.nickname = textOf(rs.field(5));
    r.grade = textOf(rs.field(6)).trimmed();
    r.age = textOf(rs.field(7)).trimmed();
    r.sex = textOf(rs.field(8));
    r.reg = textOf(rs.field(9));
    const QString birth = textOf(rs.field(10));
    if (birth.size() == 10 && !rs.field(11).isNull())
        r.birthDate = birth;
    r.teamInitials = textOf(rs.field(12));
    r.teamLsc = textOf(rs.field(13));
    r.team = rs.field(14).toInt();
    Recordset en = db.openRecordset(
        QStringLiteral("SELECT EVENT, SEEDTIME, SEEDCOURSE FROM entries WHERE ATHLETEID = ?"), {id});
    for (; !en.eof(); en.moveNext())
        r.entryLines << fit(textOf(en.field(0)).trimmed(), 5) + fit(textOf(en.field(1)).trimmed(), 10) +
                            fit(textOf(en.field(2)).trimmed().left(1), 1);
    return true;
}

void newAthleteState(QString& lblLast, QString& code)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT athletes.ID, athletes.FIRST, athletes.LAST, athletes.AGE, athletes.SEX, "
                       "teams.NAMEE FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
                       "WHERE athletes.IR = 'I' ORDER BY athletes.ID DESC LIMIT 1"));
    if (rs.eof()) {
        lblLast = QStringLiteral(" ");
        code = QStringLiteral("1");
        return;
    }
    const QString who = textOf(rs.field(1)) + QLatin1Char(' ') + textOf(rs.field(2)) + QLatin1Char(' ') +
                        textOf(rs.field(3)) + QLatin1Char(' ') + textOf(rs.field(4)) + QLatin1Char(' ') +
                        textOf(rs.field(5));
    lblLast = QString::fromLatin1(athletemsg::PreviousEntry) + who.toUpper();
    code = QString::number(static_cast<qint64>(rs.field(0).toInt()) + 1);
}

const QStringList& entryGridFields()
{
    static const QStringList fields{
        QStringLiteral("SEQUENCE"), QStringLiteral("RELAY6"),  QStringLiteral("RELAY1"),
        QStringLiteral("RELAY2"),   QStringLiteral("RELAY3"),  QStringLiteral("RELAY4"),
        QStringLiteral("RELAY5"),   QStringLiteral("ovc"),     QStringLiteral("NEXT"),
        QStringLiteral("TIME"),     QStringLiteral("splits4"), QStringLiteral("SEQUENCE"),
        QStringLiteral("splits1"),  QStringLiteral("splits2"), QStringLiteral("splits3")};
    return fields;
}

QString entryGridSql()
{
    // The second SEQUENCE is aliased so that both columns can be read by position; rows come in
    // the order SetGrid added them.
    return QStringLiteral("SELECT SEQUENCE, RELAY6, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, ovc, NEXT, "
                          "TIME, splits4, SEQUENCE AS SEQUENCE2, splits1, splits2, splits3 FROM hstable "
                          "ORDER BY rowid");
}

QString SetGrid(qint32 athleteId, bool maleTicked, int athleteAge)
{
    Database& meet = meetDatabase();
    Database& report = reportDatabase();
    MeetState& s = meetState();

    QString sex;
    const QVariant stored = meet.scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = ?"), {athleteId});
    if (athleteId != 0 &&
        meet.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {athleteId}).toInt() > 0)
        sex = textOf(stored);
    else
        sex = maleTicked ? QStringLiteral("M") : QStringLiteral("F");

    const QString eventsSql = QStringLiteral(
        "SELECT EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, SUB, multiage FROM events "
        "WHERE IR = 'I' AND (SX = ? OR SX = 'X') ORDER BY val(LOW), val(HIGH), val(EVENTNUM)");
    Recordset ev = meet.openRecordset(eventsSql, {sex});
    if (ev.eof() && (sex == QLatin1String("F") || sex == QLatin1String("M"))) {
        sex = sex == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
        ev = meet.openRecordset(eventsSql, {sex});
    }

    struct Row {
        qint16 number = 0;
        QString eventSex, low, high, dist, stroke, sub;
        int lowAge = 0;
        int highAge = 0;
        bool multi = false;
    };
    std::vector<Row> rows;
    QVector<qint16> lows(31), highs(31);
    qint16 subCount = 0;
    for (; !ev.eof(); ev.moveNext()) {
        Row r;
        r.number = static_cast<qint16>(ev.field(0).toInt());
        r.eventSex = textOf(ev.field(1));
        r.low = textOf(ev.field(2));
        r.high = textOf(ev.field(3));
        r.dist = textOf(ev.field(4));
        r.stroke = textOf(ev.field(5));
        r.sub = textOf(ev.field(6));
        r.multi = textOf(ev.field(7)) == QLatin1String("YES");
        if (r.multi) {
            qint16 number = r.number;
            GetSubAgeGroups(lows, highs, number, subCount);
            r.lowAge = lows.size() > 1 ? lows.at(1) : 0;
            r.highAge = subCount > 0 && subCount < highs.size() ? highs.at(subCount) : 0;
        } else {
            r.lowAge = static_cast<int>(Val(r.low));
            r.highAge = static_cast<int>(Val(r.high));
        }
        rows.push_back(r);
    }

    struct Entry {
        qint16 event = 0;
        QString sub;
        QVariant exhibition, ovc, seed, course, dbid;
        QVariant finalHeat, finalLane, prelimHeat, prelimLane;
    };
    std::vector<Entry> entries;
    if (!rows.empty()) {
        Recordset en = meet.openRecordset(
            QStringLiteral("SELECT SEEDCOURSE, SUBB, EID, DBID, EVENT, ovc, EXHIBITION, SEEDTIME, FINALHEAT, "
                           "FINALLANE, PRELIMHEAT, PRELIMLANE FROM entries WHERE ATHLETEID = ?"),
            {athleteId});
        for (; !en.eof(); en.moveNext()) {
            Entry e;
            e.course = en.field(0);
            e.sub = textOf(en.field(1)).trimmed();
            e.dbid = en.field(3);
            e.event = static_cast<qint16>(en.field(4).toInt());
            e.ovc = en.field(5);
            e.exhibition = en.field(6);
            e.seed = en.field(7);
            e.finalHeat = en.field(8);
            e.finalLane = en.field(9);
            e.prelimHeat = en.field(10);
            e.prelimLane = en.field(11);
            entries.push_back(e);
        }
    }

    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM hstable"));
    if (!rows.empty()) {
        // The events open to the athlete's age first, then all others, each in query order.
        std::vector<int> order;
        std::vector<bool> firstPass(rows.size(), false);
        if (athleteAge != 0) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const Row& r = rows[i];
                if (r.lowAge <= athleteAge && athleteAge <= r.highAge && Val(r.dist) > 0) {
                    order.push_back(static_cast<int>(i));
                    firstPass[i] = true;
                }
            }
        }
        for (size_t i = 0; i < rows.size(); ++i)
            if (!firstPass[i])
                order.push_back(static_cast<int>(i));

        const bool heatLane = s.HeatLaneEntry != 0;
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (SEQUENCE, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, RELAY6, NEXT, ovc, TIME, "
            "splits1, splits2, splits3, splits4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i : order) {
            const Row& r = rows[static_cast<size_t>(i)];
            const bool asNumbers = r.multi || firstPass[static_cast<size_t>(i)];
            QVariant next = 0, ovc = 0, time, split1, split2, split3, split4;
            for (const Entry& e : entries) {
                if (e.event != r.number || e.sub != r.sub.trimmed()) {
                    if (next.toInt() != -1)
                        next = 0;
                    continue;
                }
                next = e.exhibition.isNull() ? QVariant(0) : e.exhibition;
                ovc = e.ovc.isNull() ? QVariant(0) : e.ovc;
                if (heatLane) {
                    time = QString::number(e.finalHeat.toInt()) + QLatin1Char('.') +
                           QString::number(e.finalLane.toInt());
                    split1 = split2 = split4 = QVariant();
                } else {
                    GetEventData(e.event);
                    const CurrentEvent& ce = currentEvent();
                    time = e.seed.isNull() ? QVariant()
                                           : QVariant(SecondsToTime(e.seed.toString(), ce.CurDiving != 0));
                    const int format = static_cast<int>(Val(ce.CurEventFormat));
                    const bool finals = format <= 3 || format == 7;
                    split1 = textOf(finals ? e.finalHeat : e.prelimHeat).trimmed();
                    split2 = textOf(finals ? e.finalLane : e.prelimLane).trimmed();
                    split4 = textOf(e.course);
                }
                split3 = textOf(e.dbid);
            }
            ins.execute({r.number, r.eventSex, asNumbers ? QString::number(r.lowAge) : r.low,
                         asNumbers ? QString::number(r.highAge) : r.high, r.dist, r.stroke, r.sub, next, ovc,
                         time, split1, split2, split3, split4});
        }
    }
    t.commit();
    return sex;
}

bool seedTimeRule(QString& text, const QString& low, const QString& high, const QString& stroke,
                  const EntryTyping& typing)
{
    if (text.trimmed().isEmpty()) {
        text = QString();
        return true;
    }
    const double age = Val(typing.ageText);
    if (meetState().MeetTypeCode == 1 && age > 0 && (Val(low) > age || Val(high) < age)) {
        MsgBox(QString::fromLatin1(athletemsg::NotEligible));
        return false;
    }
    const bool diving = stroke.contains(QLatin1String("DIVING"));
    if (text.toUpper().contains(QLatin1Char('N')) ||
        (text.contains(QLatin1Char('0')) && text.trimmed().size() == 1)) {
        text = diving ? QStringLiteral("NS") : QStringLiteral("NT");
        return true;
    }
    const auto invalid = [] {
        MsgBox(QString::fromLatin1(athletemsg::InvalidTime), vb::Critical,
               QString::fromLatin1(athletemsg::InvalidTimeTitle));
        return false;
    };
    QString s = text.trimmed();
    if (s.size() <= 3)
        return invalid();
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return invalid();
    s = (QStringLiteral("      ") + s).right(6);
    if (s[0] == QLatin1Char('0'))
        s[0] = QLatin1Char(' ');
    for (int i = 1; i < 6; ++i)
        if (s[i] == QLatin1Char('0') && s[i - 1] == QLatin1Char(' '))
            s[i] = QLatin1Char(' ');
    if (stroke.toUpper().contains(QLatin1String("DIVING"))) {
        text = s.left(4) + QLatin1Char('.') + s.mid(4, 2);
        return true;
    }
    s = s.left(2) + QLatin1Char(':') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4, 2);
    if (Val(s.mid(3, 1)) > 5 || (Val(s.mid(3, 2)) < 10 && Val(s.left(2)) == 0))
        return invalid();
    if (typing.convert)
        s = FactorTime(s, typing.factor);
    text = s;
    return true;
}

bool heatLaneRule(const QString& text, int eventNumber, qint32 athleteId)
{
    if (text.trimmed().isEmpty())
        return true;
    const int p = static_cast<int>(text.indexOf(QLatin1Char('.')));
    if (p <= 0 || p == text.size() - 1) {
        MsgBox(QString::fromLatin1(athletemsg::UseHeatLane));
        return false;
    }
    const double heat = Val(text.left(p));
    const double lane = Val(text.mid(p + 1));
    const qint16 lanes = meetState().LaneCount;
    if (heat < 1 || lane < 1 || std::lround(lane) > lanes) {
        MsgBox(QString::fromLatin1(athletemsg::LaneCount).arg(lanes));
        return false;
    }
    const long h = std::lround(heat);
    const long l = std::lround(lane);
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT athletes.FIRST, athletes.LAST FROM entries INNER JOIN athletes ON "
            "entries.ATHLETEID = athletes.ID WHERE entries.EVENT = ? AND entries.FINALHEAT = ? AND "
            "entries.FINALLANE = ? AND entries.ATHLETEID <> ?"),
        {eventNumber, static_cast<qlonglong>(h), static_cast<qlonglong>(l), athleteId});
    if (!rs.eof()) {
        MsgBox(QString::fromLatin1(athletemsg::LaneTaken)
                   .arg(textOf(rs.field(0)).trimmed(), textOf(rs.field(1)).trimmed())
                   .arg(h)
                   .arg(l));
        return false;
    }
    return true;
}

QString courseRule(const QString& text)
{
    const QString c = text.trimmed().toUpper();
    if (c == QLatin1String("Y") || c == QLatin1String("S") || c == QLatin1String("L"))
        return c;
    return QStringLiteral("Y");
}

EntryGridSource::EntryGridSource()
{
    MeetState& s = meetState();
    m_rows =
        std::make_unique<QuerySource>(s.ReportDatabase ? s.ReportDatabase : s.MeetDatabase, entryGridSql());
}

EntryGridSource::~EntryGridSource() = default;

int EntryGridSource::rowCount() const
{
    return m_rows->rowCount();
}

int EntryGridSource::columnCount() const
{
    return m_rows->columnCount();
}

QVariant EntryGridSource::value(int row, int col) const
{
    return m_rows->value(row, col);
}

void EntryGridSource::refresh()
{
    m_rows->refresh();
}

bool EntryGridSource::hasEntry(int row) const
{
    return !value(row, 9).toString().trimmed().isEmpty();
}

bool EntryGridSource::setValue(int row, int col, const QVariant& v)
{
    QString text = v.toString();
    const bool heatLane = meetState().HeatLaneEntry != 0;
    if (col == 10 && !heatLane)
        return m_rows->setValue(row, col, courseRule(text));
    if (col != 9)
        return m_rows->setValue(row, col, v);
    if (heatLane) {
        if (!heatLaneRule(text, static_cast<int>(Val(value(row, 0).toString())), m_typing.athleteId))
            return false;
    } else if (!seedTimeRule(text, value(row, 3).toString(), value(row, 4).toString(),
                             value(row, 6).toString(), m_typing)) {
        return false;
    }
    if (!text.trimmed().isEmpty()) {
        // One entry per event number: a second sub group of the event is refused.
        const double ev = Val(value(row, 0).toString());
        for (int r = 0; r < rowCount(); ++r) {
            if (r != row && Val(value(r, 0).toString()) == ev && hasEntry(r)) {
                MsgBox(QString::fromLatin1(athletemsg::SameEvent), vb::OKOnly,
                       QString::fromLatin1(athletemsg::Reminder));
                return false;
            }
        }
    }
    return m_rows->setValue(row, col, text.trimmed().isEmpty() ? QVariant() : QVariant(text));
}

QDate birthDateOf(const QString& birthDate)
{
    const bool monthFirst = meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    return QDate::fromString(birthDate,
                             monthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

namespace
{
qint32 nextDbid(const char* table)
{
    QString name = QString::fromLatin1(table);
    qint32 id = 0;
    NewDbid(name, id);
    return id;
}

bool sameValue(const QVariant& stored, const QVariant& now)
{
    if (stored.isNull() || now.isNull())
        return stored.isNull() == now.isNull() || (stored.toString().isEmpty() && now.toString().isEmpty());
    return stored.toString() == now.toString();
}

bool isDuplicate(const AthleteForm& f, const QString& sex)
{
    const qint16 type = meetState().MeetTypeCode;
    QString field;
    QString value;
    if (type == 1 && !f.age.trimmed().isEmpty()) {
        field = QStringLiteral("AGE");
        value = f.age.trimmed();
    } else if (type == 2 && !f.grade.trimmed().isEmpty()) {
        field = QStringLiteral("SCHOOLYR");
        value = f.grade.trimmed();
    } else {
        return false;
    }
    return meetDatabase()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE upper(trim(FIRST)) = upper(?) AND "
                                      "upper(trim(LAST)) = upper(?) AND SEX = ? AND trim(%1) = ?")
                           .arg(field),
                       {f.first.trimmed(), f.last.trimmed(), sex, value})
               .toInt() > 0;
}
} // namespace

int RewriteEntries(const SaveContext& c, qint32 chosenTeam)
{
    Database& db = meetDatabase();
    const qint32 athlete = c.currentId;
    MeetState& s = meetState();

    if (c.sexChange) {
        // The grid's rows replace every stored entry; synced ones are logged for the next sync.
        Recordset synced = db.openRecordset(
            QStringLiteral("SELECT DBID FROM entries WHERE ATHLETEID = ? AND DBID > 0"), {athlete});
        for (; !synced.eof(); synced.moveNext()) {
            qint32 dbid = synced.field(0).toInt();
            QString entity = QString::fromLatin1(DeletedIndividualEntry);
            AddDeletion(dbid, entity);
        }
        db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = ?"), {athlete});
    }

    // Mark every entry; a synced athlete moved to another team gives his synced entries new ids.
    const bool teamMoved = c.loadedTeamId >= 1 && chosenTeam != c.loadedTeamId;
    {
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT EID, DBID FROM entries WHERE ATHLETEID = ?"), {athlete});
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 eid = rs.field(0).toInt();
            if (teamMoved && rs.field(1).toInt() > 0)
                db.execute(QStringLiteral("UPDATE entries SET SEEDTIME = '9999.11', DBID = ? WHERE EID = ?"),
                           {nextDbid("entries"), eid});
            else
                db.execute(QStringLiteral("UPDATE entries SET SEEDTIME = '9999.11' WHERE EID = ?"), {eid});
        }
    }

    QList<int> loadedEvents;
    for (const QString& line : c.entryLines)
        loadedEvents << ValInt(line.left(5));

    int written = 0;
    Recordset rows = reportDatabase().openRecordset(
        QStringLiteral("SELECT SEQUENCE, RELAY6, TIME, splits4, NEXT, ovc, splits1, splits2 FROM hstable "
                       "WHERE trim(TIME) <> '' ORDER BY rowid"));
    for (; !rows.eof(); rows.moveNext()) {
        qint16 event = static_cast<qint16>(rows.field(0).toInt());
        const QString sub = textOf(rows.field(1)).trimmed();
        const QString time = textOf(rows.field(2));
        if (!loadedEvents.contains(event)) {
            qint16 combined = 0;
            IsCombined(event, combined);
            if (combined != 0) {
                MsgBox(QString::fromLatin1(athletemsg::Combined), vb::OKOnly,
                       QString::fromLatin1(athletemsg::Reminder));
                continue;
            }
        }
        const QVariant found =
            db.scalar(QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ? AND "
                                     "trim(coalesce(SUBB, '')) = ? ORDER BY rowid LIMIT 1"),
                      {athlete, event, sub});
        GetEventData(event);
        const CurrentEvent& ce = currentEvent();
        QStringList fields{QStringLiteral("EVENT"), QStringLiteral("ATHLETEID"), QStringLiteral("SUBB")};
        QVariantList values{event, athlete};
        if (ce.CurMultiAge != 0) {
            values << sub;
            fields << QStringLiteral("MULTI");
            values << (sub.isEmpty() ? 0 : sub.at(0).toUpper().unicode() - 64);
        } else {
            values << QStringLiteral(" ");
        }
        const bool diving = ce.CurDiving != 0;
        if (s.HeatLaneEntry != 0) {
            const int p = static_cast<int>(time.indexOf(QLatin1Char('.')));
            // A row without heat and lane (an "NT" typed by number) gets heat and lane 0.
            fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE")
                   << QStringLiteral("SEEDTIME");
            values << (p > 0 ? ValInt(time.left(p)) : 0) << (p > 0 ? ValInt(time.mid(p + 1)) : 0)
                   << TimeToSeconds(QStringLiteral("NT"), diving);
        } else {
            QString seed = TimeToSeconds(time.toUpper(), diving);
            if (diving && seed == QLatin1String("9999.55"))
                seed = TimeToSeconds(QStringLiteral("NS"), diving);
            const QString course = textOf(rows.field(3)).trimmed().toUpper();
            fields << QStringLiteral("SEEDTIME") << QStringLiteral("SEEDCOURSE");
            values << seed
                   << (course == QLatin1String("Y") || course == QLatin1String("S") ||
                               course == QLatin1String("L")
                           ? course
                           : c.meetCourse);
        }
        fields << QStringLiteral("EXHIBITION") << QStringLiteral("ovc") << QStringLiteral("RI");
        values << rows.field(4).toInt() << rows.field(5).toInt() << QStringLiteral("I");
        if (c.lateHeatLane) {
            const int format = ValInt(ce.CurEventFormat);
            const int heat = ValInt(textOf(rows.field(6)));
            const int lane = ValInt(textOf(rows.field(7)));
            const bool finals = format <= 3 || format == 7;
            for (const char* f : {"FINALHEAT", "FINALLANE"}) {
                const auto i = fields.indexOf(QString::fromLatin1(f));
                if (i >= 0) {
                    fields.removeAt(i);
                    values.removeAt(i);
                }
            }
            fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE")
                   << QStringLiteral("PRELIMHEAT") << QStringLiteral("PRELIMLANE");
            values << (finals ? heat : 0) << (finals ? lane : 0) << (finals ? 0 : heat)
                   << (finals ? 0 : lane);
        }
        if (found.isNull()) {
            fields << QStringLiteral("DBID");
            values << nextDbid("entries");
            QStringList marks;
            for (int i = 0; i < fields.size(); ++i)
                marks << QStringLiteral("?");
            db.execute(QStringLiteral("INSERT INTO entries (%1) VALUES (%2)")
                           .arg(fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       values);
        } else {
            QStringList sets;
            for (const QString& f : fields)
                sets << f + QStringLiteral(" = ?");
            values << found;
            db.execute(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(sets.join(QLatin1Char(','))),
                       values);
        }
        ++written;
    }

    // What is still marked goes, with its relay legs; a synced entry is logged for the next sync.
    Recordset marked = db.openRecordset(
        QStringLiteral("SELECT EID, EVENT, DBID FROM entries WHERE ATHLETEID = ? AND SEEDTIME = '9999.11'"),
        {athlete});
    for (; !marked.eof(); marked.moveNext()) {
        const qint32 eid = marked.field(0).toInt();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID = ?"), {eid}).toInt() ==
            1)
            db.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {eid});
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE NAMEE = ? AND EVENT = ?"),
                   {athlete, marked.field(1)});
        db.execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {eid});
        qint32 dbid = marked.field(2).toInt();
        if (dbid > 0) {
            QString entity = QString::fromLatin1(DeletedIndividualEntry);
            AddDeletion(dbid, entity);
        }
    }

    // A changed seed or course of an entry that existed at load is flagged for the next sync.
    for (const QString& line : c.sexChange ? QStringList() : c.entryLines) {
        const int event = ValInt(line.left(5));
        if (event <= 0)
            continue;
        Recordset rs = db.openRecordset(QStringLiteral("SELECT EID, SEEDTIME, SEEDCOURSE FROM entries WHERE "
                                                       "ATHLETEID = ? AND EVENT = ? ORDER BY rowid LIMIT 1"),
                                        {athlete, event});
        if (rs.eof())
            continue;
        if (textOf(rs.field(1)) != line.mid(5, 10).trimmed() ||
            textOf(rs.field(2)) != line.mid(15, 1).trimmed())
            db.execute(QStringLiteral("UPDATE entries SET HASCHANGED = -1 WHERE EID = ?"), {rs.field(0)});
    }
    return written;
}

SaveResult saveAthlete(const AthleteForm& f, SaveContext& c, bool& added)
{
    added = false;
    MeetState& s = meetState();
    const bool named = !f.first.trimmed().isEmpty() && !f.last.trimmed().isEmpty();
    const auto closing = [&](SaveResult r, int written) {
        if (s.MeetTypeCode == 1 && f.reg.trimmed().isEmpty() && named)
            MsgBox(QString::fromLatin1(athletemsg::NoReg), vb::Exclamation,
                   QString::fromLatin1(athletemsg::Reminder));
        if (c.eventLimit > 0 && written > c.eventLimit)
            EventLimitMessage(c.eventLimit);
        return r;
    };
    const auto refuse = [&](const char* text, const char* title) {
        MsgBox(QString::fromLatin1(text), vb::Critical, QString::fromLatin1(title));
        return closing(SaveResult::Refused, 0);
    };
    const bool dobMeet = s.MeetTypeCode == 1 || s.MastersMeet != 0;
    if (dobMeet && named && f.dob.trimmed().isEmpty())
        return refuse(athletemsg::NeedDob, athletemsg::Reminder);
    if (dobMeet && named) {
        QString text = f.dob;
        qint16 flag = 0;
        const QDate start = meetDatabase().scalar(QStringLiteral("SELECT START FROM meet")).toDate();
        CheckDate(text, flag, start);
        if (flag == 0)
            return closing(SaveResult::Refused, 0);
    }
    if (!named)
        return closing(SaveResult::NothingToSave, 0);
    if (f.team <= 0)
        return refuse(athletemsg::NeedTeam, athletemsg::ErrorTitle);
    if (f.dob.trimmed().size() != 8 || f.dob.contains(QLatin1Char('_')))
        return refuse(athletemsg::DobIncomplete, athletemsg::ErrorTitle);
    const QString sex = f.male ? QStringLiteral("M") : f.female ? QStringLiteral("F") : QStringLiteral("X");
    Database& db = meetDatabase();
    const bool exists =
        c.currentId != 0 &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {c.currentId}).toInt() > 0;
    if (c.currentId == 0 && isDuplicate(f, sex)) {
        // Refused, so that what was typed is not dropped by the command that follows.
        MsgBox(QString::fromLatin1(athletemsg::Duplicate), vb::OKOnly,
               QString::fromLatin1(athletemsg::Reminder));
        return closing(SaveResult::Refused, 0);
    }
    if (exists) {
        const qint32 stored =
            db.scalar(QStringLiteral("SELECT CLUB FROM athletes WHERE ID = ?"), {c.currentId}).toInt();
        if (stored != f.team &&
            MsgBox(QString::fromLatin1(athletemsg::ChangeTeam).arg(f.teamName.left(25).trimmed()),
                   vb::YesNo + vb::DefaultButton2,
                   QString::fromLatin1(athletemsg::ChangeTeamTitle)) != vb::Yes) {
            MsgBox(QString::fromLatin1(athletemsg::ChooseTeam));
            return closing(SaveResult::Refused, 0);
        }
    }

    const QString birth =
        f.dob.left(2) + QLatin1Char('/') + f.dob.mid(2, 2) + QLatin1Char('/') + f.dob.mid(4, 4);
    const QDate dob = birthDateOf(birth);
    const QStringList names{QStringLiteral("FIRST"),    QStringLiteral("LAST"),     QStringLiteral("MI"),
                            QStringLiteral("NICKNAME"), QStringLiteral("SCHOOLYR"), QStringLiteral("AGE"),
                            QStringLiteral("SEX"),      QStringLiteral("CLUB"),     QStringLiteral("REG"),
                            QStringLiteral("IR"),       QStringLiteral("BIRTHDATE")};
    const QVariantList values{f.first, f.last, f.mi,  f.preferred,         f.grade, f.age,
                              sex,     f.team, f.reg, QStringLiteral("I"), birth};
    int written = 0;
    try {
        Transaction t(db);
        if (exists) {
            Recordset rs = db.openRecordset(
                QStringLiteral(
                    "SELECT UNAT, FIRST, LAST, MI, NICKNAME, SCHOOLYR, AGE, SEX, CLUB, REG, IR, BIRTHDATE, "
                    "DOB, DBID FROM athletes WHERE ID = ?"),
                {c.currentId});
            bool changed = (rs.field(0).toInt() != 0) != f.unat;
            for (int i = 0; i < names.size(); ++i)
                changed = changed || !sameValue(rs.field(i + 1), values.at(i));
            changed = changed || rs.field(12).toDate() != dob;
            QVariant dbid = rs.field(13);
            if (c.loadedTeamId > 0 && f.team != c.loadedTeamId && dbid.toInt() > 0) {
                changed = true;
                dbid = nextDbid("athletes");
            }
            QStringList sets{QStringLiteral("UNAT = ?")};
            QVariantList params{f.unat ? -1 : 0};
            for (int i = 0; i < names.size(); ++i) {
                sets << names.at(i) + QStringLiteral(" = ?");
                params << values.at(i);
            }
            sets << QStringLiteral("DOB = ?") << QStringLiteral("DBID = ?");
            params << (dob.isValid() ? QVariant(dob.startOfDay()) : QVariant()) << dbid;
            if (changed)
                sets << QStringLiteral("HASCHANGED = -1");
            params << c.currentId;
            db.execute(QStringLiteral("UPDATE athletes SET %1 WHERE ID = ?").arg(sets.join(QLatin1Char(','))),
                       params);
        } else {
            QVariantList params = values;
            params << (dob.isValid() ? QVariant(dob.startOfDay()) : QVariant()) << nextDbid("athletes");
            db.execute(
                QStringLiteral(
                    "INSERT INTO athletes (FIRST, LAST, MI, NICKNAME, SCHOOLYR, AGE, SEX, CLUB, REG, IR, "
                    "BIRTHDATE, DOB, DBID, HASCHANGED) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,-1)"),
                params);
            c.currentId = static_cast<qint32>(db.lastInsertRowId());
            added = true;
        }
        written = RewriteEntries(c, f.team);
        t.commit();
    } catch (const DbError& e) {
        added = false;
        MsgBox(QString::fromLatin1(athletemsg::SaveFailed).arg(e.message()), vb::Critical);
        return closing(SaveResult::Refused, 0);
    }
    return closing(SaveResult::Saved, written);
}

bool deleteAthleteAsked(qint32 id, const QString& first, const QString& last, const QString& team)
{
    const int ask = vb::YesNo + vb::Question + vb::DefaultButton2;
    if (MsgBox(QString::fromLatin1(athletemsg::DeleteAsk).arg(first, last, team), ask,
               QString::fromLatin1(athletemsg::DeleteTitle)) != vb::Yes)
        return true;
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE NAMEE = ?"), {id}).toInt() > 0 &&
        MsgBox(QString::fromLatin1(athletemsg::OnRelay), ask,
               QString::fromLatin1(athletemsg::OnRelayTitle)) != vb::Yes)
        return false;
    try {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE NAMEE = ?"), {id});
        Recordset synced = db.openRecordset(
            QStringLiteral("SELECT DBID, 'IEntry' FROM entries WHERE ATHLETEID = ? AND DBID > 0 UNION ALL "
                           "SELECT DBID, 'Swimmer' FROM athletes WHERE ID = ? AND DBID > 0"),
            {id, id});
        for (; !synced.eof(); synced.moveNext()) {
            qint32 dbid = synced.field(0).toInt();
            QString entity = synced.field(1).toString();
            AddDeletion(dbid, entity);
        }
        db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = ?"), {id});
        db.execute(QStringLiteral("DELETE FROM athletes WHERE ID = ?"), {id});
        t.commit();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::DeleteFailed).arg(e.message()), vb::Critical);
        return false;
    }
    return true;
}

qint32 nameSearch(const QString& typed, qint32& lastFoundId)
{
    const QString name = typed.toUpper();
    const QString sql =
        QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' AND (instr(upper(LAST), ?) > 0 OR "
                       "instr(upper(FIRST), ?) > 0) AND ID > ? ORDER BY ID LIMIT 1");
    Database& db = meetDatabase();
    QVariant found = db.scalar(sql, {name, name, lastFoundId});
    if (found.isNull()) {
        lastFoundId = 0;
        found = db.scalar(sql, {name, name, 0});
    }
    if (found.isNull()) {
        MsgBox(QString::fromLatin1(athletemsg::NoSuchName).arg(name));
        return 0;
    }
    lastFoundId = found.toInt();
    return lastFoundId;
}

bool athleteExists(qint32 id)
{
    return meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {id}).toInt() >
           0;
}

QString registrationId(const QString& dob, const QString& first, const QString& mi, const QString& last)
{
    const auto part = [](QString text, const QString& fill, int width) {
        text = text.toUpper().remove(QLatin1Char('\'')).trimmed();
        return (text + fill).left(width);
    };
    return dob.left(4) + dob.mid(6, 2).leftJustified(2, QLatin1Char(' ')) +
           part(first, QStringLiteral("***"), 3) + (mi.toUpper().trimmed() + QLatin1Char('*')).left(1) +
           part(last, QStringLiteral("****"), 4);
}

QString ageOnAgeUpDate(const QString& dob, const QDate& ageUpDate)
{
    return GetAge(
        birthDateOf(dob.left(2) + QLatin1Char('/') + dob.mid(2, 2) + QLatin1Char('/') + dob.mid(4, 4)),
        ageUpDate);
}

void completeEntriesOnExit(const QString& skipDigits)
{
    Database& db = meetDatabase();
    {
        Transaction t(db);
        for (const char* field : {"FINALHEAT", "FINALLANE", "PRELIMHEAT", "PRELIMLANE"})
            db.execute(QStringLiteral("UPDATE entries SET %1 = 0 WHERE RI = 'I' AND (%1 IS NULL OR %1 = '')")
                           .arg(QString::fromLatin1(field)));
        t.commit();
    }
    if (meetState().HeatLaneEntry == 0)
        MsgBox(QString::fromLatin1(athletemsg::Reseed), vb::Information,
               QString::fromLatin1(athletemsg::Reminder));
    QStringList& values = meetState().SetupValues;
    getsetup(values);
    setupValue(SetupEntrySkipFields) = skipDigits;
    savesetup(values);

    Transaction t(db);
    for (const char* table : {"athletes", "entries", "teams"}) {
        const QString name = QString::fromLatin1(table);
        const QString key = name == QLatin1String("athletes")  ? QStringLiteral("ID")
                            : name == QLatin1String("entries") ? QStringLiteral("EID")
                                                               : QStringLiteral("TEAMID");
        qint32 next = nextDbid(table);
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE DBID IS NULL OR val(DBID) = 0 ORDER BY rowid")
                .arg(key, name));
        for (; !rs.eof(); rs.moveNext())
            db.execute(QStringLiteral("UPDATE %1 SET DBID = ? WHERE %2 = ?").arg(name, key),
                       {--next, rs.field(0)});
    }
    t.commit();
}

void fixSyncAsked(qint32 athleteId)
{
    if (MsgBox(QString::fromLatin1(athletemsg::FixSyncAsk), vb::YesNo,
               QString::fromLatin1(athletemsg::FixSyncTitle)) != vb::Yes)
        return;
    if (athleteId != 0) {
        Database& db = meetDatabase();
        Transaction t(db);
        qint32 next = nextDbid("athletes");
        db.execute(QStringLiteral("UPDATE athletes SET DBID = ?, HASCHANGED = -1 WHERE ID = ?"),
                   {--next, athleteId});
        next = nextDbid("entries");
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? ORDER BY rowid"), {athleteId});
        for (; !rs.eof(); rs.moveNext())
            db.execute(QStringLiteral("UPDATE entries SET DBID = ?, HASCHANGED = -1 WHERE EID = ?"),
                       {--next, rs.field(0)});
        t.commit();
    }
    MsgBox(QString::fromLatin1(athletemsg::FixSyncDone), vb::OKOnly,
           QString::fromLatin1(athletemsg::FixSyncDoneTitle));
}

bool teamExists(qint32 id)
{
    return meetDatabase()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TEAMID = ?"), {id})
               .toInt() > 0;
}
