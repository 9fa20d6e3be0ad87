#pragma once

#include <QString>

// The shared flags of the web sync. One instance; everything runs on the user-interface thread.
struct SyncFlags {
    bool ServerReplyOk = false;       // the last post got status 200 and its reply was read
    bool CheckinStarting = false;     // the next SyncMeet opens (or extends) a check-in period
    bool CheckinEnding = false;       // the next SyncMeet ends the check-in period
    bool SkipSequenceCheck = false;   // the next SyncMeet skips CheckSequences
    bool SequenceCheckPassed = false; // written by SyncMeet
    qint32 CheckinDbid = -1;          // the period to extend, -1 for a new one
    QString CheckinMinutes;
    QString CheckinDay;
    QString CheckinSession;
};

SyncFlags& syncFlags();
