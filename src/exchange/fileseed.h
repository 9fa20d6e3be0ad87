#pragma once

#include "platform/val.h"

#include <QString>

// A swimming seed read from a file, as seconds text: a time under 10 seconds is nobody's swim, and
// would seed fastest while every screen and report shows none, so it enters as no time, as the
// athlete screen refuses it typed; a blank (a seed that reads as no time) would seed fastest too and
// enters as no time. Result codes and longer times stay; diving scores and the meets entered by heat
// and lane are the caller's to pass by.
inline QString swimSeedFromFile(const QString& seconds)
{
    return Val(seconds.trimmed()) < 10 ? QStringLiteral("9999.55") : seconds;
}

// A swimming seed read from a file as a time text, converted by a course factor (FactorTime's rule;
// 1 converts nothing), as seconds text: no time when it reads as none, or is under 10 seconds as read
// or as converted.
QString swimSeedOfTime(const QString& time, float factor);
