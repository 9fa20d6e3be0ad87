#pragma once

#include <QList>
#include <QString>

// The layering of the source tree, read from the files themselves. Layers, lowest first:
// platform/ -> store/ -> common/ -> the areas -> app/; no include runs back up. The areas themselves
// stand in one order, lowest first:
//   entries, events, legacy, meet, reference, seeding, exchange, sync, combine, sheets, results,
//   scoring, timing, reports
// and a logic file (outside ui/) of an area includes only areas below its own. Windows (files under a
// ui/ folder of a layer above platform) never reach the database; logic (anything outside ui/)
// includes no window header; only platform/db speaks to SQLite.

struct LayeringFault {
    QString rule; // which rule the line breaks
    QString file; // relative to the source root: "store/meetlist.cpp"
    int line = 0;
    QString text; // the offending line, trimmed

    QString toString() const;
};

namespace layering
{
inline constexpr const char* WindowUsesDatabase = "a window includes platform/db or runs SQL";
inline constexpr const char* PlatformReachesUp = "platform/ includes store/, common/ or an area";
inline constexpr const char* LogicIncludesWindow = "a core file includes a ui/ header";
inline constexpr const char* SqliteOutsideDb = "code outside platform/db calls sqlite3_";
inline constexpr const char* StoreIncludesCommon = "store/ includes common/ or above";
inline constexpr const char* AreaIncludesApp = "an area includes app/";
inline constexpr const char* CommonIncludesArea = "common/ includes an area or app/";
inline constexpr const char* AreaIncludesHigherArea = "an area's logic includes an area not below it";

// The areas, lowest first. A new area takes its place here.
inline constexpr const char* AreaOrder[] = {"entries", "events",   "legacy", "meet",    "reference",
                                            "seeding", "exchange", "sync",   "combine", "sheets",
                                            "results", "scoring",  "timing", "reports"};
} // namespace layering

// Every fault of the tree under `sourceRoot` (the src/ folder), in file and line order.
QList<LayeringFault> layeringFaults(const QString& sourceRoot);
