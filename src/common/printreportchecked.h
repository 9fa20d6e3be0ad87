#pragma once

#include <QString>

#include <functional>

// A report printed at once, as PrintReportNow prints it, for a caller that must know whether it was
// printed before it changes anything (the saved award labels leave their queue only once printed).
// Tells the director nothing: false with `error` when it was not printed.
bool printReportNowChecked(const QString& templatePath, qint16 destination, qint16 copies, const QString& document,
                           const QString& event, QString& error);

using CheckedReportPrinter =
    std::function<bool(const QString& templatePath, qint16 destination, qint16 copies, const QString& document,
                       const QString& event, QString& error)>;
// The print layer installs the printing at start-up; tests install their own. Returns the one it
// replaced. Without one, nothing is printed and the call fails.
CheckedReportPrinter installCheckedReportPrinter(CheckedReportPrinter printer);
