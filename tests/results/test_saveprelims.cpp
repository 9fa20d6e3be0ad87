#include "test_savemeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/finalseed.h"
#include "results/places.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

class PrelimSave : public SaveMeet
{
protected:
    // A prelims-and-finals event of `format` whose prelim round holds one swimmer per time, eight to a
    // heat, in lane order; swimmer i (from 1) has entry i.
    void prelims(int format, const QStringList& times, const QString& finals = QStringLiteral("F->S"))
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
        Event e;
        e.desc = QString::number(format);
        e.finals = finals;
        addEvent(e);
        for (int i = 1; i <= times.size(); ++i) {
            addAthlete(i, QStringLiteral("F"), 10);
            addEntry(i, 1,
                     {{QStringLiteral("PRELIMHEAT"), (i - 1) / 8 + 1},
                      {QStringLiteral("PRELIMLANE"), (i - 1) % 8 + 1}});
            addSwim(i, times[i - 1], (i - 1) / 8 + 1, (i - 1) % 8 + 1);
        }
        show(1);
    }
    static QStringList ascending(int n, int from = 1)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("  :%1.00").arg(20 + from + i);
        return out;
    }
    QStringList heatLane(int n)
    {
        QStringList out;
        for (int eid = 1; eid <= n; ++eid)
            out << value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE FROM entries WHERE EID = ?"),
                         {eid})
                       .toString();
        return out;
    }
    void expectAlert(int place)
    {
        expectMsg(QString::fromLatin1(placesmsg::TieAlertTitle), placesmsg::tieAlert(place), vb::OK);
    }
};

struct TieCase {
    const char* name;
    int firstTied;
    int lastTied;
    QVector<int> alerts;
};

TEST_F(PrelimSave, TiesAcrossTheLastFinalPlaceAlertOnceForEachTieGroup)
{
    const TieCase cases[] = {
        {"8th = 9th", 8, 9, {8}},
        {"7th to 9th", 7, 9, {7}},
        {"6th to 9th", 6, 9, {6}},
        {"9th = 10th", 9, 10, {}},
    };
    for (const TieCase& c : cases) {
        QStringList times = ascending(12);
        for (int i = c.firstTied; i <= c.lastTied; ++i)
            times[i - 1] = times[c.firstTied - 1];
        prelims(4, times);
        for (int place : c.alerts)
            expectAlert(place);
        EXPECT_EQ(save(), 0) << c.name;
        verifyPrompts();
        EXPECT_EQ(
            value(QStringLiteral("SELECT PRELIMPLACE FROM entries WHERE EID = ?"), {c.lastTied}).toInt(),
            c.firstTied)
            << c.name;
    }
}

TEST_F(PrelimSave, PrelimRowsAreWrittenWithTheirPlacesAndIds)
{
    prelims(4, {QStringLiteral("  :25.00"), QStringLiteral("DQ"), QStringLiteral("DQ"),
                QStringLiteral("  :26.00")});
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET JDPLACE = '3' WHERE ID = 1"));
    EXPECT_EQ(save(), 0);
    // The two DQ rows share a place; a judges' place stands for the computed one.
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {1, 4, 2, 3}), QStringList({"3", "2", "3", "3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("timeplaceprelim"), {1}), QStringList({"3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMJDPLACE"), {1, 4}), QStringList({"3", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {1}), QStringList({"3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMTIME"), {1, 2}), QStringList({"25.00", "9999.66"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT PrelimResultHasChanged FROM entries")),
              QStringList({"-1"}));
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT count(DISTINCT PrelimResultDBID) FROM entries WHERE PrelimResultDBID < 0")),
              QStringList({"4"}));
    // The prelim round of a prelims-and-finals event leaves the final results and completeres alone.
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(CompleteRes, '-') FROM events")).toString(), "-");
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1}), QStringList({""}));
}

struct SeedCase {
    const char* name;
    int format;
    int qualifiers;
    const char* finals;
    QStringList lineUp; // heat/lane by prelim place
};

TEST_F(PrelimSave, CompletePrelimsSeedTheFinalsByThePattern)
{
    const QStringList heat1{"1/4", "1/5", "1/3", "1/6", "1/2", "1/7", "1/1", "1/8"};
    const QStringList heat2{"2/4", "2/5", "2/3", "2/6", "2/2", "2/7", "2/1", "2/8"};
    const SeedCase cases[] = {
        {"format 4, 11 qualifiers", 4, 11, "F->S", heat1 + QStringList({"0/0", "0/0", "0/0"})},
        {"format 5, 16, slow to fast", 5, 16, "S->F", heat2 + heat1},
        {"format 5, 16, fast to slow", 5, 16, "F->S", heat1 + heat2},
        {"format 5, 7 qualifiers", 5, 7, "S->F", heat1.mid(0, 7)},
        {"format 6, 12, slow to fast", 6, 12, "S->F", heat2 + heat1.mid(0, 4)},
    };
    for (const SeedCase& c : cases) {
        prelims(c.format, ascending(c.qualifiers), QString::fromLatin1(c.finals));
        EXPECT_EQ(save(), 0) << c.name;
        EXPECT_EQ(heatLane(c.qualifiers), c.lineUp) << c.name;
        if (c.qualifiers > 8 && c.format == 4) {
            EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {9}), QStringList({"0"})) << c.name;
        }
    }
    // The finals lanes of a prelim save stay the round's lane count.
    EXPECT_EQ(state.RoundLanes, 8);
}

TEST_F(PrelimSave, ExhibitionAndFinalsScratchedSwimmersAreNotSeeded)
{
    prelims(4, ascending(10));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET EXHIB = -1 WHERE ID = 1"));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET SCRFINAL = -1 WHERE ID = 2"));
    exec(QStringLiteral(
        "UPDATE entries SET FINALHEAT = 1, FINALLANE = 4, FINALPLACE = 3 WHERE EID IN (1, 2)"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(4), QStringList({"0/0", "0/0", "1/4", "1/5"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2}), QStringList({"0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALSCR"), {1, 2}), QStringList({"N", "Y"}));
}

TEST_F(PrelimSave, AMissingPatternStopsTheSaveAfterThePlaces)
{
    prelims(4, ascending(4));
    // The event's finals are swum in 6 lanes, and the pattern of 6 lanes is gone.
    exec(QStringLiteral("UPDATE events SET lanes = '8/6'"));
    exec(QStringLiteral("DELETE FROM lanes WHERE num = 6"));
    show(1);
    expectMsg(QString::fromLatin1(finalseedmsg::CorruptTitle), QString::fromLatin1(finalseedmsg::Corrupt),
              vb::OK);
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(outcome, SaveOutcome::Refused);
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {1, 4}), QStringList({"1", "4"}));
    EXPECT_EQ(heatLane(1), QStringList({"0/0"}));
    EXPECT_EQ(state.SavedEvent, 0);
}

TEST_F(PrelimSave, TheReseedQuestionKeepsAHandMadeLineUp)
{
    prelims(4, ascending(3));
    state.Options.ChkWarning2 = true;
    EXPECT_EQ(save(), 0); // no line-up before: no question
    EXPECT_EQ(heatLane(3), QStringList({"1/4", "1/5", "1/3"}));
    EXPECT_EQ(save(), 0); // the same finalists in the same lanes: no question
    verifyPrompts();

    // The director moves the first two swimmers by hand; a later save would seed them back.
    exec(QStringLiteral("UPDATE entries SET FINALLANE = 9 - FINALLANE WHERE EID IN (1, 2)"));
    expectMsg(finalseedmsg::reseedTitle(1), finalseedmsg::reseedQuestion(1), vb::No);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"1/5", "1/4", "1/3"}));
    expectMsg(finalseedmsg::reseedTitle(1), finalseedmsg::reseedQuestion(1), vb::Yes);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"1/4", "1/5", "1/3"}));

    // Without "Warning 2" the new seeding stands without a question.
    exec(QStringLiteral("UPDATE entries SET FINALLANE = 9 - FINALLANE WHERE EID IN (1, 2)"));
    state.Options.ChkWarning2 = false;
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"1/4", "1/5", "1/3"}));
}

namespace
{
// A final that has been swum: its heat, lane, place, time, score place and points of every entry,
// and the event's completeness mark.
class SwumFinal : public PrelimSave
{
protected:
    QStringList finalDump()
    {
        return column(QStringLiteral("SELECT EID || ':' || ifnull(FINALHEAT, '-') || '/' || "
                                     "ifnull(FINALLANE, '-') || '/' || ifnull(FINALPLACE, '-') || '/' || "
                                     "ifnull(FINALTIME, '-') || '/' || ifnull(scoreplace, '-') || '/' || "
                                     "ifnull(FINALPOINTS, '-') FROM entries ORDER BY EID"))
               << completeRes();
    }
    QString completeRes()
    {
        return value(QStringLiteral("SELECT ifnull(CompleteRes, '-') FROM events")).toString();
    }
    // The final as its save leaves it: every finalist with a time by heat and lane, places in order,
    // scoring places and points, the event complete.
    void swimFinal()
    {
        exec(QStringLiteral(
            "UPDATE entries SET FINALTIME = printf('%.2f', 20 + FINALHEAT * 2 + FINALLANE / 10.0), "
            "FINALPLACE = EID, scoreplace = EID, FINALPOINTS = printf('%d', 20 - EID) WHERE FINALHEAT > 0"));
        exec(QStringLiteral("UPDATE events SET CompleteRes = 'Y'"));
    }
    // What a swimmer out of the final holds of it: time, place, score place and points.
    QString finalResultOf(int eid)
    {
        return value(QStringLiteral(
                         "SELECT trim(ifnull(FINALTIME, '')) || '/' || ifnull(FINALPLACE, 0) || '/' || "
                         "ifnull(scoreplace, 0) || '/' || ifnull(FINALPOINTS, 0) FROM entries "
                         "WHERE EID = ?"),
                     {eid})
            .toString();
    }
    void expectSeedAgain(int answer) { expectMsg(QString(), finalseedmsg::seedAgainQuestion(1), answer); }
};
} // namespace

TEST_F(SwumFinal, APrelimsSaveAsksBeforeItSeedsAFinalThatHasResultsAndNoKeepsTheFinal)
{
    prelims(4, ascending(3));
    EXPECT_EQ(save(), 0) << "no final time yet: seeded without a question";
    EXPECT_EQ(heatLane(3), QStringList({"1/4", "1/5", "1/3"}));
    EXPECT_EQ(save(), 0) << "the same line-up again: nothing to ask";
    verifyPrompts();

    // The director moves the winner to lane 8 by hand; the final is swum.
    exec(QStringLiteral("UPDATE entries SET FINALLANE = 8 WHERE EID = 1"));
    swimFinal();
    const QStringList swum = finalDump();

    // The unchanged prelims saved again: the seeding would put the winner back in lane 4.
    expectSeedAgain(vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalDump(), swum);

    // A changed prelim time: the question again, and No keeps the final; the prelims are saved.
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = '  :20.50', DECTIME = '20.50' WHERE ID = 3"));
    expectSeedAgain(vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalDump(), swum);
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {3, 1, 2}), QStringList({"1", "2", "3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMTIME"), {3}), QStringList({"20.50"}));

    // Yes seeds the final again, and then the re-seed check of "Warning 2" has its say.
    state.Options.ChkWarning2 = true;
    expectSeedAgain(vb::Yes);
    expectMsg(finalseedmsg::reseedTitle(1), finalseedmsg::reseedQuestion(1), vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(heatLane(3), QStringList({"1/8", "1/5", "1/3"})) << "the re-seed check put the lanes back";
    expectSeedAgain(vb::Yes);
    expectMsg(finalseedmsg::reseedTitle(1), finalseedmsg::reseedQuestion(1), vb::Yes);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"1/5", "1/3", "1/4"}));
    // Every finalist stays in the final with the time swum: the final stays complete.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1, 2, 3}), QStringList({"22.80", "22.50", "22.30"}));
    EXPECT_EQ(completeRes(), "Y");
}

TEST_F(SwumFinal, NoKeepsAScratchedFinalistAndTheConsolationHeatAsTheyWereSwum)
{
    // Two final heats, fast to slow: places 1-8 in heat 1, places 9-16 in heat 2.
    prelims(5, ascending(17));
    EXPECT_EQ(save(), 0);
    ASSERT_EQ(heatLane(9).mid(7), QStringList({"1/8", "2/4"}));
    // The second finalist is scratched from the final after it was swum; the ninth swam the
    // consolation heat.
    exec(QStringLiteral("UPDATE entries SET FINALSCR = 'Y' WHERE EID = 2"));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET SCRFINAL = -1 WHERE ID = 2"));
    swimFinal();
    const QStringList swum = finalDump();

    expectSeedAgain(vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalDump(), swum);
    EXPECT_EQ(heatLane(9).mid(1, 1), QStringList({"1/5"})) << "the scratched finalist keeps heat and lane";
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {2}), QStringList({"2"}));
    EXPECT_EQ(heatLane(9).mid(8), QStringList({"2/4"})) << "the consolation swimmer stays in heat 2";
    EXPECT_EQ(fieldOf(QStringLiteral("FINALSCR"), {2}), QStringList({"Y"}));

    // Yes: the scratched finalist leaves the final and the ninth moves up into heat 1; the
    // seventeenth comes into heat 2 without a time, so the final is no longer complete and scores
    // nothing.
    expectSeedAgain(vb::Yes);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(9).mid(1, 1), QStringList({"0/0"}));
    EXPECT_EQ(heatLane(9).mid(8), QStringList({"1/8"}));
    EXPECT_EQ(finalResultOf(2), "/0/0/0") << "the scratched finalist keeps no final result";
    EXPECT_EQ(heatLane(17).mid(16), QStringList({"2/8"}));
    EXPECT_EQ(finalResultOf(17), "/0/0/0");
    EXPECT_EQ(completeRes(), "N");
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT ifnull(FINALPOINTS, 0) FROM entries")),
              QStringList({"0"}));
}

TEST_F(SwumFinal, AnIncompletePrelimsSaveAsksBeforeItClearsASwumFinal)
{
    prelims(4, ascending(3));
    EXPECT_EQ(save(), 0);
    swimFinal();
    const QStringList swum = finalDump();
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET TIME = NULL WHERE ID = 3"));
    expectSeedAgain(vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalDump(), swum);
    expectSeedAgain(vb::Yes);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"0/0", "0/0", "0/0"}));
    for (int eid : {1, 2, 3})
        EXPECT_EQ(finalResultOf(eid), "/0/0/0") << "entry " << eid << " keeps no final result";
    EXPECT_EQ(completeRes(), "N");
}

namespace
{
// Answers the question before a final is seeded again after another computer has looked at the
// meet file: what it read, and whether it could take the file for itself (nothing held, nothing
// written and not committed).
class SeedAgainAnswer final : public Prompts
{
public:
    SeedAgainAnswer(int answer, std::function<QStringList()> read) : m_answer(answer), m_read(std::move(read))
    {
        m_previous = installPrompts(this);
    }
    ~SeedAgainAnswer() override { installPrompts(m_previous); }

    int msgBox(const QString& prompt, int style, const QString&) override
    {
        if (prompt != finalseedmsg::seedAgainQuestion(1))
            return (style & 7) == vb::YesNo ? vb::No : vb::OK;
        ++asked;
        ForeignLock other(meetState().MeetDatabase->path(), ForeignLock::Mode::Exclusive);
        fileFree = other.held();
        other.release();
        seen = m_read();
        return m_answer;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}

    int asked = 0;
    bool fileFree = false;
    QStringList seen;

private:
    int m_answer;
    std::function<QStringList()> m_read;
    Prompts* m_previous = nullptr;
};
} // namespace

// While the director reads the question, the meet file holds the final as swum and nothing of the
// save: a computer that loads it then, or a program killed then, finds the final untouched. No saves
// the prelims alone; Yes writes the prelims and the final seeded again together.
TEST_F(SwumFinal, TheQuestionComesBeforeTheSaveWritesAnything)
{
    for (int answer : {vb::No, vb::Yes}) {
        SCOPED_TRACE(answer == vb::No ? "No" : "Yes");
        prelims(4, ascending(3));
        EXPECT_EQ(save(), 0);
        swimFinal();
        const QStringList swum = finalDump();
        const QStringList prelimsBefore = fieldOf(QStringLiteral("PRELIMTIME"), {1, 2, 3});
        // The third swimmer's prelim time corrected to the best: the seeding would move everyone.
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = '  :20.50', DECTIME = '20.50' WHERE ID = 3"));
        SeedAgainAnswer box(answer, [&] {
            return finalDump() << fieldOf(QStringLiteral("PRELIMTIME"), {1, 2, 3});
        });
        EXPECT_EQ(save(), 0);
        EXPECT_EQ(box.asked, 1);
        EXPECT_TRUE(box.fileFree) << "the save holds nothing of the meet file while it asks";
        EXPECT_EQ(box.seen, QStringList(swum) << prelimsBefore) << "nothing of the save is stored yet";
        EXPECT_EQ(fieldOf(QStringLiteral("PRELIMTIME"), {3}), QStringList({"20.50"}));
        if (answer == vb::No) {
            EXPECT_EQ(finalDump(), swum);
        } else {
            EXPECT_EQ(heatLane(3), QStringList({"1/5", "1/3", "1/4"}));
            EXPECT_EQ(completeRes(), "Y");
        }
    }
}

// A scoreboard's request saves the corrected prelims while the director types: it shows and asks
// nothing, so the final stands as swum (the question's default) and the prelims are saved; the
// director's own save then asks, and Yes seeds the final again.
TEST_F(SwumFinal, ARequestsSaveKeepsTheSwumFinalAndTheDirectorsSaveAsks)
{
    prelims(4, ascending(3));
    EXPECT_EQ(save(), 0);
    swimFinal();
    const QStringList swum = finalDump();
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = '  :20.50', DECTIME = '20.50' WHERE ID = 3"));
    state.GridChanged = true;
    {
        const UnseenPrompts unseen;
        state.RequestSave = true;
        EXPECT_EQ(save(), 0);
        state.RequestSave = false;
        EXPECT_TRUE(unseen.asked());
    }
    EXPECT_EQ(finalDump(), swum);
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMTIME"), {3}), QStringList({"20.50"}));
    expectSeedAgain(vb::Yes);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(heatLane(3), QStringList({"1/5", "1/3", "1/4"}));
}

// A multi-age event's finals, one per sub event, swum: a swimmer of sub event A disqualified in the
// corrected prelims leaves A's final on the director's Yes; each sub event's final is placed and
// pointed again as its own save would, and the event stays complete.
TEST_F(SwumFinal, AMultiAgeFinalSeededAgainIsPlacedAndPointedSubEventBySubEvent)
{
    exec(QStringLiteral("DELETE FROM entries"));
    exec(QStringLiteral("DELETE FROM events"));
    exec(QStringLiteral("DELETE FROM athletes"));
    clearWorkRows();
    Event e;
    e.desc = QStringLiteral("4");
    e.multiage = QStringLiteral("YES");
    for (const char* sub : {"A", "B"}) {
        e.sub = QString::fromLatin1(sub);
        e.subLow = e.sub == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("11");
        e.subHigh = e.sub == QLatin1String("A") ? QStringLiteral("10") : QStringLiteral("12");
        addEvent(e);
    }
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
    // Sub event A (age 10): entries 1-3; B (age 12): entries 4 and 5.
    for (int id = 1; id <= 5; ++id) {
        const int age = id <= 3 ? 10 : 12;
        addAthlete(id, QStringLiteral("F"), age);
        addEntry(id, 1, {{QStringLiteral("PRELIMHEAT"), 1}, {QStringLiteral("PRELIMLANE"), id}});
        addSwim(id, QStringLiteral("  :%1.00").arg(20 + id), 1, id,
                {{QStringLiteral("AGE"), QString::number(age)}});
    }
    show(1);
    ASSERT_EQ(state.SubGroupCount, 2);
    EXPECT_EQ(save(), 0);
    ASSERT_EQ(heatLane(5), QStringList({"1/4", "1/5", "1/3", "1/4", "1/5"}));
    swimFinal();

    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = 'DQ', DECTIME = '9999.66' WHERE ID = 2"));
    expectSeedAgain(vb::Yes);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(heatLane(5), QStringList({"1/4", "0/0", "1/5", "1/4", "1/5"}));
    EXPECT_EQ(finalResultOf(2), "/0/0/0");
    // A: the third (22.30) before the first (22.40); B: the fourth (22.40) before the fifth (22.50).
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 3, 4, 5}), QStringList({"2", "1", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {1, 3, 4, 5}), QStringList({"2", "1", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {1, 3, 4, 5}), QStringList({"8", "10", "10", "8"}));
    EXPECT_EQ(completeRes(), "Y");
}

TEST_F(PrelimSave, WithoutQualifiersTheFinalHeatsStayAsTheyWere)
{
    prelims(5, ascending(2));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET EXHIB = -1"));
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = EID, FINALLANE = 4"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(2), QStringList({"1/4", "2/4"}));
}

TEST_F(PrelimSave, AnIncompletePrelimRoundSeedsNothingAndClearsTheFinals)
{
    prelims(4, ascending(3));
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 1, FINALLANE = EID, FINALPLACE = EID"));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET TIME = NULL WHERE ID = 3"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(heatLane(3), QStringList({"0/0", "0/0", "0/0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1}), QStringList({"0"}));
}

TEST_F(PrelimSave, DivingFinalsTakeTheChosenNumberOfDiversAndTiesAlertThere)
{
    Event e;
    e.desc = QStringLiteral("4");
    e.stroke = QStringLiteral("DIVING");
    addEvent(e);
    const QStringList scores{QStringLiteral("300.00"), QStringLiteral("250.00"), QStringLiteral("200.00"),
                             QStringLiteral("200.00"), QStringLiteral("150.00")};
    for (int i = 1; i <= 5; ++i) {
        addAthlete(i, QStringLiteral("F"), 10);
        // The dive order the seeding gave.
        addEntry(i, 1, {{QStringLiteral("FINALHEAT"), i}, {QStringLiteral("FINALLANE"), i}});
        addSwim(i, scores[i - 1], 1, i, {{QStringLiteral("DECTIME"), scores[i - 1]}});
    }
    // A diver disqualified and one who did not dive keep no place in the final.
    for (int i : {6, 7}) {
        addAthlete(i, QStringLiteral("F"), 10);
        addEntry(i, 1, {{QStringLiteral("FINALHEAT"), i}, {QStringLiteral("FINALLANE"), i}});
        addSwim(i, i == 6 ? QStringLiteral("DQ") : QStringLiteral("NS"), 1, i,
                {{QStringLiteral("DECTIME"), i == 6 ? QStringLiteral(".96") : QStringLiteral(".95")}});
    }
    show(1);
    qint16 proposed = -1;
    ScopedAnswer<void(qint16&)> divers(saveServices().diverFinals, [&](qint16& n) {
        proposed = n;
        n = 3;
    });
    expectAlert(3);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(proposed, 12);
    EXPECT_EQ(state.FinalDivers, 3);
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {1, 2, 3, 4, 5}),
              QStringList({"1", "2", "3", "3", "5"}));
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMLANE"), {1, 2}), QStringList({"0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALHEAT"), {1, 2, 3, 4, 5}), QStringList({"1", "2", "3", "0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALHEAT"), {6, 7}), QStringList({"0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {6, 7}), QStringList({"6", "7"})) << "the dive order stays";
}

namespace
{
// A diving event of `format` 4 whose prelims are typed: divers 1, 2 ... with `scores` ("DQ" and
// "NS" as the screen stores them), each with the dive order and the final place an earlier seeding
// and final left; `finalDivers` answers how many go to the final.
class DivingPrelims : public PrelimSave
{
protected:
    void divingPrelims(const QStringList& scores, qint16 finalDivers)
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
        Event e;
        e.desc = QStringLiteral("4");
        e.stroke = QStringLiteral("DIVING");
        addEvent(e);
        for (int i = 1; i <= scores.size(); ++i) {
            const QString& score = scores[i - 1];
            const QString stored = score == QLatin1String("DQ")   ? QStringLiteral(".96")
                                   : score == QLatin1String("NS") ? QStringLiteral(".95")
                                                                  : score;
            addAthlete(i, QStringLiteral("F"), 10);
            addEntry(i, 1,
                     {{QStringLiteral("FINALHEAT"), i},
                      {QStringLiteral("FINALLANE"), i},
                      {QStringLiteral("FINALPLACE"), i}});
            addSwim(i, score, 1, i, {{QStringLiteral("DECTIME"), stored}});
        }
        show(1);
        m_divers = finalDivers;
    }
    QStringList finalHeats(int n)
    {
        QStringList out;
        for (int eid = 1; eid <= n; ++eid)
            out << value(QStringLiteral("SELECT FINALHEAT || '/' || FINALPLACE FROM entries WHERE EID = ?"), {eid})
                       .toString();
        return out;
    }
    qint16 m_divers = 8;
    ScopedAnswer<void(qint16&)> m_answer{saveServices().diverFinals, [this](qint16& n) { n = m_divers; }};
};
} // namespace

struct DiverCase {
    const char* name;
    QStringList scores;
    qint16 finalDivers;
    QStringList finals; // FinalHeat/FinalPlace by diver; a finalist keeps the place it had
    std::function<void()> more = {};
};

TEST_F(DivingPrelims, TheFinalHoldsOnlyTheBestDiversWithAScore)
{
    const DiverCase cases[] = {
        {"a DQ and an NS among ten, eight to the final",
         {"450.25", "420.00", "400.00", "DQ", "380.00", "350.00", "300.00", "250.00", "99.00", "NS"},
         8,
         {"1/1", "2/2", "3/3", "0/0", "4/5", "5/6", "6/7", "7/8", "8/9", "0/0"}},
        {"more places than divers: every diver with a score",
         {"300.00", "DQ", "250.00", "NS", "200.00"},
         12,
         {"1/1", "0/0", "2/3", "0/0", "3/5"}},
        {"every diver a DQ or an NS: an empty final", {"DQ", "NS", "DQ"}, 8, {"0/0", "0/0", "0/0"}},
        {"a score of 1 or less, an exhibition and a finals-scratched diver",
         {"1.00", "300.00", "250.00", "200.00"},
         8,
         {"0/0", "0/0", "0/0", "1/4"},
         [] {
             meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET EXHIB = -1 WHERE ID = 2"));
             meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET SCRFINAL = -1 WHERE ID = 3"));
         }},
    };
    for (const DiverCase& c : cases) {
        divingPrelims(c.scores, c.finalDivers);
        if (c.more)
            c.more();
        EXPECT_EQ(save(), 0) << c.name;
        verifyPrompts();
        EXPECT_EQ(finalHeats(static_cast<int>(c.scores.size())), c.finals) << c.name;
    }
}

TEST_F(DivingPrelims, ADiverDisqualifiedInCorrectedPrelimsLeavesTheFinalSeededAgain)
{
    divingPrelims({"300.00", "250.00", "200.00", "150.00"}, 3);
    EXPECT_EQ(save(), 0);
    ASSERT_EQ(finalHeats(4), QStringList({"1/1", "2/2", "3/3", "0/0"}));
    // The final is dived and saved: places, scores, score places, points, the event complete.
    exec(QStringLiteral("UPDATE entries SET FINALTIME = printf('%.2f', 400 - FINALHEAT * 10) WHERE FINALHEAT > 0"));
    const auto finalDump = [&] {
        return column(QStringLiteral(
                   "SELECT EID || ':' || ifnull(FINALHEAT, '-') || '/' || ifnull(FINALPLACE, '-') "
                   "|| '/' || trim(ifnull(FINALTIME, '-')) || '/' || ifnull(scoreplace, '-') || "
                   "'/' || ifnull(FINALPOINTS, '-') FROM entries ORDER BY EID"))
               << value(QStringLiteral("SELECT ifnull(CompleteRes, '-') FROM events")).toString();
    };
    exec(QStringLiteral(
        "UPDATE entries SET scoreplace = FINALPLACE, FINALPOINTS = printf('%d', 10 - FINALPLACE) "
        "WHERE FINALHEAT > 0"));
    exec(QStringLiteral("UPDATE events SET CompleteRes = 'Y'"));
    const QStringList dived = finalDump();

    // The prelims corrected: the second diver is disqualified.
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = 'DQ', DECTIME = '.96' WHERE ID = 2"));
    expectMsg(QString(), finalseedmsg::seedAgainQuestion(1), vb::No);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalHeats(4), QStringList({"1/1", "2/2", "3/3", "0/0"})) << "No keeps the final as dived";
    EXPECT_EQ(finalDump(), dived) << "No keeps every final field and the completeness mark";

    expectMsg(QString(), finalseedmsg::seedAgainQuestion(1), vb::Yes);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalHeats(4), QStringList({"1/1", "0/0", "2/2", "3/0"}))
        << "the disqualified diver is out of the final, the fourth is in, the final placed again";
    EXPECT_EQ(
        value(QStringLiteral("SELECT trim(ifnull(FINALTIME, '')) || '/' || scoreplace || '/' || FINALPOINTS "
                             "FROM entries WHERE EID = 2"))
            .toString(),
        "/0/0")
        << "the disqualified diver keeps no final score, score place or points";
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events")).toString(), "N")
        << "the fourth diver has no final score yet";
}

} // namespace

TEST_F(DivingPrelims, AMultiAgeDivingFinalTakesTheBestOfEverySubGroupAndNoOneElse)
{
    exec(QStringLiteral("DELETE FROM events"));
    Event e;
    e.desc = QStringLiteral("4");
    e.stroke = QStringLiteral("DIVING");
    e.multiage = QStringLiteral("YES");
    for (const char* sub : {"A", "B"}) {
        e.sub = QString::fromLatin1(sub);
        e.subLow = e.sub == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("11");
        e.subHigh = e.sub == QLatin1String("A") ? QStringLiteral("10") : QStringLiteral("12");
        addEvent(e);
    }
    // Sub A (age 10): 300.00 and a DQ; sub B (age 12): 250.00, an NS and 200.00.
    const struct {
        int age;
        const char* score;
        const char* stored;
    } divers[] = {{10, "300.00", "300.00"}, {10, "DQ", ".96"}, {12, "250.00", "250.00"}, {12, "NS", ".95"},
                  {12, "200.00", "200.00"}};
    int id = 0;
    for (const auto& d : divers) {
        ++id;
        addAthlete(id, QStringLiteral("F"), d.age);
        addEntry(id, 1,
                 {{QStringLiteral("FINALHEAT"), id},
                  {QStringLiteral("FINALLANE"), id},
                  {QStringLiteral("FINALPLACE"), id},
                  {QStringLiteral("MULTI"), d.age == 10 ? 1 : 2}});
        addSwim(id, QString::fromLatin1(d.score), 1, id,
                {{QStringLiteral("DECTIME"), QString::fromLatin1(d.stored)}, {QStringLiteral("AGE"), QString::number(d.age)}});
    }
    show(1);
    m_divers = 2;
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(finalHeats(5), QStringList({"1/1", "0/0", "2/3", "0/0", "0/0"}))
        << "one final over the sub groups: the two best scores";
}
