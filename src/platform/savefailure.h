#pragma once

#include "platform/db/dberror.h"

#include <QString>

#include <exception>
#include <utility>

// Telling the director that a change was not saved, and why. A command that writes catches the
// database layer's DbError (or learns that a file write failed) and reports it here, so that every
// such message says the same things the same way: what was not saved, why (locked by another
// computer, read-only, disk full, damaged), and nothing else. The window that called stays open
// with what was typed, so the director can try again. Messages go through MsgBox.

inline constexpr const char* NotSavedTitle = "Not Saved";

// "<what> was not saved." followed by the reason.
void reportNotSaved(const QString& what, const QString& why);
void reportNotSaved(const QString& what, const DbError& error);

// The reason for a failed database write, in the director's words.
QString notSavedReason(const DbError& error);
// The same for any failure a command caught: a DbError in the director's words, anything else as
// its own text.
QString failureReason(const std::exception& error);

// Runs `write`; when it throws a DbError, reports it with `what` and returns false.
template <typename F> bool savedOrReported(const QString& what, F&& write);

// The reasons, named for tests and for callers that detect them without a DbError.
inline constexpr const char* LockedReason =
    "The meet database is locked: another computer or program is using it. Wait a moment, then try "
    "again.";
inline constexpr const char* ReadOnlyReason =
    "The meet database is read-only: this computer may not write to the file or to its folder.";
inline constexpr const char* DiskFullReason = "The disk is full. Make room on it, then try again.";
inline constexpr const char* DamagedReason =
    "The meet database is damaged. Restore a backup of this meet (File, RESTORE a Meet Backup).";
inline constexpr const char* NotOpenReason = "No meet database is open.";
inline constexpr const char* FileNotWrittenReason =
    "The file %1 could not be written: the disk may be full, or the folder read-only. The previous "
    "copy was kept.";

template <typename F> bool savedOrReported(const QString& what, F&& write)
{
    try {
        std::forward<F>(write)();
        return true;
    } catch (const DbError& e) {
        reportNotSaved(what, e);
        return false;
    }
}
