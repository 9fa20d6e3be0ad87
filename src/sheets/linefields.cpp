#include "sheets/linefields.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "store/timetext.h"

namespace
{

QVariant field(const Recordset& rs, const char* name)
{
    const int i = rs.fieldIndex(QString::fromLatin1(name));
    return i >= 0 ? rs.field(i) : QVariant();
}

QString text(const Recordset& rs, const char* name)
{
    const QVariant v = field(rs, name);
    return v.isNull() ? QString() : v.toString();
}

qint16 number(const Recordset& rs, const char* name)
{
    return static_cast<qint16>(ValInt(text(rs, name)));
}

QString padded(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

} // namespace

EntrantRow readEntrant(const Recordset& rs)
{
    EntrantRow e;
    e.eid = field(rs, "eid").toLongLong();
    e.event = number(rs, "event");
    e.First = text(rs, "first");
    e.Last = text(rs, "last");
    e.nickname = text(rs, "nickname");
    e.INITIALS = text(rs, "initials");
    e.namee = text(rs, "namee");
    const QVariant unat = field(rs, "unat");
    e.unat = !unat.isNull() && ValInt(unat.toString()) != 0;
    e.Age = field(rs, "age");
    e.SEX = text(rs, "sex");
    e.schoolyr = field(rs, "schoolyr");
    e.reg = text(rs, "reg");
    e.teamid = number(rs, "teamid");
    e.seedtime = text(rs, "seedtime");
    e.prelimtime = text(rs, "prelimtime");
    e.finaltime = text(rs, "finaltime");
    e.SeedCourse = text(rs, "seedcourse");
    e.exhibition = number(rs, "exhibition");
    e.ovc = number(rs, "ovc");
    e.prelimheat = field(rs, "prelimheat");
    e.prelimlane = field(rs, "prelimlane");
    e.finalheat = field(rs, "finalheat");
    e.finallane = field(rs, "finallane");
    e.finalscr = text(rs, "finalscr");
    return e;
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
    if (relay) {
        const QString letter = e.First.trimmed().left(1);
        const QString gap = (narrow && o.optcolumn == 3) ? QStringLiteral("  ") : QStringLiteral(" ");
        name = padded(e.INITIALS.trimmed() + gap + letter, 30);
    } else if (narrow) {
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
    if (meetType == 2 && Val(grade) > 0 && grade.size() > 2 &&
        grade.right(2).toUpper() == QLatin1String("TH"))
        grade.chop(2);

    const bool ageShown = o.chkages && (!relay || meetType == 3);
    const bool sexShown = o.chkgender;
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
    if (e.exhibition == -1 && o.ChkEXH)
        t.text.prepend(QLatin1Char('X'));
    else if (e.ovc == -1 && o.ChkOVC)
        t.text.prepend(QLatin1Char('V'));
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
    if (Val(title.left(3)) > 0) {
        const QString t = title.trimmed();
        const int blank = t.indexOf(QLatin1Char(' '));
        title = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    }
    return title;
}
