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
    if (auto* grid = qobject_cast<Grid*>(target)) {
        grid->dropOnRow(grid->rowAt(pos.y()), grid->columnAt(pos.x()));
        return;
    }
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
}
