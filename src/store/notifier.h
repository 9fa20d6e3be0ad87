#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>

struct LabelInfo; // results/awardlabeloptions.h
class Database;
// The one way between the logic and the windows that the logic cannot see.
//
// - Announcements are signals: what happened (the current meet is another one, the counts changed,
//   syncing was switched). Any number of windows listen; the logic does not know who.
// - Requests are seams: what the logic asks of a window it cannot name (the meet setup, the sign-in
//   dialog, the upgrade check). Each has one answer, installed by the window layer at start.
//
// Neither is passed over unseen: an announcement nobody hears and a request nobody answers are
// logged (category "corvalen.seam"), and unheard() lists them for the test that checks the program's
// own wiring. A seam of an area that is not built yet is marked pending: it is logged when asked,
// and the wiring test leaves it out until the area answers it.
// Everything runs on the user-interface thread.

class SeamBase
{
public:
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;
    const char* name() const { return m_name; }
    bool pending() const { return m_pending; }
    virtual bool answered() const = 0;

protected:
    SeamBase(const char* name, bool pending);
    ~SeamBase() = default;
    void logUnanswered() const;

private:
    const char* m_name;
    bool m_pending;
};

template <typename Signature> class Seam;

template <typename R, typename... A> class Seam<R(A...)> final : public SeamBase
{
public:
    using Answer = std::function<R(A...)>;
    explicit Seam(const char* name, bool pending = false) : SeamBase(name, pending) {}

    // Installs the answer; returns the one it replaced (tests put it back).
    Answer answer(Answer a)
    {
        std::swap(a, m_answer);
        return a;
    }
    bool answered() const override { return static_cast<bool>(m_answer); }

    // Asks: the answer's result, or (unanswered) a log line and a default result.
    R operator()(A... args) const
    {
        if (m_answer)
            return m_answer(std::forward<A>(args)...);
        logUnanswered();
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

private:
    Answer m_answer;
};

class Notifier : public QObject
{
    Q_OBJECT
public:
    Notifier();

    // Emits an announcement; one that nobody hears is logged.
    template <typename... Args, typename... Values>
    void announce(void (Notifier::*signal)(Args...), Values&&... values)
    {
        if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
            logUnheard(QMetaMethod::fromSignal(signal));
        (this->*signal)(std::forward<Values>(values)...);
    }

    // The announcements that nothing hears and the requests that nothing answers (pending ones left
    // out), by name.
    QStringList unheard() const;

    // ---- requests

    // The meet setup `meetsetup`: its Loader (newMeet -1 in new-meet mode; -1 back = cancelled).
    Seam<void(qint16& newMeet)> openMeetSetup{"openMeetSetup"};
    // The same for a meet just created: the dialog first takes the new meet's starting values.
    Seam<void(qint16& newMeet)> openNewMeetSetup{"openNewMeetSetup"};
    // The meet setup shown modally as loaded, without its Loader, unless it is showing already.
    Seam<void()> showMeetSetup{"showMeetSetup"};
    // The sync sign-in dialog FrmSignIn, modally: through its Loader (the stored values shown) or
    // without it (its boxes empty).
    Seam<void(bool withStoredValues)> signIn{"signIn"};
    // ReadCredentials of the web sync: alias, e-mail address, password (each empty when none).
    Seam<void(QString& alias, QString& email, QString& password)> readCredentials{"readCredentials"};
    // The upgrade check (GETVERSION); an accepted upgrade ends the program inside it.
    Seam<void()> checkForUpgrade{"checkForUpgrade"};
    // The upgrade from an archive on disk (UPGRADEManual).
    Seam<void()> manualUpgrade{"manualUpgrade"};
    // FrmNetwork, modally; it leaves the chosen level in NetworkUserLevel.
    Seam<void()> chooseNetworkLevel{"chooseNetworkLevel"};
    // The main window's Exit command: the setup saved as level 1, windows unloaded, the program ended.
    Seam<void()> exitProgram{"exitProgram"};

    // The scoring set-up. LoadFinaPoints (start-up with power points) and ClearDivisions (after the
    // meet's teams changed: an entry import, a team added, deleted or restored).
    Seam<void()> loadFinaPoints{"loadFinaPoints"};
    Seam<void()> clearDivisions{"clearDivisions"};
    // frmGetLetter.GetLetter (relay entries, the results grid): letter in and out (a blank when
    // cancelled), the masters age group out, the gender code in and out, the multi-age flag and the
    // event in, the chosen sub letter out for a multi-age event.
    Seam<void(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
              QString& multiLetter)>
        getLetter{"getLetter"};
    // FrmQualityScores.Loading (the scoring screen): the method out, the minimum team size in and out.
    Seam<void(qint16& method, qint16& size)> qualityScores{"qualityScores"};
    // frmWhichTeams.WhichTeams (the dual-meet report): the two team lines out, empty when cancelled.
    Seam<void(QString& first, QString& second)> whichTeams{"whichTeams"};
    // frmLPT, modally: the printer port of a dot-matrix printer, "LPT1" or "LPT2"; empty when cancelled.
    Seam<QString()> choosePrinterPort{"choosePrinterPort"};
    // SplitMeetReminder (leaving the window that combines meets).
    Seam<void()> splitMeetReminder{"splitMeetReminder"};
    // frmcombineevents.Loader (the seeding screen's Combine/Separate Events): the event a combination
    // produced, then the two events of a separation; 0 where there is none, all 0 when cancelled.
    Seam<void(qint16& combined, qint16& first, qint16& second)> combineEvents{"combineEvents"};
    // frmdrive.Loader "File Characteristics?" (the scoreboard files of the heat-sheet screen): the
    // name and team widths chosen, 0 to 20, whichever button closed it.
    Seam<void(qint16& nameWidth, qint16& teamWidth)> fileCharacteristics{"fileCharacteristics"};
    // frmawardlabels.labelinfo "Award Labels" (the award-label run): its fifteen values in and out;
    // `saving` is the state of ChkSaveLabels of the results screen.
    Seam<void(LabelInfo& info, bool saving)> labelinfo{"labelinfo"};
    // CheckSyncAthletes of the web sync (leaving the athlete entry screen): its reminders about
    // athletes that lack what a sync needs.
    Seam<void()> checkSyncAthletes{"checkSyncAthletes"};
    // CheckCredentials of the sign-in area: the stored credentials tested with the web service.
    // `answer` in: whether refusals are explained to the director; out: accepted.
    Seam<void(bool& answer)> checkCredentials{"checkCredentials"};
    // The progress notice frmSplash5 with its text (modeless), and its closing.
    Seam<void(const QString& text)> progressNotice{"progressNotice"};
    Seam<void()> closeProgressNotice{"closeProgressNotice"};
    // The sync issues window frmshowerrors, modally.
    Seam<void()> showSyncErrors{"showSyncErrors"};
    // The sync's rolling backup of the current meet folder (ZipMeetBackup), made before a clone.
    Seam<void()> zipMeetBackup{"zipMeetBackup"};
    // The sync's check that every event round sits in a session (CheckSequences); it shows its own
    // reminders.
    Seam<void()> checkSequences{"checkSequences"};
    // FrmPrintimport.PorP "Preview or Import?" (the comma-delimited entries file): the mode in and out
    // (0 after Cancel or Esc), the file; true only when an import of the file was committed.
    Seam<bool(qint16& mode, const QString& path)> porP{"porP"};
    // An import wrote results into these events: the results area gives their result codes the places
    // its save gives them (inside the import's transaction).
    Seam<void(Database& db, const QSet<int>& events)> placeImportedCodes{"placeImportedCodes"};
    // A merge or an SD3 results import wrote results into these events: the results area gives the
    // rows of their scoring rounds the points its save gives their places as stored (inside the
    // import's transaction).
    Seam<void(Database& db, const QSet<int>& events)> pointImportedEvents{"pointImportedEvents"};
    // A merge or an SD3 results import wrote prelims heats of these prelims/finals events beside heats
    // swum here: the results area places each prelims round over all its heats as its save places
    // one (inside the import's transaction).
    Seam<void(Database& db, const QSet<int>& events)> placeSplitPrelims{"placeSplitPrelims"};
    // Whether the director is typing on the results screen or in a window it opened: a cell's editor
    // is open there, or a key reached them within the last quiet time and no command ran since. A
    // message that comes from outside (a console's heat) waits while this is true, so that it never
    // takes keys meant for a time.
    Seam<bool()> directorTyping{"directorTyping"};
    // Whether a box of the program (a message box, a question, a file chooser) is before the
    // director, one of the windows the results screen opens for typing (the splits window, the
    // backup window) is open, or one of them closed within the last quiet time. A message from
    // outside waits while this is true too, so that it never takes keys meant for that box.
    Seam<bool()> directorReading{"directorReading"};

    // Requests of areas that are not built yet.
    // FrmEntriesWarning.Loader: `answer` holds the mode ("1" entries, "2" seeding) on entry and the
    // answer on return ("Y" = go to Enter Results); `dontShowAgain` set when its box was ticked.
    Seam<void(QString& answer, bool& dontShowAgain, qint16 count)> entriesWarning{"entriesWarning", true};
    // The results-entry set-up dialog frmenterresults: true when the director left it without OK.
    Seam<bool()> enterResultsSetup{"enterResultsSetup", true};

signals:
    // The current meet is another one, or its settings were read anew: title, counts and printers
    // follow.
    void currentMeetChanged();
    // Athletes, entries or teams of the current meet changed: the main window's counts follow.
    void countsChanged();
    // Syncing was switched on or off (SyncOn holds the new state).
    void syncSwitched(bool on);
    // The meet list is being read (the main window's "Checking available meets" notice).
    void meetListBusy(bool busy);
    // This computer works on another computer's meet (a network operator), or no longer.
    void networkConnectionChanged(bool connected);
    // The maintenance chord switched the sync's country: "USA Version" / "AUS Version".
    void countryVersionChanged(const QString& label);

private:
    void logUnheard(const QMetaMethod& signal) const;
};

// The program's one notifier.
Notifier& notifier();
