#pragma once

#include "combine/combinerun.h"

#include <QString>

// The combine run of the variant qualifier selection screen (frmsTavrin): the machinery of the
// combine run (combinerun.h) with the variant's rules: the registration texts include instead of
// exclude, the quota counts the alternates, the finalists of a prelims-and-finals event are marked
// before the walk, "Choose from other range:" takes only the candidates slower than the classics
// meet's slowest seed of the event, the notices name the event, and circle seeding circles as many
// heats as the event has final heats (three for a timed final).
//
// `run.variant` carries the variant's texts and counts; `run.startPlace` is the classics meet's
// number as typed (with `run.fromRange`). False when the run was refused or stopped at a failure (told).
bool TavrinCombineMeets(CombineRun& run);

// "DATA" + the number when `number` (trimmed) is digits only, 1 to 999, and that meet is one of this
// program's meets; else the empty text.
QString classicsMeetFolder(const QString& number);

namespace tavrinmsg
{
inline constexpr const char* ClassicsNumber = "Please enter the NUMBER of the CLASSICS MEET before proceeding.";
inline constexpr const char* ReminderTitle = "Reminder";
} // namespace tavrinmsg
