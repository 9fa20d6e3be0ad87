#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a zip archive exactly as told, hostile names and links included, for tests of readers that
// must refuse them. `unixMode` is the full st_mode (S_IFREG | 0644, S_IFLNK | 0777 ...); 0 stores none.
struct RawZipEntry {
    QString name;
    QByteArray data;
    unsigned unixMode = 0100644;
    bool stored = false; // kept uncompressed (an archive of very many small entries writes fast)
};

bool writeRawZip(const QString& path, const QList<RawZipEntry>& entries);
