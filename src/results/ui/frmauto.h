#pragma once

#include "platform/ui/basewindow.h"
#include "results/autoprint.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Automatic Parameters": what follows each printed event. Every way of closing it confirms it.
class frmauto : public BaseWindow
{
    Q_OBJECT
public:
    frmauto();

    QCheckBox* Check1[2] = {};
    QLineEdit* txtBlanks;
    QLineEdit* txtpages;
    QLineEdit* txtlabels;
    QPushButton* cmdok;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    AutoPrintValues fromControls() const;
    void toControls(const AutoPrintValues& v);
    void checkReleased();
    bool m_saved = false;
};

void registerAutoPrintWindow();
