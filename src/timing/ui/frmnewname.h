#pragma once

#include "platform/ui/basewindow.h"
#include "timing/newname.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "File already exists": the choice for a heat whose race file is already in the meet folder. It has
// no close box; only its three buttons end it. It stays loaded (hidden) between calls.
class frmnewname : public BaseWindow
{
    Q_OBJECT
public:
    frmnewname();

    // Shows the dialog modally. Overwrite sets saveChoice to 1, Don't Save to 0; Rename puts the
    // typed event and heat (trimmed) into event and heat and leaves saveChoice as it was. `prefix`
    // is the family's letters and round letter ("DKP").
    void newname(QString& event, QString& heat, int& saveChoice, const QString& prefix);

    QLabel* Label1;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QPushButton* cmdoverwrite;
    QPushButton* cmdnewname;
    QPushButton* cmdnosave;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void choose(int choice);
    void cmdnewname_Click();

    NewNameValues m_values;
};
