/*
 * Shows the fixed refusal text; callers test the user level and return themselves.
 */
#include "store/notallowed.h"

#include "platform/prompts.h"

#include <QString>

void NotAllowed()
{
    MsgBox(QString::fromLatin1(NotAllowedText), vb::OKOnly + vb::Critical,
           QString::fromLatin1(NotAllowedTitle));
}
