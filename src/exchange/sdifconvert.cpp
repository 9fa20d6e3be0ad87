#include "exchange/sdifconvert.h"

#include "exchange/sdifwriter.h"
#include "platform/prompts.h"
#include "platform/textfile.h"

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

bool isTime(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && (t.contains(QLatin1Char('.')) || t == QLatin1String("NT") || t == QLatin1String("DQ") ||
                            t == QLatin1String("NS") || t == QLatin1String("SCR"));
}

void refuse(const QString& path, const char* why)
{
    MsgBox(QStringLiteral("File: ") + path + S(why), vb::OKOnly + vb::Exclamation, S(convertmsg::NotConvertedTitle));
}
} // namespace

QString convertedA0()
{
    sdif::Record a0(QStringLiteral("A0"));
    a0.put(3, QStringLiteral("Meet Resu")).put(12, QStringLiteral("02")).put(14, QStringLiteral("Meet Results"), 30);
    a0.put(106, QStringLiteral("02221998")).put(150, QStringLiteral("MM40")).put(158, QStringLiteral("N64"));
    return a0.text();
}

bool convertOldSdifFile(const QString& path)
{
    const std::optional<QStringList> read = readLines1252(path);
    if (!read || path.trimmed().isEmpty()) {
        refuse(path, convertmsg::Unreadable);
        return false;
    }
    QStringList records = *read;
    if (records.isEmpty()) {
        refuse(path, convertmsg::Unreadable);
        return false;
    }
    // A file converted before (or written standard) would lose every final time to a second run.
    const QString first = records.first();
    bool standard = first.leftJustified(160, QLatin1Char(' ')).left(160) == convertedA0() ||
                    (first.startsWith(QLatin1String("A0")) &&
                     (first.mid(3, 8).contains(QLatin1String("Ver.")) || first.mid(3, 8).contains(QLatin1String("V3"))));
    for (const QString& r : std::as_const(records))
        if (r.startsWith(QLatin1String("D0")) && r.mid(88, 9).trimmed().isEmpty() && isTime(r.mid(115, 8)))
            standard = true;
    if (standard) {
        refuse(path, convertmsg::AlreadyStandard);
        return false;
    }
    records[0] = convertedA0();
    for (int i = 1; i < records.size(); ++i) {
        QString r = records.at(i);
        if (!r.startsWith(QLatin1String("D0")))
            continue;
        if (r.size() < 160)
            r = r.leftJustified(160);
        const QString seed = r.mid(88, 9);
        r.replace(115, 9, seed);
        r.replace(88, 9, QString(9, QLatin1Char(' ')));
        records[i] = r;
    }
    bool written = false;
    {
        BusyPointer busy;
        written = writeLines1252(path, records);
    }
    if (!written) {
        refuse(path, convertmsg::NotWritten);
        return false;
    }
    MsgBox(QStringLiteral("File: ") + path + S(convertmsg::Done), vb::OKOnly + vb::Information,
           S(convertmsg::FinishedTitle));
    return true;
}
