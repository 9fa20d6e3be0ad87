#include "reference/ui/referencewindows.h"

#include "platform/ui/modalwindow.h"
#include "reference/ui/frmcut.h"
#include "reference/ui/frmtimestandard.h"
#include "reference/ui/records.h"
#include "reference/ui/sponsors.h"

void registerReferenceWindows()
{
    // The event list editor's buttons open these by name.
    registerModalWindow<frmcut>("frmcut");
    registerModalWindow<frmtimestandard>("frmtimestandard");
    registerModalWindow<Records>("Records");
    registerModalWindow<sponsors>("sponsors");
    // The time standards screen opens its dialogs; registered so that they open by name too.
    WindowRegistry::registerFactory(QStringLiteral("FrmAddACut"), [] { return new FrmAddACut; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEditCut"), [] { return new FrmEditCut; });
}
