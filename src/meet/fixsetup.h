#pragma once

#include <functional>

// Brings elements 1 to 3 (meet name, start date, pool length) of every meet folder's setup file in
// line with that folder's meet row, puts each row's PoolLength into its standard wording, and
// marks each realigned file and at the end the program folder's file with "YY" in element 81.
// Runs only while the program folder's file lacks that mark. Each other meet is read on a
// connection of its own, so MeetDatabase stays on the current meet throughout; a folder that fails
// is left as it was. Afterwards the setup array holds the current meet's setup. `notice` is called
// with true before the pass and false after it (the "Verifying Data..." window).
void FIXSETUP(const std::function<void(bool shown)>& notice = {});
