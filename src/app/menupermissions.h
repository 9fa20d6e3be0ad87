#pragma once

#include <QString>

// Which network user levels may run a command of the main window, and whether the command ignores
// clicks while start-up runs. Keyed by the control's name (case-blind). No item is hidden or
// disabled by level: the refusal comes when the item is chosen.
struct CommandRule {
    quint8 levels = 0xFE; // bit n set: level n may run it (1..7)
    bool guarded = false; // nothing happens while StartupBusy is set
};

// The rule of a command; an unknown name allows every level and is not guarded.
CommandRule commandRule(const QString& name);

// Whether `level` may run the command.
bool levelAllowed(const QString& name, int level);
