#pragma once

#include "platform/ui/grid.h"

#include <QLineEdit>

// Commits the cell the director is typing in (its checks run) and closes its editor, so that a
// command that saves first saves what was typed last.
inline void commitOpenCell(Grid* grid)
{
    if (!grid->editing())
        return;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible()) {
            QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, e));
            break;
        }
    }
    grid->dropEdit();
}
