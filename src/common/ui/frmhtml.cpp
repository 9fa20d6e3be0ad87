/*
 * Asks for a file name and a folder for the HTML results. save runs the whole exchange: prepare
 * sets up the folder and the proposed name, runModal shows the window, and accept or cancel hides
 * it after setting m_result. The name goes back to the caller through save's argument, while the
 * folder goes into the setup values and is saved there. m_folder is the folder on show and changes
 * only in setFolder.
 */
#include "common/ui/frmhtml.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace
{

const char* const Caption = "HTML Results";
const char* const NotReadyMessage = "Disk %1 not ready!  Try again?";
const char* const NotReadyTitle = "Caution";
const char* const DriveMessage = "Drive not available ...";
const char* const DriveTitle = "Disk Error";
const char* const BadNameMessage =
    "The file name \"%1\" cannot be used: it must name a file in the chosen folder.";
const char* const ParentEntry = "..";

QString withoutTrailingSeparator(QString folder)
{
    folder = folder.trimmed();
    // The size test keeps a lone "/", which would otherwise become empty; "/results//" becomes
    // "/results".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace

FrmHTML::FrmHTML(QWidget* parent) : BaseWindow(parent)
{
    setObjectName(QStringLiteral("FrmHTML"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_name = ctl::textBox(this, QStringLiteral("txtfilename"));
    m_name->setMaxLength(15);
    QLabel* label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral(" Filename: "), m_name);
    m_drive = ctl::comboBox(this, QStringLiteral("Drive1"));
    QLabel* label3 = ctl::label(this, QStringLiteral("Label3"), QStringLiteral(" Current Directory:  "));
    m_path = ctl::label(this, QStringLiteral("Label4"), QString());
    m_path->setAutoFillBackground(true);
    m_path->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    m_dirs = ctl::listBox(this, QStringLiteral("Dir1"));
    QPushButton* save = ctl::button(this, QStringLiteral("backup"), QStringLiteral("&Save HTML"));
    QPushButton* cancelButton = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("Cancel"));
    setDefaultButton(save);
    setCancelButton(cancelButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_drive, 1, 0, 1, 2);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(m_path, 2, 1);
    grid->addWidget(m_dirs, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    for (const QFileInfo& d : QDir::drives())
        m_drive->addItem(d.absolutePath());
    connect(save, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // activated is emitted for choices of the user only, so setCurrentIndex in setFolder does not
    // call driveChanged again.
    connect(m_drive, &QComboBox::activated, this, &FrmHTML::driveChanged);
    connect(m_dirs, &QListWidget::itemActivated, this, &FrmHTML::folderActivated);
    m_name->installEventFilter(this);
    setFolder(QDir::currentPath());
}

// Tests the folder before touching anything: on false, m_folder, the label and the list still show
// the previous folder. driveChanged and the retry loop in prepare rely on this.
bool FrmHTML::setFolder(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    m_folder = QDir::cleanPath(dir.absolutePath());
    m_path->setText(QDir::toNativeSeparators(m_folder));
    m_dirs->clear();
    // The root has no parent, so it gets no ".." entry.
    if (!dir.isRoot())
        m_dirs->addItem(QString::fromLatin1(ParentEntry));
    m_dirs->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    const QString root = QDir(m_folder).rootPath();
    const int drive = m_drive->findText(root);
    if (drive >= 0)
        m_drive->setCurrentIndex(drive);
    return true;
}

void FrmHTML::prepare(const QString& proposal)
{
    // The window can be used more than once; a result left from the last use must not be taken for
    // a new one.
    m_result.clear();
    centerForm();
    const QString stored = meetState().SetupValues.value(SetupHtmlFolder);
    // A stored value of one character or none is not tried, and the window stays at the folder it
    // already shows.
    if (stored.trimmed().size() > 1) {
        // Asks again for as long as the user answers Yes, which gives time to insert a disk. Any
        // other answer ends the loop with the previous folder still on show.
        while (!setFolder(stored)) {
            const QString prompt =
                QString::fromLatin1(NotReadyMessage).arg(stored.trimmed().left(1).toUpper());
            if (MsgBox(prompt, vb::YesNo + vb::Critical, QString::fromLatin1(NotReadyTitle)) != vb::Yes)
                break;
        }
    }
    // A blank proposal leaves the name already in the box. A longer one is cut to the box's 15
    // characters by setText.
    if (!proposal.trimmed().isEmpty())
        m_name->setText(proposal);
    m_name->selectAll();
}

// fileName is both input and output: the proposal goes in, and the chosen name, without its
// folder, comes out. After a cancel it is empty, so the proposal is lost and a caller that needs
// it must keep a copy.
void FrmHTML::save(QString& fileName)
{
    prepare(fileName);
    // Closing by the close box is a cancel as well: the result stays empty.
    runModal(this);
    fileName = m_result;
}

void FrmHTML::accept()
{
    const QString name = m_name->text().trimmed();
    // safeJoin returns an empty text for a name it refuses, and the window then stays open for
    // another try. An empty name skips the test: the folder is still saved, but the result is
    // empty as after a cancel.
    if (!name.isEmpty() && safeJoin(m_folder, name).isEmpty()) {
        MsgBox(QString::fromLatin1(BadNameMessage).arg(name), vb::Exclamation, QString::fromLatin1(Caption));
        m_name->setFocus();
        return;
    }
    QStringList& setup = meetState().SetupValues;
    // setup refers to the shared list itself, so the new folder is visible to the whole program at
    // once. The index operator needs the element to exist, unlike value() in prepare, which gives
    // an empty text when it is missing.
    setup[SetupHtmlFolder] = withoutTrailingSeparator(m_folder);
    savesetup(setup);
    m_result = name;
    hide();
}

void FrmHTML::cancel()
{
    m_result.clear();
    hide();
}

// Closing the window does not pass through cancel, so the result is cleared here too.
void FrmHTML::queryUnload(bool&, int)
{
    m_result.clear();
}

bool FrmHTML::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the name box selects its whole text (after Qt has placed the cursor).
    if (watched == m_name && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_name, [this] { m_name->selectAll(); });
    // The event is passed on in every case, so the box still handles its focus normally.
    return BaseWindow::eventFilter(watched, event);
}

void FrmHTML::driveChanged(int index)
{
    const QString drive = m_drive->itemText(index);
    if (!setFolder(drive)) {
        const int back = m_drive->findText(QDir(m_folder).rootPath());
        m_drive->setCurrentIndex(back);
        MsgBox(QString::fromLatin1(DriveMessage), vb::Exclamation, QString::fromLatin1(DriveTitle));
    }
}

void FrmHTML::folderActivated(QListWidgetItem* item)
{
    if (!item)
        return;
    // The path is built before setFolder runs, because setFolder clears the list and deletes the
    // item. For ".." in /meets/club it is /meets/club/.., which cleanPath in setFolder shortens to
    // /meets.
    const QString target = item->text() == QLatin1String(ParentEntry)
                               ? QDir(m_folder).absoluteFilePath(QStringLiteral(".."))
                               : QDir(m_folder).absoluteFilePath(item->text());
    // A folder that cannot be read leaves the list unchanged, without a message.
    setFolder(target);
}
