/*
 * Declares a modal yes or no warning together with the wording it shows. A caller uses Loader
 * alone, which shows the window, waits and returns the reply and the state of the check box. The
 * texts sit in a namespace after the class, and the constructor and the YES handler read them from
 * there.
 */
#pragma once

#include "platform/ui/basewindow.h"

class QCheckBox;
class QLabel;

// The warning before the scratch pad once results have been processed. Present, but no screen
// opens it.
class frmSCRATCHPADWARNING : public BaseWindow
{
    Q_OBJECT
public:
    frmSCRATCHPADWARNING();

    // Shows the dialog modally; answer becomes "Y" or "N" ("N" also when it is closed from its title
    // bar), flag 1 when "Do Not Show This Again" was ticked, else 0. The dialog unloads itself.
    void Loader(QString& answer, qint16& flag);

    // Filled by the constructor with Text1 to Text6 in that order, one label to a paragraph. The
    // labels are children of the window, which deletes them.
    QLabel* Label1[6] = {};
    // Its state leaves the dialog only through Loader's flag; nothing in this class stores it.
    QCheckBox* ChkNoShow;
    QPushButton* CmdYes;
    QPushButton* CmdNo;
    // The reply while the window is up, "Y" or "N". Loader sets it to "N" before showing, so
    // closing without a button counts as No, and the buttons must write it before they hide the
    // window.
    QString Answer;

private:
    // Asks for confirmation with Note before "Y" is allowed to stand.
    void CmdYes_Click();
};

namespace scratchwarningmsg
{
// These constants are turned into QString with fromLatin1, so a character outside Latin-1 would
// come out garbled. Being inline, they may be included from several source files without duplicate
// definitions.
inline constexpr const char* Caption = "Warning";
inline constexpr const char* Text1 =
    "It appears that results have been processed for some/one of the events in this meet. Using the the "
    "SCRATCH PAD screen will require re-seeding of affected event which will mean that athletes may not be "
    "in "
    "places indicated by the heat sheets.  ";
inline constexpr const char* Text2 =
    "Using the SCRATCH PAD is certainly useful for adjusting distance events, for example, following a "
    "checkin procedure.  Once changes are made here, re-seed the affected events to prepare a heat sheet and "
    "to be ready to Enter Results.";
inline constexpr const char* Text3 =
    "Changes to athlete entries may be accomplished on the ENTER RESULTS screen instead without this "
    "negative effect.  On ENTER RESULTS athletes may be manually moved among heats and lanes by simply "
    "clicking and dragging.  Also, by RIGHT-CLICKING on an athlete his/her data may be edited (age, birth "
    "date, team etc) without having to re-seed the whole event.";
inline constexpr const char* Text4 =
    "Also on ENTER RESULTS athletes may be removed from the event and added to the event without needing to "
    "re-seed the event using the INSERT and REMOVE buttons. Touch F1 on that screen for HELP.";
inline constexpr const char* Text5 =
    "ONCE THE MEET HAS STARTED, entries are best edited on the ENTER RESULTS SCREEN, which needs no "
    "re-seeding. The ATHLETE ENTRY and RELAY ENTRY screens handle entries before the meet, and every event "
    "changed there must be re-seeded. Touch F1 on that screen for HELP.";
// The question that the YES and NO buttons answer, so it must stay the last paragraph.
inline constexpr const char* Text6 =
    "Are you SURE you wish to make changes and have to RE-SEED affected events?";
inline constexpr const char* NoteTitle = "NOTE";
// Shown in a message box only after YES. The two carriage returns separate its paragraphs.
inline constexpr const char* Note =
    "IF YOUR MEET IS UNDERWAY, THEN YOU HAVE MADE AN UNUSUAL CHOICE AS USING THE SCRATCH PAD REQUIRES "
    "RE-SEEDING AND SEEDING WILL CAUSE DISAGREEMENT BETWEEN DATA HERE AND THE HEAT SHEETS.\r\r"
    "Unless you are SURE you want to re-seed, note that you may add new athletes, remove athletes from an "
    "event, edit athlete data and move athletes around on the ENTER RESULTS SCREEN WITHOUT having to "
    "re-seed. Just touch F1 on that screen for help.";
} // namespace scratchwarningmsg
