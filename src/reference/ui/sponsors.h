#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

#include <QStringList>

class Grid;
class QLabel;
class QLineEdit;

// "Event Messages": three messages for each event number, chosen in the event list on the left.
// Opened by name (modal) from the event list editor and the main window.
class sponsors : public BaseWindow
{
    Q_OBJECT
public:
    sponsors();

    void setgrid2();
    void setmessages();
    void savemessages();
    void getmessages();

    Grid* TDBGrid2;
    QLabel* lblevent;
    QLineEdit* Text1[4] = {};
    QPushButton* CmdImport;
    QPushButton* CmdExport;
    QPushButton* CmdDelete;
    QPushButton* print;
    QPushButton* Command2;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int eventOfRow(int row) const;
    void saveRow(int row);

    QStringList m_lines;
    GridArray m_rows;
};
