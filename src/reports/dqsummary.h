#pragma once

#include <QString>

// Texts of the DQ summary and the DQ totals, from plain values.

// A count and its share of the swims: the count left-aligned in 5, "   (", the share ("#0.0", or
// "##.0" for the total column) and "%)"; "   (0.0%)" when there are no swims of that kind.
QString dqCountText(qint32 count, qint32 swims, bool total);

// A relay swimmer's cell of exactly 20 characters: "Last,First" (both through ProperName; in
// capitals when asked), blanks, cut to 19 less the age's length, then a blank and the age.
QString dqRelayCell(QString first, QString last, const QString& age, bool capitals);
