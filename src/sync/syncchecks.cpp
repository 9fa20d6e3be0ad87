#include "sync/syncchecks.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/syncdata.h"

bool ValidSyncAthlete(const Recordset& athlete)
{
    return athleteHasSyncData(athlete);
}

void CheckSyncAthletes()
{
    MeetState& s = meetState();
    if (s.SyncReminderStop || !s.MeetDatabase)
        return;
    // Stored order, as the table delivers its rows.
    Recordset rs =
        s.MeetDatabase->openRecordset(QStringLiteral("SELECT * FROM athletes WHERE IR = 'I' ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        if (ValidSyncAthlete(rs))
            continue;
        const QString first = rs.field(QStringLiteral("FIRST")).toString();
        const QString last = rs.field(QStringLiteral("LAST")).toString();
        const int answer =
            MsgBox(QString::fromLatin1(syncmsg::AthleteMissingData).arg(first, last),
                   vb::YesNoCancel + vb::DefaultButton2, QString::fromLatin1(syncmsg::ReminderTitle));
        if (answer == vb::Yes)
            continue;
        if (answer == vb::Cancel)
            s.SyncReminderStop = true;
        return;
    }
}
