#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QListWidget;

// The drive, folder and file chooser: mode 1 "Unzip to Where?" gives a folder, mode 6 "Locate File"
// a folder and the highlighted file. On Linux the drive list holds the file system's root, and a
// preset is used when it is an absolute path.
class frmunzipwhere : public BaseWindow
{
    Q_OBJECT
public:
    frmunzipwhere();

    // Shows the chooser modally. path: the preset in, the result out (empty after "&Cancel"; a folder
    // with one trailing "/", in mode 6 followed by the highlighted file).
    void unziplocation(QString& path, qint16& mode);
    // The same by name for other areas: WindowRegistry::get("frmunzipwhere") and invokeMethod.
    Q_INVOKABLE QString unzipLocation(const QString& preset, int mode);

    void showFolder(const QString& folder);
    QString folder() const { return m_folder; }

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLabel* Label3;
    QPushButton* cmdOK;
    QPushButton* cmdcancel;

private:
    void cmdOK_Click();
    QString m_folder;
    QString m_result;
    QStringList m_patterns;
};
