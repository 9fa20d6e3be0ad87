/*
 * Builds a modal chooser for a drive, a folder and a file and hands the choice back as a path.
 * Picking a drive or double-clicking a folder goes through showFolder, which refills both lists
 * and passes m_folder along to be updated. unziplocation sets the title, the patterns and the
 * start folder, runs the window and then reads m_result, which cmdOK_Click fills and the Cancel
 * handler empties before the window is hidden.
 */
#include "exchange/ui/frmunzipwhere.h"

#include "exchange/ui/folderlists.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

frmunzipwhere::frmunzipwhere()
{
    setObjectName(QStringLiteral("frmunzipwhere"));
    // These flags give a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QGridLayout(this);
    Drive1 = ctl::comboBox(this, QStringLiteral("Drive1"));
    Dir1 = ctl::listBox(this, QStringLiteral("Dir1"));
    File1 = ctl::listBox(this, QStringLiteral("File1"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Locate File"), File1);
    l->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Choose Drive:"), Drive1), 0, 0);
    l->addWidget(Drive1, 1, 0);
    l->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Choose Folder:"), Dir1), 2, 0);
    l->addWidget(Dir1, 3, 0);
    l->addWidget(Label3, 2, 1);
    l->addWidget(File1, 3, 1);
    cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    l->addWidget(cmdOK, 4, 0);
    l->addWidget(cmdcancel, 4, 1);
    setCancelButton(cmdcancel);
    for (const QFileInfo& root : QDir::drives())
        Drive1->addItem(root.absoluteFilePath());
    // activated reports a choice made by the user, not a change made by code.
    connect(Drive1, &QComboBox::activated, this, [this](int) { showFolder(Drive1->currentText()); });
    // The item is resolved against the folder now shown: "heat" under "/data" becomes
    // "/data/heat".
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { showFolder(QDir(m_folder).absoluteFilePath(item->text())); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmunzipwhere::cmdOK_Click);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        m_result.clear();
        hide();
    });
}

void frmunzipwhere::showFolder(const QString& folder)
{
    listFolder(folder, m_folder, Dir1, File1, m_patterns);
}

void frmunzipwhere::unziplocation(QString& path, qint16& mode)
{
    const bool locate = mode == 6;
    setWindowTitle(locate ? QStringLiteral("Locate File") : QStringLiteral("Unzip to Where?"));
    File1->setVisible(locate);
    Label3->setVisible(locate);
    const QString preset = path.trimmed();
    if (locate)
        m_patterns = preset.isEmpty() ? QStringList{QStringLiteral("*")}
                                      : QStringList{QStringLiteral("*.ZARN"), QStringLiteral("*.ZIP"),
                                                    QStringLiteral("*.CSV"), QStringLiteral("*.TXT")};
    else
        m_patterns = {QStringLiteral("*.zip"), QStringLiteral("*.HYV"), QStringLiteral("*.SD3"), QStringLiteral("*.CL2")};
    // The preset's folder (the text up to its last "/"); one that is not there gives the home folder.
    QString start = QDir::homePath();
    // Stays empty unless the preset's folder exists, and then no file is looked up.
    // "/data/meet/a.zip" splits into "/data/meet/" and "a.zip".
    QString file;
    if (QDir::isAbsolutePath(preset)) {
        const QString folder = preset.left(preset.lastIndexOf(QLatin1Char('/')) + 1);
        if (QDir(folder).exists()) {
            start = folder;
            file = preset.mid(folder.size());
        }
    } else if (locate && !preset.isEmpty() && QDir(QDir::current().absoluteFilePath(preset)).exists()) {
        // A relative preset counts in mode 6 alone, as a folder below the current directory.
        start = QDir::current().absoluteFilePath(preset);
    }
    showFolder(start);
    if (locate && !file.isEmpty()) {
        // This needs the list that showFolder has just filled. The whole name is compared without
        // regard to case, so "A.ZIP" also finds "a.zip".
        const QList<QListWidgetItem*> found = File1->findItems(file, Qt::MatchFixedString);
        if (!found.isEmpty())
            File1->setCurrentItem(found.first());
    }
    centerForm();
    // Emptied before the window is shown, so that an earlier choice cannot be returned.
    m_result.clear();
    runModal(this);
    path = m_result;
    unloadWindow(vb::FormCode);
}

QString frmunzipwhere::unzipLocation(const QString& preset, int mode)
{
    QString path = preset;
    qint16 m = qint16(mode);
    unziplocation(path, m);
    return path;
}

void frmunzipwhere::cmdOK_Click()
{
    QString folder = m_folder.trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_result = folder;
    // isVisible is false for a child of a hidden window, so this test has to come before hide().
    // In the folder modes File1 is hidden and the result stays the bare folder.
    if (File1->isVisible() && File1->currentItem() && folder.size() > 2)
        m_result += File1->currentItem()->text().trimmed();
    hide();
}
