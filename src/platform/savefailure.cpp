/*
 * Turns a failed write into one message box. Both reportNotSaved forms end in the text form, and
 * notSavedReason picks the wording for the DbError form and for failureReason.
 */
#include "platform/savefailure.h"

#include "platform/db/dberror.h"
#include "platform/prompts.h"

void reportNotSaved(const QString& what, const QString& why)
{
    MsgBox(QStringLiteral("%1 was not saved.").arg(what) + QChar(13) + QChar(13) + why, vb::Exclamation,
           QString::fromLatin1(NotSavedTitle));
}

void reportNotSaved(const QString& what, const DbError& error)
{
    reportNotSaved(what, notSavedReason(error));
}

// The kind is tested before the engine's flags: a closed database and the layer's own refusals
// leave first, so the four flag tests see engine errors only. An engine error with no flag set
// keeps its own text behind a fixed lead.
QString notSavedReason(const DbError& error)
{
    if (error.kind() == DbErrc::NotOpen)
        return QString::fromLatin1(NotOpenReason);
    if (error.kind() != DbErrc::Engine)
        return error.reason(); // a refusal of the layer: a value too wide, a missing table ...
    if (error.isBusy())
        return QString::fromLatin1(LockedReason);
    if (error.isReadOnly())
        return QString::fromLatin1(ReadOnlyReason);
    if (error.isDiskFull())
        return QString::fromLatin1(DiskFullReason);
    if (error.isDamaged())
        return QString::fromLatin1(DamagedReason);
    return QStringLiteral("The meet database refused it: %1").arg(error.reason());
}

QString failureReason(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return notSavedReason(*db);
    return QString::fromUtf8(error.what());
}
