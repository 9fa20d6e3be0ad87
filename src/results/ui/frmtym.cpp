/*
 * Lets the user pick the folder for TYM files, for export or import, and keeps it in the setup.
 * Both windows create their drive and folder lists with listsRow() and give them to a
 * TymFolderLists, whose m_path is the folder on show. OK puts that path into the shared setup
 * values through tymFolder() and calls savesetup(). The export answer is left in
 * startlists::tymDialogs().exportChoice, where it outlasts the window. registerTymWindows() makes
 * both windows available by name.
 */
#include "results/ui/frmtym.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "results/startlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/directtimers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Gives a reference into the shared setup values, so assigning to it changes the setup in memory.
// savesetup() has to follow for the change to be kept.
QString& tymFolder()
{
    return meetState().SetupValues[SetupTymFolder];
}

// The chosen path as the setup keeps it: native separators, no closing separator but a root's.
QString stored(const QString& path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path.trimmed()));
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) &&
           !QDir(path).isRoot())
        p.chop(1);
    return p;
}

// Blank text, a plain file and a folder without read permission are all refused, so callers can
// pass a setup value or a tree entry untested.
bool readable(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.trimmed().isEmpty() && info.isDir() && info.isReadable();
}

void driveNotAvailable()
{
    MsgBox(QStringLiteral("Drive not available ..."), vb::Exclamation + vb::OKOnly,
           QStringLiteral("Disk Error"));
}

// drives and folders are references, through which the new widgets reach the caller's own
// pointers. It therefore has to run before a TymFolderLists is constructed from them. The stretch
// of 1 gives spare height to the tree.
QWidget* listsRow(QWidget* parent, QComboBox*& drives, QTreeWidget*& folders, QVBoxLayout* v, bool labels)
{
    drives = ctl::comboBox(parent, QStringLiteral("Drive1"));
    folders = new QTreeWidget(parent);
    folders->setObjectName(QStringLiteral("Dir1"));
    folders->setHeaderHidden(true);
    folders->setMinimumSize(320, 200);
    if (labels)
        v->addWidget(ctl::label(parent, QStringLiteral("Label2"), QStringLiteral("Choose Drive:"), drives));
    v->addWidget(drives);
    if (labels)
        v->addWidget(ctl::label(parent, QStringLiteral("Label3"), QStringLiteral("Choose Folder:"), folders));
    v->addWidget(folders, 1);
    return folders;
}
} // namespace

// ---- The folder lists

TymFolderLists::TymFolderLists(QWidget* parent, QComboBox* drives, QTreeWidget* folders)
    : QObject(parent), m_drives(drives), m_folders(folders)
{
    // The volumes are read once, here. One that is not ready, such as a drive without a disk, is
    // left out of the list.
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << QDir::toNativeSeparators(volume.rootPath());
    roots.sort();
    roots.removeDuplicates();
    ctl::fillCombo(m_drives, roots);
    // activated is sent for a choice by the user and not by setCurrentIndex(), so showFolder() can
    // set the drive without calling driveChosen().
    connect(m_drives, &QComboBox::activated, this, &TymFolderLists::driveChosen);
    connect(m_folders, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The path is copied out of the item first, because showFolder() refills the tree and the
        // clear() in fill() deletes the clicked item.
        const QString folder = item->data(0, Qt::UserRole).toString();
        if (readable(folder))
            showFolder(folder);
    });
    // Gives m_path its first value. Nothing can be connected to pathChanged yet, so a window that
    // displays the path has to fetch it once itself, as frmTYM::load() does.
    showFolder(QDir::currentPath());
}

// A refusal changes nothing: the path and both lists stay, and no signal is sent. On success
// m_path is set first, because fill() and the signal both work from it.
bool TymFolderLists::showFolder(const QString& folder)
{
    if (!readable(folder))
        return false;
    m_path = QDir(folder).absolutePath();
    // The drive entries are in native form, so the root is converted likewise before the search. A
    // volume that is not listed leaves the drive selection alone.
    const QString root = QDir::toNativeSeparators(QStorageInfo(m_path).rootPath());
    const int index = m_drives->findText(root);
    if (index >= 0)
        m_drives->setCurrentIndex(index);
    fill();
    emit pathChanged(QDir::toNativeSeparators(m_path));
    return true;
}

// By now the combo box already shows the refused drive; showing m_path again sets it back to the
// drive of the current folder.
void TymFolderLists::driveChosen(int index)
{
    const QString root = m_drives->itemText(index);
    if (!showFolder(root)) {
        driveNotAvailable();
        showFolder(m_path);
    }
}

void TymFolderLists::fill()
{
    m_folders->clear();
    // The chain from the volume's root down to the current folder, then its subfolders.
    QStringList chain;
    // For C:/meets/spring the chain becomes C:/, C:/meets, C:/meets/spring. Comparing with the
    // volume's root also ends the walk at a volume mounted inside another tree, such as /mnt/usb,
    // and a failing cdUp() ends it too.
    QDir walk(m_path);
    const QString root = QDir(QStorageInfo(m_path).rootPath()).absolutePath();
    for (;;) {
        chain.prepend(walk.absolutePath());
        if (walk.isRoot() || walk.absolutePath() == root || !walk.cdUp())
            break;
    }
    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : chain) {
        // fileName() is empty for a root, so the first entry shows its whole path and the others
        // just their own names. The full path goes into UserRole, where the click handler reads
        // it.
        const QString name = parent ? QFileInfo(folder).fileName() : QDir::toNativeSeparators(folder);
        auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(m_folders, {name});
        item->setData(0, Qt::UserRole, folder);
        item->setExpanded(true);
        parent = item;
    }
    m_folders->setCurrentItem(parent);
    // One level of subfolders is read. Clicking one makes it the current folder and fills the tree
    // again, so deeper levels are read as they are reached.
    const QStringList children = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& child : children) {
        auto* item = new QTreeWidgetItem(parent, {child});
        item->setData(0, Qt::UserRole, QDir(m_path).filePath(child));
    }
    if (parent)
        parent->setExpanded(true);
}

// ---- frmTYM

frmTYM::frmTYM()
{
    setObjectName(QStringLiteral("frmTYM"));
    setWindowTitle(QStringLiteral("Export for TAKE YOUR MARK"));
    // The title bar gets no close button, unlike that of frmTYMimport, so the window is left
    // through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    listsRow(this, Drive1, Dir1, v, false);
    auto* row = new QHBoxLayout;
    Label4 = ctl::label(this, QStringLiteral("Label4"), QString());
    row->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral(" Current Directory:  ")));
    row->addWidget(Label4, 1);
    v->addLayout(row);
    OptEv[1] = ctl::option(this, QStringLiteral("OptEv"), 1, QStringLiteral("Save THIS event"));
    OptEv[2] = ctl::option(this, QStringLiteral("OptEv"), 2, QStringLiteral("Save ALL events"));
    OptEv[1]->setChecked(true);
    v->addWidget(OptEv[1]);
    v->addWidget(OptEv[2]);
    auto* buttons = new QHBoxLayout;
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("Cancel"));
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdcancel);
    v->addLayout(buttons);
    // This hidden box holds the answer: 1 for this event, 2 for all events, empty after Cancel.
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text1->hide();
    setCancelButton(cmdcancel);
    m_lists = new TymFolderLists(this, Drive1, Dir1);
    connect(m_lists, &TymFolderLists::pathChanged, Label4, &QLabel::setText);
    connect(cmdok, &QPushButton::clicked, this, [this] {
        // The folder is assigned before savesetup(), which is passed the whole set of values.
        // exportChoice is written before hide(), so it is ready when the modal run ends.
        tymFolder() = stored(m_lists->path());
        savesetup(meetState().SetupValues);
        Text1->setText(OptEv[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
        startlists::tymDialogs().exportChoice = Text1->text();
        hide();
    });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        Text1->clear();
        startlists::tymDialogs().exportChoice.clear();
        hide();
    });
}

// Drops an answer left from an earlier run. If the stored folder is empty or unreadable, the lists
// stay at the current directory and no pathChanged comes, which is why the label is set directly.
void frmTYM::load()
{
    startlists::tymDialogs().exportChoice.clear();
    const QString folder = QDir::fromNativeSeparators(tymFolder().trimmed());
    if (!folder.isEmpty())
        m_lists->showFolder(folder);
    Label4->setText(QDir::toNativeSeparators(m_lists->path()));
    centerForm();
}

// ---- frmTYMimport

frmTYMimport::frmTYMimport()
{
    setObjectName(QStringLiteral("frmTYMimport"));
    setWindowTitle(QStringLiteral("TYM Import"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    v->addWidget(
        ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Choose Folder location for TYM files:")));
    listsRow(this, Drive1, Dir1, v, true);
    auto* buttons = new QHBoxLayout;
    cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&Import"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdcancel);
    v->addLayout(buttons);
    setCancelButton(cmdcancel);
    setKeyPreview(true);
    m_lists = new TymFolderLists(this, Drive1, Dir1);
    connect(cmdOK, &QPushButton::clicked, this, &frmTYMimport::cmdOK_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmTYMimport::cmdcancel_Click);
}

// Yes tries the same folder again, for instance after a disk has been put in; any other answer
// keeps the folder already listed. An empty setting raises no question.
void frmTYMimport::load()
{
    const QString folder = QDir::fromNativeSeparators(tymFolder().trimmed());
    while (!folder.isEmpty() && !m_lists->showFolder(folder)) {
        const QString question = QStringLiteral("Disk ") + QDir::toNativeSeparators(folder).toUpper() +
                                 QStringLiteral(" not ready!  Try again?");
        if (MsgBox(question, vb::YesNo + vb::Critical, QStringLiteral("Caution")) != vb::Yes)
            break;
    }
    centerForm();
}

// Runs the window for one choice. The mode SP relabels the Import button and confirms the stored
// path afterwards. m_chosen is set by cmdOK_Click() alone, so leaving by Cancel or the close box
// brings no confirmation.
void frmTYMimport::Loader(QString& eventNumber, QString& mode)
{
    Q_UNUSED(eventNumber);
    ensureLoaded();
    m_chosen = false;
    const bool setPath = mode == QLatin1String("SP");
    if (setPath)
        cmdOK->setText(QStringLiteral("Set Path"));
    QPointer<frmTYMimport> self(this);
    holdForModal();
    runModal(this);
    releaseFromModal();
    if (setPath && m_chosen && !tymFolder().trimmed().isEmpty())
        MsgBox(QStringLiteral("Path for TYM Files is set at:\r\r       ") + tymFolder().trimmed(),
               vb::Information + vb::OKOnly, QStringLiteral("Note:"));
    if (self && isLoaded())
        unloadWindow();
}

void frmTYMimport::keyPress(int& keyAscii)
{
    if (keyAscii == 'I' || keyAscii == 'i') {
        keyAscii = 0;
        cmdOK_Click();
    }
}

// The extra times are cleared before the folder is looked at, so they are gone even when the click
// is refused. The folder and m_chosen are set before hide(), because Loader() reads both once the
// modal run ends.
void frmTYMimport::cmdOK_Click()
{
    directtimers::ExtraTimes().clear();
    if (m_lists->path().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Choose Folder First"));
        return;
    }
    tymFolder() = stored(m_lists->path());
    savesetup(meetState().SetupValues);
    m_chosen = true;
    hide();
}

// Clears the extra times as well, so neither button leaves old ones behind. The message appears
// only if no folder has been stored earlier.
void frmTYMimport::cmdcancel_Click()
{
    directtimers::ExtraTimes().clear();
    hide();
    // The stored folder stays as it was.
    if (tymFolder().trimmed().isEmpty())
        MsgBox(QStringLiteral("NO Path set for TYM Files."));
}

void registerTymWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmTYM"), [] { return new frmTYM; });
    WindowRegistry::registerFactory(QStringLiteral("frmTYMimport"), [] { return new frmTYMimport; });
    // The window is held through the modal run and then unloaded; the answer is read from
    // tymDialogs(), not from the window.
    WindowRegistry::setCommand(QStringLiteral("frmTYM"), [] {
        frmTYM* w = WindowRegistry::get<frmTYM>();
        w->ensureLoaded();
        w->holdForModal();
        runModal(w);
        w->releaseFromModal();
        w->unloadWindow();
    });
    WindowRegistry::setCommand(QStringLiteral("frmTYMimport"), [] {
        startlists::TymDialogs& d = startlists::tymDialogs();
        // Loader() takes both texts by non-const reference, so it is given copies and cannot alter
        // importEvent or importMode.
        QString event = d.importEvent;
        QString mode = d.importMode;
        WindowRegistry::get<frmTYMimport>()->Loader(event, mode);
    });
}
