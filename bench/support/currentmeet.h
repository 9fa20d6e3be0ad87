#pragma once

#include "support/synthmeet.h"

#include <QString>

class Prompts;

namespace bench
{

// Makes the meet written by writeSynthMeet under home the program's current meet, as the program
// opens a meet at start-up: CORVALEN_HOME, fresh shared state, the setup and the meet database.
// prompts, when given, answers from before the opening. Throws when the meet does not open.
void openAsCurrentMeet(const QString& home, const SynthMeet& meet, Prompts* prompts = nullptr);

// Makes the synthetic meet's database the current meet and report database, eight lanes, without
// the program's opening (no setup read): CORVALEN_HOME and fresh shared state first.
void openDatabaseOnly(const QString& home, const SynthMeet& meet);

// Opens the meet written under home by the program's own start-up (CORVALEN_HOME, fresh shared
// state, runStartup). Throws when the meet does not open.
void openByStartup(const QString& home);

// The highest event number of the current meet.
qint16 lastEventNumber();

} // namespace bench
