#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// "HTML Results": confirms the folder (setup element 48) and the file name of a web page before
// it is written.
class FrmHTML : public BaseWindow
{
public:
    explicit FrmHTML(QWidget* parent = nullptr);

    // In: the proposed file name. Out: the name to use after "&Save HTML", the empty text after
    // "Cancel" or the close box. The chosen folder is stored in element 48 and the setup saved.
    void save(QString& fileName);

    // The folder the folder list shows.
    QString currentFolder() const { return m_folder; }
    // Moves the folder list (and Label4) to `folder`; false when it cannot be read.
    bool setFolder(const QString& folder);

protected:
    void queryUnload(bool& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepare(const QString& proposal);
    void accept() override;
    void cancel();
    void driveChanged(int index);
    void folderActivated(QListWidgetItem* item);

    QString m_folder;
    QString m_result;
    QLineEdit* m_name = nullptr;
    QComboBox* m_drive = nullptr;
    QLabel* m_path = nullptr;
    QListWidget* m_dirs = nullptr;
};
