#pragma once

#include <QtGlobal>

#include <functional>

// The "Delete This Meet" command: after the director's two confirmations, the first other meet of
// the base folder becomes current and is brought up to date, and the deleted meet's folder goes:
// only a folder data<N> lying directly in the base folder, only the files directly in it (a
// subfolder stays, and the folder with it). What could not be removed is reported instead of
// "Successful Removal".
//
// warn is the warning dialog FrmDeleteMeetWarn.Loader: it gets the meet's sync id and sets it to 1
// (delete) or 0 (keep).
void mnudeletmeet_Click(const std::function<void(qint32& answer)>& warn);

inline constexpr const char* MustCreateAnotherText =
    "Must create another meet first, then you may delete this one.";
inline constexpr const char* MustCreateAnotherTitle = "Reminder";
inline constexpr const char* ConfirmDeleteTitle = "Confirm";
inline constexpr const char* SuccessfulRemovalTitle = "Successful Removal";
inline constexpr const char* IncompleteRemovalTitle = "Meet Not Completely Removed";
