#pragma once

#include <QString>
#include <QStringList>

class SyncClient;

// Check-in periods: coaches report scratches from their phones while a period is open on the web
// service. The window sets the check-in flags and calls SyncMeet, which runs one of the two
// exchanges below through its client.

// Opens (or extends, CheckinDbid above 0) a period; the reply's first Checkin dbid, when above 0,
// becomes meet.checkinDBID. False when the post got no reply or one the reader refuses.
bool synccheckin(SyncClient& client);

// Ends the period and applies the reported scratches after the director accepts them, in one
// transaction; rejected check-ins (the round already has a time) are printed. False when the post
// got no reply, an answer with another status than 200, a reply the reader refuses, or the scratches
// could not be saved; the period then stays open in the meet, to be ended again.
bool syncCheckinEnd(SyncClient& client);

// Whether the check-in window may open (the main computer, a synced meet, sessions), with the refusals.
void CanCheckin(bool& answer);

// The check-in window's logic.
// The session list: "Day dd Session ss name" for each session not marked deleted, by sid.
QStringList checkinSessionItems();
// "&Initiate Checkin Time Period" for the chosen session item and the typed time limit.
void startCheckinPeriod(const QString& sessionItem, const QString& timeLimit);
// "&Terminate Checkins".
void endCheckinPeriod();

namespace checkintext
{
inline constexpr const char* Caption = " Event Checkins";
inline constexpr const char* NotSynced =
    "This meet has not yet been Synched to Halvorsite.\r\rUse the SYNC button on the Main Screen first to Synch the "
    "meet.";
inline constexpr const char* NoSequence =
    "Checkins require an event Sequence.\r\rReturn to EVENTS to establish sequences. For example you might have "
    "MORNING and AFTERNOON sequences.\r\rThen, when doing Checkins here you will specify MORNING when ready for "
    "Checkins in the events in the MORNING sequence.";
inline constexpr const char* NoSequenceTitle = "Checkin";
inline constexpr const char* ExtendQuestion =
    "There is already a check-in period currently active.\r\rDo you wish to extend the current check-in period?";
inline constexpr const char* ExtendTitle = "Extend";
inline constexpr const char* CancelQuestion =
    "There is already a check-in period currently active.\r\rNo new check-ins may be initiated until the previous "
    "results are collected or cancelled.\r\r  Do you wish to CANCEL the previous check-in request and begin this "
    "new check-in period?";
inline constexpr const char* CancelTitle = "Cancel Previous Request?";
inline constexpr const char* StartQuestion = "Ready to initiate or extend a check-in Period of %1 minutes NOW?";
inline constexpr const char* StartTitle = "START CHECKIN PERIOD?";
inline constexpr const char* AtLeastFive = "Set for at least 5 minutes.";
inline constexpr const char* Active = "Checkin is now active for %1 minutes.\r\rReturn here to Terminate checkins when ready.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* StartFailed = "Problem connecting with the server of with log in credentials.";
inline constexpr const char* EndQuestion =
    "Are you sure that you are ready to TERMINATE this Checkin period\r\rand Sync the reported Scratches NOW?";
inline constexpr const char* EndTitle = "END CHECKIN PERIOD?";
inline constexpr const char* EndDeclined =
    "You may extend this check-in period by clicking on INITIATE CHECK-IN TIME PERIOD now. ";
inline constexpr const char* Collected =
    "Checkins have been collected.\r\rNow use SEED, SCRATCH PAD to confirm the Scratches collected for this checkin "
    "period and then seed the affected events in order to produce a heat sheet.";
inline constexpr const char* NotCollected = "Checkins have NOT been collected.";
inline constexpr const char* AcceptQuestion = "There are %1 scratches in this checkin sync.\r\rAccept these scratches?";
inline constexpr const char* AcceptTitle = "Accept?";
inline constexpr const char* Received =
    "Received %1 Scratches during this Sync.\r\rTo make any corrections/changes use the Scratch Pad under SEEDING "
    "which shows the scratched athletes.\r\rRe-Seed affected events and preview heat sheet to verify.";
inline constexpr const char* ReceivedTitle = "Sync Complete";
inline constexpr const char* Rejected =
    "There are %1 checkins were rejected.  This usually happens because the event involved has already started.\r"
    "Also remember that Synced Checkins are NOT for use in FINALS of a prelim/final event.\r\rWhat follows is a "
    "report on those checkins that have been rejected.";
inline constexpr const char* RejectedTitle = "Rejected Check Ins";
inline constexpr const char* RejectedReport = "zarncheckins.rpt";
inline constexpr const char* ScratchesWhat = "The list of scratches of this checkin";
} // namespace checkintext
