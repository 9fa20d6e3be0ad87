#pragma once

#include "platform/ui/basewindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "Preview or Import?": the dialog of a comma-delimited entries file. Preview lists the file through
// the "zarncomma" report and changes no meet table; Import adds its entries to the meet. The logic is
// exchange/commaimport.
class FrmPrintimport : public BaseWindow
{
    Q_OBJECT
public:
    FrmPrintimport();

    // Keeps the mode and the file, disables the conversion controls and shows the dialog modally.
    // Then mode is 0 after "&Cancel" or Esc and as passed otherwise. True only when an import of the
    // file was committed.
    bool PorP(qint16& mode, const QString& path);

    QLabel* Label1;
    QPushButton* CmdImport;
    QPushButton* CmdPreview;
    QPushButton* CmdCancel;
    QLabel* Label2;
    QCheckBox* ChkConvert;
    QLineEdit* Text1;
    QLabel* LabelCounter;
    QLabel* LabelCounter2;
    QLabel* Label3;

private:
    void CmdImport_Click();
    void CmdPreview_Click();
    void CmdCancel_Click();
    void showCounts(const QString& individual, const QString& relay);

    qint16 m_mode = 0;
    QString m_path;
    bool m_committed = false;
};

// The dialog by name and its one entry, the notifier's porP request.
void registerPrintImport();
