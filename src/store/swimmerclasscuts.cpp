/*
 * Keeps one program-wide text that callers change through the returned reference; a reset
 * overwrites that same text.
 */
#include "store/swimmerclasscuts.h"

namespace
{
QString startingText()
{
    return QStringLiteral("N") + QString(25, QLatin1Char(' '));
}
} // namespace

QString& SwimmerClassCuts()
{
    static QString text = startingText();
    return text;
}

void resetSwimmerClassCuts()
{
    SwimmerClassCuts() = startingText();
}
