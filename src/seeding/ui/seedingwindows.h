#pragma once

// Registers the seeding area's set-up windows (the seeding patterns editor FrmSeedPatterns, the
// dual-meet lane assignment frmDualMeets and the divers-in-finals dialog frmdiverfinals). Called
// once by registerAreaWindows().
void registerSeedingWindows();
