#include "results/insertlist.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QSet>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString orderClause(const ResultsScreenState& s, bool relay)
{
    const bool asc = s.InsertSortToggle == 1;
    if (relay) {
        const QString key =
            s.InsertSortColumn == 2 ? QStringLiteral("teams.NAMEE") : QStringLiteral("teams.INITIALS");
        return key + (asc ? QString() : QStringLiteral(" DESC"));
    }
    const QString sex = QStringLiteral("athletes.SEX");
    const QString last = QStringLiteral("athletes.LAST");
    const QString first = QStringLiteral("athletes.FIRST");
    const QString d = QStringLiteral(" DESC");
    switch (s.InsertSortColumn) {
    case 1:
        return asc ? QStringList{sex, last, first}.join(QStringLiteral(", "))
                   : QStringList{sex + d, last + d, first}.join(QStringLiteral(", "));
    case 2:
        return asc ? QStringList{sex, first, last}.join(QStringLiteral(", "))
                   : QStringList{sex + d, first + d, last}.join(QStringLiteral(", "));
    case 4:
        return QStringList{sex + (asc ? QString() : d), last, first}.join(QStringLiteral(", "));
    case 5:
        return QStringList{sex, QStringLiteral("val(athletes.AGE)") + (asc ? QString() : d), last, first}
            .join(QStringLiteral(", "));
    case 3:
    default: {
        QStringList keys{QStringLiteral("teams.NAMEE") + (asc ? QString() : d)};
        if (meetState().MeetTypeCode != 2)
            keys << sex;
        keys << last << first;
        return keys.join(QStringLiteral(", "));
    }
    }
}

QSet<qint32> workingTableIds(const ResultsScreenState& s)
{
    QSet<qint32> ids;
    resumeNext([&] {
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT athid FROM \"%1\" WHERE athid > 0").arg(s.WorkTableName));
        for (; !rs.eof(); rs.moveNext())
            ids.insert(rs.field(0).toInt());
    });
    return ids;
}
} // namespace

bool insertCommandAllowed(const ResultsScreenState& s)
{
    if (s.FinishOrder) {
        MsgBox(S(insertmsg::HeatLaneOrder));
        return false;
    }
    return true;
}

qint32 insertTeamIdOfLine(const QString& line)
{
    return RoundHalfEven(Val(line.mid(25, 10)));
}

InsertList buildInsertList(const ResultsScreenState& s, InsertPanelState& p)
{
    InsertList list;
    const CurrentEvent& ev = currentEvent();
    const MeetState& m = meetState();
    Database& db = meetDatabase();
    list.relay = ev.CurEventIR != QLatin1String("I");
    const QString order = orderClause(s, list.relay);
    if (list.relay) {
        resumeNext([&] {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT teams.NAMEE, teams.INITIALS, teams.TEAMID FROM teams WHERE "
                               "UPPER(TRIM(COALESCE(teams.INITIALS, ''))) <> 'UNAT' ORDER BY %1")
                    .arg(order));
            for (; !rs.eof(); rs.moveNext())
                list.rows.append({rs.field(0).toString(),
                                  rs.field(1).toString(),
                                  rs.field(2).toString(),
                                  {},
                                  {},
                                  rs.field(2).toInt()});
        });
        return list;
    }
    QString where;
    QVariantList params;
    const bool finals = s.RoundOption == 2;
    if (finals) {
        where = QStringLiteral(
            "entries.RI = 'I' AND athletes.SEX = ? AND athletes.ID NOT IN (SELECT ATHLETEID FROM "
            "entries WHERE EVENT = ? AND ATHLETEID IS NOT NULL AND COALESCE(val(SCR), 0) <> -1)");
        params << ev.CurEventSex << s.EventNumber;
    } else {
        where = QStringLiteral("athletes.IR = 'I'");
        if (m.MastersMeet == 0 && ev.CurEventSex != QLatin1String("X") && p.who != InsertWho::MaleFemale) {
            where += QStringLiteral(" AND athletes.SEX = ?");
            params << ev.CurEventSex;
        }
    }
    if (s.SelectedTeamId != 0) {
        where += QStringLiteral(" AND teams.TEAMID = ?");
        params << s.SelectedTeamId;
    }
    if (m.MeetTypeCode == 1) {
        resumeNext([&] {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT HIGH, LOW FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"),
                {s.EventNumber});
            if (!rs.eof()) {
                p.ageHigh = qint16(RoundHalfEven(Val(rs.field(0).toString())));
                p.ageLow = qint16(RoundHalfEven(Val(rs.field(1).toString())));
                if (p.ageHigh == 0)
                    p.ageHigh = 999;
            }
        });
        if (p.who == InsertWho::Eligible) {
            where += QStringLiteral(" AND val(athletes.AGE) >= ? AND val(athletes.AGE) <= ?");
            params << p.ageLow << p.ageHigh;
        }
    }
    const QString from =
        finals ? QStringLiteral("teams INNER JOIN athletes ON athletes.CLUB = teams.TEAMID INNER "
                                "JOIN entries ON entries.ATHLETEID = athletes.ID")
               : QStringLiteral("teams INNER JOIN athletes ON athletes.CLUB = teams.TEAMID");
    const QSet<qint32> placed = finals ? QSet<qint32>() : workingTableIds(s);
    resumeNext([&] {
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT UPPER(athletes.LAST), UPPER(athletes.FIRST), teams.INITIALS, athletes.SEX, "
                "TRIM(athletes.AGE), athletes.ID FROM %1 WHERE %2 GROUP BY athletes.ID ORDER BY %3")
                .arg(from, where, order),
            params);
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = rs.field(5).toInt();
            if (placed.contains(id))
                continue;
            list.rows.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                              rs.field(3).toString(), rs.field(4).toString(), id});
        }
    });
    return list;
}

void insertHeadingClicked(ResultsScreenState& s, int column)
{
    if (column >= 0 && column <= 4)
        s.InsertSortColumn = qint16(column + 1);
    s.InsertSortToggle = qint16(1 - s.InsertSortToggle);
}

int insertLetterJump(const InsertList& list, QChar typed)
{
    const QChar k = typed.toUpper();
    for (int i = 0; i < list.rows.size(); ++i) {
        const QString text = list.rows.at(i).col0;
        // A row without a first column has no letter to compare and is passed over.
        if (!text.isEmpty() && text.at(0).toUpper() >= k)
            return i;
    }
    return -1;
}

QString insertDragStart(const InsertList& list, int row, int column)
{
    if (column != 0 && column != 1) {
        MsgBox(S(insertmsg::ClickName));
        return QString();
    }
    if (row < 0 || row >= list.rows.size())
        return QString();
    return QString::number(list.rows.at(row).id);
}
