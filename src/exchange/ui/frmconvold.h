#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QListWidget;

// "Convert Old SDIF File": a drive, folder and file picker for older CL2 files and the Convert
// button. Nothing in the program opens it; it is registered by its name. The logic is
// exchange/sdifconvert.
class frmconvold : public BaseWindow
{
    Q_OBJECT
public:
    frmconvold();

    // Shows this folder in the folder and file lists.
    void showFolder(const QString& folder);
    QString folder() const { return m_folder; }

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QPushButton* cmdconvert;
    QPushButton* cmdexit;

protected:
    void load() override;

private:
    void cmdconvert_Click();
    QString m_folder;
};
