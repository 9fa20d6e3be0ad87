#include "sync/syncchecks.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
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

namespace
{

bool hasRound(Database& db, const QVariant& event, const char* pf)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM allsequences WHERE evnum = ? AND pf = ?"),
                     {event, QString::fromLatin1(pf)})
               .toInt() > 0;
}

bool hasSubFinal(Database& db, const QVariant& event, const QString& sub)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM allsequences WHERE evnum = ? AND pf = 'F' "
                                    "AND COALESCE(sub, '') = ?"),
                     {event, sub})
               .toInt() > 0;
}

} // namespace

namespace
{

void checkSequences(bool& passed)
{
    Database& db = *meetState().MeetDatabase;
    const QString title = QString::fromLatin1(syncmsg::ReminderTitle);
    // Stored order, as the table delivers its rows.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT eventnum, rounds, Sub FROM events ORDER BY rowid"));
    if (rs.eof()) {
        MsgBox(QString::fromLatin1(syncmsg::NoEvents), vb::OKOnly, title);
        passed = false;
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant event = rs.field(0);
        const QString rounds = rs.field(1).toString();
        const QString sub = rs.field(2).toString();
        QString finding;
        // Exact values only: other spellings are not tested.
        if (rounds == QLatin1String("F")) {
            if (!hasRound(db, event, "F"))
                finding = QString::fromLatin1(syncmsg::FinalMissing);
        } else if (rounds == QLatin1String("P/F")) {
            if (!hasRound(db, event, "P"))
                finding = QString::fromLatin1(syncmsg::PrelimMissing);
            else if (!hasSubFinal(db, event, sub))
                finding = QString::fromLatin1(syncmsg::SubFinalMissing).arg(sub);
        }
        if (!finding.isEmpty()) {
            MsgBox(QString::fromLatin1(syncmsg::SequenceMissing).arg(event.toString(), finding), vb::OKOnly,
                   title);
            passed = false;
            return;
        }
    }
}

} // namespace

void CheckSequences(bool& passed)
{
    passed = true;
    // A meet that cannot be read is not ready to sync either; the director is told why.
    try {
        checkSequences(passed);
    } catch (const std::exception& e) {
        MsgBox(failureReason(e));
        passed = false;
    }
}
