#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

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

void ScreenFill::fill(QWidget* window)
{
    const QRect area = availableArea(window);
    if (!area.isValid())
        return;
    if (!m_restoreSize.isValid()) {
        const QRect normal = window->normalGeometry();
        m_restoreSize = normal.isValid() ? normal.size() : window->size();
    }
    // Qt takes a geometry set from outside for the end of the maximised state: the state is set again.
    const QScopedValueRollback filling(m_filling, true);
    const Qt::WindowStates states = window->windowState();
    window->setGeometry(area);
    if (window->windowState() != states)
        window->setWindowState(states);
}

bool ScreenFill::stateChanged(QWidget* window, const QWindowStateChangeEvent* e)
{
    if (m_filling)
        return false;
    const Qt::WindowStates was = e->oldState();
    const Qt::WindowStates now = window->windowState();
    if ((now & Qt::WindowMaximized) && !(was & Qt::WindowMaximized) && window->isVisible() &&
        !e->spontaneous()) {
        fill(window);
        return false;
    }
    if (!(was & Qt::WindowMaximized) || (now & (Qt::WindowMaximized | Qt::WindowMinimized)) ||
        !m_restoreSize.isValid())
        return false;
    const QSize size = m_restoreSize;
    m_restoreSize = QSize();
    window->resize(size);
    return true;
}
