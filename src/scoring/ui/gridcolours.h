#pragma once

#include "platform/ui/grid.h"

#include <QColor>

#include <vector>

// Gives each column of the grid's rows its background colour (one entry per column, from 0).
inline void paintColumns(Grid* grid, const std::vector<QColor>& backs)
{
    grid->clearStyles();
    for (size_t c = 0; c < backs.size(); ++c) {
        const QString name = QStringLiteral("column%1").arg(c);
        grid->addStyle(name, GridStyle{QColor(), backs[c], false});
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setCellStyle(r, static_cast<int>(c), name);
    }
}
