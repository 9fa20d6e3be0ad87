#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// The folder and file lists of the simple folder dialogs. When `folder` exists it becomes `current`
// (absolute and clean), `dirs` lists ".." (below the root) and its subfolders, and `files` its files
// that match `patterns` (without regard to case), both by name; false, and nothing changed, when it
// does not exist.
bool listFolder(const QString& folder, QString& current, QListWidget* dirs, QListWidget* files,
                const QStringList& patterns);
