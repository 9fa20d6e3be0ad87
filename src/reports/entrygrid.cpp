#include "reports/entryprintouts.h"

#include "platform/prompts.h"

bool PrintGrid(const EntryPrintChoices& c, const EntryGridProgress& progress)
{
    Q_UNUSED(c);
    Q_UNUSED(progress);
    MsgBox(QString::fromLatin1(entryprintmsg::GridNotAvailable), vb::OKOnly + vb::Information);
    return false;
}
