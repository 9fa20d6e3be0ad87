#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

// Selects a box's whole text when it receives the focus, so that typing replaces it. Install it on
// the box, which owns it: box->installEventFilter(new SelectAllOnFocus(box)).
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return QObject::eventFilter(watched, event);
    }
};
