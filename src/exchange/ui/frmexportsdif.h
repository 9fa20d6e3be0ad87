#pragma once

#include "platform/ui/basewindow.h"

class FolderTree;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Export File": asks for the name and folder of an SD3 export file and whether a zip copy is wanted,
// and keeps the folder for the next time (setup element 61). It creates no file. Nothing in the
// program shows it; a caller reaches it by name.
class frmexportsdif : public BaseWindow
{
    Q_OBJECT
public:
    frmexportsdif();

    // Shows the dialog modally. file: the folder / name + ".SD3", or empty text when the name was
    // blanks or the dialog was cancelled; zip: "Create ZIP version too" as ticked.
    void exportfile(QString& file, bool& zip);

    QLabel* Label1;
    QLineEdit* txtfilename;
    QCheckBox* chkziptoo;
    QLabel* Label3;
    QLabel* lbldirectory;
    FolderTree* Dir1;
    QPushButton* cmdok;
    QPushButton* cmdcancel;

    bool wantsKeysOf(const QWidget* receiver) const override;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    void queryUnload(bool& cancel, int unloadMode) override;

private:
    void cmdok_Click();
    void cmdcancel_Click();
    bool m_accepted = false;
    mutable const QWidget* m_keyReceiver = nullptr; // the control the key being routed is for
};

// Registers the export file dialog by name.
void registerExportFileDialog();
