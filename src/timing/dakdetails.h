#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

// The Daktronics console window frmdakdetails ("Daktronic 6000 " / "Daktronic 2000"): the COM port,
// the link test, the console's meet-file list and the event upload. The console is driven over the
// timer port while the timer port's receive handler collects its replies.
struct DakDetailsValues {
    QChar type;   // timer type of setup element 14 at load ("6", "A" or another)
    int port = 1; // ComboPort index = COM number, 0 "NONE"
    QString Text1;
    bool Text1Visible = false;
    QString Text2;
    bool Text2Visible = false;
    QStringList meetItems; // combomeets: 30-character display text, then the file name
    int meetIndex = -1;
    bool meetsVisible = false;
    QStringList sequenceItems; // ComboSequences
    int sequenceIndex = 0;
    qint16 ActiveSequence = 0;
    QString TxtStart;
    QString TxtFin;
    bool progressVisible = false; // pb
    QString progressText;
    int percent = 0;
    bool waiting = false; // a command waits for the console: the other commands do nothing
    // The window shows the values again while a command runs (progress, status lines).
    std::function<void()> refresh;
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
// ComboSequences' choice, and leaving a range box with text in it.
void sequenceChosen(DakDetailsValues& v, int index);
void rangeLeft(DakDetailsValues& v, const QString& text);
// "E&xit": the setup saved.
void exit(DakDetailsValues& v);
// The progress bar.
void dobar(DakDetailsValues& v, int done, int total);
QString helpText();
} // namespace dakdetails
