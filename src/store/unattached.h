#pragma once

#include <QString>

// The one test of the unattached team: its initials, trimmed, begin with "UNAT" in any case. The
// dual-meet check of the Meet Results screen and the dual-meet sheet both ask it, so that they pick
// the same two teams.
bool IsUnattached(const QString& initials);
