#pragma once

// The No Entries reminder (frmnoentries): its OK stores the director's choice in setup element 32,
// left-trimmed and made exactly six characters, its first character "N" (do not show again) or "Y",
// then writes the setup file.
void saveNoEntriesReminder(bool dontShowAgain);

namespace noentriesmsg
{
inline constexpr const char* Caption = "No Entries";
inline constexpr const char* Line1 = "Either this event has not been seeded or there are no entries.";
inline constexpr const char* Line2 = "SEED the event or INSERT atheletes into the event on the next screen.";
inline constexpr const char* DontShow = "Do &NOT show this window again";
} // namespace noentriesmsg
