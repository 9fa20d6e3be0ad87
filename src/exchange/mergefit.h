#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Database;
struct MergeFileContents;

// A merge file names its events by number, and the other computer's numbers may no longer be this
// meet's (a renumber, an event changed since the file was written). A D0 or E0 record fits this
// meet's event of its number when its distance, stroke, individual or relay kind and event age
// code (for a multi-age event: the event's or any of its sub groups') are the event's own, as this
// meet's export writes them. Sex is weighed per event number, not per record: a single-sex event's
// records carry the swimmer's own sex, so the event number's records are refused together only when
// none of them carries the event's own sex code ("X" for a mixed event). The F0 legs and G0 splits
// after a refused record go with it; records of events this meet does not have are not judged here.
struct MergeRefusals {
    QSet<int> lines;   // the file lines of the refused D0 and E0 records
    QList<int> events; // their event numbers, in order
    bool refused(int line) const { return lines.contains(line); }
};
// eventLines as LoadEventLines fills them; `db` gives the sub groups of multi-age events.
MergeRefusals refusedMergeRecords(const MergeFileContents& file, const QStringList& eventLines, Database& db);

namespace mergemsg
{
inline constexpr const char* NotThisMeetsEvents =
    "Events %1 of the file are not this meet's events of those numbers (renumbered or changed?); their "
    "records were not imported.";
} // namespace mergemsg

// The box's text for the events.
QString notThisMeetsEventsText(const QList<int>& events);
