#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace
{

QRect screenRect(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    const QRect screen = screenRect(window);
    const QSize size = window->frameGeometry().size();
    window->move(screen.x() + (screen.width() - size.width()) / 2,
                 screen.y() + (screen.height() - size.height()) / 2);
}

void RightAlignForm(QWidget* window)
{
    if (!window)
        return;
    const QRect screen = screenRect(window);
    const QSize size = window->frameGeometry().size();
    // 100 twips at the screen's resolution (1440 twips to the inch).
    const int margin = static_cast<int>(std::lround(100.0 * window->logicalDpiX() / 1440.0));
    window->move(screen.x() + screen.width() - size.width() - margin,
                 screen.y() + (screen.height() - size.height()) / 2);
}
