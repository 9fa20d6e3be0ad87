#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

// The in-process drag of the system's windows (a grid cell dragged onto a row of the same or another
// grid). A drag is begun by the source's handler, carries a payload and ends with drop() or cancel().
// It never leaves the program, so tests drive it as the mouse does.
class DragController final : public QObject
{
    Q_OBJECT
public:
    static DragController& instance();

    void begin(QWidget* source, const QVariant& payload);
    bool active() const { return m_active; }
    QWidget* source() const { return m_source.data(); }
    QVariant payload() const { return m_payload; }
    // Ends the drag on target at pos (target's coordinates): a Grid raises its dragDrop for the row
    // under pos; any widget gets dropped(). Nothing happens without an active drag.
    void drop(QWidget* target, const QPoint& pos);
    void cancel();
    // The drag passing over target (a Grid, or nullptr for none) at pos (its viewport's coordinates):
    // the grid left gets state 1, the grid entered state 0, the grid under the pointer state 2.
    void moveOver(QWidget* target, const QPoint& pos);

signals:
    void dropped(QWidget* target, QWidget* source, const QVariant& payload, const QPoint& pos);

private:
    using QObject::QObject;
    bool m_active = false;
    QPointer<QWidget> m_source;
    QVariant m_payload;
    QPointer<QWidget> m_over;
};
