#pragma once

#include "timing/uploadchoice.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The Colorado upload dialog frmmeetsintimer ("Meets In Timer"): the port, the names of the
// console's eight stored meets, and the upload of the meet's events into one of them. Timer type "1"
// holds while the dialog is open (the receive handler then collects Colorado frames); the previous
// type is what the dialog saves and what it puts back when it closes.
struct MeetsInTimerValues : UploadChoice {
    QChar previousType;
    int port = 1;               // COM number 1-99 (ComboPort index + 1)
    QStringList captions;       // optmeet(1)..(8) (index 0 unused)
    int chosenSlot = 8;         // the selected optmeet
    QList<QByteArray> replies;  // SlotReplies of the last read (index 0 unused)
    bool LinkFailed = false;
};

namespace meetsintimer
{
// The dialog's load: the reminder, type "1", the port, the meet names, the sequences.
void load(MeetsInTimerValues& v);
// ComboPort's choice: stored and saved, then the meet names read again.
void portChosen(MeetsInTimerValues& v, int port);
// getnames: the eight meet names ("Invalid Data" unless all eight replies came whole).
void getnames(MeetsInTimerValues& v);
// "&Upload Events"; true when the upload is done (the dialog then closes).
bool upload(MeetsInTimerValues& v);
void dobar(MeetsInTimerValues& v, double done, double total);
// The dialog closes: the previous timer type back.
void close(MeetsInTimerValues& v);
} // namespace meetsintimer
