#include "common/resizerules.h"

#include <cmath>

ScaledFont scaleFont(double recordedSize, const QString& recordedName, const QString& currentName,
                     double ratioY, double maxGrowthPercent, double minShrinkPercent)
{
    const double grow = 1 + maxGrowthPercent / 100;
    const double shrink = 1 - minShrinkPercent / 100;
    double size = ratioY * recordedSize;
    if (size > grow * recordedSize)
        size = grow * recordedSize;
    if (size < shrink * recordedSize)
        size = shrink * recordedSize;
    ScaledFont f{size, currentName};
    const QString small = QString::fromLatin1(SmallFontsName);
    if (size < 7 && currentName != small)
        f.name = small;
    else if (size >= 7 && currentName == small)
        f.name = recordedName;
    return f;
}

int scaleLength(double recorded, double ratio)
{
    return static_cast<int>(std::lround(recorded * ratio));
}
