/*
 * Lets the user pick a folder in a tree and hands the result to the caller through the hidden
 * Text1. OK stores the folder and fills Text1, while Cancel and the close box empty it; all three
 * only hide the window, so the text can still be read. load() starts the tree at the proposed
 * folder.
 */
#include "timing/ui/frmimportist.h"

#include "common/ui/foldertree.h"
#include "platform/ui/controls.h"
#include "timing/timerdialogs.h"
#include "timing/ui/frmtinfo.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

frmimportist::frmimportist()
{
    setObjectName(QStringLiteral("frmimportist"));
    setWindowTitle(S(istfoldermsg::Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QGridLayout(this);
    Dir1 = new FolderTree(this, QStringLiteral("Dir1"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), S(istfoldermsg::FolderLabel), Dir1);
    Label4 = ctl::label(this, QStringLiteral("Label4"), QString());
    Label4->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Label4->setWordWrap(true);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("Cancel"));
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text1->setVisible(false);
    l->addWidget(Label3, 0, 0);
    l->addWidget(Label4, 1, 0);
    l->addWidget(Dir1, 2, 0, 3, 1);
    l->addWidget(cmdok, 2, 1);
    l->addWidget(cmdcancel, 3, 1);
    // The tree spans rows 2 to 4 and only row 4 stretches, so the buttons keep to the top beside
    // it.
    l->setRowStretch(4, 1);

    setCancelButton(cmdcancel);
    connect(Dir1, &FolderTree::pathChanged, this,
            [this](const QString& path) { Label4->setText(QDir::toNativeSeparators(path)); });
    connect(cmdok, &QPushButton::clicked, this, &frmimportist::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        Text1->clear();
        hide();
    });
}

void frmimportist::load()
{
    const QString start = proposedIstFolder();
    showIstChooserPick(start);
    Dir1->showFolder(start);
    // The path shows once the director moves the list.
    Label4->clear();
}

void frmimportist::queryUnload(bool& cancel, int unloadMode)
{
    // The close box is Cancel: nothing is stored and the dialog only hides.
    if (unloadMode == vb::FormControlMenu) {
        // Refusing the unload keeps the window and Text1 in place for the caller; other ways of
        // unloading are not held up.
        cancel = true;
        Text1->clear();
        hide();
    }
}

void frmimportist::cmdok_Click()
{
    // Text1 takes what storeIstFolder() returns rather than the tree's own path, so the caller
    // gets the folder in that form.
    Text1->setText(storeIstFolder(Dir1->path()));
    hide();
}

void registerTimerFileDialogs()
{
    WindowRegistry::registerFactory(QStringLiteral("frmtinfo"), [] { return new frmtinfo; });
    WindowRegistry::registerFactory(QStringLiteral("frmimportist"), [] { return new frmimportist; });
}
