#include "entries/relayathlete.h"

#include "common/namesdates.h"
#include "entries/athletes.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/timetext.h"

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// The date of eight positions typed in the meet's date format.
QDate dateOfPositions(const QString& dob)
{
    const bool monthFirst = meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    const QString text = dob.left(2) + QLatin1Char('/') + dob.mid(2, 2) + QLatin1Char('/') + dob.mid(4, 4);
    return QDate::fromString(text, monthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

bool complete(const QString& dob)
{
    return dob.size() == 8 && !dob.contains(QLatin1Char('_'));
}
} // namespace

QStringList newAthleteTeamLines()
{
    QStringList lines;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT teams.NAMEE, teams.TEAMID FROM teams ORDER BY teams.NAMEE"));
        for (; !rs.eof(); rs.moveNext())
            lines << rs.field(0).toString().leftJustified(40, QLatin1Char(' '), true) +
                         rs.field(1).toString().leftJustified(10, QLatin1Char(' '), true);
    });
    return lines;
}

qint32 teamIdOfLine(const QString& line)
{
    return RoundHalfEven(Val(line.mid(40, 10)));
}

QString teamNameOfLine(const QString& line)
{
    return line.left(40).trimmed();
}

int teamLineIndex(const QStringList& lines, qint32 teamId)
{
    if (lines.isEmpty())
        return -1;
    if (teamId > 0) {
        for (int i = 0; i < lines.size(); ++i)
            if (teamIdOfLine(lines.at(i)) == teamId)
                return i;
    }
    return 0;
}

NewAthleteMeet loadNewAthleteMeet()
{
    NewAthleteMeet m;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT COURSE, AGEUP, START FROM meet"));
        if (!rs.eof()) {
            m.course = rs.field(0).toString();
            m.ageUp = rs.field(1).toDateTime().date();
            m.start = rs.field(2).toDateTime().date();
        }
    });
    return m;
}

QString seedTimeLeft(const QString& text, bool diving)
{
    if (text.trimmed().size() > 3 && Val(text) > 0)
        return DigitsToTime(text, diving).trimmed();
    return text;
}

bool dobLeft(const QString& dob, const QString& first, const QString& mi, const QString& last,
             const NewAthleteMeet& meet, QString& age, QString& reg)
{
    QString checked = dob;
    qint16 ok = -1;
    CheckDate(checked, ok, meet.start);
    if (ok == 0)
        return false;
    age = GetAge(dateOfPositions(dob), meet.ageUp);
    reg = registrationId(dob, first, mi, last);
    return true;
}

bool addNewAthlete(const NewAthleteForm& f, qint16 event, const NewAthleteMeet& meet, NewAthleteAdded& added)
{
    const QString first = BlankControlCharacters(f.first).trimmed();
    const QString last = BlankControlCharacters(f.last).trimmed();
    if (first.isEmpty() || last.isEmpty()) {
        MsgBox(S(newathletemsg::FullName));
        return false;
    }
    const MeetState& s = meetState();
    if (Val(f.age) == 0 && (s.MeetTypeCode == 1 || s.MastersMeet != 0)) {
        MsgBox(S(newathletemsg::AgeAndGender), vb::OKOnly + vb::Question,
               S(newathletemsg::AgeAndGenderTitle));
        return false;
    }
    const qint32 teamId = f.teamLine.isEmpty() ? 0 : teamIdOfLine(f.teamLine);
    const QString teamName = teamNameOfLine(f.teamLine);
    const CurrentEvent& ev = currentEvent();
    const bool diving = ev.CurDiving != 0;
    NewAthleteAdded out;
    try {
        Database& db = meetDatabase();
        const QVariant taken = db.scalar(
            QStringLiteral(
                "SELECT ID FROM athletes WHERE UPPER(TRIM(FIRST)) = ? AND UPPER(TRIM(LAST)) = ? AND "
                "CLUB = ?"),
            {first.toUpper(), last.toUpper(), teamId});
        if (!taken.isNull()) {
            const QString ask =
                S(newathletemsg::AlreadyInMeet).arg(first.toUpper(), last.toUpper(), teamName);
            if (MsgBox(ask, vb::OKCancel + vb::Critical, S(newathletemsg::AlreadyInMeetTitle)) != vb::OK)
                return false;
            if (!db.scalar(QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ?"),
                           {taken, event})
                     .isNull()) {
                MsgBox(S(newathletemsg::AlreadyInEvent));
                return false;
            }
        }
        Transaction t(db);
        if (taken.isNull()) {
            QVariant birthText;
            QVariant birthDate;
            if (complete(f.dob)) {
                birthText =
                    f.dob.left(2) + QLatin1Char('/') + f.dob.mid(2, 2) + QLatin1Char('/') + f.dob.mid(4, 4);
                const QDate d = dateOfPositions(f.dob);
                if (d.isValid())
                    birthDate = QDateTime(d, QTime(0, 0));
            }
            const QString initial = BlankControlCharacters(f.initial).trimmed().toUpper();
            QString table = QStringLiteral("athletes");
            qint32 dbid = 0;
            NewDbid(table, dbid);
            db.execute(
                QStringLiteral("INSERT INTO athletes (FIRST, LAST, AGE, SCHOOLYR, MI, SEX, CLUB, REG, IR, "
                               "BIRTHDATE, DOB, HASCHANGED, DBID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'I', ?, ?, -1, ?)"),
                {first, last, f.age, f.grade.trimmed(), initial.isEmpty() ? QStringLiteral(" ") : initial,
                 f.female ? S("F") : S("M"), teamId, BlankControlCharacters(f.reg).trimmed(), birthText,
                 birthDate, dbid});
            out.athleteId = qint32(db.lastInsertRowId());
        } else {
            out.athleteId = taken.toInt();
        }
        if (ev.CurEventIR == QLatin1String("I")) {
            const QString seed = f.seed.trimmed();
            const bool typed = seed.contains(QLatin1Char(':')) || (seed.contains(QLatin1Char('.')) && diving);
            const QString value = TimeToSeconds(typed ? seed : (diving ? S("NS") : S("NT")), diving);
            QString table = QStringLiteral("entries");
            qint32 dbid = 0;
            NewDbid(table, dbid);
            db.execute(
                QStringLiteral("INSERT INTO entries (EVENT, SEEDTIME, ATHLETEID, SEEDCOURSE, RI, HASCHANGED, "
                               "DBID) VALUES (?, ?, ?, ?, 'I', -1, ?)"),
                {event, value, out.athleteId, meet.course, dbid});
            out.entryId = qint32(db.lastInsertRowId());
        }
        t.commit();
        notifier().announce(&Notifier::countsChanged);
    } catch (const DbError& e) {
        reportNotSaved(S(newathletemsg::NotAdded), e);
        return false;
    }
    out.name = (first.toUpper() + QLatin1Char(' ') + last.toUpper()).left(30);
    out.age = f.age;
    out.grade = f.grade.trimmed();
    out.team = teamName;
    out.sex = f.female ? S("F") : S("M");
    out.seed = f.seed.trimmed();
    added = out;
    return true;
}

bool addNewRelayAthlete(const NewRelayAthleteForm& f, qint32 teamId)
{
    const qint16 type = meetState().MeetTypeCode;
    if (Val(f.age) < 1 && (type == 1 || type == 3)) {
        MsgBox(S(newathletemsg::NeedAge), vb::Critical, S(newathletemsg::Reminder));
        return false;
    }
    try {
        Database& db = meetDatabase();
        const int same = db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE CLUB = ? AND "
                                                  "UPPER(TRIM(FIRST)) = ? AND UPPER(TRIM(LAST)) = ?"),
                                   {teamId, f.first.trimmed().toUpper(), f.last.trimmed().toUpper()})
                             .toInt();
        if (same > 0 && MsgBox(S(newathletemsg::NameExists), vb::YesNo + vb::Critical + vb::DefaultButton2,
                               S(newathletemsg::NameExistsTitle)) != vb::Yes)
            return false;
        if (f.first.trimmed().isEmpty() || f.last.trimmed().isEmpty()) {
            MsgBox(S(newathletemsg::NeedNames), vb::Critical, S(newathletemsg::Reminder));
            return false;
        }
        Transaction t(db);
        db.execute(QStringLiteral("INSERT INTO athletes (FIRST, MI, LAST, AGE, SCHOOLYR, REG, SEX, IR, CLUB) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'I', ?)"),
                   {BlankControlCharacters(f.first), BlankControlCharacters(f.initial),
                    BlankControlCharacters(f.last), BlankControlCharacters(f.age),
                    BlankControlCharacters(f.year), BlankControlCharacters(f.reg), f.female ? S("F") : S("M"),
                    teamId});
        t.commit();
        notifier().announce(&Notifier::countsChanged);
        return true;
    } catch (const DbError& e) {
        reportNotSaved(S(newathletemsg::RelayCaption), e);
        return false;
    }
}
