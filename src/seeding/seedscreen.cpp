/*
 * Carries out the seeding screen's commands: it reads the screen's values, checks what was typed,
 * asks the questions and hands the work to the seeding run or the database. The functions share no
 * state of their own; they work on meetState(), the setup elements and meetDatabase(), and answer
 * with a bool or a small struct from which the caller decides what to do next. Database failures
 * caught here end in a message box and a return. The last functions sort and take apart the
 * fixed-width team lines of the odd/even lists, so their character offsets must agree with how
 * those lines are built.
 */
#include "seeding/seedscreen.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "seeding/seeding.h"
#include "seeding/seedingwork.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <algorithm>
#include <cmath>

namespace m = seedscreenmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// For queries that give one number, such as SELECT EXISTS with its 0 or 1. A DbError passes
// through, so callers keep the call inside their own try block.
bool any(const QString& sql, const QVariantList& params = {})
{
    return meetDatabase().scalar(sql, params).toInt() != 0;
}

} // namespace

void loadSeedScreen(SeedScreenValues& v)
{
    // The two added blanks leave something to read at both positions when the element is short or
    // empty; a blank counts as 0, so the choice is off.
    const QString options = setupValue(SetupSeedOptions) + QStringLiteral("  ");
    v.ChkBonus = Val(options.mid(0, 1)) != 0;
    v.ChkExh = Val(options.mid(1, 1)) != 0;
    v.heatLaneEntry = meetState().HeatLaneEntry != 0;
    v.teamLines.clear();
    // The choices above are set before the database is read, so they stand even when a read fails;
    // teamLines is then empty, because it is filled only after both reads.
    try {
        GetLastEvent(v.highestEvent);
        QStringList lines;
        qint16 count = 0;
        LoadTeamList(lines, count);
        // Entry 0 of the list is skipped: team lines are taken from 1 to count, and the size check
        // guards against a count larger than the list.
        for (int i = 1; i <= count && i < lines.size(); ++i)
            if (lines.at(i).left(4).trimmed().toUpper() != QLatin1String("UNAT"))
                v.teamLines << lines.at(i);
    } catch (const DbError& e) {
        MsgBox(L(m::NotRead).arg(failureWords(e)), vb::Critical);
    }
}

void storeSeedOptions(bool bonus, bool exhibition)
{
    // The order must match loadSeedScreen: bonus first, exhibition second. Bonus on and exhibition
    // off gives "10".
    setupValue(SetupSeedOptions) = QString::number(bonus ? 1 : 0) + QString::number(exhibition ? 1 : 0);
    savesetup(meetState().SetupValues);
}

bool seedTheseEvents(SeedRun& run)
{
    qint16 highest = 0;
    try {
        // The highest event is read afresh here, so the range is checked against the meet as it is
        // now and not as it was when the screen opened.
        GetLastEvent(highest);
    } catch (const DbError& e) {
        MsgBox(L(m::NotRead).arg(failureWords(e)), vb::Critical);
        return false;
    }
    const double first = Val(run.Text1);
    const double last = Val(run.Text2);
    // An empty box counts as 0 and is refused. With 40 as the highest event, 5 to 5 passes, while
    // 5 to 3 and 38 to 41 are refused.
    if (first == 0 || last == 0 || last < first || last > highest) {
        MsgBox(L(m::Range), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    SEEDNOW(run);
    // True says that the range was accepted and SEEDNOW has returned, not how the run went.
    return true;
}

bool combineEventsAsked()
{
    return MsgBox(L(m::Caution), vb::YesNo + vb::DefaultButton2, L(m::CautionTitle)) == vb::Yes;
}

void unseedEventAsked(const QString& text1, qint16 highestShown)
{
    const double event = Val(text1.trimmed());
    // The limit is the number shown on the screen, passed in by the caller; it is not read again.
    if (!(event > 0) || event > highestShown) {
        MsgBox(L(m::UnseedRange), vb::OKOnly, L(m::ReminderTitle));
        return;
    }
    const QString question = L(m::Unseed).arg(text1.trimmed());
    // DefaultButton2 makes No the default, so a stray Enter key changes nothing.
    if (MsgBox(question, vb::YesNo + vb::DefaultButton2, L(m::UnseedTitle)) != vb::Yes)
        return;
    try {
        // An entry blocks un-seeding when it is neither scratched nor bonus (-1 in those columns),
        // has a place and has a prelim or final time. Place 1 with only a prelim time blocks; the
        // same entry with scr = -1 does not.
        if (any(QStringLiteral("SELECT EXISTS (SELECT 1 FROM entries WHERE EVENT = ? AND val(scr) <> -1 AND "
                               "val(Bonus) <> -1 AND val(FINALPLACE) > 0 AND (val(FINALTIME) > 0 OR "
                               "val(PRELIMTIME) > 0))"),
                {event})) {
            MsgBox(L(m::UnseedResults).arg(text1.trimmed()));
            return;
        }
    } catch (const DbError& e) {
        MsgBox(L(m::NotRead).arg(failureWords(e)), vb::Critical);
        return;
    }
    if (MsgBox(question, vb::YesNo + vb::DefaultButton2, L(m::UnseedTitle)) != vb::Yes)
        return;
    try {
        // Without this check the UPDATE would match no rows, raise no error and still end in the
        // "Finished" message.
        if (!any(QStringLiteral("SELECT EXISTS (SELECT 1 FROM entries WHERE EVENT = ?)"), {event})) {
            MsgBox(L(m::NoEntries));
            return;
        }
        // Times, places, marks and the sync mark stay as they are.
        Database& db = meetDatabase();
        // The whole transaction sits inside the lambda, so a repeated attempt begins with a new
        // one.
        retryWhenBusy([&] {
            Transaction tx(db);
            db.execute(QStringLiteral("UPDATE entries SET PRELIMHEAT = 0, FINALHEAT = 0, PRELIMLANE = 0, "
                                      "FINALLANE = 0 WHERE EVENT = ?"),
                       {event});
            tx.commit();
        });
    } catch (const DbError& e) {
        if (e.isBusy())
            MsgBox(L(m::NetworkError).arg(failureWords(e)));
        else
            MsgBox(L(m::NotUnseeded).arg(text1.trimmed(), failureWords(e)), vb::Critical);
        // Both failure messages end here, so the closing message appears only after a commit.
        return;
    }
    MsgBox(L(m::Unseeded));
}

bool scratchPadAllowed()
{
    qint16 events = 0;
    CountEventNumbers(events);
    if (events <= 0) {
        MsgBox(L(m::EventsFirst));
        return false;
    }
    if (meetState().NoviceUser)
        MsgBox(L(m::Novice), vb::Information, L(m::ReminderTitle));
    bool started = false;
    try {
        // Narrower than the check in unseedEventAsked: a final time is required, so prelim results
        // alone do not bring up the question, but the entries of the whole meet are looked at.
        started = any(QStringLiteral("SELECT EXISTS (SELECT 1 FROM entries WHERE val(scr) <> -1 AND "
                                     "val(Bonus) <> -1 AND val(FINALPLACE) > 0 AND val(FINALTIME) > 0)"));
    } catch (const DbError& e) {
        MsgBox(L(m::NotRead).arg(failureWords(e)), vb::Critical);
        return false;
    }
    // The question is asked only once results exist; before that the pad opens without it.
    if (started && MsgBox(L(m::Continue), vb::YesNo + vb::DefaultButton2, L(m::ContinueTitle)) != vb::Yes)
        return false;
    return true;
}

bool patternEditorAllowed()
{
    if (meetState().NetworkUserLevel != 1) {
        NotAllowed();
        return false;
    }
    MsgBox(L(m::Pattern), vb::Information, L(m::ReminderTitle));
    return true;
}

void explainSeedTerms()
{
    MsgBox(L(m::Terms), vb::Information, L(m::ReminderTitle));
}

void seedBriefHelp()
{
    MsgBox(L(m::Help), vb::Information, L(m::HelpTitle));
}

void randomSeedingReminder()
{
    MsgBox(L(m::Random), vb::Information, L(m::ReminderTitle));
}

void oddLanesChosen()
{
    MsgBox(L(m::OddLanes), vb::Question, L(m::ReminderTitle));
}

void evenLanesChosen()
{
    MsgBox(L(m::EvenLanes), vb::Question, L(m::ReminderTitle));
}

TwoTeamsChoice twoTeamsChosen(int teamCount)
{
    TwoTeamsChoice c;
    MsgBox(L(m::TwoTeams), vb::Question, L(m::ReminderTitle));
    if (MsgBox(L(m::Collapse), vb::YesNo + vb::DefaultButton2 + vb::Question, L(m::CollapseTitle)) == vb::Yes)
        c.collapseHeats = 1;
    // An odd count such as 7 brings the reminder and the second list; 6 lanes bring neither.
    if (meetState().LaneCount % 2 == 1) {
        MsgBox(L(m::OddTopLane), vb::Information, L(m::ReminderTitle));
        c.showSecondList = true;
    }
    // This warns without refusing: the choice is returned as it was made.
    if (teamCount >= 3)
        MsgBox(L(m::MoreThanTwo), vb::Critical, L(m::ReminderTitle));
    return c;
}

bool twoLanesChosen(int teamCount, qint16& firstLane, qint16& secondLane)
{
    MsgBox(L(m::TwoLanes), vb::Information, L(m::ReminderTitle));
    if (teamCount >= 2) {
        MsgBox(L(m::MoreThanOne), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    const QString answer = InputBox(L(m::Lanes), L(m::LanesTitle));
    // Cancel and an empty answer are treated alike: the option is given up without a message.
    if (answer.isEmpty())
        return false;
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    // "3,5" has its comma at 1 and three characters, so it is split; "3," is too short and ",35"
    // has nothing before the comma.
    if (comma >= 1 && answer.size() > 2) {
        const auto whole = [](const QString& t) {
            // Fractions are cut down to whole lanes, and the clamp keeps the value within qint16:
            // 99999 becomes 32767, which the range check below then refuses instead of a wrapped
            // number slipping through.
            return static_cast<qint16>(std::clamp(std::floor(Val(t)), -32768.0, 32767.0));
        };
        firstLane = whole(answer.left(comma));
        secondLane = whole(answer.mid(comma + 1));
    }
    const int lanes = meetState().LaneCount;
    // Also covers lanes left from before when the answer was not split. The upper limit is the
    // smaller of 10 and the pool's lane count. The caller's variables may already hold the new
    // lanes when this refuses.
    for (const qint16 lane : {firstLane, secondLane}) {
        if (lane < 1 || lane > 10 || lane > lanes) {
            MsgBox(L(m::LanesAgain), vb::Critical, L(m::LanesAgainTitle));
            return false;
        }
    }
    return true;
}

void sortter(QStringList& table, int count)
{
    if (count < 2)
        return;
    // Entries 1 to count need count + 1 places. Blank lines added here sort to the front.
    while (table.size() <= count)
        table << QString();
    const auto key = [&](int i) { return table.at(i).left(23).toUpper(); };
    int gap = 1;
    // Ends at the first power of two above count, so halving gives gaps of the form 2^k - 1: count
    // 10 stops at 16 and yields 7, 3 and 1.
    while (gap <= count)
        gap *= 2;
    do {
        gap = (gap - 1) / 2;
        bool swapped = true;
        // Each gap is repeated until a pass makes no swap. The last gap is 1, which leaves
        // neighbours, and so the whole range, in order.
        while (gap > 0 && swapped) {
            swapped = false;
            for (int i = 1; i <= count - gap; ++i) {
                // Strictly greater: swapping equal keys would keep `swapped` true and the loop
                // would not end.
                if (key(i) > key(i + gap)) {
                    table[0] = table.at(i);
                    table[i] = table.at(i + gap);
                    table[i + gap] = table.at(0);
                    swapped = true;
                }
            }
        }
    } while (gap > 1);
}

qint64 oddEvenTeamId(const QString& line)
{
    // Offset 25 counts from 0, hence character 26.
    return static_cast<qint64>(Val(line.mid(25, 10)));
}

QString neitherLine()
{
    // Padding to 36 puts blanks in the id columns, which is why oddEvenTeamId gives 0 for it.
    return QStringLiteral("NEITHER").leftJustified(36, QLatin1Char(' '));
}
