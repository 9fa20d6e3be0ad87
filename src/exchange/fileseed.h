#pragma once

#include "platform/val.h"

#include <QString>

// A swimming seed read from a file, as seconds text: a time under 10 seconds is nobody's swim, and
// would seed fastest while every screen and report shows none, so it enters as no time, as the
// athlete screen refuses it typed. A blank stays blank, result codes and longer times stay; diving
// scores and the meets entered by heat and lane are the caller's to pass by.
inline bool swimSeedTooFast(const QString& seconds)
{
    const QString t = seconds.trimmed();
    return !t.isEmpty() && Val(t) < 10;
}

inline QString swimSeedFromFile(const QString& seconds)
{
    return swimSeedTooFast(seconds) ? QStringLiteral("9999.55") : seconds;
}
