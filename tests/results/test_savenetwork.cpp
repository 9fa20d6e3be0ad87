#include "test_savemeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "results/editcommands.h"
#include "results/finalseed.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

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
    // an event with one final; with `finals`, that final (every swimmer in it, the prelims swum) is
    // the round shown.
    void meet(Kind kind, bool diving, bool finals = false)
    {
        m_kind = kind;
        m_diving = diving;
        m_finals = finals && kind == Kind::PrelimsAndFinals;
        Event e;
        e.desc = kind == Kind::TimedFinal ? QStringLiteral("1") : QStringLiteral("4");
        if (diving)
            e.stroke = QStringLiteral("DIVING");
        addEvent(e);
        for (int id = 1; id <= 4; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            if (kind == Kind::TimedFinal)
                addEntry(id, 1, {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
            else if (m_finals)
                addEntry(id, 1,
                         {{QStringLiteral("PRELIMHEAT"), 1},
                          {QStringLiteral("PRELIMLANE"), id},
                          {QStringLiteral("PRELIMTIME"),
                           diving ? QString::number(300 - id) : QString::number(40 + id)},
                          {QStringLiteral("FINALHEAT"), diving ? id : 1},
                          {QStringLiteral("FINALLANE"), diving ? 0 : id}});
            else
                addEntry(id, 1,
                         {{QStringLiteral("PRELIMHEAT"), 1},
                          {QStringLiteral("PRELIMLANE"), id},
                          {QStringLiteral("FINALLANE"), diving ? id : 0}});
        }
    }
    QString column() const
    {
        return m_kind == Kind::TimedFinal || m_finals ? QStringLiteral("FINALTIME")
                                                      : QStringLiteral("PRELIMTIME");
    }
    QString placeColumn() const
    {
        return m_kind == Kind::TimedFinal || m_finals ? QStringLiteral("FINALPLACE")
                                                      : QStringLiteral("PRELIMPLACE");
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
        show(1, m_finals ? 2 : 1);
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
    // Another computer's save of one field of entry `eid`, through its own connection.
    void otherComputerSets(const QString& field, const QString& value, int eid)
    {
        ForeignLock other(meetState().MeetDatabase->path());
        ASSERT_TRUE(other.held());
        ASSERT_TRUE(other.execute(QStringLiteral("UPDATE entries SET %1 = '%2' WHERE EID = %3")
                                      .arg(field, value)
                                      .arg(eid)
                                      .toLatin1()
                                      .constData()));
        other.commit();
    }
    // "ReMove Athlete" on the working row of entry `eid`, answered Yes, as the screen runs it: the
    // command's own save and the reload through the screen's hooks; `change` answers "Change Previous
    // Results?" when the save is to ask it (0: it is not). Answers the save's NOSAVER.
    qint16 removeAthlete(int eid, int change)
    {
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, AGE, SEX, TEAM, HEAT, LANE, ID, ATHID FROM hstable6 WHERE ID = ?"),
            {eid});
        EXPECT_FALSE(rs.eof());
        if (rs.eof())
            return 1;
        ResultsRowCells row;
        QString* cells[] = {&row.name, &row.age,  &row.sex,     &row.team,
                            &row.heat, &row.lane, &row.entryId, &row.athleteId};
        for (int c = 0; c < 8; ++c)
            *cells[c] = rs.field(c).toString();
        rs = Recordset();
        const bool finals = state.RoundOption == 2;
        expectMsg(QString::fromLatin1(editmsg::RemoveTitle),
                  QString::fromLatin1(finals ? editmsg::RemoveFinalsAsk : editmsg::RemoveAsk)
                      .arg(row.name, row.team)
                      .arg(1),
                  vb::Yes);
        if (change != 0)
            expectChange(change);
        qint16 nosaver = 1;
        ResultsScreenHooks hooks;
        hooks.state = &state;
        hooks.saveevent = [&] { return saveevent(state, nosaver); };
        hooks.reload = [&] { getevent(state); };
        // As the screen: rows the save did not take stay.
        hooks.reloadAfterSave = [&](SaveOutcome saved) {
            if (saved == SaveOutcome::Saved || !state.GridChanged)
                getevent(state);
        };
        RemoveAthlete(state, row, hooks);
        return nosaver;
    }
    // A result typed here into the working row of entry `eid`, as the grid stores a cell.
    void typed(int eid, const QString& result)
    {
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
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
    bool m_finals = false;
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
        QStringList after;  // stored after the save
        QStringList places; // the round's places after the save, entries 1-4 (empty: not checked)
    };
    const QStringList prelims{":30.00", ":31.00", ":32.00", "NS"};
    const QStringList corrected{"", "", ":29.00", ":28.00"};
    const QStringList scores{"200.00", "210.00", "220.00", "NS"};
    const QStringList rescored{"", "", "250.00", "240.00"};
    // clang-format off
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
    // clang-format on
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
            const QString place =
                c.kind == Kind::TimedFinal ? QStringLiteral("FINALPLACE") : QStringLiteral("PRELIMPLACE");
            EXPECT_EQ(fieldOf(place, {1, 2, 3, 4}), c.places);
        }
        if (c.kind == Kind::PrelimsAndFinals && !c.diving && c.nosaver == 0) {
            // The final is seeded from what the save stored: the fastest in lane 4, then 5, 3, 6.
            QStringList byTime = storedNow();
            QVector<int> order{1, 2, 3, 4};
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return byTime[a - 1].toDouble() < byTime[b - 1].toDouble();
            });
            const int lanes[] = {4, 5, 3, 6};
            for (int k = 0; k < 4; ++k) {
                if (byTime[order[k] - 1].toDouble() < 9999) {
                    EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {order[k]}),
                              QStringList({QString::number(lanes[k])}))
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
    // The screen's own writes outside the save: "ReMove Athlete" in every round, after a time typed
    // here (entry 3 goes; entry 4 takes its place). What the command wrote is this computer's own: no
    // question on one computer or on a network where no other computer saved; another computer's save
    // of entry 1 since the load asks, and a No keeps that save and writes nothing of this screen's.
    struct Shape {
        const char* what;
        Kind kind;
        bool diving;
        bool finals;
    };
    const Shape shapes[] = {{"prelims", Kind::PrelimsAndFinals, false, false},
                            {"diving prelims", Kind::PrelimsAndFinals, true, false},
                            {"finals", Kind::PrelimsAndFinals, false, true},
                            {"diving finals", Kind::PrelimsAndFinals, true, true},
                            {"timed final", Kind::TimedFinal, false, false}};
    struct Level {
        const char* what;
        qint16 level;
        int other; // the answer to the question another computer's save brings; 0: no such save
    };
    const Level levels[] = {{"one computer", 1, 0},
                            {"a network without another computer's save", 2, 0},
                            {"another computer saved entry 1 since the load: No", 2, vb::No},
                            {"another computer saved entry 1 since the load: Yes", 2, vb::Yes}};
    for (const Shape& shape : shapes) {
        for (const Level& l : levels) {
            SCOPED_TRACE(std::string("ReMove Athlete, ") + shape.what + ", " + l.what);
            exec(QStringLiteral("DELETE FROM entries"));
            exec(QStringLiteral("DELETE FROM events"));
            exec(QStringLiteral("DELETE FROM athletes"));
            state = ResultsScreenState{};
            meetState().NetworkUserLevel = l.level;
            meet(shape.kind, shape.diving, shape.finals);
            const QStringList before = shape.diving ? QStringList{"200.00", "210.00", "220.00", "230.00"}
                                                    : QStringList{":30.00", ":31.00", ":32.00", ":33.00"};
            const QString others = shape.diving ? QStringLiteral("205.00") : QStringLiteral(":30.50");
            const QString mine = shape.diving ? QStringLiteral("250.00") : QStringLiteral(":29.00");
            storedBefore(before);
            load();
            if (l.other != 0)
                otherComputerSaves({others});
            typed(2, mine);
            const qint16 nosaver = removeAthlete(3, l.other);
            verifyPrompts();
            if (shape.finals) {
                EXPECT_EQ(value(QStringLiteral(
                                    "SELECT FINALHEAT || '/' || FINALLANE || '/' || trim(FINALTIME) FROM "
                                    "entries WHERE EID = 3"))
                              .toString(),
                          "0/0/")
                    << "out of the final";
            } else {
                EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE EID = 3")).toInt(), 0)
                    << "the entry removed";
            }
            const QStringList times = fieldOf(column(), {1, 2, 4});
            if (l.other == vb::No) {
                EXPECT_EQ(nosaver, -1);
                EXPECT_EQ(times, QStringList({stored(others), stored(before[1]), stored(before[3])}));
                continue;
            }
            EXPECT_EQ(nosaver, 0);
            EXPECT_EQ(times, QStringList({stored(before[0]), stored(mine), stored(before[3])}));
            EXPECT_EQ(fieldOf(placeColumn(), {2, 1, 4}),
                      shape.diving ? QStringList({"1", "3", "2"}) : QStringList({"1", "2", "3"}))
                << "placed again without the removed swimmer";
            typed(1, shape.diving ? QStringLiteral("199.00") : QStringLiteral(":26.50"));
            EXPECT_EQ(save(), 0) << "the next save";
            verifyPrompts();
        }
    }

    // Another computer's save of any field this screen's save writes back of a row, since the load,
    // asks; a No writes nothing.
    struct Field {
        const char* what;
        const char* prelims; // the field in the prelims of an event with finals
        const char* final;   // in a timed final or the finals
        const char* value;
    };
    const Field fields[] = {{"heat", "PRELIMHEAT", "FINALHEAT", "2"},
                            {"lane", "PRELIMLANE", "FINALLANE", "7"},
                            {"place", "PRELIMPLACE", "FINALPLACE", "4"},
                            {"time", "PRELIMTIME", "FINALTIME", "30.55"},
                            {"result code", "DQPrelims", "DQ", "2B"},
                            {"final scratch", "FINALSCR", "FINALSCR", "Y"},
                            {"scratch", "scr", "scr", "-1"},
                            {"exhibition", "EXHIBITION", "EXHIBITION", "-1"}};
    const Shape rounds[] = {{"timed final", Kind::TimedFinal, false, false},
                            {"prelims", Kind::PrelimsAndFinals, false, false},
                            {"finals", Kind::PrelimsAndFinals, false, true}};
    for (const Shape& round : rounds) {
        for (const Field& f : fields) {
            for (qint16 level : {1, 2}) {
                SCOPED_TRACE(std::string("another computer changed the ") + f.what + " of entry 1, " +
                             round.what + ", level " + std::to_string(level));
                exec(QStringLiteral("DELETE FROM entries"));
                exec(QStringLiteral("DELETE FROM events"));
                exec(QStringLiteral("DELETE FROM athletes"));
                state = ResultsScreenState{};
                meetState().NetworkUserLevel = level;
                meet(round.kind, false, round.finals);
                storedBefore({":30.00", ":31.00", ":32.00", ":33.00"});
                load();
                otherComputerSets(
                    QString::fromLatin1(round.kind == Kind::TimedFinal || round.finals ? f.final : f.prelims),
                    QString::fromLatin1(f.value), 1);
                const QStringList theirs = entriesDump();
                typed(2, QStringLiteral(":29.00"));
                expectChange(vb::No);
                EXPECT_EQ(save(), -1);
                verifyPrompts();
                EXPECT_EQ(entriesDump(), theirs) << "nothing written";
            }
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
        QString text = QString::fromLatin1(savemsg::Change); // the question this answers
    };
    explicit AnswersWhileOthersSave(QVector<Answer> answers) : m_answers(std::move(answers))
    {
        m_previous = installPrompts(this);
    }
    ~AnswersWhileOthersSave() override { installPrompts(m_previous); }

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        shown << title;
        if (m_answers.isEmpty() || prompt != m_answers.first().text)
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
            addEntry(
                id, 1,
                {{QStringLiteral("FINALHEAT"), (id + 1) / 2}, {QStringLiteral("FINALLANE"), 2 - id % 2}});
        }
        load();
        otherComputerSaves({"", "", ":27.00", ":27.50"}); // B: heat 2
        typed(1, QStringLiteral(":26.00"));               // A: heat 1
        typed(2, QStringLiteral(":26.50"));
        AnswersWhileOthersSave answers({{vb::Yes,
                                         [&] {
                                             otherComputerSaves({"", "", "", "", ":28.00", ":28.50"});
                                         }},
                                        {second, nullptr}});
        EXPECT_EQ(save(), second == vb::Yes ? 0 : -1);
        EXPECT_EQ(answers.shown, QStringList({QString::fromLatin1(savemsg::ChangeTitle),
                                              QString::fromLatin1(savemsg::ChangeTitle)}))
            << "asked again after C's save";
        const QStringList heats = fieldOf(QStringLiteral("FINALTIME"), {1, 2, 3, 4, 5, 6});
        if (second == vb::No) {
            EXPECT_EQ(heats, QStringList({"", "", "27.00", "27.50", "28.00", "28.50"}))
                << "B's and C's heats kept";
        } else {
            EXPECT_EQ(heats, QStringList({"26.00", "26.50", " ", " ", " ", " "})) << "A's rows written";
        }
    }
}

// One computer of a networked meet in this test program: a connection of its own to the meet file
// (through a link of its own name, so the layer does not share another computer's connection), its
// own working table, the results screen's state and the save's state. `on` runs the program's
// functions as this computer.
class Computer
{
public:
    Computer(const QString& name, const QString& folder)
    {
        const QString meetFile = meetState().MeetDatabase->path();
        m_linkPath = folder + QLatin1Char('/') + name + QStringLiteral(".mdb");
        m_ok =
            ::link(QFile::encodeName(meetFile).constData(), QFile::encodeName(m_linkPath).constData()) == 0;
        if (!m_ok)
            return;
        m_meet = Database::open(m_linkPath);
        m_report = Database::create(folder + QLatin1Char('/') + name + QStringLiteral("-report.mdb"));
        const QString table =
            meetState()
                .ReportDatabase
                ->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                        "name = 'hstable6' COLLATE NOCASE"))
                .toString();
        m_report->executeScript(table);
    }
    bool ok() const { return m_ok && m_meet && m_meet->path() != meetState().MeetDatabase->path(); }
    Database& meet() { return *m_meet; }
    void on(const std::function<void()>& step)
    {
        MeetState& m = meetState();
        const std::shared_ptr<Database> meet = m.MeetDatabase;
        const std::shared_ptr<Database> report = m.ReportDatabase;
        const ResultsSaveState saved = resultsSaveState();
        m.MeetDatabase = m_meet;
        m.ReportDatabase = m_report;
        m.NetworkUserLevel = 2;
        resultsSaveState() = m_saveState;
        step();
        m_saveState = resultsSaveState();
        resultsSaveState() = saved;
        m.MeetDatabase = meet;
        m.ReportDatabase = report;
    }
    ResultsScreenState state;

private:
    QString m_linkPath;
    bool m_ok = false;
    std::shared_ptr<Database> m_meet;
    std::shared_ptr<Database> m_report;
    ResultsSaveState m_saveState;
};

// The whole run on one meet file at network level 2: three computers load the prelims of one event,
// results are typed on each, a scratch from the pad and one from a merge, the scoreboard's request
// saves on one of them, another connection holds the file during a save, and each question gets a No
// and a Yes. Every question is about another computer's save, every refusal is worded, nothing is
// lost, and the round switch of a computer where nothing was typed seeds the final from it all.
TEST_F(NetworkSave, ThreeComputersOnOneMeetFileLoseNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    meet(Kind::PrelimsAndFinals, false);
    for (int id = 5; id <= 6; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1, {{QStringLiteral("PRELIMHEAT"), 1}, {QStringLiteral("PRELIMLANE"), id}});
    }
    // Entry 6 scratched on the pad before anyone loads the round.
    exec(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.77' WHERE EID = 6"));
    Computer a(QStringLiteral("a"), folder.path());
    Computer b(QStringLiteral("b"), folder.path());
    Computer c(QStringLiteral("c"), folder.path());
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    const auto load = [&](Computer& k) {
        k.on([&] {
            state = std::move(k.state);
            this->load();
            k.state = std::move(state);
        });
    };
    const auto typedOn = [&](Computer& k, int eid, const QString& result) {
        k.on([&] {
            state = std::move(k.state);
            typed(eid, result);
            k.state = std::move(state);
        });
    };
    // The director's save on computer k; the request's save as the scoreboard link runs it.
    const auto saveOn = [&](Computer& k, bool request = false) {
        qint16 nosaver = 0;
        k.on([&] {
            if (!request) {
                saveevent(k.state, nosaver);
                return;
            }
            const UnseenPrompts unseen;
            k.state.RequestSave = true;
            saveevent(k.state, nosaver);
            k.state.RequestSave = false;
        });
        verifyPrompts();
        return nosaver;
    };
    const auto prelims = [&] { return fieldOf(QStringLiteral("PRELIMTIME"), {1, 2, 3, 4, 5, 6}); };

    for (Computer* k : {&a, &b, &c})
        load(*k);
    // A: heat 1's first two lanes; the pad's scratch was there at the load: no question.
    typedOn(a, 1, QStringLiteral(":30.00"));
    typedOn(a, 2, QStringLiteral(":31.00"));
    EXPECT_EQ(saveOn(a), 0);
    // B types lane 3: A saved since B's load. No writes nothing; B loads again, types, saves.
    typedOn(b, 3, QStringLiteral(":32.00"));
    expectChange(vb::No);
    EXPECT_EQ(saveOn(b), -1);
    EXPECT_EQ(prelims(), QStringList({"30.00", "31.00", "", "", "", "9999.77"}));
    load(b);
    typedOn(b, 3, QStringLiteral(":32.00"));
    EXPECT_EQ(saveOn(b), 0);
    // C's merge brings entry 5's scratch, as the merge stores it.
    c.on([&] { exec(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.77' WHERE EID = 5")); });
    // The scoreboard polls A while A's director types lane 4: the request's save finds B's and C's
    // changes, takes the default No and writes nothing; the director's own save asks.
    typedOn(a, 4, QStringLiteral(":33.00"));
    EXPECT_EQ(saveOn(a, true), -1);
    EXPECT_EQ(prelims(), QStringList({"30.00", "31.00", "32.00", "", "9999.77", "9999.77"}));
    expectChange(vb::No);
    EXPECT_EQ(saveOn(a), -1);
    load(a);
    typedOn(a, 4, QStringLiteral(":33.00"));
    EXPECT_EQ(saveOn(a, true), 0) << "the request's save of A's own times";
    EXPECT_EQ(saveOn(a), 0) << "the director's save after it asks nothing";
    // B corrects lane 1 over A's saves since B's load: Yes writes B's rows, and a row B shows blank
    // leaves what is stored.
    typedOn(b, 1, QStringLiteral(":29.50"));
    expectChange(vb::Yes);
    EXPECT_EQ(saveOn(b), 0);
    EXPECT_EQ(prelims(), QStringList({"29.50", "31.00", "32.00", "33.00", "9999.77", "9999.77"}));
    // Another connection holds the file while C saves a correction: worded, nothing written.
    typedOn(c, 2, QStringLiteral(":30.90"));
    {
        c.meet().setBusyTimeout(50);
        ForeignLock other(meetState().MeetDatabase->path());
        ASSERT_TRUE(other.held());
        // C's load came before everyone's saves: it is asked first, then the file is held.
        expectChange(vb::Yes);
        expectMsg(QString::fromLatin1(NotSavedTitle),
                  QStringLiteral("The round of event 1 was not saved.\r\r") +
                      QString::fromLatin1(LockedReason),
                  vb::OK);
        EXPECT_EQ(saveOn(c), -1);
    }
    c.meet().setBusyTimeout(5000);
    EXPECT_EQ(prelims(), QStringList({"29.50", "31.00", "32.00", "33.00", "9999.77", "9999.77"}));
    // Without the lock C is asked again (nothing of C's was written); No keeps everything.
    expectChange(vb::No);
    EXPECT_EQ(saveOn(c), -1);
    // C loads again and saves without typing (as its switch to Finals does): saved as stored, no question,
    // and the final is seeded from every computer's prelims.
    load(c);
    EXPECT_EQ(saveOn(c), 0);
    EXPECT_EQ(prelims(), QStringList({"29.50", "31.00", "32.00", "33.00", "9999.77", "9999.77"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {1, 2, 3, 4}), QStringList({"4", "5", "3", "6"}));
    EXPECT_EQ(value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A swum final seeded again from corrected prelims on the main computer while the results desk loads
// the final: the question comes before anything is written, so the desk loads the final as swum. No
// leaves it so, and the desk's correction of a final time is saved without a question, every swimmer
// in a lane of her own; Yes writes the final seeded again, and the desk's save asks before it would
// write over it (a No writes nothing).
TEST_F(NetworkSave, AFinalSeededAgainWhileAnotherComputerLoadsItIsNeverWrittenOver)
{
    for (int answer : {vb::No, vb::Yes}) {
        SCOPED_TRACE(answer == vb::No ? "No to seeding again" : "Yes to seeding again");
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        state = ResultsScreenState{};
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        meet(Kind::PrelimsAndFinals, false);
        Computer main(QStringLiteral("main"), folder.path());
        Computer desk(QStringLiteral("desk"), folder.path());
        ASSERT_TRUE(main.ok() && desk.ok());
        const auto loadOn = [&](Computer& k, bool finals) {
            k.on([&] {
                state = std::move(k.state);
                m_finals = finals;
                this->load();
                m_finals = false;
                k.state = std::move(state);
            });
        };
        const auto typedOn = [&](Computer& k, int eid, const QString& result) {
            k.on([&] {
                state = std::move(k.state);
                typed(eid, result);
                k.state = std::move(state);
            });
        };
        const auto saveOn = [&](Computer& k) {
            qint16 nosaver = 0;
            k.on([&] { saveevent(k.state, nosaver); });
            return nosaver;
        };
        // The prelims on the main computer seed the final (lanes 4, 5, 3, 6); the final is swum.
        loadOn(main, false);
        for (int eid = 1; eid <= 4; ++eid)
            typedOn(main, eid, QStringLiteral(":%1.00").arg(29 + eid));
        EXPECT_EQ(saveOn(main), 0);
        ASSERT_EQ(fieldOf(QStringLiteral("FINALLANE"), {1, 2, 3, 4}), QStringList({"4", "5", "3", "6"}));
        exec(QStringLiteral(
            "UPDATE entries SET FINALTIME = printf('%.2f', 29.9 + EID / 10.0), FINALPLACE = EID, "
            "scoreplace = EID"));
        exec(QStringLiteral("UPDATE events SET CompleteRes = 'Y'"));
        const QStringList swum = entriesDump();

        // A prelim time corrected on the main computer: the fourth is now the fastest.
        loadOn(main, false);
        typedOn(main, 4, QStringLiteral(":29.00"));
        QStringList seenByDesk;
        {
            AnswersWhileOthersSave box({{answer,
                                         [&] {
                                             loadOn(desk, true);
                                             seenByDesk = entriesDump();
                                         },
                                         finalseedmsg::seedAgainQuestion(1)}});
            EXPECT_EQ(saveOn(main), 0);
            EXPECT_EQ(box.shown, QStringList({QString()})) << "the question came once";
        }
        EXPECT_EQ(seenByDesk, swum) << "the desk loaded the final as swum";
        const QStringList afterMain = entriesDump();

        // The desk corrects the second swimmer's final time.
        typedOn(desk, 2, QStringLiteral(":30.21"));
        if (answer == vb::No) {
            EXPECT_EQ(saveOn(desk), 0);
            verifyPrompts();
            EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {1, 2, 3, 4}), QStringList({"4", "5", "3", "6"}));
            EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1, 2, 3, 4}),
                      QStringList({"30.00", "30.21", "30.20", "30.30"}));
            EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4}), QStringList({"1", "3", "2", "4"}));
        } else {
            EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {4, 1, 2, 3}), QStringList({"4", "5", "3", "6"}));
            expectChange(vb::No);
            EXPECT_EQ(saveOn(desk), -1);
            verifyPrompts();
            EXPECT_EQ(entriesDump(), afterMain) << "nothing written over the final seeded again";
        }
    }
}

} // namespace
