/*
 * Lets the director pick a backup archive and runs its restore from a modal dialog. Loader opens
 * the file picker before the dialog is shown, and the dialog appears only if a file was picked.
 * CheckZIP keeps a path in m_archive only when isMeetArchive accepts it, and Command1_Click
 * restores nothing but that path. The outcome travels through m_restored, which Loader turns into
 * 0 or -1 for its caller.
 */
#include "meet/ui/decompress.h"

#include "meet/restore.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char* const kLabel2 = "File Being Restored:";
const char* const kLabel3 =
    "The Restored Meet will be added to the list of all the meets which is visible using FILE, SELECT MEET "
    "any "
    "time a different meet is to be the active meet.  Unwanted meets may be deleted using FILE, DELETE MEET.";
const char* const kOpenFilter = "Corvalen Files (CORVALEN*.ZIP CORVALEN*.zip Corvalen*.zip);;All Files (*)";
} // namespace

decompress::decompress()
{
    setObjectName(QStringLiteral("decompress"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label2 = ctl::label(this, QStringLiteral("Label2"), QString::fromLatin1(kLabel2)));
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QString()));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&Restore This File")));
    buttons->addWidget(
        Command3 = ctl::button(this, QStringLiteral("Command3"), QStringLiteral("&Choose Another File")));
    buttons->addWidget(Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Cancel")));
    l->addLayout(buttons);
    l->addWidget(Label3 = ctl::label(this, QStringLiteral("Label3"), QString::fromLatin1(kLabel3)));
    Label3->setWordWrap(true);
    Command1->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));
    Command3->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Command2->setStyleSheet(QStringLiteral("background-color: red;"));
    setCancelButton(Command2);
    setKeyPreview(true);
    connect(Command1, &QPushButton::clicked, this, &decompress::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &decompress::CheckZIP);
    // Cancel only hides the window, which ends runModal; Loader then does the unloading.
    connect(Command2, &QPushButton::clicked, this, [this] {
        m_cancel = QStringLiteral("Y");
        hide();
    });
}

void decompress::Loader(qint16& result)
{
    // Cleared first, since a true left from an earlier run would make a cancelled dialog report 0.
    m_restored = false;
    CheckZIP();
    if (m_cancel == QLatin1String("Y")) {
        result = -1;
        unloadWindow();
        return;
    }
    centerForm();
    runModal(this);
    // Only a completed restore counts, however the dialog was closed: the follow-up of the command
    // acts on the meet that is current, which is the restored one only then.
    result = m_restored ? 0 : -1;
    // Comes last on both paths, after result is set, so no member is read once the window is
    // unloaded.
    unloadWindow();
}

// Serves both Loader and the Choose Another File button. Only Loader, before showing the dialog,
// acts on the "Y" that a cancelled picker leaves in m_cancel.
void decompress::CheckZIP()
{
    m_cancel.clear();
    const QString path =
        prompts().openFileName(QString::fromLatin1(kCaption), QString(), QString::fromLatin1(kOpenFilter));
    // m_archive is left alone here: cancelling the picker from the open dialog keeps the archive
    // accepted earlier, and its name stays in Label1.
    if (path.isEmpty()) {
        m_returned.clear();
        m_cancel = QStringLiteral("Y");
        return;
    }
    // Dropped before the new file is checked, so a refused file can't leave the previous archive
    // ready to be restored.
    m_archive.clear();
    m_returned = path;
    if (m_returned.trimmed().isEmpty())
        return;
    if (isMeetArchive(m_returned)) {
        m_archive = m_returned;
        Label1->setText(m_archive);
        return;
    }
    // After a refusal the dialog stays usable with no archive: Restore This File then only shows
    // NoMeetFileText until another file is accepted.
    MsgBox(QString::fromLatin1(NotMeetArchiveText), vb::OKOnly, QString());
    Label1->setText(QString());
}

void decompress::Command1_Click()
{
    m_cancel = QStringLiteral("N");
    if (m_archive.isEmpty()) {
        MsgBox(QString::fromLatin1(NoMeetFileText), vb::Exclamation, QString::fromLatin1(NoMeetFileTitle));
        return;
    }
    // This slot runs inside the modal loop, so although hiding ends that loop, runModal returns to
    // Loader only after the restore has finished and m_restored is set.
    hide();
    m_restored = restoreMeetArchive(m_archive) == 0;
    if (!m_restored)
        m_cancel = QStringLiteral("Y");
}

void decompress::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // keyCode is a reference, so zeroing it discards F1 for the caller; other keys pass unchanged.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}
