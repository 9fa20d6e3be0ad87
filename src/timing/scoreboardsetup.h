#pragma once

#include <QString>
#include <QStringList>

// The scoreboard port window FrmCTSScorebard ("Corlorado Scoreboard?"): opens or closes the
// scoreboard port (serialPorts().scoreboardPort) for Colorado Display Link 3 (link type 1) or
// Display Link PLUS (2) and stores the link's options in setup element 34.
struct ScoreboardSetupValues {
    int linkType = 1;
    int port = 0;                 // portnum: 0 " NONE ", else the COM number
    bool Opt[5] = {};             // Opt(1)..Opt(4)
    bool ChkInitial = false;
    bool recordsVisible = false;  // Label3, ComboRecord1, ComboRecord2
    QStringList records;          // "Do Not Include" and the record set names
    int record1 = -1;
    int record2 = -1;
};

namespace scoreboardsetup
{
// The port list: " NONE ", "1" .. "99".
QStringList portNames();
// The port settings of a link type.
QString portSettings(int linkType);
// The port number chosen last (0 for " NONE "), for this run of the program.
qint16& ScoreboardPort();

// Loading for a link type: the stored options and port, the record sets for the PLUS.
void load(ScoreboardSetupValues& v, int linkType);
// "&OPEN Port": true when the window is to close.
bool open(ScoreboardSetupValues& v);
// "&CLOSE Port": the port closed, positions 6-7 "0 ".
void close(ScoreboardSetupValues& v);
// Element 34 rebuilt from the window (the setup file read first and written after).
void SaveSettings(const ScoreboardSetupValues& v);
} // namespace scoreboardsetup
