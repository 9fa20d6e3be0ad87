#pragma once

// The name style of scoreboard names: positions 1 to 5 of setup element 34, each "1" when chosen.
// The scoreboard link set-up stores them; the scoreboard files follow them.
struct ScoreboardNameStyle {
    bool firstNameFirst = false; // 1 "First name FIRST"
    bool firstNameLast = false;  // 2 "First name LAST"
    bool capitalise = false;     // 3 "Capitalize Names"
    bool asEntered = false;      // 4 "Print as Entered"
    bool initialOnly = false;    // 5 "Use only first letter of first name"
};

// The style of the shared setup array as it stands; a shorter element counts as filled with blanks.
ScoreboardNameStyle scoreboardNameStyle();

// Reads the setup file again (getsetup) first, as the dialog that shows the style does. The
// element itself is not changed.
ScoreboardNameStyle readScoreboardNameStyle();
