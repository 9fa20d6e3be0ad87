#pragma once

#include <QString>

struct ResultsOptions;
struct ResultsScreenState;

// The options the results-entry screen keeps in the setup array and the meet row: read at start-up,
// stored by Exit.

// Element 9 (report and import options) read into the option values; writes nothing.
void decodeResultsEntryOptions(const QString& element9, ResultsOptions& o);
// Element 9 as Exit writes it: 19 digits, and the team-score digit when one is chosen.
QString encodeResultsEntryOptions(const ResultsOptions& o);
// The two-column options exclude each other and "Heats/Lanes" and "Seed Times".
void applyTwoColumnRule(ResultsOptions& o);

// The time factor of setup element 35: "1" followed by the factor, else 1.0.
float timeFactorOf(const QString& element35);

// Start-up's reading of the setup array (read from the file first) and the meet row into the state:
// the timer, watch, report, label, wireless-timing and Dolphin options, the time factor, the event
// limit, the pool length and the stored number of copies (combonumprint).
void readStartupOptions(ResultsScreenState& s);

// The copies list's click: the chosen number goes into the meet row (retried while another computer
// holds the file) and becomes the number of copies to print. False when it could not be written (told).
bool chooseCopies(ResultsScreenState& s, int index);

// A click on a report-option box: element 9 positions 1 to 12 from the boxes (the rest of the element
// kept), then the setup file.
void storeReportOptions(const ResultsOptions& o);
// The splits list left: its choice into element 14 position 9 of the setup array (the file is written
// at Exit).
void storeSplitsChoice(int index);
// Whether table `points` holds an individual (relay) point value above 0.
struct PointValuesPresent {
    bool individual = false;
    bool relay = false;
};
PointValuesPresent pointValuesPresent();

// Exit's storing of the options into the setup array, before the save of the event.
void storeExitOptions(ResultsScreenState& s);
// Exit's storing after the save: the wireless race, the Dolphin session and the window's place (in
// twips), then the setup file.
void storeExitPlace(ResultsScreenState& s, int left, int top, int width, int height);
