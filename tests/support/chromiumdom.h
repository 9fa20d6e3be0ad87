#pragma once

#include <QString>

// The DOM headless Chromium built from the page `file`, or empty with a reason in `why`; `missing`
// when there is no Chromium to ask.
QString chromiumDom(const QString& file, QString& why, bool& missing);
