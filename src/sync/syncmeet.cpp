/*
 * Runs one exchange with the web service: it checks the sequences and the credentials, first
 * locally and then against the server, and then starts a check-in, ends one or syncs the meet
 * structure. Callers choose the branch through the shared SyncFlags before the call and read
 * SequenceCheckPassed from there afterwards. A check that does not pass returns early, so the
 * backup at the end is made only once the exchange has been tried.
 */
#include "sync/syncmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "sync/meetsyncer.h"
#include "sync/syncbackup.h"
#include "sync/syncchecks.h"
#include "sync/syncerrors.h"
#include "sync/syncflags.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace
{

void tell(const char* text, int style = vb::OKOnly, const char* title = "")
{
    MsgBox(QString::fromLatin1(text), style, QString::fromLatin1(title));
}

// The alias the meet is bound to; empty when never set.
QString meetAlias()
{
    QString alias;
    Database* db = meetState().MeetDatabase.get();
    if (db)
        resumeNext([&] {
            alias = db->scalar(QStringLiteral("SELECT teamcredentials FROM meet ORDER BY rowid LIMIT 1")).toString();
        });
    // A null database or a failed read also ends here as empty text, which the caller takes as not
    // bound.
    return alias.trimmed();
}

// True while SyncMeet is on the stack; a plain bool is enough because everything runs on one
// thread.
bool running = false;

} // namespace

void SyncMeet(bool& failed)
{
    // A nested call returns before it touches failed or the flags, so the caller's value of failed
    // stays as it was.
    if (running)
        return;
    // Resets running on each return path and when an exception passes through.
    const QScopedValueRollback guard(running, true);
    SyncFlags& flags = syncFlags();
    failed = false;
    flags.SequenceCheckPassed = true;

    if (!flags.SkipSequenceCheck) {
        bool passed = false;
        CheckSequences(passed);
        if (!passed) {
            // This stop is reported through the flag alone; failed stays false.
            flags.SequenceCheckPassed = false;
            return;
        }
    }

    QString alias, email, password;
    notifier().readCredentials(alias, email, password);
    if (alias.isEmpty() || email.isEmpty() || password.isEmpty()) {
        tell(synctext::CredentialsNotSet);
        failed = true;
        return;
    }
    const QString bound = meetAlias();
    // An unbound meet accepts whichever alias was entered; a bound one must match it apart from
    // case.
    if (!bound.isEmpty() && bound.toUpper() != alias.toUpper()) {
        tell(synctext::AliasMismatch, vb::OKOnly, synctext::AliasMismatchTitle);
        failed = true;
        return;
    }
    bool accepted = false;
    notifier().checkCredentials(accepted);
    if (!accepted) {
        tell(synctext::CredentialsNotCorrect);
        failed = true;
        return;
    }

    // Cleared before the test so that a reply from an earlier post cannot count for this one.
    flags.ServerReplyOk = false;
    const QString mode = meetState().SyncTestMode;
    MeetSyncer syncer;
    syncer.doSetup(email, password, alias, mode, 0);
    SyncClient test;
    test.setCredentials(email, password, alias, 0);
    test.setTestMode(mode);
    const bool ok = test.testCredentials();
    // Tested before ok, so that a missing reply is reported as an unreachable server and not as
    // wrong credentials.
    if (!flags.ServerReplyOk) {
        tell(synctext::ServerUnreachable);
        failed = true;
        return;
    }
    if (!ok) {
        tell(synctext::InvalidCredentials);
        failed = true;
        return;
    }

    if (flags.CheckinStarting) {
        // A start without a reply has not opened a period: a failure, and no reminder. Rows an
        // earlier exchange left in errormessages are not this start's errors.
        const int before = syncErrorCount();
        if (!syncer.synccheckin()) {
            failed = true;
        } else {
            // With 3 rows before and 5 after, 2 errors are reported; if the count fell from 3 to
            // 1, the result is 0 rather than -2.
            const int errors = std::max(0, syncErrorCount() - before);
            if (errors == 0)
                MsgBox(QString::fromLatin1(synctext::CheckinsActive).arg(flags.CheckinMinutes),
                       vb::OKOnly + vb::Information, QString::fromLatin1(synctext::ReminderTitle));
            else
                MsgBox(QString::fromLatin1(synctext::CheckinErrors).arg(errors), vb::OKOnly + vb::Information,
                       QString::fromLatin1(synctext::SeeErrorsTitle));
        }
    } else if (flags.CheckinEnding) {
        if (!syncer.syncCheckinEnd())
            failed = true;
    } else {
        notifier().progressNotice(QString::fromLatin1(synctext::Syncing));
        syncer.syncMeetStructure();
        notifier().closeProgressNotice();
        const int errors = syncErrorCount();
        // No is the default button, so pressing Enter does not open the error list.
        if (errors > 0 &&
            MsgBox(QString::fromLatin1(synctext::SyncErrorsQuestion).arg(errors),
                   vb::YesNo + vb::DefaultButton2, QString::fromLatin1(synctext::SeeErrorsTitle)) == vb::Yes)
            notifier().showSyncErrors();
        notifier().announce(&Notifier::countsChanged);
    }
    ZipMeetBackup();
}
