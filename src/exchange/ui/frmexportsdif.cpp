/*
 * Asks for an export file name, a folder and a zip option and returns them to the caller.
 * exportfile runs the form modally and then reads m_accepted, which decides whether the controls
 * count at all. OK hides the form so that its controls can still be read, while Cancel unloads it
 * at once. Key presses pass through wantsKeysOf first, which records the receiving control for
 * keyPress.
 */
#include "exchange/ui/frmexportsdif.h"

#include "common/ui/foldertree.h"
#include "exchange/exportfiledialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"

#include <QDir>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

frmexportsdif::frmexportsdif()
{
    setObjectName(QStringLiteral("frmexportsdif"));
    setWindowTitle(S(exportfilemsg::Caption));
    // A fixed frame without minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QGridLayout(this);
    txtfilename = ctl::textBox(this, QStringLiteral("txtfilename"));
    txtfilename->setMaxLength(ExportNameLength);
    Label1 = ctl::label(this, QStringLiteral("Label1"), S(exportfilemsg::NameLabel), txtfilename);
    chkziptoo = ctl::checkBox(this, QStringLiteral("chkziptoo"), S(exportfilemsg::ZipToo));
    Dir1 = new FolderTree(this, QStringLiteral("Dir1"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), S(exportfilemsg::FolderLabel), Dir1);
    lbldirectory = ctl::label(this, QStringLiteral("lbldirectory"), QString());
    lbldirectory->setWordWrap(true);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("Cancel"));

    l->addWidget(Label1, 0, 0);
    l->addWidget(txtfilename, 1, 0);
    l->addWidget(chkziptoo, 1, 1);
    l->addWidget(Label3, 2, 0);
    l->addWidget(lbldirectory, 3, 0);
    l->addWidget(Dir1, 4, 0, 3, 1);
    l->addWidget(cmdok, 4, 1);
    l->addWidget(cmdcancel, 5, 1);
    l->setRowStretch(6, 1);

    setDefaultButton(cmdok);
    setCancelButton(cmdcancel);
    connect(Dir1, &FolderTree::pathChanged, this,
            [this](const QString& path) { lbldirectory->setText(QDir::toNativeSeparators(path)); });
    connect(cmdok, &QPushButton::clicked, this, &frmexportsdif::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmexportsdif::cmdcancel_Click);
}

void frmexportsdif::load()
{
    setKeyPreview(true);
    Dir1->showFolder(proposedExportFolder());
    // Set here as well, so the label is right at the start without relying on a pathChanged
    // signal.
    lbldirectory->setText(QDir::toNativeSeparators(Dir1->path()));
    centerForm();
}

void frmexportsdif::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

bool frmexportsdif::wantsKeysOf(const QWidget* receiver) const
{
    // Remembered for keyPress, which gets the character but not the control it is meant for. The
    // member is mutable because this method is const.
    m_keyReceiver = receiver;
    return BaseWindow::wantsKeysOf(receiver);
}

void frmexportsdif::keyPress(int& keyAscii)
{
    // Typed letters become capitals; a pasted text stays as it is.
    if (m_keyReceiver == txtfilename && keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 'a' - 'A';
}

// The form stays open until the name is accepted. An empty name just returns to the form, while a
// bad character also clears the box.
void frmexportsdif::cmdok_Click()
{
    switch (acceptExportFile(txtfilename->text(), Dir1->path())) {
    case ExportNameCheck::Empty:
        return;
    case ExportNameCheck::BadCharacter:
        txtfilename->clear();
        return;
    case ExportNameCheck::Accepted:
        break;
    }
    m_accepted = true;
    hide();
}

void frmexportsdif::cmdcancel_Click()
{
    m_accepted = false;
    lbldirectory->clear();
    txtfilename->clear();
    unloadWindow();
}

void frmexportsdif::queryUnload(bool&, int unloadMode)
{
    // The close box is Cancel.
    if (unloadMode == vb::FormControlMenu)
        m_accepted = false;
}

void frmexportsdif::exportfile(QString& file, bool& zip)
{
    // The form object may be shown more than once, so an earlier OK must not count for this run.
    m_accepted = false;
    runModal(this);
    // The tick counts only after OK; a cancelled dialog reports false even when the box is ticked.
    zip = m_accepted && chkziptoo->isChecked();
    file = m_accepted ? exportFilePath(Dir1->path(), txtfilename->text()) : QString();
    // After OK the form is merely hidden and is unloaded here, once its controls have been read.
    // After Cancel it has been unloaded already.
    if (isLoaded())
        unloadWindow();
}

void registerExportFileDialog()
{
    WindowRegistry::registerFactory(QStringLiteral("frmexportsdif"), [] { return new frmexportsdif; });
}
