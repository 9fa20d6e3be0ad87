#pragma once

#include "platform/ui/basewindow.h"

class Grid;
class QComboBox;

// "Scoring Point Values": an older viewer of `points` as one table. Nothing in the program opens it;
// it is registered by name.
class FormPointValues : public BaseWindow
{
    Q_OBJECT
public:
    FormPointValues();
    void getpoints();

    Grid* TDBGrid1;
    QComboBox* ComboPlaces;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void load() override;
};
