#pragma once

#include <QString>
#include <QVariant>

// A stored meet date in the meet's DateFormat ("mm/dd/yyyy" or "dd/mm/yyyy"): no value gives "", and a
// value that reads as no date stays as it is.
QString meetDateText(const QVariant& stored);
