#pragma once

#include "timing/racefiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The direct timer windows of the Omega OSM 6, TimeTech and Kyrotech consoles (frmomega,
// frmtimetech, frmkyrotech): the timer port activated with the family's settings, and a race file
// of an event and heat read into the lane-time table ExtraTimes. Nothing in the program opens them.
struct DirectTimerValues {
    racefiles::Family family = racefiles::Family::Omega;
    QString txtheatnum; // "Times  FOR  Heat # : "
    QString txtev;      // "Times from EVENT #"
    QString txtht;      // "Times from HEAT #"
    QString Text3;      // "Set for Com Port:"
    QByteArray received;
};

namespace directtimers
{
struct FamilyTexts {
    QString window;
    QString title;
    QString activateCaption;
    QString settings;
    QString firstLine;  // of the prelims question
    QString returnLine; // of the activation message
    bool askFirst = false;
};
FamilyTexts texts(racefiles::Family family);

// The shared lane-time table (lanes 1-10, index 0 unused) and the heat of the timer data in work.
QStringList& ExtraTimes();
qint16& TimerHeat();

void load(DirectTimerValues& v);
// Leaving the port box: its number is the timer port again.
void portLeft(DirectTimerValues& v);
void activate(DirectTimerValues& v);
// "Retrieve from a &File": true when times were taken (the window then closes).
bool retrieve(DirectTimerValues& v);
// The family's reading of the received text into ExtraTimes, and the heat; false when an Omega text
// fails its header test (nothing changes).
bool gettimes(DirectTimerValues& v);
// "E&xit": the port into setup element 14 (saved), ExtraTimes emptied.
void exit(DirectTimerValues& v);

// The unassigned-times list: "Lane n     " and the last time of each lane that has one.
QStringList unassignedLines();
} // namespace directtimers
