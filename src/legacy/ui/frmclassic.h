#pragma once

#include "platform/ui/basewindow.h"

class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Classic": the qualifiers of a range of events gathered from other meets' legacy files. Nothing
// in the program opens it; it is registered by name.
class frmclassic : public BaseWindow
{
    Q_OBJECT
public:
    explicit frmclassic(QWidget* parent = nullptr);

    QListWidget* comboallmeets = nullptr;
    QListWidget* lstmeets = nullptr;
    QPushButton* cmdADD = nullptr;
    QPushButton* cmdREMOVE = nullptr;
    QLineEdit* Text1[4] = {};
    QRadioButton* opttimes[3] = {};
    QLineEdit* Text2[4] = {};
    QPushButton* cmdcombine = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdADD_Click();
    void cmdREMOVE_Click();
    void cmdcombine_Click();
    void cmdcancel_Click();
    QStringList chosenMeets() const;
    bool m_saved = false;
};

void registerClassicWindows();
