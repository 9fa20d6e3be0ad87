/*
 * Builds HY3 lines as text, with a function for each kind of record on top of Record, which keeps
 * the columns and adds the check characters. meetLines() walks the database team by team. Entry
 * and result lines carry no key back to their swimmer, so their place in the list is what ties
 * them: results directly follow their entry, and entries their swimmer. bytes() then turns such a
 * list into file content.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/val.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

// An HY3 writer of the tests' own, laid out by the records' public column positions (1-based; 128
// characters and two check characters), as another program writes its entry and result files.
namespace hy3write
{

// One line under construction: it starts as 128 blanks, and the setters overwrite columns in place
// and return the record for chaining.
class Record
{
public:
    explicit Record(const QString& code) : m_text(128, QLatin1Char(' ')) { put(1, code); }
    // Text from column `col`, left-aligned (cut to `width` when given).
    Record& put(int col, const QString& text, int width = -1)
    {
        const QString t = width < 0 ? text : text.left(width);
        // Overwrites as many characters as the text has, so the length stays 128 as long as the
        // text ends by column 128. A shorter text leaves the rest of its field as it was.
        m_text.replace(col - 1, t.size(), t);
        return *this;
    }
    // Keeps the last `width` characters and pads on the left: right(4, 5, 42) puts three blanks
    // and "42" in columns 4-8, while 1234567 is cut to "34567".
    Record& right(int col, int width, const QString& text) { return put(col, text.right(width).rightJustified(width), width); }
    Record& right(int col, int width, int n) { return right(col, width, QString::number(n)); }
    QString text() const
    {
        // The check is the sum of the 128 character codes modulo 97, so two digits always suffice.
        // A record with only "A1" sums to 126 * 32 + 65 + 49 = 4146, which gives "72".
        int sum = 0;
        for (QChar c : m_text)
            sum += c.unicode();
        return m_text + QStringLiteral("%1").arg(sum % 97, 2, 10, QLatin1Char('0'));
    }

private:
    QString m_text;
};

inline QString a1()
{
    return Record(QStringLiteral("A1")).put(3, QStringLiteral("02Meet Entries")).text();
}
inline QString c1(const QString& code, const QString& name)
{
    return Record(QStringLiteral("C1")).put(3, code, 4).put(8, name, 20).text();
}
struct D1 {
    QString sex = QStringLiteral("F");
    int number = 1;
    QString last, first, preferred, middle, registration, birth; // birth MMDDYYYY
    QString age, grade;
};
inline QString d1(const D1& s)
{
    Record r(QStringLiteral("D1"));
    // Fields touch without separators (last name 9-28, first name 29-48), so the widths keep a
    // long name out of the next field. Empty texts leave their columns blank.
    r.put(3, s.sex, 1).right(4, 5, s.number).put(9, s.last, 20).put(29, s.first, 20).put(49, s.preferred, 20);
    r.put(69, s.middle, 1).put(70, s.registration, 14).put(89, s.birth, 8).right(97, 3, s.age).right(100, 2, s.grade);
    return r.text();
}
// Event number right-aligned in 39-42, seed seconds right-aligned in 52-59.
inline QString e1(int event, const QString& seed)
{
    return Record(QStringLiteral("E1")).right(39, 4, event).right(52, 8, seed).text();
}
struct Result {
    QString time;
    int heat = 0, lane = 0, place = 0;
    QString b1, b2, b3;
    QString status; // column 13: "Q" disqualified, "R" scratched
};
// Leaves the status and b1 to b3 empty, so result() writes blanks there.
inline Result timed(const QString& time, int heat, int lane, int place)
{
    Result r;
    r.time = time;
    r.heat = heat;
    r.lane = lane;
    r.place = place;
    return r;
}
inline QString result(const QString& code, const Result& r)
{
    // Codes here have three characters, such as "E2F", and the time follows directly in columns
    // 4-11. A heat, lane or place of 0 is written as "0", not left blank.
    return Record(code).right(4, 8, r.time).put(13, r.status, 1).right(21, 3, r.heat).right(24, 3, r.lane)
        .right(30, 4, r.place).right(37, 8, r.b1).right(45, 8, r.b2).right(53, 8, r.b3).text();
}
inline QString f1(const QString& letter, const QString& sex, int event, const QString& seed)
{
    return Record(QStringLiteral("F1")).put(8, letter, 1).put(14, sex, 1).right(39, 4, event).right(52, 8, seed).text();
}
// The order of the fields matters: meetLines() fills a leg by position as sex, number, round, leg.
struct Leg {
    QString sex;
    int number = 0;
    QString round = QStringLiteral("F");
    int leg = 0; // 0: no leg code
};
// Leg p at columns 13p - 10: sex, number (5), name (5), round letter, leg number.
inline QString f3(const QVector<Leg>& legs)
{
    Record r(QStringLiteral("F3"));
    for (int p = 1; p <= legs.size(); ++p) {
        const Leg& l = legs[p - 1];
        // A leg without a number leaves its 13 columns blank, and later legs keep their places.
        if (l.number <= 0)
            continue;
        // For p = 2 the sex is in column 16, the number in 17-21, the name from 22, the round in
        // 27 and the leg in 28. Nine legs fit: the ninth ends at column 119, while a tenth would
        // end at 132, past the record.
        r.put(13 * p - 10, l.sex, 1).right(13 * p - 9, 5, l.number).put(13 * p - 4, QStringLiteral("NAME"));
        if (l.leg > 0)
            r.put(13 * p + 1, l.round, 1).put(13 * p + 2, QString::number(l.leg), 1);
    }
    return r.text();
}
inline QString g()
{
    return Record(QStringLiteral("G1")).put(3, QStringLiteral("F  1   15.20")).text();
}
inline QByteArray bytes(const QStringList& lines, bool crlf = true)
{
    const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // join() puts line ends only between lines, so the last line gets its own here.
    return toCp1252(lines.join(end) + end);
}

// A seconds text of the meet as the file writes it: 0 for no time and for the result codes.
inline QString seconds(const QString& stored)
{
    const double v = Val(stored);
    // Stored values from 9999 up are result codes, not times. A value of 65.1 comes out as
    // "65.10".
    if (v == 0 || v >= 9999)
        return QStringLiteral("0.00");
    return QString::number(v, 'f', 2);
}

// The whole meet of `db` as an HY3 file: each team with its swimmers (D1), their entries (E1 with
// E2P/E2F results) and its relays (F1, F2P/F2F, F3 with the legs' codes).
inline QStringList meetLines(Database& db)
{
    QStringList out{a1()};
    Recordset teams = db.openRecordset(QStringLiteral("SELECT TEAMID, namee, INITIALS FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext()) {
        const qint64 team = teams.field(0).toLongLong();
        out << c1(teams.field(2).toString(), teams.field(1).toString());
        // Relays are rows of athletes too, told apart by IR: "I" here for swimmers, "R" in the
        // relay query below.
        Recordset a = db.openRecordset(
            QStringLiteral("SELECT ID, SEX, Last, First, nickname, MI, Reg, DOB, Age, schoolyr FROM athletes "
                           "WHERE Club = ? AND IR = 'I' ORDER BY ID"),
            {team});
        for (; !a.eof(); a.moveNext()) {
            D1 s;
            s.sex = a.field(1).toString();
            // The swimmer's number is the athletes.ID, the same value the F3 legs carry, so a leg
            // can be matched to its D1 line.
            s.number = a.field(0).toInt();
            s.last = a.field(2).toString();
            s.first = a.field(3).toString();
            s.preferred = a.field(4).toString();
            s.middle = a.field(5).toString();
            s.registration = a.field(6).toString();
            const QDate dob = a.field(7).toDate();
            // Without a valid date the birth columns stay blank.
            s.birth = dob.isValid() ? dob.toString(QStringLiteral("MMddyyyy")) : QString();
            s.age = a.field(8).toString().trimmed();
            s.grade = a.field(9).toString().trimmed();
            out << d1(s);
            Recordset e = db.openRecordset(
                QStringLiteral("SELECT event, seedtime, prelimtime, PrelimHeat, PrelimLane, PrelimPlace, finaltime, "
                               "FinalHeat, FinalLane, FinalPlace FROM entries WHERE AthleteID = ? ORDER BY EID"),
                {a.field(0)});
            for (; !e.eof(); e.moveNext()) {
                out << e1(e.field(0).toInt(), seconds(e.field(1).toString()));
                // A blank time means the round was not swum and gives no result line. A stored
                // result code does give one, with the time "0.00".
                if (!e.field(2).toString().trimmed().isEmpty())
                    out << result(QStringLiteral("E2P"), timed(seconds(e.field(2).toString()), e.field(3).toInt(),
                                                          e.field(4).toInt(), e.field(5).toInt()));
                if (!e.field(6).toString().trimmed().isEmpty())
                    out << result(QStringLiteral("E2F"), timed(seconds(e.field(6).toString()), e.field(7).toInt(),
                                                          e.field(8).toInt(), e.field(9).toInt()));
            }
        }
        Recordset r = db.openRecordset(
            QStringLiteral("SELECT entries.EID, athletes.First, athletes.SEX, entries.event, entries.seedtime, "
                           "entries.finaltime, entries.FinalHeat, entries.FinalLane, entries.FinalPlace "
                           "FROM entries JOIN athletes ON athletes.ID = entries.AthleteID "
                           "WHERE athletes.Club = ? AND athletes.IR = 'R' ORDER BY entries.EID"),
            {team});
        for (; !r.eof(); r.moveNext()) {
            // The relay's letter is kept in First, of which f1() takes one character.
            out << f1(r.field(1).toString(), r.field(2).toString(), r.field(3).toInt(), seconds(r.field(4).toString()));
            if (!r.field(5).toString().trimmed().isEmpty())
                out << result(QStringLiteral("F2F"), timed(seconds(r.field(5).toString()), r.field(6).toInt(),
                                                      r.field(7).toInt(), r.field(8).toInt()));
            // The legs of all rounds share one F3 line, sorted by round and then position: four
            // legs in each of two rounds fill places 1 to 8, each with its own round letter.
            Recordset legs = db.openRecordset(
                QStringLiteral("SELECT relaynames.position, relaynames.ROUND, athletes.ID, athletes.SEX FROM relaynames "
                               "JOIN athletes ON athletes.ID = relaynames.namee WHERE RelayID = ? ORDER BY ROUND, position"),
                {r.field(0)});
            QVector<Leg> group;
            for (; !legs.eof(); legs.moveNext())
                group.push_back({legs.field(3).toString(), legs.field(2).toInt(), legs.field(1).toString(),
                                 legs.field(0).toInt()});
            // A relay without named swimmers gets no F3 line.
            if (!group.isEmpty())
                out << f3(group);
        }
    }
    return out;
}

} // namespace hy3write
