#pragma once

#include "timing/uploadchoice.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The Daktronics console window frmdakdetails ("Daktronic 6000 " / "Daktronic 2000"): the COM port,
// the link test, the console's meet-file list and the event upload. The console is driven over the
// timer port while the timer port's receive handler collects its replies.
struct DakDetailsValues : UploadChoice {
    QChar type;   // timer type of setup element 14 at load ("6", "A" or another)
    int port = 1; // ComboPort index = COM number, 0 "NONE"
    QString Text1;
    bool Text1Visible = false;
    QString Text2;
    bool Text2Visible = false;
    QStringList meetItems; // combomeets: 30-character display text, then the file name
    int meetIndex = -1;
    bool meetsVisible = false;
};

namespace dakdetails
{
QString caption(QChar type);

// Loading: the port list's choice, the port opened (or "Select correct com port"), the sequences.
void load(DakDetailsValues& v);
// Leaving the port list: stored in setup element 14 and saved, then the port reopened.
void portLeft(DakDetailsValues& v);
// "&Test" (0), "&Choose Meet" (1), "&Upload Events" (2), with their common start and end.
void command(DakDetailsValues& v, int index);
// Leaving combomeets: the chosen console file into element 14 positions 13-20 (6000) or 13-22
// (2000).
void meetLeft(DakDetailsValues& v);
// "E&xit": the setup saved.
void exit(DakDetailsValues& v);
// The progress bar.
void dobar(DakDetailsValues& v, int done, int total);
QString helpText();
} // namespace dakdetails
