#pragma once

#include <QStringList>

// The team lines of the meet (LoadTeamList: name 25, id 10, initials, LSC) in name order, for the
// dual-meet team dialog.
QStringList meetTeamLines();
