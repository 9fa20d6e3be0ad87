/*
 * Shows one path through the file system as a tree and lets the user walk it. Clicks and
 * activations both end in chosen, which asks showFolder to switch; showFolder checks the folder,
 * stores it in m_path, rebuilds the whole tree with fill and then emits pathChanged.
 */
#include "common/ui/foldertree.h"

#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// A folder needs the execute right as well as the read right, since on Unix it cannot be entered
// without it.
bool readable(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.trimmed().isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}
} // namespace

FolderTree::FolderTree(QWidget* parent, const QString& objectName) : QTreeWidget(parent)
{
    setObjectName(objectName);
    setHeaderHidden(true);
    setMinimumSize(300, 180);
    connect(this, &QTreeWidget::itemClicked, this, &FolderTree::chosen);
    connect(this, &QTreeWidget::itemActivated, this, &FolderTree::chosen);
}

bool FolderTree::showFolder(const QString& folder)
{
    if (!readable(folder))
        return false;
    m_path = QDir(folder).absolutePath();
    fill();
    emit pathChanged(m_path);
    return true;
}

void FolderTree::chosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString folder = item->data(0, Qt::UserRole).toString();
    // One user action can arrive both as a click and as an activation; the second finds the folder
    // already current and stops here.
    if (folder == m_path)
        return;
    if (!showFolder(folder)) {
        MsgBox(QStringLiteral("Drive not available ..."), vb::Exclamation + vb::OKOnly, QStringLiteral("Disk Error"));
        // The refused item is highlighted by now; rebuilding puts the highlight back on m_path.
        fill();
    }
}

void FolderTree::fill()
{
    const QSignalBlocker quiet(this);
    clear();
    if (m_path.isEmpty())
        return;
    QStringList chain;
    QDir walk(m_path);
    // Walks upwards and prepends, so /home/meet gives "/", "/home", "/home/meet".
    for (;;) {
        chain.prepend(walk.absolutePath());
        if (walk.isRoot() || !walk.cdUp())
            break;
    }
    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : chain) {
        // A root has no file name, so the top item shows its whole path.
        const QString name = parent ? QFileInfo(folder).fileName() : QDir::toNativeSeparators(folder);
        auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
        item->setData(0, Qt::UserRole, folder);
        item->setExpanded(true);
        parent = item;
    }
    const QStringList children =
        QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item = new QTreeWidgetItem(parent, {child});
        item->setData(0, Qt::UserRole, QDir(m_path).filePath(child));
    }
    setCurrentItem(parent);
    scrollToItem(parent);
}
