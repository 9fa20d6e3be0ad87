#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;

// "Choose Teams": the two teams of a dual-meet result, as team lines, in the Loader pattern.
class frmWhichTeams : public BaseWindow
{
    Q_OBJECT
public:
    frmWhichTeams();

    // Both out: the chosen team lines, or two empty texts after Cancel or the close box.
    void WhichTeams(QString& first, QString& second);

    QComboBox* Combo1;
    QComboBox* Combo2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static constexpr const char* kDifferent = "Choose DIFFERENT teams... ";

protected:
    void load() override { centerForm(); }

private:
    bool m_cancelled = true;
};
