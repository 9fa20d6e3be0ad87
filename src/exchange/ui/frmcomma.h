#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;

// "Comma Delimited File": the team and folder of the comma-delimited exports. The file is always
// ZARNComma.TXT in the chosen folder. The logic is exchange/commaexport.
class frmcomma : public BaseWindow
{
    Q_OBJECT
public:
    frmcomma();

    // Shows the chooser modally; then path is the chosen file (empty when nothing was chosen) and
    // teamId the chosen team (0 for all teams, and after "&Cancel").
    void commalocation(QString& path, qint32& teamId);

    QComboBox* comboteams;
    QPushButton* cmdok;
    QPushButton* cmdcancel;

private:
    void cmdok_Click();
    QString m_path;
    bool m_cancelled = false;
};

// The comma-delimited commands of the File menu: mnucomma, mnuc and mnub.
void registerCommaCommands();
