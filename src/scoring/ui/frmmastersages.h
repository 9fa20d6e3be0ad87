#pragma once

#include "platform/ui/basewindow.h"
#include "scoring/agegroups.h"

class QLineEdit;
class QListWidget;

// "Age Groups:": the individual and relay age groups of a masters meet. Stores both lists on OK,
// Esc and the close box. Shown modally when the event list of a masters meet is left.
class frmmastersages : public BaseWindow
{
    Q_OBJECT
public:
    frmmastersages();

    void defaultsI();
    void defaultsR();

    QListWidget* List1;
    QListWidget* List2;
    QLineEdit* Text1[5] = {};
    QPushButton* cmdaddI;
    QPushButton* cmdaddR;
    QPushButton* cmdremoveI;
    QPushButton* cmdremoveR;
    QPushButton* cmddefault;
    QPushButton* cmdok;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(QListWidget* list, int lowBox, bool padHigh);
    void remove(QListWidget* list, int lowBox);
    void showSelected(QListWidget* list, int lowBox);
    MastersAgesValues fromControls() const;
    bool m_metres = false;
};
