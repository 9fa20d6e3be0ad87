/*
 * Derives sex codes and rewrites session lines from text alone, without reading or writing the
 * database.
 */
#include "store/combinedevents.h"

#include <QStringList>

namespace
{
// The sex words a session line can begin with and that a separation can restore.
const QStringList& sexWords()
{
    static const QStringList words{QStringLiteral("BOYS"), QStringLiteral("GIRLS"), QStringLiteral("MIXED"),
                                   QStringLiteral("MENS"), QStringLiteral("WOMENS")};
    return words;
}
constexpr int SessionLineWidth = 40;
} // namespace

QString SexCodeOfWord(const QString& word)
{
    const QString s = word.toUpper();
    // WOMENS contains MEN, so the female words must be tested first or it would come out as M.
    if (s.contains(QLatin1String("GIRL")) || s.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    if (s.contains(QLatin1String("BOY")) || s.contains(QLatin1String("MEN")))
        return QStringLiteral("M");
    return QStringLiteral("X");
}

QString SessionLineWithSex(const QString& line, const QString& word)
{
    // The comparison is case-sensitive: a word stored as Girls leaves the line as it is.
    if (!sexWords().contains(word))
        return line;
    bool beginsWithSex = false;
    for (const QString& w : sexWords()) {
        if (line.startsWith(w)) {
            beginsWithSex = true;
            break;
        }
    }
    if (!beginsWithSex)
        return line;
    // Everything up to the first blank is replaced: MIXED 100 FREE with GIRLS gives GIRLS 100
    // FREE. A line without a blank becomes the new word and a trailing blank.
    const int blank = line.indexOf(QLatin1Char(' '));
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    return (word + QLatin1Char(' ') + rest).left(SessionLineWidth);
}
