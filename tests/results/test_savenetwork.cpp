#include "test_savemeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

#include <functional>

// "Change Previous Results?" on a meet file that more than one computer writes: the round is loaded
// by the screen's own load, typed here into its working rows, and saved by the screen's save; the
// other computers' saves are written through connections of their own.
namespace
{

class NetworkSave : public SaveMeet
{
protected:
    enum class Kind { TimedFinal, PrelimsAndFinals };

    // Event 1 with four swimmers (divers) in heat 1, lanes 1 to 4: a timed final, or the prelims of
    // an event with one final.
    void meet(Kind kind, bool diving)
    {
        m_kind = kind;
        m_diving = diving;
        Event e;
        e.desc = kind == Kind::TimedFinal ? QStringLiteral("1") : QStringLiteral("4");
        if (diving)
            e.stroke = QStringLiteral("DIVING");
        addEvent(e);
        for (int id = 1; id <= 4; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            if (kind == Kind::TimedFinal)
                addEntry(id, 1, {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
            else
                addEntry(id, 1,
                         {{QStringLiteral("PRELIMHEAT"), 1},
                          {QStringLiteral("PRELIMLANE"), id},
                          {QStringLiteral("FINALLANE"), diving ? id : 0}});
        }
    }
    QString column() const
    {
        return m_kind == Kind::TimedFinal ? QStringLiteral("FINALTIME") : QStringLiteral("PRELIMTIME");
    }
    // A result as the save stores it ("NS", "DQ", "SCR" as their codes).
    QString stored(const QString& result) const { return TimeToSeconds(result, m_diving).trimmed(); }
    // Results already in the meet file, by entry 1 to 4 (empty: none).
    void storedBefore(const QStringList& results)
    {
        for (int i = 0; i < results.size(); ++i) {
            if (!results[i].isEmpty())
                exec(QStringLiteral("UPDATE entries SET \"%1\" = ? WHERE EID = ?").arg(column()),
                     {stored(results[i]), i + 1});
        }
    }
    // The screen's load of the round.
    void load()
    {
        clearWorkRows();
        show(1);
        ASSERT_EQ(getevent(state), LoadOutcome::Loaded);
        ASSERT_TRUE(state.Known.loaded);
    }
    // Another computer's save of results, through its own connection.
    void otherComputerSaves(const QStringList& results)
    {
        ForeignLock other(meetState().MeetDatabase->path());
        ASSERT_TRUE(other.held());
        for (int i = 0; i < results.size(); ++i) {
            if (results[i].isEmpty())
                continue;
            ASSERT_TRUE(other.execute(QStringLiteral("UPDATE entries SET %1 = '%2' WHERE EID = %3")
                                          .arg(column(), stored(results[i]))
                                          .arg(i + 1)
                                          .toLatin1()
                                          .constData()));
        }
        other.commit();
    }
    // A result typed here into the working row of entry `eid`, as the grid stores a cell.
    void typed(int eid, const QString& result)
    {
        meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
                                            {result, stored(result), eid});
        state.GridChanged = true;
    }
    QStringList storedNow() { return fieldOf(column(), {1, 2, 3, 4}); }
    void expectChange(int answer)
    {
        expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), answer);
    }

    Kind m_kind = Kind::TimedFinal;
    bool m_diving = false;
    ScopedAnswer<void(qint16&)> m_divers{saveServices().diverFinals, [](qint16& n) { n = 8; }};
};

// One save of the round in its every shape: what was stored before the load, what another computer
// saved after it, what was typed here, the questions and what the file holds after.
TEST_F(NetworkSave, TheQuestionComesOnlyForAnotherComputersSaveSinceTheLoad)
{
    struct Case {
        const char* what;
        Kind kind;
        bool diving;
        qint16 level;
        QStringList before;    // stored before the load, entries 1-4
        QStringList meanwhile; // another computer's save after the load
        QStringList here;      // typed here
        QVector<int> answers;  // to "Change Previous Results?"
        qint16 nosaver;
        QStringList after; // stored after the save
        QStringList places; // the round's places after the save, entries 1-4 (empty: not checked)
    };
    const QStringList prelims{":30.00", ":31.00", ":32.00", "NS"};
    const QStringList corrected{"", "", ":29.00", ":28.00"};
    const QStringList scores{"200.00", "210.00", "220.00", "NS"};
    const QStringList rescored{"", "", "250.00", "240.00"};
    const Case cases[] = {
        {"another computer corrected the prelims, nothing typed here", Kind::PrelimsAndFinals, false, 2,
         prelims, corrected, {}, {}, 0, {"30.00", "31.00", "29.00", "28.00"}, {"3", "4", "2", "1"}},
        {"the same on the main computer (level 1)", Kind::PrelimsAndFinals, false, 1, prelims, corrected, {}, {},
         0, {"30.00", "31.00", "29.00", "28.00"}, {"3", "4", "2", "1"}},
        {"diving: another computer corrected two scores, nothing typed here", Kind::PrelimsAndFinals, true, 2,
         scores, rescored, {}, {}, 0, {"200.00", "210.00", "250.00", "240.00"}, {"4", "3", "1", "2"}},
        {"a timed final another computer saved after the load, nothing typed here: a blank round, refused",
         Kind::TimedFinal, false, 2, {}, {":25.00", ":24.00", "", ""}, {}, {}, -1, {"25.00", "24.00", "", ""}, {}},
        {"the same on the main computer (level 1): saved as stored", Kind::TimedFinal, false, 1, {},
         {":25.00", ":24.00", "", ""}, {}, {}, 0, {"25.00", "24.00", " ", " "}, {"2", "1", "0", "0"}},
        {"one time typed here over another computer's correction: No", Kind::PrelimsAndFinals, false, 2, prelims,
         corrected, {":27.00"}, {vb::No}, -1, {"30.00", "31.00", "29.00", "28.00"}, {}},
        {"one time typed here over another computer's correction: Yes", Kind::PrelimsAndFinals, false, 2, prelims,
         corrected, {":27.00"}, {vb::Yes}, 0, {"27.00", "31.00", "32.00", "9999.88"}, {}},
        {"the same on the main computer (level 1): No", Kind::PrelimsAndFinals, false, 1, prelims, corrected,
         {":27.00"}, {vb::No}, -1, {"30.00", "31.00", "29.00", "28.00"}, {}},
        {"diving: one score typed here over another computer's: No", Kind::PrelimsAndFinals, true, 2, scores,
         rescored, {"205.00"}, {vb::No}, -1, {"200.00", "210.00", "250.00", "240.00"}, {}},
        {"a disqualification another computer saved after the load", Kind::TimedFinal, false, 2, {},
         {"", "DQ", "", ""}, {":25.00"}, {vb::No}, -1, {"", "9999.66", "", ""}, {}},
        {"the pad's scratch stored before the load, times typed here", Kind::PrelimsAndFinals, false, 2,
         {"", "", "", "SCR"}, {}, {":30.00", ":31.00", ":32.00"}, {}, 0, {"30.00", "31.00", "32.00", "9999.77"},
         {}},
        {"a merged scratch in a timed final, times typed here", Kind::TimedFinal, false, 2, {"", "", "SCR", ""},
         {}, {":30.00", ":31.00", "", ":33.00"}, {}, 0, {"30.00", "31.00", "9999.77", "33.00"}, {}},
        {"a merged scratch in the prelims, times typed here", Kind::PrelimsAndFinals, false, 3,
         {"SCR", "", "", ""}, {}, {"", ":31.00", ":32.00", ":33.00"}, {}, 0, {"9999.77", "31.00", "32.00", "33.00"},
         {}},
        {"times another computer saved before the load, one typed here", Kind::TimedFinal, false, 2,
         {":30.00", ":31.00", ":32.00", ":33.00"}, {}, {":29.00"}, {}, 0, {"29.00", "31.00", "32.00", "33.00"},
         {"1", "2", "3", "4"}},
        {"prelims brought by a merge, never opened here, saved unchanged", Kind::PrelimsAndFinals, false, 1,
         {":33.00", ":32.00", ":31.00", ":30.00"}, {}, {}, {}, 0, {"33.00", "32.00", "31.00", "30.00"},
         {"4", "3", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        state = ResultsScreenState{};
        meetState().NetworkUserLevel = c.level;
        meet(c.kind, c.diving);
        storedBefore(c.before);
        load();
        otherComputerSaves(c.meanwhile);
        for (int i = 0; i < c.here.size(); ++i) {
            if (!c.here[i].isEmpty())
                typed(i + 1, c.here[i]);
        }
        for (int answer : c.answers)
            expectChange(answer);
        EXPECT_EQ(save(), c.nosaver);
        verifyPrompts();
        EXPECT_EQ(storedNow(), c.after);
        if (!c.places.isEmpty()) {
            const QString place = c.kind == Kind::TimedFinal ? QStringLiteral("FINALPLACE") : QStringLiteral("PRELIMPLACE");
            EXPECT_EQ(fieldOf(place, {1, 2, 3, 4}), c.places);
        }
        if (c.kind == Kind::PrelimsAndFinals && !c.diving && c.nosaver == 0) {
            // The final is seeded from what the save stored: the fastest in lane 4, then 5, 3, 6.
            QStringList byTime = storedNow();
            QVector<int> order{1, 2, 3, 4};
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return byTime[a - 1].toDouble() < byTime[b - 1].toDouble(); });
            const int lanes[] = {4, 5, 3, 6};
            for (int k = 0; k < 4; ++k) {
                if (byTime[order[k] - 1].toDouble() < 9999) {
                    EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {order[k]}), QStringList({QString::number(lanes[k])}))
                        << "entry " << order[k];
                }
            }
        }
        if (c.nosaver == 0) {
            // What this computer wrote is what it knows of the round now: the next save asks nothing.
            typed(1, c.diving ? QStringLiteral("199.00") : QStringLiteral(":26.50"));
            EXPECT_EQ(save(), 0) << "the next save";
            verifyPrompts();
        }
    }
}

// The prompts of a save during which other computers save: each answer to "Change Previous
// Results?" may first let another computer's save land, as it would while the director reads the box.
class AnswersWhileOthersSave final : public Prompts
{
public:
    struct Answer {
        int answer;
        std::function<void()> meanwhile;
    };
    explicit AnswersWhileOthersSave(QVector<Answer> answers) : m_answers(std::move(answers))
    {
        m_previous = installPrompts(this);
    }
    ~AnswersWhileOthersSave() override { installPrompts(m_previous); }

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        shown << title;
        if (title != QLatin1String(savemsg::ChangeTitle) || prompt != QLatin1String(savemsg::Change) ||
            m_answers.isEmpty())
            return (style & 7) == vb::YesNo ? vb::No : vb::OK;
        const Answer a = m_answers.takeFirst();
        if (a.meanwhile)
            a.meanwhile();
        return a.answer;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}

    QStringList shown;

private:
    QVector<Answer> m_answers;
    Prompts* m_previous = nullptr;
};

// Three computers on one round of three heats: B saves heat 2 after A loaded the round; A types heat
// 1 and is asked; while A's director reads the box, C saves heat 3. A's Yes is asked again, over what
// is stored now: No keeps B's and C's heats, Yes writes A's rows.
TEST_F(NetworkSave, AYesCoversOnlyWhatWasStoredWhenTheQuestionCame)
{
    for (int second : {vb::No, vb::Yes}) {
        SCOPED_TRACE(second == vb::No ? "No to the second question" : "Yes to the second question");
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        state = ResultsScreenState{};
        meetState().NetworkUserLevel = 2;
        addEvent({});
        for (int id = 1; id <= 6; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            addEntry(id, 1, {{QStringLiteral("FINALHEAT"), (id + 1) / 2}, {QStringLiteral("FINALLANE"), 2 - id % 2}});
        }
        load();
        otherComputerSaves({"", "", ":27.00", ":27.50"}); // B: heat 2
        typed(1, QStringLiteral(":26.00"));                 // A: heat 1
        typed(2, QStringLiteral(":26.50"));
        AnswersWhileOthersSave answers({{vb::Yes, [&] { otherComputerSaves({"", "", "", "", ":28.00", ":28.50"}); }},
                                        {second, nullptr}});
        EXPECT_EQ(save(), second == vb::Yes ? 0 : -1);
        EXPECT_EQ(answers.shown, QStringList({QString::fromLatin1(savemsg::ChangeTitle),
                                              QString::fromLatin1(savemsg::ChangeTitle)}))
            << "asked again after C's save";
        const QStringList heats = fieldOf(QStringLiteral("FINALTIME"), {1, 2, 3, 4, 5, 6});
        if (second == vb::No) {
            EXPECT_EQ(heats, QStringList({"", "", "27.00", "27.50", "28.00", "28.50"})) << "B's and C's heats kept";
        } else {
            EXPECT_EQ(heats, QStringList({"26.00", "26.50", " ", " ", " ", " "})) << "A's rows written";
        }
    }
}

} // namespace
