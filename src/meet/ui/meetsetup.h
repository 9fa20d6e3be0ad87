/*
 * Declares a modal window that edits one meet's settings, together with the fixed texts it shows.
 * A MeetSetupValues is the unit of exchange: toControls takes one for the boxes, and fromControls
 * builds one back from them. Callers go through Loader, after presetNewMeet when the meet has just
 * been created, and runOK tells by its bool whether the setup was stored. The overridden window
 * hooks and the private click handlers share the small state at the end of the class. The texts
 * sit in a namespace of their own, so that wording can change without touching the class.
 */
#pragma once

#include "meet/meetsetupvalues.h"
#include "platform/ui/basewindow.h"

#include <QPointer>

// Forward declarations are enough because the class holds these controls only as pointers; a
// source that calls their methods must include the full Qt headers itself. QPushButton and
// QAbstractButton are not listed, so their declarations have to come in through the headers
// included above.
class MaskedBox;
class QCheckBox;
class QComboBox;
class QScrollArea;
class QLabel;
class QLineEdit;
class QRadioButton;

// The meet setup dialog: the current meet's properties, checked and stored by OK. Enter moves to
// the next field, Escape and the close box run OK, and the dialog stays open while OK refuses.
class meetsetup : public BaseWindow
{
    Q_OBJECT
public:
    // Most of the control pointers below have no initialiser, so they hold no usable value until
    // the controls are created. No method or event handler may read them before that.
    meetsetup();

    // Shows the dialog modally; newMeet non-zero shows "CANCEL New Meet". Hands back -1 when the
    // director cancelled the new meet, 0 when the setup was stored.
    void Loader(qint16& newMeet);

    // The starting values of a meet just created, over what the dialog loaded; Loader then shows it.
    void presetNewMeet();

    // Selects the whole text of a text or masked box.
    void hilite(QLineEdit* box);

    // The controls are public, so code outside the class can reach them by name. Renaming or
    // removing one can therefore break callers as well as the dialog.
    QLineEdit* meet0;
    QLineEdit* meet3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* TxtName;
    QLineEdit* TxtAddress;
    QLineEdit* TxtAddress2;
    QLineEdit* TxtCity;
    QComboBox* ComboState;
    QLineEdit* TxtZip;
    QLineEdit* TxtHostTeam;
    QComboBox* ComboDateFormat;
    MaskedBox* meetstart;
    MaskedBox* meetend;
    MaskedBox* AgeUpDate;
    MaskedBox* UseSinceDate;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label28;
    QLabel* Label30;
    QLineEdit* TxtMax_Indiv;
    QLineEdit* TxtMax_Relay;
    QLineEdit* TxtMax_Total;
    QLineEdit* txtTeamSurcharge;
    QLineEdit* TxtFacilitySurcharge;
    QLineEdit* TxtAthleteSurcharge;
    QCheckBox* ChkEnforce;
    QCheckBox* ChkAllowRelConversions;
    QCheckBox* ChkMinQTime;
    QCheckBox* ChkPreferred;
    QLineEdit* TxtMinAge;
    // Unlike the single pointers above, the button arrays start with null in each slot, so a loop
    // over one can test a slot before it uses it. Valid indexes run from 0 to 2 here and from 0 to
    // 3 for optmeet and optlength.
    QRadioButton* optdata[3] = {};
    QRadioButton* optmeet[4] = {};
    QRadioButton* optlength[4] = {};
    QRadioButton* OptUser[3] = {};
    QRadioButton* optdq1[3] = {};
    QLineEdit* txtshowsize;
    QPushButton* CmdScore;
    QPushButton* Command1;
    QPushButton* CmdCancelNewMeet;
    QPushButton* CmdPrintDQ;
    // Holds an order of course letters such as YSL; PoolNote below is the text that explains to
    // the user what the order and its letters do.
    QLineEdit* TxtCourseOrder;
    QComboBox* ComboPrimaryPrinter;
    QComboBox* ComboLabelPrinter;

protected:
    void load() override;
    // cancel comes by reference, so the override can answer through it as well as read it.
    void queryUnload(bool& cancel, int unloadMode) override;
    // The key comes by reference here and in keyPress, so the override can replace it for the
    // caller; showmeets, for one, sets an F1 to 0 in its own keyDown.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    // By Qt's rule a return of true stops the event from reaching the watched control, and false
    // lets it through. It sees only the objects on which this window was installed as a filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void toControls(const MeetSetupValues& v);
    void fitToScreen();

    QScrollArea* m_scroll = nullptr;
    QWidget* m_page = nullptr;
    // Const, so collecting the values from the controls cannot change the dialog's own members,
    // the loaded values in m_loaded included.
    MeetSetupValues fromControls() const;
    // The OK procedure; true when the setup was stored.
    bool runOK();
    void Command1_Click();
    void CmdCancelNewMeet_Click();
    void CmdScore_Click();
    void CmdPrintDQ_Click();
    void ComboDateFormat_Click();
    void showDateFormat();
    void focusLeft(QWidget* box);
    void optionReleased(QAbstractButton* b);

    // Both flags are qint16 like the newMeet argument of Loader, and start at 0.
    qint16 NewMeetMode = 0;
    qint16 KeepOpen = 0;
    // Needed because the same digits can be two dates: 03/04 is 4 March with the month first and 3
    // April with the day first. Text in the boxes can be read back only by the order it was
    // written in, so this must change together with the text.
    bool m_datesDayFirst = false;          // the order the date boxes were last shown in
    QString m_laneText;                    // the lane count when meet(0) or meet(3) last got the focus
    // Null until a first release has been noted, so a reader has to allow for null.
    QAbstractButton* m_released = nullptr; // the button the mouse was last released over
    MeetSetupValues m_loaded;              // printer lists as loaded
};

namespace meetsetupmsg
{
// Being inline constexpr, these texts can be included by several sources and still have a single
// definition. Within them \r separates the lines, and two in a row leave a blank line.
inline constexpr const char* Caption = "Meet Setup For the CURRENT  MEET";
inline constexpr const char* BriefHelpTitle = "Brief Help";
inline constexpr const char* BriefHelp =
    "All entries are done BY TIME unless you choose HEAT/LANE DATA ENTRY.\r"
    "Choosing HEAT/LANE DATA ENTRY allows you to enter competitors into a specific heat and lane.\r"
    "This is done by typing  2.3  for a time, which means HEAT 2 LANE 3.\r"
    "This feature is useful for dual meets.\r"
    "DUAL MEETS may also be run by simply entering the competitor names ONLY, "
    "then printing a code number list and INSERTING them into the correct heat and lane "
    "during the meet and/or just ahead of the meet (during warm up).\r\r"
    "MASTERS meets are those in which older swimmers swim in 5 year age brackets so that all results are "
    "broken down into these age groups even though they swim together.";
inline constexpr const char* PoolNote =
    "Check the COURSE ORDER box for the preferred order. \r\r"
    "This order specifies the order in which seed times from different courses are seeded.\r\r"
    "For example, if there are times from Yards and Short course meters entered in your meet, then all the "
    "YARD times will be seeded ahead of the SHORT COURSE METER times if the course order is YSL.\r\r\r"
    "'Y' means 25 Yard Course. 'S' means 25 Meter Course and 'L' means 50 Meter Course,";
inline constexpr const char* NoteTitle = "Note:";
// TimeNote below repeats most of this wording, without the sentence that warns against making the
// selection. A change to the shared sentences has to be made in both.
inline constexpr const char* HeatLaneNote =
    "For HEAT/LANE data entry, competitors are entered by HEAT and LANE numbers rather than by TIMES.\r"
    "Do not make this selection if you wish to enter competitors by time.\r\r"
    "Heat/Lane entry is for dual (or other) meets where athletes are entered into a particular heat/lane "
    "rather than by time.\r\r"
    "Changing this setting after entering competitors will lose their 'times'.";
inline constexpr const char* ActiveSoon = "This feature will be active soon.";
inline constexpr const char* TimeNote =
    "For HEAT/LANE data entry, competitors are entered by HEAT and LANE numbers rather than by TIMES.\r"
    "Heat/Lane entry is for dual (or other) meets where athletes are entered into a particular heat/lane "
    "rather than by time.\r\r"
    "Changing this setting after entering competitors will lose their 'times'.";
inline constexpr const char* WarningTitle = "WARNING";
inline constexpr const char* DqWarning =
    "Once you have selected which DQ codes you will use for a meet you must not change to another list "
    "once some DQ codes have been entered.\r\r"
    "If this is done then incorrect infractions will be printed.\r\r"
    "The USA codes most closely match the USA DQ forms used by officials to report infractions.";
inline constexpr const char* ExperiencedNote =
    "It is recommended that you run at least two or three meets as a NOVICE user before choosing to be an "
    "EXPERIENCED user. \r\r"
    "As a NOVICE user, you will see valuable pop up reminders as you experience each phase of setting up, "
    "running and finishing up the meet.\r\r"
    "You may choose the type of user at any time by selecting Meet Setup.";
inline constexpr const char* EnforceHelp =
    "Indicates to Halvorsite whether or not to enforce qualifying times when doing entries.";
inline constexpr const char* RelayConversionHelp =
    "Indicates to Halvorsite whether or not Relay Course Conversions are allowed when doing meet entries.";
inline constexpr const char* MinQTimeHelp =
    "If an Athlete qualifies for a non-conforming course, default the "
    "Entry Time to the minimum Qualifying Time";
inline constexpr const char* ScoringScreen = "The scoring screen";
// The %1 is a placeholder in the style of QString::arg for the detail of the failure; a reworded
// text must keep it.
inline constexpr const char* LoadFailed = "The meet setup cannot be read:\r%1";
inline constexpr const char* VerifyingCaption = "Verifying Data...";
inline constexpr const char* VerifyingText = "Verifying data, one moment....";
} // namespace meetsetupmsg
