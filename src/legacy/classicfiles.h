#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// The older per-meet files the legacy qualifier combine reads and writes, held in memory: the
// swimmer file swdata.qv (790-byte records, record 1 the header "790" + count) and the event lists
// E<n> (5-byte records, three lists interleaved). Bytes in, records out: no database.

inline constexpr int ClassicRecordLength = 790;
inline constexpr int ClassicEventRecord = 5;

struct ClassicSwData {
    QByteArray header;          // record 1, 790 bytes
    QVector<QByteArray> swimmers; // swimmer r is swimmers[r - 1], 790 bytes each
};

// The header count is believed only as far as the file holds whole records.
ClassicSwData parseClassicSwData(const QByteArray& bytes);
// The header's count (columns 6-10, right-aligned) follows the records.
QByteArray classicSwDataBytes(const ClassicSwData& data);

struct ClassicEventLists {
    QVector<int> lists[3]; // lists[m - 1]: the swimmer record numbers of list m
};
// List counts are believed only as far as the file holds their entries.
ClassicEventLists parseClassicEventFile(const QByteArray& bytes);
QByteArray classicEventFileBytes(const ClassicEventLists& lists);

// The folder of another meet, <BasePath>/data<digits>; empty when the name is no such folder.
QString classicMeetFolder(const QString& folderName);
// A file of a meet folder by its name (matched without regard to case when it exists).
QString classicFile(const QString& folder, const QString& name);

bool readClassicFile(const QString& path, QByteArray& bytes);
// Whole file through a temporary file, then replaced; false when it could not be written.
bool writeClassicFile(const QString& path, const QByteArray& bytes);

// For tests: while set, a change of these files to a path for which `fault` returns true (a whole
// write, a write in place, the removal of a journal) fails where a full disk fails it; a fault that
// throws stops the change where it stands, as when the program is stopped. Returns the one replaced.
using ClassicWriteFault = std::function<bool(const QString& path)>;
ClassicWriteFault setClassicWriteFault(ClassicWriteFault fault);

// An update of swdata.qv in place: only the header and the changed swimmer records are written where
// they stand, new records are appended. The bytes it overwrites (and the file's size) are first kept
// whole in a journal beside the file (swdata.qv.journal, itself written through a temporary file), so
// an update cut short can be put back: at once when a write fails, by rollback() when a later step of
// the same change fails, and by recoverClassicSwData() when the program stopped half way.
class ClassicSwDataUpdate
{
public:
    // Writes `next` over the file that holds `before` (as parseClassicSwData read it); `changed` are
    // the swimmer numbers of `before` whose records differ. False, with the file as it was, when it
    // could not be written. A file that does not hold `before` as records is written whole instead.
    // `companion`, a file of the same folder that the same change replaces after this one (an
    // event's list E<n>), is kept in the journal as it is now: rollback and recovery put both back.
    bool apply(const QString& path, const ClassicSwData& before, const ClassicSwData& next,
               const QVector<int>& changed, const QString& companion = QString());
    // The change stands: the journal is removed.
    void commit();
    // Puts back what apply() wrote; false when the file could not be put back (the journal stays).
    bool rollback();

private:
    QString m_path;
    QByteArray m_journal; // empty: nothing to put back
    QByteArray m_wholeBefore; // a whole write's earlier file
    bool m_whole = false;
};

// Puts back an update of swdata.qv that was cut short (its journal is left beside it), with the
// companion file the journal keeps; true when there was none or it was put back.
bool recoverClassicSwData(const QString& path);
