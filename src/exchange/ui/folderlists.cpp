/*
 * Fills a pair of list widgets with the subfolders and matching files of one folder and reports
 * its clean path to the caller.
 */
#include "exchange/ui/folderlists.h"

#include <QDir>
#include <QListWidget>

bool listFolder(const QString& folder, QString& current, QListWidget* dirs, QListWidget* files,
                const QStringList& patterns)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    // cleanPath folds the ".." that opening the parent entry adds: /meets/spring/.. becomes
    // /meets.
    current = QDir::cleanPath(dir.absolutePath());
    dirs->clear();
    if (!dir.isRoot())
        dirs->addItem(QStringLiteral(".."));
    dirs->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    files->clear();
    dir.setNameFilters(patterns); // QDir matches without regard to case
    files->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    return true;
}
