#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The folder lists of the Take Your Mark dialogs: the mounted volumes (Drive1) and the folders of
// the chosen one as a tree down to the current folder, whose subfolders show under it (Dir1).
class TymFolderLists : public QObject
{
    Q_OBJECT
public:
    TymFolderLists(QWidget* parent, QComboBox* drives, QTreeWidget* folders);
    // Shows `folder` (and its volume); false when it cannot be read.
    bool showFolder(const QString& folder);
    QString path() const { return m_path; }

signals:
    void pathChanged(const QString& path);

private:
    void driveChosen(int index);
    void fill();

    QComboBox* m_drives;
    QTreeWidget* m_folders;
    QString m_path;
};

// "Export for TAKE YOUR MARK": the folder of the start lists and this event or all events. OK stores
// the folder (setup element 43) and answers "1" or "2" in Text1; Cancel (Esc) answers "".
class frmTYM : public BaseWindow
{
    Q_OBJECT
public:
    frmTYM();

    QComboBox* Drive1;
    QTreeWidget* Dir1;
    QLabel* Label4;
    QRadioButton* OptEv[3] = {};
    QPushButton* cmdok;
    QPushButton* cmdcancel;
    QLineEdit* Text1;

protected:
    void load() override;

private:
    TymFolderLists* m_lists;
};

// "TYM Import": the folder of the heat result files. Loader(event, mode): mode "SP" sets the path
// only ("Set Path"); any other mode is the import's request for a folder.
class frmTYMimport : public BaseWindow
{
    Q_OBJECT
public:
    frmTYMimport();
    void Loader(QString& eventNumber, QString& mode);

    QComboBox* Drive1;
    QTreeWidget* Dir1;
    QPushButton* cmdOK;
    QPushButton* cmdcancel;

protected:
    void load() override;
    void keyPress(int& keyAscii) override;

private:
    void cmdOK_Click();
    void cmdcancel_Click();

    TymFolderLists* m_lists;
    bool m_chosen = false;
};

// Registers the two dialogs' commands ("frmTYM", "frmTYMimport") with the window registry.
void registerTymWindows();
