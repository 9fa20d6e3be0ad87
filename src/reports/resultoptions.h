#pragma once

#include <QString>

#include <initializer_list>

// The Meet Results screen's stored choices: setup element 20, a text of 35 characters with one
// position per choice (an option group as the index of its chosen option, a check box as "0" or
// "1", the event range as three characters each). No widgets: the screen reads the choices at its
// opening, its handlers store single positions as they change, and its exit stores the rest.

namespace resultsoptions
{
inline constexpr int Length = 35;
// Positions, counted from 1.
inline constexpr int Type = 1;
inline constexpr int Splits = 2;
inline constexpr int Columns = 3;
inline constexpr int Numbers = 4;
inline constexpr int Include = 5;
inline constexpr int Capitalize = 6;
inline constexpr int RelayNames = 7;
inline constexpr int TeamScores = 8;
inline constexpr int StartNumber = 9; // 9-11, left-aligned
inline constexpr int EndNumber = 12;  // 12-14, right-aligned
inline constexpr int Gender = 18;
inline constexpr int Usms = 19;
inline constexpr int Ages = 20;
inline constexpr int OneEvent = 21;
inline constexpr int HeatResults = 22;
inline constexpr int Html = 23;
inline constexpr int Dq = 24;
inline constexpr int Scratches = 25;
inline constexpr int SeedTimes = 26;
inline constexpr int Records = 27;
inline constexpr int Cuts = 28;
inline constexpr int Messages = 29;
inline constexpr int Team = 30;
inline constexpr int Exhibition = 31;
inline constexpr int LastFirst = 32;
// "Capitalize Team Names" keeps position 33, which its change handler stores; "Points Earned" has
// position 34 of its own (both boxes once shared 33, so one came back as the other left it).
inline constexpr int CapTeams = 33;
inline constexpr int Points = 34;
} // namespace resultsoptions

// A check box's stored state: cleared, checked or greyed.
enum class StoredCheck { Cleared = 0, Checked = 1, Greyed = 2 };

// The choices as the opening reads them; a choice that a failed step never reached keeps the
// created state given here.
struct MeetResultsStoredChoices {
    int opttype = 1;
    int combosplits = -1; // 0 to 3, -1 for no selection
    int optcolumn = 1;
    int optnumbers = 1;
    int optinclude = 1;
    StoredCheck chkcapitalize = StoredCheck::Cleared;
    StoredCheck ChkCapTeams = StoredCheck::Cleared;
    StoredCheck chkages = StoredCheck::Cleared;
    StoredCheck chkoneevent = StoredCheck::Cleared;
    StoredCheck chkgender = StoredCheck::Cleared;
    StoredCheck chkUSMS = StoredCheck::Cleared;
    StoredCheck chkrelaynames = StoredCheck::Cleared;
    StoredCheck chkteamscores = StoredCheck::Cleared;
    QString txtstartnum;
    QString txtendnum;
    StoredCheck chkheatresults = StoredCheck::Cleared;
    StoredCheck chkEXH = StoredCheck::Cleared;
    StoredCheck chkDQ = StoredCheck::Cleared;
    StoredCheck chkSCR = StoredCheck::Cleared;
    StoredCheck chkSeedTimes = StoredCheck::Cleared;
    StoredCheck chkrecords = StoredCheck::Cleared;
    StoredCheck chkCuts = StoredCheck::Cleared;
    StoredCheck chkmessages = StoredCheck::Cleared;
    StoredCheck ChkLastFirst = StoredCheck::Cleared;
    StoredCheck ChkPoints = StoredCheck::Cleared;
    int optteam = 2; // 1 "Team INITIALS", 2 "Team NAME"
};

// The default string (30 characters): Complete Meet Results, "Subtracted Splits", "ONE column",
// "Even and Odd", "Print All Times", the first three boxes checked, events 1 to 1, "Team NAME".
QString resultsOptionsDefault();

// A failed read of one position: it names no option of its group, or a check box holds 3 to 9.
struct ResultsOptionsFailed {
};

// Reads positions of the stored string as the opening does, one step at a time: a blank, a
// non-digit or a position past the end reads 0. A step that fails ends where it stands (what it
// set so far stays) and puts the default string in place for the steps after it.
class ResultsOptionsReader
{
public:
    explicit ResultsOptionsReader(QString& stored) : m_s(stored) {}
    int digit(int position) const;
    // The digit when it is one of `allowed`, else a failure.
    int option(int position, const std::initializer_list<int>& allowed) const;
    // "0", "1" or "2" (greyed); 3 to 9 fail.
    StoredCheck check(int position) const;
    // The trimmed characters of a number field.
    QString text(int position, int length) const;
    template <typename Step> void step(Step s)
    {
        try {
            s();
        } catch (const ResultsOptionsFailed&) {
            m_s = resultsOptionsDefault();
        }
    }

private:
    QString& m_s;
};

// Reads the stored string as the opening does: padded with "1" to 35 characters; a blank or
// non-digit reads 0. A report type, column, order or times value that names no option, or a digit
// from 3 to 9 in a check-box position, replaces `stored` by the default string: the choices read
// before it in its step keep their values, the rest of that step keeps the created state and the
// later steps read the default (whose missing positions read 0). `stored` is left padded, or the
// default.
MeetResultsStoredChoices readResultsOptions(QString& stored);

// Writes `text` at `position` (from 1), the string first padded with blanks to reach it.
void storeResultsOption(QString& stored, int position, const QString& text);

// The range boxes as their change handlers store them: the start left-aligned in 9-11, the end
// right-aligned in 12-14 (each cut to three characters).
void storeResultsRange(QString& stored, const QString& start, const QString& end);

// The exit's part: the string padded with blanks to 35 and cut there; the splits entry at 2 ("0"
// without a selection); the six content boxes at 24-29, "1" at 30, "Exhib" and "Last name First"
// at 31 and 32, "Points Earned" at 34; "1" at 1; "2" at 30 with "Team NAME".
void storeResultsOptionsAtExit(QString& stored, const MeetResultsStoredChoices& c);
