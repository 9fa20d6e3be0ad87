#include "platform/savefailure.h"

#include "platform/db/dberror.h"
#include "platform/prompts.h"

#include <sqlite3.h>

void reportNotSaved(const QString& what, const QString& why)
{
    MsgBox(QStringLiteral("%1 was not saved.").arg(what) + QChar(13) + QChar(13) + why, vb::Exclamation,
           QString::fromLatin1(NotSavedTitle));
}

void reportNotSaved(const QString& what, const DbError& error)
{
    reportNotSaved(what, notSavedReason(error));
}

QString notSavedReason(const DbError& error)
{
    if (error.kind() == DbErrc::NotOpen)
        return QString::fromLatin1(NotOpenReason);
    if (error.kind() != DbErrc::Engine)
        return error.message(); // a refusal of the layer: a value too wide, a missing table ...
    switch (error.sqliteCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QString::fromLatin1(LockedReason);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QString::fromLatin1(ReadOnlyReason);
    case SQLITE_FULL:
        return QString::fromLatin1(DiskFullReason);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QString::fromLatin1(DamagedReason);
    case SQLITE_CANTOPEN:
        // The journal beside the file could not be made: a folder this computer may not write to.
        return QString::fromLatin1(ReadOnlyReason);
    default:
        return QStringLiteral("The meet database refused it: %1").arg(error.message());
    }
}

QString failureReason(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return notSavedReason(*db);
    return QString::fromUtf8(error.what());
}
