#pragma once

#include <QString>
#include <QStringList>

struct ResultsScreenState;

// The start lists the file-based timers read: the IST start list STARTLIST.SLX and event list
// generic.sch in the timer-file folder, and the Take Your Mark start lists EV<eee><P|F>.QV in the
// Take Your Mark folder. Each file is built whole and written through the text-file layer, so a
// failed write leaves the earlier file as it was and no success is reported.
namespace startlists
{
// ---- IST
// The lines of STARTLIST.SLX (without line ends). `diverGroup` is the round's lane count that groups
// divers. A name, initials or team name holding ";", CR or LF is named in `problem` and no lines
// come back.
QStringList istStartListLines(int diverGroup, QString& problem);
// "Save Start List" and "Save Event List".
void saveIstStartList(const ResultsScreenState& s);
void saveIstEventList(const ResultsScreenState& s);
// The lines of generic.sch for round letter `round`; the double-length count of a distance.
QStringList istEventListLines(const QString& round);
int doubleLengths(double distance, int pool);

// ---- Take Your Mark
// One 56-character lane line.
QString tymLaneLine(const QString& lane, const QString& name, const QString& age, const QString& team);
// The file of the event on the screen from its working rows (choice "1"), and of every event from
// the entries (choice "2"); an empty choice does nothing.
void takeyourmark(ResultsScreenState& s, const QString& choice);
// What the Take Your Mark folder dialogs were given and answered (the hidden box of frmTYM: "" after
// Cancel, "1" this event, "2" all events; the event and mode of frmTYMimport.Loader, "SP" the
// set-path mode). The timer panel reaches the dialogs by name through the window registry.
struct TymDialogs {
    QString exportChoice;
    QString importEvent;
    QString importMode;
};
TymDialogs& tymDialogs();
// The all-events save's lines of one event and round (empty when it has no rows to write).
QStringList tymEventLines(int event, const QString& round, const QString& description, int laneCount);
} // namespace startlists
