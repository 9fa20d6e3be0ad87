#pragma once

#include "platform/ui/grid.h"

// Commits the cell the director is typing in (its checks run) and closes its editor, so that a
// command that saves first saves what was typed last.
inline void commitOpenCell(Grid* grid)
{
    grid->commitEdit();
}
