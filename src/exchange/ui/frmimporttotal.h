#pragma once

#include "platform/ui/basewindow.h"

class QLabel;

// "Import Totals": what an SDIF import added to the meet, shown modally after the import.
class FrmImportTotal : public BaseWindow
{
    Q_OBJECT
public:
    FrmImportTotal();

    // The counts in this order, teams last; each is shown as a plain number beside its noun.
    // Returns when the director presses OK.
    void Loader(qint32 athletes, qint32 entries, qint32 relays, qint32 relayNames, qint32 teams);

    QLabel* Label1;
    QLabel* LblCount[5] = {}; // athletes, entries, relays, relay names, teams
    QLabel* LblNoun[5] = {};
    QLabel* Label2;
    QPushButton* CmdOK;

    static constexpr const char* kCaption = "Import Totals";
};
