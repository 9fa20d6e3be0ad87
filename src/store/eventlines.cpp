/*
 * Turns the plain values of events and teams into display text, without reading any state. The
 * column texts are put together mostly from padCut pieces, which cut an overlong value instead of
 * letting it move what follows, while the descriptions join their values with blanks.
 * eventLineTitleOf works the other way: it takes a line laid out by eventLine65 apart by column,
 * so the two must change together.
 */
#include "store/eventlines.h"

#include "platform/val.h"

namespace
{

QString padCut(const QString& text, int n)
{
    return text.leftJustified(n, QLatin1Char(' '), true);
}

// Right-aligned in n with blanks in front; a longer text keeps its first n characters.
QString rightSet(const QString& text, int n)
{
    return text.size() >= n ? text.left(n) : text.rightJustified(n, QLatin1Char(' '));
}

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

// Keeps a one-column field one column wide when its value is empty.
QString firstOrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

bool isBoardDistance(int distance)
{
    return distance == 1 || distance == 3;
}

// The description of GetEventName with the given stroke part.
QString description(const EventFields& e, const QString& stroke)
{
    // Distances 1 and 3 are metres whatever the course; their "M " plus the joining blank leaves
    // two blanks before the stroke, as in "GIRLS 9-10 3M  DIVING".
    const QString distance = isBoardDistance(e.EVENTDIST)
                                 ? QString::number(e.EVENTDIST) + QStringLiteral("M ")
                                 : eventDistanceText(e);
    return e.EVENTSEX.trimmed() + QLatin1Char(' ') + e.agegroup + QLatin1Char(' ') + distance +
           QLatin1Char(' ') + stroke;
}

} // namespace

bool eventNumberFits(int eventNumber)
{
    // Both bounds are the widest numbers that fit three characters; -100 would need four.
    return eventNumber >= -99 && eventNumber <= MaxEventNumber;
}

bool isDivingStroke(const QString& strokeName)
{
    return strokeName.toUpper().contains(QLatin1String("DIVING"));
}

QString eventUnitLetter(const QString& strokeName, const QString& course)
{
    // The course is compared exactly, so a lower-case "l" gives "Y", while the stroke name matches
    // in either case.
    if (isDivingStroke(strokeName) || course == QLatin1String("S") || course == QLatin1String("L"))
        return QStringLiteral("M");
    return QStringLiteral("Y");
}

QString eventDistanceText(const EventFields& e)
{
    return QString::number(e.EVENTDIST) + eventUnitLetter(e.STROKENAME, e.COURSE);
}

QString shortStrokeName(const QString& strokeName)
{
    const QString s = strokeName.trimmed().toUpper();
    // The order of the tests matters: "INDIVIDUAL MEDLEY" also contains MEDLEY, so it must be
    // caught before the plain medley test, which turns "MEDLEY RELAY" into "MED.".
    if (s.contains(QLatin1String("INDIV")) && s.contains(QLatin1String("MEDLEY")))
        return QStringLiteral("I.M.");
    if (s.contains(QLatin1String("MEDLEY")))
        return QStringLiteral("MED.");
    if (s.contains(QLatin1String("FREE")))
        return QStringLiteral("FREE");
    if (s.contains(QLatin1String("BACK")))
        return QStringLiteral("BACK");
    if (s.contains(QLatin1String("BREAST")))
        return QStringLiteral("BREAST");
    if (s.contains(QLatin1String("FLY")))
        return QStringLiteral("FLY");
    return strokeName.trimmed();
}

QString eventDescription(const EventFields& e)
{
    return description(e, e.STROKENAME.trimmed());
}

QString eventDescriptionAbbreviated(const EventFields& e)
{
    QString text = description(e, shortStrokeName(e.STROKENAME));
    // The short names drop the word RELAY, so "FREESTYLE RELAY" becomes "FREE" and gets " REL."
    // here; a name without a short form keeps its RELAY and gets no second mark.
    if (e.IR.startsWith(QLatin1Char('R')) && !text.toUpper().contains(QLatin1String("RELAY")))
        text += QStringLiteral(" REL.");
    return text;
}

QString eventColumnLine(const EventFields& e)
{
    // The sex is not padded, so the columns after it start later for a longer word.
    return e.EVENTSEX + QStringLiteral("  ") + padCut(e.agegroup, 10) + padCut(eventDistanceText(e), 10) +
           padCut(e.STROKENAME, 20);
}

QString eventListLine(const EventFields& e, bool distanceOnly, int selection)
{
    if (distanceOnly)
        return eventDistanceText(e) + QLatin1Char(' ') + e.shortstroke.trimmed();
    const QString number =
        eventNumberFits(e.EVENTNUM) ? padCut(QString::number(e.EVENTNUM), 3) : QStringLiteral("***");
    const QString sub = selection == MainEventsOnly ? QStringLiteral("  ") : rightSet(e.SUB, 2);
    const QString age =
        selection == AllRowsWithSubAgeGroups && !e.SUB.trimmed().isEmpty() ? e.SubAgeGroup : e.agegroup;
    return number + sub + QLatin1Char(' ') + e.EVENTSEX.trimmed() + QLatin1Char(' ') + age +
           QLatin1Char(' ') + eventDistanceText(e) + QLatin1Char(' ') + e.shortstroke.trimmed();
}

QString eventLine65(const EventFields& e, const QString& meetCourse)
{
    const QString blank(1, QLatin1Char(' '));
    // Cut to two columns, 109 would read as 10; written as 0 it makes eventLineTitleOf print
    // "15&OVER" for a LOW of 15.
    const QString high = e.HIGH.trimmed() == QLatin1String("109") ? QStringLiteral("0 ") : padCut(e.HIGH, 2);
    const QString distance = isBoardDistance(e.EVENTDIST)
                                 ? QString::number(e.EVENTDIST) + QStringLiteral(" M")
                                 : QString::number(e.EVENTDIST);
    const QString course = isDivingStroke(e.STROKENAME) ? blank : firstOrBlank(meetCourse);
    return padCut(e.EVENTSEX, 8) + blank + padCut(e.LOW, 2) + blank + high + blank + padCut(distance, 4) +
           blank + padCut(e.STROKENAME, 20) + QString(7, QLatin1Char(' ')) + course + firstOrBlank(e.SENIOR) +
           firstOrBlank(e.IR) + firstOrBlank(e.DESC) + blank + firstOrBlank(e.PRESEED) +
           QString(7, QLatin1Char(' ')) + padCut(e.FEE, 5);
}

QString eventLineTitleOf(const QString& line)
{
    // Columns count from 1, as in the layout of eventLine65, while mid counts from 0.
    const auto col = [&](int c, int n) { return line.mid(c - 1, n); };
    QString course;
    if (line.contains(QLatin1String("DIVING")))
        course = QStringLiteral("   ");
    else if (col(48, 1) == QLatin1String("Y"))
        course = QStringLiteral("YD ");
    else if (col(48, 1) == QLatin1String("M"))
        course = QStringLiteral("M  ");
    QString cls = QStringLiteral(" ");
    if (col(49, 1) == QLatin1String("S"))
        cls = QStringLiteral("SENIOR ");
    else if (col(49, 1) == QLatin1String("O"))
        cls = QStringLiteral("OPEN ");
    const QString sex = rightTrimmed(col(1, 8));
    const QString low = col(10, 2).trimmed();
    const QString high = col(13, 2).trimmed();
    // An empty age reads as 0, which the branches below take as no limit on that side; the class
    // word is used only when both ages are 0.
    const double lo = Val(low);
    const double hi = Val(high);
    const QString distance = rightTrimmed(col(16, 4));
    const QString stroke = rightTrimmed(col(21, 20));
    // No blank is put between distance and course, because the course text brings its own trailing
    // blanks: "100" and "YD " join as "100YD FREESTYLE".
    const QString tail = QLatin1Char(' ') + distance + course + stroke;
    QString title;
    if (lo > 0 && hi > 0)
        title = sex + QLatin1Char(' ') + low + QLatin1Char('-') + high + tail;
    else if (lo > 0 && hi == 0)
        title = sex + QLatin1Char(' ') + low + QStringLiteral("&OVER") + tail;
    else if (lo == 0 && hi > 0)
        title = sex + QLatin1Char(' ') + high + QStringLiteral("&UNDER") + tail;
    else if (lo == 0 && hi == 0)
        title = sex + QLatin1Char(' ') + cls + tail;
    else
        title = line;
    return rightTrimmed(title);
}

QString teamLine43(const QString& name, qint64 teamId, const QString& initials, const QString& lsc)
{
    // The id is left-aligned like the texts, and at most ten characters of it fit.
    return padCut(name.trimmed(), 25) + padCut(QString::number(teamId), 10) + padCut(initials.trimmed(), 5) +
           QLatin1Char(' ') + padCut(lsc.trimmed(), 2);
}
