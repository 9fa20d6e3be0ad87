/*
 * Fetches the meet name and date from the setup, has the heading printed and reports a refusal
 * through `page`.
 */
#include "common/ui/pageheader.h"

#include "common/printheaders.h"
#include "platform/report/directprinter.h"
#include "store/setupelements.h"

namespace
{
// There is no return value, so callers must test `page` for this after the call.
constexpr qint16 PrintFailed = 11111;
} // namespace

void PrintPageHeader(DirectPrinter& printer, double fontSize, qint16& page)
{
    // A page of 0 or less gives an empty field.
    const QString pageField = page > 0 ? pageNumberField(page) : QString();
    if (!printPageHeading(printer, setupValue(SetupMeetName).trimmed(), setupValue(SetupMeetDate).trimmed(),
                          pageField, fontSize))
        page = PrintFailed;
}
