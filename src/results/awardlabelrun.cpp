/*
 * Makes the award labels of one event or a range, then prints them or stores them in the saved
 * queue. A print run first saves the event shown; settings then come from the automatic options,
 * the stored record or the dialog. A Run takes the events one at a time, and for each pass it
 * reads the candidates once and has selectWinners turn them into rows. A print run's rows gather
 * in pending and go to hstable4 before a question and at the end. A saving run's rows gather in
 * kept and go to labeltable in one closing transaction.
 */
#include "results/awardlabelrun.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelprint.h"
#include "results/awardwinners.h"
#include "results/points.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "results/savedlabels.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <optional>

namespace awardrunmsg
{
QString saveLabelsReminder()
{
    return QStringLiteral(
        "Award labels will be saved automatically so that you may print\r"
        "FULL SHEETS when you have enough.\r"
        "\r"
        "The number showing to the right of this check box will be the\r"
        "number of labels currently saved. A full sheet of labels contains 30\r"
        "labels so whenever you have more than 30 you may click AWARD LABELS\r"
        "then PRINT SAVED and only full sheets of labels will be printed saving you time and labels.\r"
        "\r"
        "Alternatively, just type CTRL-ALT-A  (awards) and the sheets of labels will print.\r"
        "\r"
        "Any events in which you edit results WILL change the labels if they have not yet been\r"
        "printed.  If they have been printed, then click AWARD LABELS and specify which to print.\r"
        "\r"
        "ON THE NEXT SCREEN, SPECIFY THE NATURE AND NUMBER OF \r"
        "LABELS YOU WILL NEED FOR EACH INDIVIDUAL AND RELAY EVENT.\r"
        "\r"
        "\r"
        "Also, click the CLEAR SAVED LABELS button and answer YES to both questions at the start of the meet.");
}

// A yes sets blankLabels, which then holds for the events that follow in the same run.
QString blankLabelsQuestion(int event)
{
    return QStringLiteral("Event ") + QString::number(event) +
           QStringLiteral(" has missing results.\r\rAll athletes must have a result entered before lables can be "
                          "printed.\r\rDo you wish to print BLANK LABELS (no place,time)?");
}

// Follows a no to blank labels, and only when the run covers more than one event; with a single
// event the run ends without it.
QString nextEventQuestion(int event)
{
    return QStringLiteral("Event ") + QString::number(event) +
           QStringLiteral(" has missing results.\r\rContinue with the next event?");
}

// A two-round event is offered no blank labels: yes passes over the event, no ends the run.
QString twoRoundQuestion(int event)
{
    return QStringLiteral("Event ") + QString::number(event) +
           QStringLiteral(" has missing results.\r\rAll athletes must have a result entered before lables can be "
                          "printed.\r\r    Continue with the next event?");
}
} // namespace awardrunmsg

namespace
{

using namespace awardrunmsg;

const QString HsTable = QStringLiteral("hstable4");
const QString LabelTable = QStringLiteral("labeltable");
// The names stand in the order in which insertRows binds its values, so a column added here needs
// its value at the same place there. ORDER is an SQL keyword and must keep its double quotes.
const QString RowColumns =
    QStringLiteral("(\"ORDER\", EVENT, MESSAGE1, NAMEE, AGE, TEAM, \"TIME\", RELAY1, EVNUM, PLACE)");

// Only the character 1 means on; a blank, a 0 or any other character reads as off.
bool flag(QChar c)
{
    return c == QLatin1Char('1');
}

// One position of a padded options record, written in place.
void setAt(QString& record, int position, int width, QChar c)
{
    // Positions count from 1, so position 5 is index 4. The padding makes that index exist in a
    // short or empty record; a longer record keeps its length.
    if (record.size() < width)
        record = record.leftJustified(width);
    record[position - 1] = c;
}

// Opens no transaction of its own: both callers wrap it in one, so that a batch goes in as a whole
// together with the steps around it.
void insertRows(Database& db, const QString& table, const QList<LabelRow>& rows)
{
    if (rows.isEmpty())
        return;
    Statement s = db.prepare(QStringLiteral("INSERT INTO ") + table + QLatin1Char(' ') + RowColumns +
                             QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The statement is prepared once and run for each row. Texts are cut to fixed lengths before
    // binding: a team name of 34 characters is stored as its first 30.
    for (const LabelRow& r : rows)
        s.execute({r.ORDER, r.EVENT.left(35), r.MESSAGE1.left(35), r.NAMEE.left(30), r.AGE.left(5), r.TEAM.left(30),
                   r.TIME.left(10), r.RELAY1.left(20), r.EVNUM.left(6), r.PLACE.left(10)});
}

void refreshCount(ResultsScreenState& st)
{
    // The counter is taken from the count text just read, so the number on the screen and the
    // number a run starts from agree.
    resumeNext([&] {
        st.Options.TxtNumLabels = CHECKNUMLABELS();
        st.LabelRun.SavedLabelCounter = leadingNumber32(st.Options.TxtNumLabels);
    });
}

void reloadScreen(ResultsScreenState& st)
{
    // The hooks belong to one screen state at a time; for any other state the reload is passed
    // over.
    const ResultsScreenHooks& h = resultsScreenHooks();
    if (h.state == &st && h.reload)
        h.reload();
}

// How an event's steps ended.
enum class EventEnd { Next, Stop };

// Holds references to the screen's state and its run values, so it must not outlive the click that
// builds it. That click fills it by position, so moving or inserting a field here changes what
// each initializer sets.
struct Run {
    ResultsScreenState& st;
    AwardLabelRunValues& r;
    bool saving = false;
    // A copy of the options record, not a reference into the setup. It serves the whole run,
    // except that league labels replace it at each event.
    QString record;
    LabelRunState labels;
    QList<LabelRow> kept; // a saving run's rows, written with the removal in one transaction
    // Lives as long as the run because readCandidates writes it through a reference, and does so
    // under label choice 6 only.
    qint16 highestHeat = 0;

    // The rows of the passes since the last question: written together, before the next question
    // and at the end of the run, so no question is asked while a write is open.
    QList<LabelRow> pending;

    void write(const QList<LabelRow>& rows)
    {
        if (saving)
            kept << rows;
        else
            pending << rows;
    }

    // The transaction is opened inside the retried block, so a new attempt repeats the delivery
    // from its first row. The list is emptied only after the write has gone through; emptied
    // earlier, a second attempt would find nothing to write.
    void flush()
    {
        if (pending.isEmpty())
            return;
        Database& report = *meetState().ReportDatabase;
        retryWhenBusy([&] {
            Transaction t(report);
            insertRows(report, HsTable, pending);
            t.commit();
        });
        pending.clear();
    }

    // Questions of the event steps go through here rather than straight to MsgBox, so the rows
    // made so far are committed before the run waits for an answer.
    int ask(const QString& prompt, int buttons, const QString& title)
    {
        flush();
        return MsgBox(prompt, buttons, title);
    }

    // Counts the entries that still lack a result: a final time that is NULL or evaluates to 0.
    // Scratched and bonus entries don't count, and coalesce keeps rows where those columns are
    // NULL. For a two-round event only entries placed in a final heat are looked at, and for a
    // multi-age event only those of the given sub age group.
    int missing(qint16 event, bool twoRound, bool multiAge, qint16 sub)
    {
        QString sql = QStringLiteral(
            "SELECT count(*) FROM entries WHERE event = ? AND coalesce(val(finaltime), 0) = 0 AND "
            "coalesce(scr, 0) <> -1 AND coalesce(bonus, 0) <> -1");
        QVariantList params{int(event)};
        if (twoRound)
            sql += QStringLiteral(" AND coalesce(finalheat, 0) > 0");
        if (multiAge) {
            sql += QStringLiteral(" AND multi = ?");
            params << int(sub);
        }
        return meetDatabase().scalar(sql, params).toInt();
    }

    EventEnd event(qint16 ev);
};

// Takes one event through its passes. Values that hold for the whole event are settled first, then
// the loop sets class, sub age group and division for each pass. Next lets the run go on with the
// following event; Stop ends the run and keeps a print run from printing.
EventEnd Run::event(qint16 ev)
{
    Database& meet = meetDatabase();
    WinnerPassState ps;
    ABOptions ab;
    AorAB(ev, ABPurposeLabels, ab);
    // The first option drops both later classes, the second only the third class. So there is no
    // way to skip the second class and still label the third.
    const bool skipB = ab.options[0];
    const bool skipC = ab.options[0] || ab.options[1];

    QString description;
    QString line;
    bool found = false;
    GetEventName(ev, true, description, found, line);
    if (!found)
        return EventEnd::Next; // a number of the range that names no event
    GetEventData(ev);
    const CurrentEvent ce = currentEvent();
    bool multiAge = ce.CurMultiAge != 0;
    qint16 subCount = 1;
    if (multiAge) {
        qint16 event = ev;
        // Zeroed before the call so that the count of an earlier event can't stand in for this
        // one.
        st.SubGroupCount = 0;
        GetSubAgeGroups(st.SubGroupLow, st.SubGroupHigh, event, st.SubGroupCount);
        subCount = st.SubGroupCount;
        if (subCount < 1) { // not split after all: one pass over the whole event
            multiAge = false;
            subCount = 1;
        }
    }
    // Only the first character of the format counts, and 4, 5 and 6 are the two-round formats.
    const int format = leadingNumber(ce.CurEventFormat.left(1));
    const bool twoRound = format >= 4 && format <= 6;
    // The classes are the letters the save gave the event's timed final: any other event (diving, a
    // prelims/finals event, one without cut times) is labelled by its stored places in one pass.
    const bool lettered =
        !twoRound &&
        meet.scalar(QStringLiteral(
                        "SELECT count(*) FROM entries WHERE event = ? AND trim(ifnull(abc, '')) <> ''"),
                    {int(ev)})
                .toInt() > 0;
    const int classSplit = !lettered ? 0 : ab.ABMeetFlag ? 3 : ab.AMeetFlag ? 2 : 0;
    // The starting class is held between 1 and the number of classes: with three classes,
    // ScoringGroup 0 starts at pass 1, 2 starts at pass 2, and 5 starts at pass 3.
    const int firstPass = classSplit > 0 ? qBound<int>(1, ab.ScoringGroup, classSplit) : 1;
    const bool relay = ce.CurEventIR.trimmed() == QLatin1String("R");
    int places = relay ? r.RelayPlaces : r.IndivPlaces;

    // League labels override both the number of places and the label choice. Event 80 gets 99
    // places and choice 2. Below event 79, a relay whose number in columns 15 and 16 of the line
    // is 12 gets 8 places and choice 4, and an individual event with 15 there gets 3 places and
    // choice 4.
    if (setupValue(SetupLeagueLabels).trimmed() == QLatin1String("Y")) {
        const int a = leadingNumber(line.mid(14, 2));
        QChar choice;
        if (ev >= 79) {
            places = 99;
            choice = QLatin1Char('2');
        } else if (relay) {
            places = a < 14 ? 8 : 2;
            choice = QLatin1Char('4');
        } else if (a >= 14) {
            places = 3;
            choice = QLatin1Char('4');
        } else {
            places = 8;
            choice = QLatin1Char('2');
        }
        // This is a reference into the setup, so the choice is changed there and written to file,
        // while record takes a copy for the steps below. The record is brought into its standard
        // form first because the next line writes at a fixed position.
        QString& stored = setupValue(SetupAwardLabelOptions);
        stored = awardLabelRecord(stored);
        stored[AwardLabelOption::LabelChoice.position - 1] = choice;
        record = stored;
        resumeNext([] { savesetup(meetState().SetupValues); });
    }
    const QChar option = recordAt(record, AwardLabelOption::LabelChoice.position);
    st.PlacesAwarded = qint16(places);
    // Choice 8 labels personal bests and isn't limited by places, so it may run with zero; each
    // other choice needs a number and stops the run without one.
    if (option != QLatin1Char('8') && places == 0) {
        ask(QString::fromLatin1(PlacesMissing), vb::OKOnly + vb::Critical, QString::fromLatin1(ReminderTitle));
        return EventEnd::Stop;
    }

    labels.event = ev;
    // The label names the whole stroke ("FREESTYLE", not the column text's "FREESTYL"): the
    // readable description with the stroke as stored.
    {
        QString column;
        QString readable;
        bool same = false;
        GetEventName(ev, false, column, same, readable);
        labels.description = readable;
    }
    labels.options = record;
    labels.relay = relay;
    labels.diving = ce.CurDiving != 0;
    labels.multiAge = multiAge;
    labels.prelimsRound = twoRound && st.RoundOption == 1;

    // Filled once with what stays the same for the event. Class, sub age group and the blank-label
    // answer are set at the head of each pass, since they can change between passes.
    WinnerPassInput in;
    in.event = ev;
    in.places = places;
    in.option = option;
    in.twoRound = twoRound;
    in.prelimsRound = labels.prelimsRound;
    in.DQQ = r.DQQ != 0;
    in.EXX = r.EXX != 0;
    in.ntCounts = flag(recordAt(record, AwardLabelOption::CountSeedNt.position));
    in.relay = relay;
    in.diving = labels.diving;
    in.multiAge = multiAge;
    in.masters = meetState().MastersMeet != 0;
    in.meetType = meetState().MeetTypeCode;
    in.classSplit = classSplit;
    in.byDivision = st.Options.ChkByDiv;

    int classPass = firstPass;
    qint16 sub = 1;
    // selectWinners raises the division before using it, so 0 here makes the first pass division
    // 1.
    ps.pass.division = 0;
    for (;;) {
        // Missing results, asked before any write of the pass.
        if (!twoRound && !r.blankLabels && missing(ev, false, multiAge, sub) > 0) {
            // A saving run asks nothing about missing results. It stops, and the closing
            // transaction still takes out the event's earlier labels and stores the rows kept from
            // passes already done.
            if (saving)
                return EventEnd::Stop;
            if (ask(blankLabelsQuestion(ev), vb::YesNo + vb::Question, QString::fromLatin1(IncompleteTitle)) ==
                vb::Yes) {
                // The answer isn't taken back until the next click, so later events of the range
                // that aren't two-round get blank labels without a question.
                r.blankLabels = true;
            } else if (r.start == r.finish) {
                reloadScreen(st);
                return EventEnd::Stop;
            } else if (ask(nextEventQuestion(ev), vb::YesNo + vb::Critical,
                              QString::fromLatin1(IncompleteTitle)) == vb::Yes) {
                // Leaves the remaining passes of this event undone; rows from its earlier passes
                // stay in the print.
                return EventEnd::Next;
            } else {
                reloadScreen(st);
                return EventEnd::Stop;
            }
        } else if (twoRound && missing(ev, true, multiAge, sub) > 0) {
            if (saving)
                return EventEnd::Stop;
            if (ask(twoRoundQuestion(ev), vb::YesNo + vb::Critical, QString::fromLatin1(IncompleteTitle)) ==
                vb::Yes)
                return EventEnd::Next;
            reloadScreen(st);
            return EventEnd::Stop;
        }
        labels.blankLabels = r.blankLabels;
        in.blankLabels = r.blankLabels;
        in.subGroup = sub;
        in.classPass = classPass;
        labels.subLow = multiAge ? st.SubGroupLow.value(sub) : 0;
        labels.subHigh = multiAge ? st.SubGroupHigh.value(sub) : 0;

        // Read once for the class and sub age group; the division passes below go over the same
        // list again, each picking its own teams.
        const WinnerCandidates candidates = readCandidates(meet, in, highestHeat);
        QList<LabelRow> rows;
        selectWinners(meet, in, candidates, ps, labels, rows);
        write(rows);

        bool nextClass = false;
        for (;;) {
            // Blank labels take no class: the one pass has labelled every entry.
            if (!r.blankLabels && ((classSplit == 2 && classPass == 1 && !skipB) ||
                                   (classSplit == 3 && ((classPass == 1 && !skipB) || (classPass == 2 && !skipC))))) {
                ++classPass;
                nextClass = true;
                break;
            }
            // The first call above was division 1, and each further call raises it by one, so the
            // last call happens at 9 and labels division 10. With no candidates the divisions are
            // not tried.
            if (in.byDivision && ps.pass.division < 10 && !candidates.rows.isEmpty()) {
                rows.clear();
                selectWinners(meet, in, candidates, ps, labels, rows);
                write(rows);
                continue;
            }
            break;
        }
        if (nextClass)
            continue;
        // Sub age groups count from 1. Each new group starts again at the first class and at the
        // first division.
        if (multiAge && ++sub <= subCount) {
            classPass = firstPass;
            ps.pass.division = 0;
            continue;
        }
        return EventEnd::Next;
    }
}

// The closing steps: the count, the working table, the busy flag, the screen's event reloaded. A
// saving run runs inside the save, whose caller reloads the screen, and gives the busy flag back
// as it found it.
void closingSteps(ResultsScreenState& st, bool saving, bool busyBefore)
{
    if (st.Options.ChkSaveLabels)
        refreshCount(st);
    st.WorkTableName = QStringLiteral("hstable6");
    st.ScreenBusy = saving ? busyBefore : false;
    if (!saving)
        reloadScreen(st);
}

void tellNotMade(const DbError& e)
{
    MsgBox(QString::fromLatin1(NotMade).arg(notSavedReason(e)), vb::OKOnly + vb::Critical);
}

} // namespace

void cmdAwardLabels_Pressed(ResultsScreenState& st)
{
    st.AutoPrintRunning = false;
}

// Runs in a fixed order: save the event shown, collect the settings, empty the working table, make
// the rows, store or print them, then the closing steps. An early return after the busy flag is
// set goes through closingSteps, which releases it.
void cmdAwardLabels_Click(ResultsScreenState& st)
{
    const bool onScreen = resultsScreenHooks().state == &st;
    if (onScreen && resultsScreenHooks().hideInserter)
        resultsScreenHooks().hideInserter();
    const bool saving = st.AutoLabelMode;
    const bool busyBefore = st.ScreenBusy;
    // The save that starts a saving run holds the screen itself.
    if (st.ScreenBusy && !saving)
        return;
    AwardLabelRunValues& r = st.LabelRun;
    // A yes to blank labels belongs to one run, so it is cleared before any event is looked at.
    r.blankLabels = false;
    if (onScreen && resultsScreenHooks().EraseWatches)
        resultsScreenHooks().EraseWatches();
    if (!saving) {
        // Results are never lost: the event shown is saved first; a failed save ends the run.
        SaveOutcome saved = SaveOutcome::Saved;
        if (onScreen && resultsScreenHooks().saveevent) {
            saved = resultsScreenHooks().saveevent();
        } else if (saveEventBody()) {
            qint16 nosaver = 0;
            saved = saveEventBody()(st, nosaver);
        }
        if (saved == SaveOutcome::Failed)
            return;
    }
    if (resultsScreenHooks().state == &st && resultsScreenHooks().CloseInsert)
        resultsScreenHooks().CloseInsert();
    if (st.Options.ChkSaveLabels)
        refreshCount(st);
    QString& stored = setupValue(SetupAwardLabelOptions);
    // Brought into its standard form in the setup itself, because fixed positions of it are read
    // below and written later.
    stored = awardLabelRecord(stored);
    // The range starts as the event shown alone; only the dialog can widen it, so saving and
    // automatic runs make one event.
    r.start = st.EventNumber;
    r.finish = st.EventNumber;

    QString& autoOptions = setupValue(SetupAutoPrintOptions);
    // Takes a position counted from 1. In a record that is too short mid gives an empty text,
    // which equals no setting.
    const auto autoAt = [&](int position) { return autoOptions.mid(position - 1, 1); };
    int blanksBetween = 0;
    if (!saving && st.AutoPrintRunning && autoAt(5) == QLatin1String("1")) {
        // Reads positions 7 to 9 for individual places, 10 to 12 for relay places and 14 for the
        // blank labels between.
        r.IndivPlaces = leadingNumber(autoOptions.mid(6, 3));
        r.RelayPlaces = leadingNumber(autoOptions.mid(9, 3));
        blanksBetween = leadingNumber(autoOptions.mid(13, 1));
        r.DQQ = 0;
        r.pb = 0;
        // A one-team choice holds for the print run it was made in.
        r.team1 = 0;
    } else if (saving) {
        r.IndivPlaces = leadingNumber(stored.mid(0, 3));
        r.RelayPlaces = leadingNumber(stored.mid(23, 3));
        // The flags are kept as -1 and 0, and the run tests them with != 0.
        r.DQQ = flag(recordAt(stored, AwardLabelOption::DqLabels.position)) ? -1 : 0;
        r.pb = flag(recordAt(stored, AwardLabelOption::MarkPersonalBest.position)) ? -1 : 0;
        r.EXX = flag(recordAt(stored, AwardLabelOption::ExhibitionLabels.position)) ? -1 : 0;
        r.team1 = 0;
    } else {
        // The dialog would take its stored settings at once with position 5 "1".
        const bool held = autoAt(5) == QLatin1String("1");
        if (held) {
            setAt(autoOptions, 5, 20, QLatin1Char('0'));
            st.AutoPrintRunning = true;
        }
        LabelInfo info;
        info.start = r.start;
        info.finish = r.finish;
        info.ev = st.EventNumber;
        // Zero going in, so a dialog that leaves it untouched reads as not confirmed and no labels
        // are made.
        info.cflag = 0;
        info.PrintPreview1 = st.PrintToPrinter;
        info.Preview = r.Preview;
        info.EXX = r.EXX;
        notifier().labelinfo(info, st.Options.ChkSaveLabels);
        if (held)
            setAt(autoOptions, 5, 20, QLatin1Char('1'));
        st.AutoPrintRunning = false;
        r.start = info.start;
        r.finish = info.finish;
        r.IndivPlaces = info.IndivPlaces;
        r.RelayPlaces = info.RelayPlaces;
        r.row = info.row;
        r.eject = info.eject;
        r.cflag = info.cflag;
        r.team1 = info.team1;
        st.PrintToPrinter = info.PrintPreview1;
        r.Preview = info.Preview;
        r.DQQ = info.DQQ;
        r.pb = info.pb;
        r.EXX = info.EXX;
        r.PRINTSAVED = info.PRINTSAVED;
        // Printing the saved queue takes the place of the run: no event is gone through and
        // hstable4 is not refilled here.
        if (r.PRINTSAVED != 0) {
            st.ScreenBusy = true;
            PRINTSAVEDLABELS();
            closingSteps(st, false, false);
            return;
        }
        if (st.Options.ChkSaveLabels)
            refreshCount(st);
        if (r.cflag == 0) {
            st.PlacesAwarded = currentEvent().CurEventIR.trimmed() == QLatin1String("R") ? r.RelayPlaces : r.IndivPlaces;
            st.ScreenBusy = false;
            reloadScreen(st);
            return;
        }
        blanksBetween = leadingNumber(
            awardLabelRecord(setupValue(SetupAwardLabelOptions)).mid(AwardLabelOption::BlankLabels.position - 1, 1));
    }

    QString& record = setupValue(SetupAwardLabelOptions);
    record = awardLabelRecord(record);
    // A record with no label choice yet gets choice 1, so the event steps find a valid option.
    // This must come before the Run takes its copy.
    if (leadingNumber(record.mid(AwardLabelOption::LabelChoice.position - 1, 1)) == 0)
        record[AwardLabelOption::LabelChoice.position - 1] = QLatin1Char('1');
    const int startRow = leadingNumber(record.mid(AwardLabelOption::FirstLabelRow.position - 1, 2));
    const QChar format = recordAt(record, AwardLabelOption::LabelFormat.position);

    st.ScreenBusy = true;
    std::optional<BusyPointer> pointer;
    pointer.emplace();

    Run run{st, r, saving, record, {}, {}, 0, {}};
    run.labels.team1 = r.team1;
    run.labels.EXX = r.EXX != 0;
    run.labels.pb = r.pb != 0;
    run.labels.meetType = meetState().MeetTypeCode;
    run.labels.counter = r.SavedLabelCounter;

    bool print = !saving;
    try {
        if (!saving) {
            // Fillers take up the labels already used on the first sheet. Format 1 has three to a
            // row, so starting at row 4 gives 4 * 3 - 3 = 9 fillers; format 4 has four, so row 3
            // gives 8. Row 1 gives none, and row 0 gives a negative number, which the loop treats
            // as none.
            int fillers = 0;
            if (format == QLatin1Char('1'))
                fillers = startRow * 3 - 3;
            else if (format == QLatin1Char('4') && startRow < 6)
                fillers = startRow * 4 - 4;
            Database& report = *meetState().ReportDatabase;
            // Emptying the table and adding the fillers belong together, and both come before the
            // first event, whose rows are added to what stands here.
            retryWhenBusy([&] {
                Transaction t(report);
                report.execute(QStringLiteral("DELETE FROM hstable4"));
                for (int i = 0; i < fillers; ++i)
                    report.execute(QStringLiteral("INSERT INTO hstable4 (EVNUM, NAMEE, TEAM, PLACE, \"TIME\", AGE, "
                                                  "EVENT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   {QStringLiteral("0"), QStringLiteral(" "), QStringLiteral(" "),
                                    QStringLiteral("9999"), QStringLiteral(" "), QStringLiteral(" "),
                                    QStringLiteral(" ")});
                t.commit();
            });
        }
        for (int ev = r.start; ev <= r.finish; ++ev) {
            if (run.event(qint16(ev)) == EventEnd::Stop) {
                // Rows already made are still written by the flush below; the stop only keeps them
                // from being printed.
                print = false;
                break;
            }
        }
        run.flush();
        if (saving) {
            // At once: the event's earlier labels out, the rest numbered 1 .. n, the new labels
            // numbered on from there behind them.
            Database& db = meetDatabase();
            retryWhenBusy([&] {
                Transaction t(db);
                // A saving run covers just the event shown, so deleting by st.EventNumber matches
                // exactly the rows about to be replaced.
                db.execute(QStringLiteral("DELETE FROM labeltable WHERE val(EVNUM) = ?"), {int(st.EventNumber)});
                int counter = renumberSavedLabels(db);
                // Works on a copy so that another attempt begins with unnumbered rows. With 12
                // labels left after renumbering, three new ones become 13, 14 and 15, and the
                // counter ends at 15.
                QList<LabelRow> numbered = run.kept;
                for (LabelRow& row : numbered)
                    row.ORDER = ++counter;
                insertRows(db, LabelTable, numbered);
                t.commit();
                run.labels.counter = counter;
            });
        }
    } catch (const DbError& e) {
        // The busy pointer goes before the message, so it isn't showing while the user has to
        // answer. SavedLabelCounter is not taken from the run in this case.
        pointer.reset();
        tellNotMade(e);
        closingSteps(st, saving, busyBefore);
        return;
    }
    r.SavedLabelCounter = run.labels.counter;
    pointer.reset();
    if (print) {
        AwardLabelOutput out;
        out.PrintToPrinter = st.PrintToPrinter;
        out.Preview = r.Preview != 0;
        out.blanksBetween = blanksBetween;
        out.savingRun = false;
        out.saveLabelsChecked = st.Options.ChkSaveLabels;
        printAwardLabels(out);
        // Copied back because the print step works on its own output values and may have changed
        // the target.
        st.PrintToPrinter = out.PrintToPrinter;
    }
    closingSteps(st, saving, busyBefore);
}

void ChkSaveLabels_MouseUp(ResultsScreenState& st)
{
    // Unticking only hides the count; labels already saved are left alone.
    if (!st.Options.ChkSaveLabels) {
        st.Options.TxtNumLabelsVisible = false;
        return;
    }
    MsgBox(saveLabelsReminder(), vb::OKOnly + vb::Information, QString::fromLatin1(ReminderTitle));
    // The tick leads straight into a full click, with its save and its dialog, so that the label
    // settings can be given at once.
    cmdAwardLabels_Click(st);
    st.Options.TxtNumLabelsVisible = true;
    QString& autoOptions = setupValue(SetupAutoPrintOptions);
    // An empty record stays empty instead of being padded out to 20 characters; otherwise position
    // 1 is set to "0".
    if (!autoOptions.trimmed().isEmpty())
        setAt(autoOptions, 1, 20, QLatin1Char('0'));
    resumeNext([] { savesetup(meetState().SetupValues); });
}
