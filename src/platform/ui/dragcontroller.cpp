/*
 * Holds the one drag that can be under way, from begin() to drop() or cancel(), and tells grids
 * when it passes over them.
 */
#include "platform/ui/dragcontroller.h"

#include "platform/ui/grid.h"

#include <QApplication>

DragController& DragController::instance()
{
    static DragController* c = new DragController(qApp);
    return *c;
}

void DragController::begin(QWidget* source, const QVariant& payload)
{
    m_active = true;
    m_source = source;
    m_payload = payload;
}

void DragController::drop(QWidget* target, const QPoint& pos)
{
    if (!m_active || !target)
        return;
    // The grid ends the drag itself in dropOnRow(), which needs it still active, so it is not
    // cancelled here.
    if (auto* grid = qobject_cast<Grid*>(target)) {
        grid->dropOnRow(grid->rowAt(pos.y()), grid->columnAt(pos.x()));
        return;
    }
    // Copied before cancel() clears them; the handlers of dropped() then find no drag active.
    QPointer<QWidget> source = m_source;
    const QVariant payload = m_payload;
    cancel();
    emit dropped(target, source.data(), payload, pos);
}

void DragController::cancel()
{
    m_active = false;
    m_source = nullptr;
    m_payload = QVariant();
    m_over = nullptr;
}

void DragController::moveOver(QWidget* target, const QPoint& pos)
{
    if (!m_active)
        return;
    if (target != m_over) {
        if (auto* left = qobject_cast<Grid*>(m_over.data()))
            left->dragMoveOver(pos, 1);
        m_over = target;
        if (auto* entered = qobject_cast<Grid*>(target))
            entered->dragMoveOver(pos, 0);
    }
    if (auto* grid = qobject_cast<Grid*>(target))
        grid->dragMoveOver(pos, 2);
}
