#include "common/texthelpers.h"

#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/meetstate.h"

QString EventLineTitle(const QString& line)
{
    QString course;
    if (line.contains(QLatin1String("DIVING"))) {
        course = QStringLiteral("   ");
    } else {
        const QString letter = Mid(line, 48, 1);
        if (letter == QLatin1String("Y"))
            course = QStringLiteral("YD ");
        else if (letter == QLatin1String("M"))
            course = QStringLiteral("M  ");
    }

    const QString classLetter = Mid(line, 49, 1);
    QString ageClass = QStringLiteral(" ");
    if (classLetter == QLatin1String("S"))
        ageClass = QStringLiteral("SENIOR ");
    else if (classLetter == QLatin1String("O"))
        ageClass = QStringLiteral("OPEN ");

    const QString sex = RTrimBlanks(Mid(line, 1, 8));
    const QString low = TrimBlanks(Mid(line, 10, 2));
    const QString high = TrimBlanks(Mid(line, 13, 2));
    const double lo = Val(low);
    const double hi = Val(high);
    const QString distance = RTrimBlanks(Mid(line, 16, 4));
    const QString stroke = RTrimBlanks(Mid(line, 21, 20));
    const QString event = distance + course + stroke;

    QString title;
    if (lo > 0 && hi > 0)
        title = sex + QLatin1Char(' ') + low + QLatin1Char('-') + high + QLatin1Char(' ') + event;
    else if (lo > 0 && hi == 0)
        title = sex + QLatin1Char(' ') + low + QLatin1String("&OVER") + QLatin1Char(' ') + event;
    else if (lo == 0 && hi > 0)
        title = sex + QLatin1Char(' ') + high + QLatin1String("&UNDER") + QLatin1Char(' ') + event;
    else if (lo == 0 && hi == 0)
        title = sex + QLatin1Char(' ') + ageClass + QLatin1Char(' ') + event;
    else
        title = line;
    return RTrimBlanks(title);
}

QString AgeGroupText(qint16 lowAge, qint16 highAge, const QString& heading)
{
    QString group;
    if (highAge == 109 && lowAge > 0)
        group = QString::number(lowAge) + QLatin1String("&OV");
    else if (lowAge > 0 && highAge > 0)
        group = QString::number(lowAge) + QLatin1Char('-') + QString::number(highAge);
    else if (lowAge == 0 && highAge > 0)
        group = QString::number(highAge) + QLatin1String("&UN");
    else
        return QString();

    const qsizetype firstBlank = heading.indexOf(QLatin1Char(' '));
    if (firstBlank < 0)
        return heading + QLatin1Char(' ') + group;
    const QString head = heading.left(firstBlank);
    const QString rest = heading.mid(firstBlank + 1);
    const qsizetype secondBlank = rest.indexOf(QLatin1Char(' '));
    const QString tail = secondBlank < 0 ? rest : rest.mid(secondBlank + 1);
    return head + QLatin1Char(' ') + group + QLatin1Char(' ') + tail;
}

QString PoolSizeText(const QString& poolSize)
{
    static const QString yards25 = QStringLiteral("25 YARDS");
    static const QString meters25 = QStringLiteral("25 METERS");
    static const QString meters50 = QStringLiteral("50 METERS");

    const QString s = poolSize.isEmpty() ? QStringLiteral(" ") : poolSize;
    if (s == meters25 || s == yards25 || s == meters50)
        return s;
    if (s == QLatin1String("1"))
        return yards25;
    if (s == QLatin1String("2"))
        return meters25;
    if (s == QLatin1String("3"))
        return meters50;
    if (s.contains(QLatin1String("YARD")))
        return yards25;
    if (s.contains(QLatin1String("25 METER")))
        return meters25;
    if (s.contains(QLatin1String("50 METER")))
        return meters50;
    const bool has25 = s.contains(QLatin1String("25"));
    const bool has50 = s.contains(QLatin1String("50"));
    const bool hasM = s.contains(QLatin1Char('M'));
    if (s.contains(QLatin1Char('Y')) && has25)
        return yards25;
    if (hasM && has25)
        return meters25;
    if (has50 && hasM)
        return meters50;
    return yards25;
}

QString CourseLetter(const QString& course)
{
    QString c = course;
    if (c == QLatin1String("1"))
        c = QStringLiteral("S");
    else if (c == QLatin1String("2"))
        c = QStringLiteral("Y");
    else if (c == QLatin1String("3"))
        c = QStringLiteral("L");
    if (c == QLatin1String("Y") || c == QLatin1String("S") || c == QLatin1String("L"))
        return c;
    const QString& order = meetState().MeetCourseOrder;
    return order.size() > 1 ? order.left(1) : QStringLiteral("Y");
}

QString SqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

QString CleanText(const QString& text)
{
    QString clean = text;
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    clean.replace(QLatin1Char('<'), QLatin1Char(' '));
    clean.replace(QLatin1Char('>'), QLatin1Char(' '));
    clean.replace(QLatin1Char('&'), QLatin1Char('-'));
    clean.replace(QLatin1Char('/'), QLatin1Char('-'));
    clean.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return clean;
}

QString FileNameText(const QString& text)
{
    QString name = CleanText(text);
    for (const QChar c : {QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('|')})
        name.replace(c, QLatin1Char('-'));
    return name;
}

void EventLimitMessage(const QString& limit)
{
    if (Val(limit) <= 0)
        return;
    MsgBox(QString::fromLatin1(EventLimitText1) + limit + QLatin1String(" .\r\r") +
               QString::fromLatin1(EventLimitText2),
           vb::OKOnly + vb::Exclamation, QString::fromLatin1(EventLimitTitle));
}

void EventLimitMessage(int limit)
{
    EventLimitMessage(QString::number(limit));
}
