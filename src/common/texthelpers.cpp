#include "common/texthelpers.h"

#include "platform/prompts.h"

namespace {
const char* const kNotAllowedText = "Network user without permission to use this feature.";
const char* const kNotAllowedTitle = "Not Allowed";
} // namespace

void NotAllowed()
{
    MsgBox(QString::fromLatin1(kNotAllowedText), vb::OKOnly + vb::Critical, QString::fromLatin1(kNotAllowedTitle));
}
