#pragma once

#include <QString>

// The program folder: $CORVALEN_HOME when set, else the per-user data folder. Created on demand.
QString programFolder();

// Finds `name` inside `folder` without regard to letter case: an existing entry whose name equals
// `name` case-blind is returned with its real spelling; when none exists, folder/name as given.
// `name` may hold several components ("DATA1/SETUP.qv"); each is resolved in turn.
QString resolveCaseBlind(const QString& folder, const QString& name);

// Joins a relative name from outside (an archive entry, a file name in an import, a meet name) to
// `folder`. Refuses (returns the empty text) absolute names, drive letters, "..", empty components
// and names with NUL. Both separators are accepted in `name`.
QString safeJoin(const QString& folder, const QString& name);

// True when `name` is a meet folder's name: data<N> in any case, N from 1 to 999 written without
// leading zeros, nothing else.
bool isMeetFolderName(const QString& name);
