#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{

// The screen less its panels and docks.
QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The start of a window of `size` placed at `wanted` within [start, start + room): never past the
// start, so the part that does not fit is the far end.
int within(int wanted, int size, int start, int room)
{
    return std::max(start, std::min(wanted, start + room - size));
}

} // namespace

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    const QRect area = availableArea(window);
    const QSize size = window->frameGeometry().size();
    window->move(
        within(area.x() + (area.width() - size.width()) / 2, size.width(), area.x(), area.width()),
        within(area.y() + (area.height() - size.height()) / 2, size.height(), area.y(), area.height()));
}

void RightAlignForm(QWidget* window)
{
    if (!window)
        return;
    const QRect area = availableArea(window);
    const QSize size = window->frameGeometry().size();
    // 100 twips at the screen's resolution (1440 twips to the inch).
    const int margin = static_cast<int>(std::lround(100.0 * window->logicalDpiX() / 1440.0));
    window->move(
        within(area.x() + area.width() - size.width() - margin, size.width(), area.x(), area.width()),
        within(area.y() + (area.height() - size.height()) / 2, size.height(), area.y(), area.height()));
}
