#pragma once

#include <QStringList>

// Fills `values` (86 slots) from the setup copy of the current mode as it stands: single user, the
// current meet folder's copy, or the root copy when that one holds no elements; network operator,
// the data0 copy. Nothing is decoded and no width is forced (getsetup does both).
void readCurrentSetupCopy(QStringList& values);
