#pragma once

#include "common/screenstate.h"
#include "reports/meetresults.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The Meet Results screen `frmmeetresults` as logic: every control the director sees, held as plain
// values under its system name, and the screen's rules. The window shows these values and hands
// every change, mouse release, focus loss and button press back here by name.
//
// Two kinds of events, as the screen has them:
// - a change (a box changing, an option becoming chosen, a text or a list position changing) runs
//   its rule whoever made it: the director, the opening or another rule, nested at once; setting a
//   control to the state it has runs nothing, and setting an option to not chosen runs nothing;
// - a mouse release runs its rule only for the director's own mouse release on the control, after
//   the change of the same click; never for the keyboard or the program.
//
// Element 20 (SetupResultsOptions) keeps the choices between visits (reports/resultoptions.h).

namespace resultsscreen
{
// One check box, option button, frame or label; one text box; one list (screenstate).
using Control = screenstate::Control;
using Text = screenstate::Text;
using List = screenstate::List;

// An option array; its items carry their own indexes ("opttype" has no 7), named "<name>(<index>)".
struct Options {
    QString name;
    QVector<Control> items;
    QVector<int> indexes;
    Control& operator[](int i) { return items[static_cast<int>(indexes.indexOf(i))]; }
    const Control& operator[](int i) const { return items[static_cast<int>(indexes.indexOf(i))]; }
    bool has(int i) const { return indexes.contains(i); }
    // The chosen item's index, 0 when none is chosen.
    int chosen() const;
    bool isChosen(int i) const { return has(i) && (*this)[i].value == 1; }
};
} // namespace resultsscreen

// What the window gives the screen: the few things that need a widget or another window.
struct MeetResultsScreenHooks {
    std::function<void(const QString& name)> hilite; // shows the caption colour of that box now
    std::function<void()> beep;
    std::function<void()> editSequences;           // FrmSetSequences, modally
    std::function<void()> focusText1;              // the focus into `Text1`
    std::function<void(const QString&, int)> progress; // the strip `pb`; a percent of -1 hides it
    std::function<void()> repaint;                 // the window shows the values now
    std::function<void()> scoringScreen;           // `frmscoring`, modally
};

namespace meetresultsmsg
{
inline constexpr const char* Caption = "Meet Results";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* EnterName = "Enter Name or Code #";
inline constexpr const char* HighestEvent = "(Highest event #: %1)";
inline constexpr const char* HelpTitle = "Brief Help...";
inline constexpr const char* Help = "You may only choose to USE A DEFINED SEQUENCE if in fact you have\r"
                                    "created a sequence using the DEFINE/EDIT SEQUENCE button.\r"
                                    "\r"
                                    "Printing HTML results produces a disk file that is ready to place on a\r"
                                    "web page giving everyone immediate access to your meet results.\r"
                                    "\r"
                                    "Printing in PUBLICATION order automatically prints the ENTIRE meet.\r"
                                    "\r"
                                    "Remember, touching ESCAPE closes any window!";
inline constexpr const char* DualMeet =
    "THIS FEATURE IS PRIMARILY FOR HIGH SCHOOL/COLLEGE DUAL MEETS.\r"
    "\r"
    "Before printing your DUAL MEET results, be sure that your scoring options.\r"
    "are properly set on the scoring screen along with the proper point values.\r"
    "You may choose how many athletes to print from each team BUT only those\r"
    "printed here are scored.\r"
    "\r"
    "If your meet has MORE THAN TWO teams, you will choose which two to present\r"
    "and they will be scored against each other as if the others WEREN'T THERE.\r"
    "\r"
    "Print all possible scoring places to get a correct score.";
inline constexpr const char* NoSequenceForSummaries = "Cannot use a sequence for team summaries";
inline constexpr const char* HeatResults = "Results may be printed by heat for TIMED FINAL events only.";
inline constexpr const char* HeatResultsTitle = "Reminder:";
inline constexpr const char* Ovc = "Prints ONLY those designated as OVC verified.";
inline constexpr const char* ApFormat = "This option prints an AP Style copy of your results.\r"
                                        "\r"
                                        "It will be printed to disk as a text file that may be printed or\r"
                                        "emailed to your newspaper or other publications.\r"
                                        "\r"
                                        "\r"
                                        "\r"
                                        "     BE SURE TO SPECIFY HOW MANY PLACES TO PRINT\r"
                                        "     AND WHETHER OR NOT TO INCLUDE RELAY NAMES.";
inline constexpr const char* ScoringOrder =
    "SCORING order will list those in the scoring heat first, regardless of time,\r"
    "with the rest of the athletes in time order.  Since someone not in the scoring\r"
    "heat might have a faster time than someone in the scoring heat, the times will\r"
    "be out of order.\r"
    "\r"
    "\r"
    "TIME order will list the athletes in order by their times but this order of finish\r"
    "will not agree with the scoring that has taken place.";
inline constexpr const char* Usms = "The USMS MASTERS FORMAT must use EVEN AND ODD events";
inline constexpr const char* Publication =
    "Publication order prints all the events in your meet, female events first, youngest to oldest age "
    "groups, shortest to longest races, in the stroke order: FREE, BACK, BREAST, FLY, IM, FREE REL, MED REL.  "
    "All events are printed when Publication order is chosen.";
inline constexpr const char* PublicationTitle = "Information:";
inline constexpr const char* ChooseSequence = "Choose Sequence First";
inline constexpr const char* NoSuchCode = "no such code number";
inline constexpr const char* NoSuchName = "No such name!";
} // namespace meetresultsmsg

class MeetResultsScreen : public ScreenState
{
public:
    explicit MeetResultsScreen(MeetResultsScreenHooks hooks = {});

    // The opening, steps 2-27 (the window centres itself first).
    void Form_Load();
    // Fills the sequence list and restores the active sequence (element 12).
    void LoadSequ();

    // ---- what the window reports, by control name (the rest: ScreenState)
    void chooseOption(const QString& name) override;
    void leaveBox(const QString& name);

    // ---- buttons and keys
    void cmdprint_Click();   // "&Print/Preview": the results run on the choices as they stand
    void cmdprintt_Click();  // "P&rint" of the single-competitor chooser
    void cmdcancell_Press(); // the mouse pressed on its "&Cancel": the next focus loss looks up nothing
    void cmdcancell_Click();
    void cmdcancel_Click();    // "&Cancel" of the single-team chooser
    void cmdcancelDIV_Click(); // "Cancel" of the division chooser
    void cmdsequence_Click();  // "&Define/Edit a Sequence..."
    void exitScreen();         // steps 1-8 of the exit; the window unloads itself
    void helpKey();            // F1

    // The builder's options, read from the controls as they stand.
    MeetResultsOptions options() const;

    QList<resultsscreen::Control*> controls();
    QList<resultsscreen::Text*> texts();
    QList<resultsscreen::List*> lists();

    // ---- the screen state
    qint16 HighestEvent = 0;
    bool PrelimFinalEvents = false;
    QStringList ResultsEventLines;
    qint16 ResultsEventLineCount = 0;
    qint16 ActiveSequenceId = 0;
    qint16 SequenceEventCount = 0;
    QVector<qint16> SequenceOrder;
    bool SequenceMissing = false;
    qint32 SingleAthleteId = 0;
    bool SingleCancelPressed = false;
    // The builder's run state, kept for the screen's life.
    MeetResultsState run;

    // ---- the controls
    resultsscreen::Options opttype, optteam, optcolumn, optinclude, optnumbers, OptOrderA;
    resultsscreen::Control ChkPoints, ChkOVC, ChkCapTeams, ChkLastFirst, chkEXH, chkmessages, chkcuts,
        chkSeedTimes, chkSCR, chkDQ, chkUSMS, chkoneevent, chkheatresults, chkrelaynames, chkteamscores,
        chkcapitalize, chkgender, chkages, chkrecords, ChkAPFormat, chkHTML, ChkNumDQ, ChkNewPageDQ;
    resultsscreen::Control Frame1, Frame4, Frame5, framecolumn, Frame6, Frame2, Frame8, Frame10, frmsingle,
        framesingleteam, Frame7, Frame9, lblhowmany, Label18, Label11, Label12;
    resultsscreen::Text txtstartnum, txtendnum, Text1;
    resultsscreen::List combosplits, combohowmany, ComboSequences, comboteam, comboteams, comboDIV, combonames;

private:
    void buildControls();
    void buildRules();

    void select(resultsscreen::Options& a, int index);
    void unselect(resultsscreen::Options& a, int index);
    void put(int position, const QString& text);
    void storeCheck(resultsscreen::Control& c, int position);
    bool dualMeet() const { return opttype.isChosen(resultstype::DualMeet); }

    // Rules.
    void opttype_Click(int index);
    void opttype_MouseUp(int index);
    void ChkAPFormat_MouseUp();
    void optnumbers_Click(int index);
    void optnumbers_MouseUp(int index);
    void startText_Change();
    void endText_Change();
    void ComboSequences_Click();
    void Text1_LostFocus();
    void readSequence(); // GetSequenceOrder of ActiveSequenceId
    void restoreStored();
    void runBuilder();

    MeetResultsScreenHooks m_hooks;
    QHash<QString, resultsscreen::Options*> m_optionOf;
};

// The single-competitor lookup on the text of `Text1`: a leading number above 0 finds that athlete
// by id, any other text every athlete whose last name holds it (any case), by last name; each
// joined to its team. Items: "LAST, FIRST TEAM" in 40 columns, the id from column 41 in 10. The
// text is bound, never spliced into the statement. Database errors propagate.
QStringList competitorItems(const QString& text, bool& byNumber);
