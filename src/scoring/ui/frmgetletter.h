#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Relay Letter": the letter of a new relay and, by meet and event, its gender, masters age group
// and sub event. Called through GetLetter by relay entries and the results grid.
class frmGetLetter : public BaseWindow
{
    Q_OBJECT
public:
    frmGetLetter();

    // letter in/out (a single blank after Cancel); age out in a masters meet (the chosen group's
    // lower age); sex in (presets the buttons) and out; multiAge and ev in; multiLetter out when
    // multiAge is non-zero (the chosen sub letter, empty without an item).
    void GetLetter(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
                   QString& multiLetter);

    QGroupBox* Frame1;
    QLabel* Label2;
    QComboBox* Combo1;
    QRadioButton* OptSex[4] = {};
    QLabel* Label1;
    QLineEdit* txtLetter;
    QLabel* Label3;
    QComboBox* Combo2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void load() override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
