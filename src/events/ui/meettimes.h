#pragma once

#include "platform/ui/basewindow.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

// "Format": whether the meet time line shows one line per event or one per heat. The choice is
// kept in the setup (SetupDurationBy) and written to the setup file at once.
class meettimes : public BaseWindow
{
    Q_OBJECT
public:
    meettimes();

    // Presets the choice from the setup, shows the dialog modally, stores the choice (after Cancel
    // too) and saves the setup. Text1 then holds "1" after OK and "-1" after Cancel.
    Q_INVOKABLE void times();

    QGroupBox* Frame1;
    QRadioButton* optbyheat1;
    QRadioButton* optbyheat2;
    QPushButton* Command1;
    QPushButton* cmdcancel;
    QLineEdit* Text1;

    static constexpr const char* kCaption = "Format";
    static constexpr const char* kByEvent = "1";
    static constexpr const char* kByHeat = "2";

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};
