#pragma once

#include <QString>

// The arithmetic of proportional window resizing, apart from any window.

inline constexpr const char* SmallFontsName = "Small Fonts";

struct ScaledFont {
    double size = 0;
    QString name;
};

// The font of a control after a vertical ratio: the recorded size times ratioY, held between
// (1 - minShrinkPercent/100) and (1 + maxGrowthPercent/100) times the recorded size; below 7 points the
// face becomes "Small Fonts", from 7 points on the recorded face comes back.
ScaledFont scaleFont(double recordedSize, const QString& recordedName, const QString& currentName,
                     double ratioY, double maxGrowthPercent = 25, double minShrinkPercent = 40);

// A scaled coordinate or length, to whole pixels.
int scaleLength(double recorded, double ratio);
