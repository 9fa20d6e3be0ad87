#pragma once

#include <QString>
#include <QStringList>

#include <array>

struct ResultsScreenState;

// The backup buttons of a heat: stored with each entry of the round, and, for the timers whose pads
// and buttons run together (Colorado, Daktronics 6000 and 2000, IST), each lane's pad time checked
// against its buttons: a lane to look at is flagged ("Y" in text3, shown red) and a missing pad time
// takes the buttons' official time. The heat's rows are found by heat number whatever the grid's
// order; the entries and the working rows are written per heat in one transaction with the store's
// bounded busy retry, and a failure is reported naming the heat, the rows as they were.

// The three buttons of a lane text (characters 9-16, 17-24, 25-32): a code, a value above 9999 and a
// third "NT" blank.
std::array<QString, 3> backupButtons(const QString& laneText);

// LaneTimes in the button layout, for heat TimerHeat of the round on the screen. Sets ShowBackupsNow
// when a lane was flagged while "Show Backups if Time Flagged" is ticked. After the director kept the
// heat's times on this import (TimesKept) lanes are marked but no row takes the buttons' time. A
// lane whose pad gave no time (0 or a code) takes the buttons' time and, when this import wrote the
// swim's splits from its lane string (SplitsRewritten), that time as its next split: the closing
// split the pad did not give. Splits kept from before are left to the save's closing split.
void ProcessBackups(ResultsScreenState& s, const QStringList& LaneTimes, qint16 TimerHeat);
// Blanks the round's stored buttons of the heat's entries. Nothing calls it.
void ClearBackups(ResultsScreenState& s, qint16 TimerHeat);
