#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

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
