#pragma once

#include "platform/ui/basewindow.h"

// "Printer Port?": asks for the parallel port of a dot-matrix printer. The caller shows it with
// runModal, then reads optport(1) / optport(2) (or chosenPort()) and deletes it.
class frmLPT : public BaseWindow
{
public:
    explicit frmLPT(QWidget* parent = nullptr);

    // "LPT1", "LPT2", or the empty text when the director cancelled.
    QString chosenPort() const;

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};
