#pragma once

#include <QTreeWidget>

// The folder list of the older folder dialogs: the chain of folders from the file system's root
// down to the current folder, with the current folder's subfolders below it. A click on a folder
// makes it current; one that cannot be read says "Drive not available ..." ("Disk Error") and the
// list stays at the last readable folder.
class FolderTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent, const QString& objectName);

    // Makes `folder` current; false (nothing changed) when it cannot be read.
    bool showFolder(const QString& folder);
    // The current folder (absolute, "/" separators); empty before the first showFolder.
    QString path() const { return m_path; }

signals:
    void pathChanged(const QString& path);

private:
    void fill();
    void chosen(QTreeWidgetItem* item);
    QString m_path;
};
