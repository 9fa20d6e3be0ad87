/*
 * Builds the archive through libzip, discarding it whole if adding an entry or closing fails.
 */
#include "support/rawzip.h"

#include <QFile>

#include <zip.h>

bool writeRawZip(const QString& path, const QList<RawZipEntry>& entries)
{
    QFile::remove(path);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // The sources keep pointers to the data until zip_close.
    QList<QByteArray> kept;
    for (const RawZipEntry& e : entries) {
        // Growing the list moves the QByteArray handles, not their heap data, so pointers given to
        // earlier sources stay valid.
        kept.append(e.data);
        zip_source_t* s = zip_source_buffer(z, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        const zip_int64_t index = s ? zip_file_add(z, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // libzip owns the source only once zip_file_add succeeds.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        if (e.stored)
            zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The Unix mode sits in the upper 16 bits: 0100644 is 0x81A4, stored as 0x81A40000.
        if (e.unixMode)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(e.unixMode) << 16);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        return false;
    }
    return true;
}
