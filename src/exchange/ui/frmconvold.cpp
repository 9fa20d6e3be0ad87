/*
 * Lets the user walk through drives and folders to one file and passes its full path to the SDIF
 * converter. Every change of folder goes through showFolder, which refills both lists and updates
 * m_folder. The convert button joins m_folder with the selected file name, so the two must belong
 * to the same listing.
 */
#include "exchange/ui/frmconvold.h"

#include "exchange/sdifconvert.h"
#include "exchange/ui/folderlists.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStorageInfo>

frmconvold::frmconvold()
{
    setObjectName(QStringLiteral("frmconvold"));
    setWindowTitle(QString::fromLatin1(convertmsg::Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QGridLayout(this);
    Drive1 = ctl::comboBox(this, QStringLiteral("Drive1"));
    Dir1 = ctl::listBox(this, QStringLiteral("Dir1"));
    File1 = ctl::listBox(this, QStringLiteral("File1"));
    l->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Specify drive:"), Drive1), 0, 0);
    l->addWidget(Drive1, 1, 0);
    l->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Specify location:"), Dir1), 2, 0);
    l->addWidget(Dir1, 3, 0);
    l->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Specify file to convert:"), File1), 2, 1);
    l->addWidget(File1, 3, 1);
    cmdconvert = ctl::button(this, QStringLiteral("cmdconvert"), QStringLiteral("&Convert"));
    cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("&Exit"));
    l->addWidget(cmdconvert, 4, 0);
    l->addWidget(cmdexit, 4, 1);
    l->setSizeConstraint(QLayout::SetFixedSize);
    setCancelButton(cmdexit);
    // Volumes that are not ready are left out, and a root path that is mounted twice is listed
    // once.
    for (const QStorageInfo& root : QStorageInfo::mountedVolumes())
        if (root.isValid() && root.isReady() && Drive1->findText(root.rootPath()) < 0)
            Drive1->addItem(root.rootPath());
    // activated reports choices made by the user, so filling the box above does not trigger it. A
    // drive that cannot be found leaves the lists and m_folder as they were.
    connect(Drive1, &QComboBox::activated, this, [this](int) {
        const QString drive = Drive1->currentText();
        if (!QDir(drive).exists()) {
            MsgBox(QString::fromLatin1(convertmsg::Drive), vb::OKOnly + vb::Exclamation,
                   QString::fromLatin1(convertmsg::DriveTitle));
            return;
        }
        showFolder(drive);
    });
    // The ".." entry needs no special case: it is joined to m_folder like a subfolder name, and
    // listFolder resolves it.
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { showFolder(QDir(m_folder).absoluteFilePath(item->text())); });
    connect(cmdconvert, &QPushButton::clicked, this, &frmconvold::cmdconvert_Click);
    connect(cmdexit, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
}

void frmconvold::load()
{
    centerForm();
    showFolder(QDir::homePath());
}

void frmconvold::showFolder(const QString& folder)
{
    // The result can be ignored, because listFolder changes nothing when the folder does not
    // exist. The form then keeps showing the previous one.
    listFolder(folder, m_folder, Dir1, File1, {QString::fromLatin1(convertmsg::Pattern)});
}

void frmconvold::cmdconvert_Click()
{
    QListWidgetItem* item = File1->currentItem();
    // With no file selected the message names the folder, followed by a slash, in place of a file.
    if (!item) {
        MsgBox(QStringLiteral("File: ") + m_folder + QStringLiteral("/") + QString::fromLatin1(convertmsg::Unreadable),
               vb::OKOnly + vb::Exclamation, QString::fromLatin1(convertmsg::NotConvertedTitle));
        return;
    }
    convertOldSdifFile(QDir(m_folder).filePath(item->text()));
}
