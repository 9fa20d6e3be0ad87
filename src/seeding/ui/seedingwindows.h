#pragma once

// Registers the seeding area's windows (the seeding screen seedfrm and the Seed menu item's command,
// the seeding patterns editor FrmSeedPatterns, the dual-meet lane assignment frmDualMeets and the
// divers-in-finals dialog frmdiverfinals). Called once by registerAreaWindows().
void registerSeedingWindows();
