#pragma once

#include "common/printreport.h"

#include <QString>

namespace bench
{

// A preview handler that lays the report out (measured, not painted) instead of showing it: pages
// gets the page count of the last report, failure what stopped it, shown (when given) its template.
ReportPreviewHandler layOutInsteadOfPreview(int& pages, QString& failure, QString* shown = nullptr);

} // namespace bench
