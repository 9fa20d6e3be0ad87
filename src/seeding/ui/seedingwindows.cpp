#include "seeding/ui/seedingwindows.h"

#include "seeding/ui/frmdiverfinals.h"
#include "seeding/ui/frmdualmeets.h"
#include "seeding/ui/frmseedpatterns.h"
#include "seeding/ui/seedfrm.h"

void registerSeedingWindows()
{
    // The seeding screen opens the two editors by name; the results save reaches the divers dialog
    // through its Loader.
    WindowRegistry::registerFactory(QStringLiteral("FrmSeedPatterns"), [] { return new FrmSeedPatterns; });
    WindowRegistry::registerFactory(QStringLiteral("frmDualMeets"), [] { return new frmDualMeets; });
    WindowRegistry::registerFactory(QStringLiteral("frmdiverfinals"), [] { return new frmdiverfinals; });
    // The Seed menu item, once the main window has made its checks; every opening starts afresh.
    WindowRegistry::registerFactory(QStringLiteral("seedfrm"), [] { return new seedfrm; });
    WindowRegistry::setCommand(QStringLiteral("MnuSeed"), [] { runModal(form<seedfrm>()); });
}
