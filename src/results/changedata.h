#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// "Change Data": an athlete's (or, in a masters meet, a relay team's) personal data and seed time
// corrected from the results screen, and marks written ahead of time into the athlete's later
// events. Plain values in, messages through MsgBox, the changes in one transaction, bound values.

namespace changedatamsg
{
inline constexpr const char* Caption = "Change Data";
inline constexpr const char* RelayRefused =
    "A relay must be REMOVED and then a new one INSERTED in order to make changes.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NeedNames = "Enter First and Last names.";
inline constexpr const char* BadDate = "Improper date format, please correct first.\r\r"
                                       "Data without a valid Date of Birth CANNOT be synced to Brellwick.";
inline constexpr const char* CorrectDob = "Please correct Date of Birth";
inline constexpr const char* ConfirmTitle = "Confirm";
inline constexpr const char* NotSaved = "The athlete's changes";
inline constexpr const char* MarkNotSaved = "The mark in event %1";
} // namespace changedatamsg

// What the dialog shows and what the director typed. The dob holds the date box without its
// separators: eight positions in the meet's date order, "_" where nothing was typed.
struct ChangeDataValues {
    QString first;
    QString last;
    QString nickname;
    QString age;
    QString sex;
    QString reg;
    QString code;
    QString initial;
    QString grade;
    QString dob;
    QString seed;
    QStringList teamLines;
    int teamIndex = -1;
    bool dq1 = false;
    bool scr1 = false;
    bool dq2 = false;
    bool scr2 = false;

    // Set by the presetting.
    bool seedEnabled = true;
    bool prelimBoxesEnabled = true;
    bool relayEvent = false;  // name boxes and team list disabled
    bool sexReadOnly = false; // a relay event that is not mixed
    QString ageCaption;       // "Age", or "Grade" in a high school or college meet
    bool found = false;       // the athlete row exists
    qint32 loadedTeamId = 0;  // the row's Club as loaded
    QString ir = QStringLiteral("I");
    QDate ageUp;     // the meet's age-up date
    QDate meetStart; // the meet's start (the date check's year limit)
};

// The team list item: the name padded or cut to 30, the team id padded or cut to 10.
QStringList changeDataTeamLines();
qint32 teamIdOfChangeLine(const QString& line);

// True when the right click may open the dialog: a relay event outside a masters meet is refused
// with its message.
bool changeDataAllowed();

// The dialog's values for athlete `athleteId` and the seed text of the row. In the finals round the
// seed column shows the prelim result, so the seed box shows the entry's stored seed time instead.
ChangeDataValues presetChangeData(qint32 athleteId, qint16 event, const QString& seedText, bool finals);

// Leaving the sex box: upper case. A typed character is accepted when it is M or F.
bool changeDataSexKey(QChar typed);
// Leaving the date box: false (after the messages) when the date is not valid or empty, and the
// date box is to be emptied; otherwise the age box and the registration number are set.
bool changeDataDobLeft(ChangeDataValues& v);
// Leaving the seed box: typed digits of more than three characters become a time.
QString changeDataSeedLeft(const QString& text, bool diving);
// Checking a DQ box clears the SCR box of the same round and the other way round (mouse only).
void changeDataBoxClicked(ChangeDataValues& v, int box); // 0 dq1, 1 scr1, 2 dq2, 3 scr2

// "Make Changes" asked to close: false (after "Enter First and Last names.") while a name is empty.
bool changeDataMayClose(const ChangeDataValues& v);

// "Make Changes" applied: the date checked first (a relay team's row needs none), then the team
// change's new provisional ids with the old ones logged as deletions, the athlete row and the seed
// time in one transaction; then the future-mark boxes, each later event confirmed one by one
// (individual entries first, then relay legs). False when nothing was stored (told). The current
// event is loaded again at the end.
bool applyChangeData(const ChangeDataValues& v, qint32 athleteId, qint16 event);
