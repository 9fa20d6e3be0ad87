/*
 * Turns one row of the entrants query into an EntrantRow of plain values and formats the name,
 * team, age, time and event title that a sheet line shows. EntrantColumns looks the column
 * positions up once per query, and readEntrant then uses them for each row, so a long listing does
 * not search by name again. The formatters work from the row and the options passed to them.
 * shownTime picks the stored time, lineTime lays it out, and SetTime joins the two and adds the
 * marks.
 */
#include "sheets/linefields.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "store/timetext.h"

namespace
{

QVariant field(const Recordset& rs, int column)
{
    return column >= 0 ? rs.field(column) : QVariant();
}

QString text(const Recordset& rs, int column)
{
    const QVariant v = field(rs, column);
    return v.isNull() ? QString() : v.toString();
}

qint16 number(const Recordset& rs, int column)
{
    // The cast keeps 16 bits, so a stored value has to lie within -32768 to 32767 to come through
    // unchanged.
    return static_cast<qint16>(ValInt(text(rs, column)));
}

QString padded(const QString& s, int width)
{
    // The last argument makes leftJustified cut a longer text too, so the result has exactly width
    // characters.
    return s.leftJustified(width, QLatin1Char(' '), true);
}

} // namespace

// The positions have no default values, so a column added to the struct must be looked up here
// before readEntrant uses it.
EntrantColumns::EntrantColumns(const Recordset& rs)
{
    auto at = [&](const char* name) { return rs.fieldIndex(QString::fromLatin1(name)); };
    eid = at("eid");
    event = at("event");
    first = at("first");
    last = at("last");
    nickname = at("nickname");
    initials = at("initials");
    namee = at("namee");
    unat = at("unat");
    age = at("age");
    sex = at("sex");
    schoolyr = at("schoolyr");
    reg = at("reg");
    teamid = at("teamid");
    seedtime = at("seedtime");
    prelimtime = at("prelimtime");
    finaltime = at("finaltime");
    seedcourse = at("seedcourse");
    exhibition = at("exhibition");
    ovc = at("ovc");
    prelimheat = at("prelimheat");
    prelimlane = at("prelimlane");
    finalheat = at("finalheat");
    finallane = at("finallane");
    finalscr = at("finalscr");
}

EntrantRow readEntrant(const Recordset& rs, const EntrantColumns& c)
{
    EntrantRow e;
    e.eid = field(rs, c.eid).toLongLong();
    e.event = number(rs, c.event);
    e.First = text(rs, c.first);
    e.Last = text(rs, c.last);
    e.nickname = text(rs, c.nickname);
    e.INITIALS = text(rs, c.initials);
    e.namee = text(rs, c.namee);
    const QVariant unat = field(rs, c.unat);
    // Any nonzero number counts as set, so -1 and 1 read alike.
    e.unat = !unat.isNull() && ValInt(unat.toString()) != 0;
    e.Age = field(rs, c.age);
    e.SEX = text(rs, c.sex);
    e.schoolyr = field(rs, c.schoolyr);
    e.reg = text(rs, c.reg);
    e.teamid = number(rs, c.teamid);
    e.seedtime = text(rs, c.seedtime);
    e.prelimtime = text(rs, c.prelimtime);
    e.finaltime = text(rs, c.finaltime);
    e.SeedCourse = text(rs, c.seedcourse);
    e.exhibition = number(rs, c.exhibition);
    e.ovc = number(rs, c.ovc);
    e.prelimheat = field(rs, c.prelimheat);
    e.prelimlane = field(rs, c.prelimlane);
    e.finalheat = field(rs, c.finalheat);
    e.finallane = field(rs, c.finallane);
    e.finalscr = text(rs, c.finalscr);
    return e;
}

EntrantRow readEntrant(const Recordset& rs)
{
    return readEntrant(rs, EntrantColumns(rs));
}

QString FormatName1(const HeatSheetOptions& o, const EntrantRow& e, bool relay, bool preferred)
{
    QString first = e.First.trimmed();
    if (preferred && !e.nickname.trimmed().isEmpty())
        first = e.nickname.trimmed();
    QString last = e.Last;
    ProperName(first, last);

    const bool narrow = o.optcolumn == 3 || (o.optteam == 2 && o.optcolumn != 1);
    const bool lastFirst = o.ChkLastfirst;
    const QString full = first + QLatin1Char(' ') + last.trimmed();
    QString name;
    // A relay line shows initials, gap and letter, for example "ABC A" padded to 30; the
    // last-first option does not apply to it.
    if (relay) {
        const QString letter = e.First.trimmed().left(1);
        const QString gap = (narrow && o.optcolumn == 3) ? QStringLiteral("  ") : QStringLiteral(" ");
        name = padded(e.INITIALS.trimmed() + gap + letter, 30);
    } else if (narrow) {
        // "Jonathan Smith" has 8 + 1 + 5 = 14 characters and stays whole, while "Jonathan Smithe"
        // has 15 and becomes "J. Smithe". The last-first form is cut at 15 instead.
        if (lastFirst)
            name = (last.trimmed() + QStringLiteral(", ") + first).left(15);
        else if (full.size() > 14)
            name = (first.left(1) + QStringLiteral(". ") + last.trimmed()).left(30);
        else
            name = full.left(30);
    } else {
        name = lastFirst ? (last.trimmed() + QStringLiteral(", ") + first).left(30) : full.left(30);
    }
    return o.chkcapital ? name.toUpper() : name;
}

// The "UN-" prefix counts towards the 30 characters, which leaves 27 for namee.
QString FormatTeam(const HeatSheetOptions& o, const EntrantRow& e)
{
    QString team;
    if (o.optteam == 1)
        team = e.unat ? QStringLiteral("UNAT") : e.INITIALS.left(30);
    else
        team = e.unat ? (QStringLiteral("UN-") + e.namee.left(30)).left(30) : e.namee.left(30);
    return o.ChkCapTeams ? team.toUpper() : team;
}

QString SetAgeGender(const HeatSheetOptions& o, const EntrantRow& e, bool relay, qint16 meetType,
                     QString& grade)
{
    grade = e.schoolyr.isNull() ? QStringLiteral(" ") : e.schoolyr.toString();
    // "11TH" becomes "11", while "1ST" keeps its ending. A Null school year is a single blank here
    // and fails the Val test.
    if (meetType == 2 && Val(grade) > 0 && grade.size() > 2 &&
        grade.right(2).toUpper() == QLatin1String("TH"))
        grade.chop(2);

    const bool ageShown = o.chkages && (!relay || meetType == 3);
    const bool sexShown = o.chkgender;
    // Meet type 2 shows the school year in place of the age, so the Null test and the text must
    // switch together.
    const bool ageNull = meetType == 2 ? e.schoolyr.isNull() : e.Age.isNull();
    const QString age = meetType == 2 ? grade.trimmed() : e.Age.toString().trimmed();
    if (ageShown && sexShown)
        return (ageNull ? QStringLiteral("    ") : padded(age, 4)) + e.SEX;
    if (ageShown)
        return ageNull ? QStringLiteral("     ") : age.left(5);
    if (sexShown)
        return e.SEX;
    return QStringLiteral(" ");
}

QString shownTime(const EntrantRow& e, const TimeChoice& c)
{
    if (c.finalTime)
        return e.finaltime;
    if (c.prelimTime)
        return e.prelimtime;
    return e.seedtime;
}

QString lineTime(const QString& seconds, bool diving)
{
    // ":32.45" becomes " 32.45" and is then padded to "   32.45". The final right(8) is needed
    // because rightJustified does not shorten a longer text.
    QString t = SecondsToTime(seconds, diving).trimmed();
    if (t.startsWith(QLatin1Char(':')))
        t[0] = QLatin1Char(' ');
    return t.rightJustified(8, QLatin1Char(' ')).right(8);
}

TimeTexts SetTime(const HeatSheetOptions& o, const EntrantRow& e, const TimeChoice& c)
{
    TimeTexts t;
    t.raw = shownTime(e, c);
    t.text = lineTime(t.raw, c.diving);
    // Exhibition wins when both flags are -1. The mark comes on top of the 8 characters, so a
    // marked text has 9.
    if (e.exhibition == -1 && o.ChkEXH)
        t.text.prepend(QLatin1Char('X'));
    else if (e.ovc == -1 && o.ChkOVC)
        t.text.prepend(QLatin1Char('V'));
    // The field ends in the course letter or a blank, so both forms have the same width. A text
    // without a decimal point gets no letter.
    if (!o.chkseedtimes)
        t.field = QStringLiteral(" ");
    else if (t.text.contains(QLatin1Char('.')) && !e.SeedCourse.trimmed().isEmpty() && o.ChkCourse)
        t.field = t.text + e.SeedCourse.trimmed().left(1);
    else
        t.field = t.text + QLatin1Char(' ');
    return t;
}

QString eventTitleFrom(const QString& heading, bool subGroupRange, qint16 low, qint16 high,
                       const QString& abbreviated)
{
    QString title = heading;
    if (subGroupRange) {
        if (high > 0)
            title = AgeGroupText(low, high, title);
    } else if (!abbreviated.isNull() && title.size() > 25) {
        title = abbreviated;
    }
    // "12 Girls 50 Free" becomes "Girls 50 Free"; a title that is only a number becomes empty.
    if (Val(title.left(3)) > 0) {
        const QString t = title.trimmed();
        const int blank = t.indexOf(QLatin1Char(' '));
        title = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    }
    return title;
}
