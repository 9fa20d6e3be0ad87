#include "test_savemeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/seamanswer.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

// The Finals round as the save places it: each final heat in its own band of the finals lane count,
// whatever its rows hold (marks, codes, empty lanes, scratched entries); a diving final as one order
// of divers.

namespace
{

const QString Heat = QStringLiteral("HEAT");

class FinalsSave : public SaveMeet
{
protected:
    // A Finals round of `heats` heats of `lanes` (the meet's lane count), format 3 + heats, with
    // finalist k (1 = the fastest qualifier, entry k) in heat (k - 1) / lanes + 1 of the placing order.
    // The first of each heat after the first swims the same time as the last of the heat above.
    struct Final {
        int lanes = 10;
        int heats = 2;
        bool fastToSlow = true;
        QString eventLanes{}; // the event's lanes ("10/2"); empty: lanes/lanes
        int format = 0;       // 0: 3 + heats
        int finalists = 0;    // 0: lanes x heats
        bool mixed = false;   // a mixed event: the even finalists are boys
    };
    void final(const Final& f)
    {
        meetState().LaneCount = static_cast<qint16>(f.lanes);
        Event e;
        if (f.mixed) {
            e.eventsex = QStringLiteral("MIXED");
            e.sx = QStringLiteral("X");
        }
        e.desc = QString::number(f.format > 0 ? f.format : 3 + f.heats);
        e.finals = f.fastToSlow ? QStringLiteral("F->S") : QStringLiteral("S->F");
        e.lanes = f.eventLanes.isEmpty() ? QStringLiteral("%1/%1").arg(f.lanes) : f.eventLanes;
        addEvent(e);
        const int count = f.finalists > 0 ? f.finalists : f.lanes * f.heats;
        const int swumHeats = (count + f.lanes - 1) / f.lanes;
        for (int k = 1; k <= count; ++k) {
            const int band = (k - 1) / f.lanes + 1; // 1 the fastest heat
            const int heat = f.fastToSlow ? band : swumHeats - band + 1;
            const int lane = (k - 1) % f.lanes + 1;
            const QString sex = f.mixed && k % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F");
            addAthlete(k, sex, 10, k % 2 + 1);
            addEntry(k, 1, {{QStringLiteral("FINALHEAT"), heat}, {QStringLiteral("FINALLANE"), lane}});
            const int step = k > 1 && lane == 1 ? k - 2 : k - 1;
            addSwim(k, QStringLiteral("  :%1").arg(22.0 + 0.1 * step, 0, 'f', 2), heat, lane,
                    {{QStringLiteral("SEX"), sex}});
        }
        show(1, 2);
        // The screen keeps the loaded round's lanes: the event's finals lanes as typed.
        state.RoundLanes = currentEvent().CurFinalLanes;
    }
    void reset()
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
    }
    void work(int eid, const QString& sql) { meetState().ReportDatabase->execute(sql, {eid}); }
    QMap<int, QString> placesAndPoints(int count)
    {
        QMap<int, QString> out;
        for (int eid = 1; eid <= count; ++eid)
            out[eid] =
                value(QStringLiteral("SELECT FINALPLACE || '/' || FINALPOINTS FROM entries WHERE EID = ?"),
                      {eid})
                    .toString();
        return out;
    }
    QStringList places(int from, int to)
    {
        QVector<int> ids;
        for (int eid = from; eid <= to; ++eid)
            ids << eid;
        return fieldOf(QStringLiteral("FINALPLACE"), ids);
    }
    static QStringList numbers(int from, int to)
    {
        QStringList out;
        for (int n = from; n <= to; ++n)
            out << QString::number(n);
        return out;
    }
    void points20()
    {
        QStringList values;
        for (int p = 1; p <= 24; ++p)
            values << QString::number(30 - p);
        setPoints(values);
    }
};

// What the director leaves in finalist 5's lane of the A final.
struct Variant {
    const char* name;
    const char* sql; // on the working row (ID = ?), or on the entry (for "entries")
    bool onEntry;
};
const Variant Variants[] = {
    {"marked scratched from the final, typed SCR",
     "UPDATE hstable6 SET SCRFINAL = -1, TIME = 'SCR', DECTIME = '9999.77' WHERE ID = ?", false},
    {"marked exhibition", "UPDATE hstable6 SET EXHIB = -1 WHERE ID = ?", false},
    {"typed NS", "UPDATE hstable6 SET TIME = 'NS', DECTIME = '9999.88' WHERE ID = ?", false},
    {"typed DQ", "UPDATE hstable6 SET TIME = 'DQ', DECTIME = '9999.66' WHERE ID = ?", false},
    {"disqualified by a code", "UPDATE hstable6 SET dq = '1A' WHERE ID = ?", false},
    {"the lane left empty",
     "UPDATE hstable6 SET ID = 0, NAMEE = '', TIME = NULL, DECTIME = NULL WHERE ID = ?", false},
    {"the entry scratched outright", "UPDATE entries SET scr = -1 WHERE EID = ?", true},
};

TEST_F(FinalsSave, EachFinalHeatPlacesInItsOwnBandWhateverTheHeatsAboveHold)
{
    struct Config {
        const char* name;
        Final final;
        QStringList a; // the places of the A final's finalists other than 5
        int bFrom;     // the first finalist of the B final
        int dqInB;     // a DQ typed in the B final, 0 none
        QStringList b;
        QStringList c; // the C final, finalists 2L + 1 ..
    };
    const QStringList aOf10{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const QStringList aOf8{"1", "2", "3", "4", "5", "6", "7"};
    const Config configs[] = {
        {"10 lanes, A and B finals", {.lanes = 10, .heats = 2}, aOf10, 11, 0, numbers(11, 20), {}},
        {"10 lanes slow to fast",
         {.lanes = 10, .heats = 2, .fastToSlow = false},
         aOf10,
         11,
         0,
         numbers(11, 20),
         {}},
        // A DQ in the B final (finalist 12) with a C final below it.
        {"8 lanes, A, B and C finals",
         {.lanes = 8, .heats = 3},
         aOf8,
         9,
         12,
         {"9", "10", "11", "16", "12", "13", "14", "15"},
         numbers(17, 24)},
    };
    for (const Config& c : configs) {
        QMap<int, QString> first;
        for (const Variant& v : Variants) {
            SCOPED_TRACE(std::string(c.name) + ": " + v.name);
            reset();
            final(c.final);
            points20();
            const int lanes = c.final.lanes;
            const int count = lanes * c.final.heats;
            if (v.onEntry)
                exec(QString::fromLatin1(v.sql), {5});
            else
                work(5, QString::fromLatin1(v.sql));
            if (c.dqInB > 0)
                work(c.dqInB,
                     QStringLiteral("UPDATE hstable6 SET TIME = 'DQ', DECTIME = '9999.66' WHERE ID = ?"));
            ASSERT_EQ(save(), 0);
            QStringList a = places(1, 4) + places(6, lanes);
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(places(c.bFrom, 2 * lanes), c.b);
            if (!c.c.isEmpty()) {
                EXPECT_EQ(places(2 * lanes + 1, count), c.c);
            }
            // Every swimmer but finalist 5 has the same place and points in every variant.
            QMap<int, QString> now = placesAndPoints(count);
            now.remove(5);
            if (first.isEmpty())
                first = now;
            else
                EXPECT_EQ(now, first);
        }
        // The B final's winner ties the A final's last time but takes the first place of its band.
        EXPECT_EQ(first.value(c.bFrom), QStringLiteral("%1/%2").arg(c.bFrom).arg(30 - c.bFrom));
    }
}

TEST_F(FinalsSave, TheBandsInTheOtherShapesOfAFinal)
{
    // A masters save: the nominal ages are in the working rows already (the screen's ASSIGNAGE).
    ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
    const QString scratch =
        QStringLiteral("UPDATE hstable6 SET SCRFINAL = -1, TIME = 'SCR', DECTIME = '9999.77' "
                       "WHERE ID = ?");
    struct Case {
        const char* name;
        Final final;
        std::function<void()> change;
        int last;           // the finalists 1 .. last are checked
        QStringList places; // of finalists 1 .. last
    };
    const auto scratch5 = [&] { work(5, scratch); };
    const Case cases[] = {
        // 12 finalists in 8 lanes: two heats, the A final swum last as heat 2.
        {"format 6 shrunk to two heats, slow to fast",
         {.lanes = 8, .heats = 2, .fastToSlow = false, .format = 6, .finalists = 12},
         scratch5,
         12,
         {"1", "2", "3", "4", "8", "5", "6", "7", "9", "10", "11", "12"}},
        {"format 4: one final heat",
         {.lanes = 8, .heats = 1},
         scratch5,
         8,
         {"1", "2", "3", "4", "8", "5", "6", "7"}},
        {"a mixed final placed as one order",
         {.lanes = 8, .heats = 2, .mixed = true},
         scratch5,
         10,
         {"1", "2", "3", "4", "8", "5", "6", "7", "9", "10"}},
        // The event's finals lanes "10/2" are no finals lane count: the seeding used the meet's 10,
        // and equal times at positions 2 and 3 of the A final tie.
        {"the event's lanes 10/2",
         {.lanes = 10, .heats = 2, .eventLanes = QStringLiteral("10/2")},
         [this] {
             work(3, QStringLiteral("UPDATE hstable6 SET TIME = '  :22.10', DECTIME = '22.10' WHERE ID = ?"));
         },
         12,
         {"1", "2", "2", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        // The B final's first swimmer moved by hand into lane 9 of the A final: it ties the A final's
        // last there, and the B final starts after it.
        {"a heat holding L + 1 rows after a hand-made move",
         {.lanes = 8, .heats = 2},
         [this] {
             work(9, QStringLiteral("UPDATE hstable6 SET HEAT = '1', LANE = '9' WHERE ID = ?"));
             exec(QStringLiteral("UPDATE entries SET FINALHEAT = 1, FINALLANE = 9 WHERE EID = 9"));
         },
         11,
         {"1", "2", "3", "4", "5", "6", "7", "8", "8", "10", "11"}},
        // Every heat full and no marks: the places of a full final stay as they always were.
        {"a masters meet's full final",
         {.lanes = 8, .heats = 2},
         [] { meetState().MastersMeet = 1; },
         16,
         numbers(1, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        meetState().MastersMeet = 0;
        final(c.final);
        c.change();
        ASSERT_EQ(save(), 0);
        EXPECT_EQ(places(1, c.last), c.places);
    }
    meetState().MastersMeet = 0;
}

// Restricted scoring, the others moving up: the A final's last and the B final's winner swim the same
// time, and the equal-times step of the save ties them no more than the places do.
TEST_F(FinalsSave, RestrictedScoringNeverTiesAcrossAChangeOfHeat)
{
    setScoringOption(6, QStringLiteral("2"));
    setScoringOption(9, QStringLiteral(" 10"));
    points20();
    final({.lanes = 8, .heats = 2});
    ASSERT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {7, 8, 9, 10}), QStringList({"7", "8", "9", "10"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {8, 9}), QStringList({"22", "21"}));
    // Equal times within a heat still share the place.
    work(10, QStringLiteral("UPDATE hstable6 SET TIME = '  :22.70', DECTIME = '22.70' WHERE ID = ?"));
    ASSERT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {8, 9, 10, 11}), QStringList({"8", "9", "9", "11"}));
}

// A diving final is one order of divers: equal scores tie at any position, whatever the lanes.
TEST_F(FinalsSave, EqualScoresOfADivingFinalTieAtAnyPosition)
{
    struct Case {
        const char* name;
        QString eventLanes;
        int divers;
        int tiedAt; // the positions tiedAt and tiedAt + 1 score the same
        bool dq;    // the last diver is disqualified
    };
    const Case cases[] = {
        {"12 divers, a tie at 8 and 9", QStringLiteral("8/8"), 12, 8, false},
        {"18 divers, a tie at 16 and 17", QStringLiteral("8/8"), 18, 16, false},
        {"the event's lanes 8/12, 14 divers, a tie at 12 and 13", QStringLiteral("8/12"), 14, 12, false},
        {"12 divers, a tie at 8 and 9 and a DQ", QStringLiteral("8/8"), 12, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        meetState().LaneCount = 8;
        points20();
        addEvent({.desc = QStringLiteral("4"), .stroke = QStringLiteral("DIVING"), .lanes = c.eventLanes});
        QStringList expected;
        for (int d = 1; d <= c.divers; ++d) {
            addAthlete(d, QStringLiteral("F"), 10, d % 2 + 1);
            // The dive order runs from the lowest prelim score: the best diver dives last.
            addEntry(d, 1,
                     {{QStringLiteral("FINALHEAT"), c.divers - d + 1}, {QStringLiteral("FINALLANE"), 0}});
            const int step = d > c.tiedAt ? d - 2 : d - 1;
            const bool dq = c.dq && d == c.divers;
            const QString score = dq ? QStringLiteral("DQ") : QString::number(560.0 - 5.0 * step, 'f', 2);
            addSwim(d, score, c.divers - d + 1, 0,
                    {{QStringLiteral("DECTIME"), dq ? QStringLiteral(".96") : score}});
            expected << QString::number(d == c.tiedAt + 1 ? c.tiedAt : d);
        }
        show(1, 2);
        ASSERT_NE(currentEvent().CurDiving, 0);
        state.RoundLanes = currentEvent().CurFinalLanes;
        ASSERT_EQ(save(), 0);
        QVector<int> ids;
        for (int d = 1; d <= c.divers; ++d)
            ids << d;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), ids), expected);
        const float shared = (30 - c.tiedAt + 30 - c.tiedAt - 1) / 2.0F;
        EXPECT_EQ(
            fieldOf(QStringLiteral("FINALPOINTS"), {c.tiedAt, c.tiedAt + 1}),
            QStringList({QString::number(double(shared), 'f', 3), QString::number(double(shared), 'f', 3)}));
        if (c.dq) {
            EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {c.divers}), QStringList({"0"}));
        }
    }
}

// A championship's 50: prelims of 26 swimmers in 8 lanes, the A, B and C finals seeded from them, A
// finalist 5 scratched from the final after the seeding, a DQ in the B final; the finals loaded on
// the screen, typed and saved; then the scoring run places them as the save did.
TEST_F(FinalsSave, AChampionshipWithABAndCFinalsAndAScratchAfterSeeding)
{
    meetState().LaneCount = 8;
    points20();
    addEvent({.desc = QStringLiteral("6")});
    for (int k = 1; k <= 26; ++k) {
        addAthlete(k, QStringLiteral("F"), 10, k % 2 + 1);
        addEntry(k, 1,
                 {{QStringLiteral("PRELIMHEAT"), (k - 1) / 8 + 1},
                  {QStringLiteral("PRELIMLANE"), (k - 1) % 8 + 1}});
        addSwim(k, QStringLiteral("  :%1").arg(24.0 + 0.1 * k, 0, 'f', 2), (k - 1) / 8 + 1, (k - 1) % 8 + 1);
    }
    show(1);
    ASSERT_EQ(save(), 0);
    // Fast to slow: the best eight swim heat 1, then B and C; 25 and 26 are not in the final.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALHEAT"), {1, 8, 9, 16, 17, 24, 25}),
              QStringList({"1", "1", "2", "2", "3", "3", "0"}));

    // The scratch after the seeding, then the finals on the screen.
    exec(QStringLiteral("UPDATE entries SET FINALSCR = 'Y' WHERE EID = 5"));
    clearWorkRows();
    state.RoundOption = 2;
    ASSERT_EQ(getevent(state), LoadOutcome::Loaded);
    state.EventNumber = 1;
    Database& work = *meetState().ReportDatabase;
    ASSERT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM hstable6 WHERE ID > 0")).toInt(), 24);
    ASSERT_EQ(work.scalar(QStringLiteral("SELECT SCRFINAL FROM hstable6 WHERE ID = 5")).toInt(), -1);
    // Each final's winner touches in the time of the final above's last.
    for (int k = 1; k <= 24; ++k) {
        const int step = k > 1 && (k - 1) % 8 == 0 ? k - 2 : k - 1;
        const QString time = QStringLiteral("%1").arg(22.0 + 0.1 * step, 0, 'f', 2);
        work.execute(QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
                     {QStringLiteral("  :") + time, time, k});
    }
    work.execute(QStringLiteral("UPDATE hstable6 SET TIME = 'SCR', DECTIME = '9999.77' WHERE ID = 5"));
    work.execute(QStringLiteral("UPDATE hstable6 SET TIME = 'DQ', DECTIME = '9999.66' WHERE ID = 12"));
    state.GridChanged = true; // typed, as the grid marks it
    ASSERT_EQ(save(), 0);
    const QStringList a{"1", "2", "3", "4", "8", "5", "6", "7"};
    const QStringList b{"9", "10", "11", "16", "12", "13", "14", "15"};
    EXPECT_EQ(places(1, 8), a);
    EXPECT_EQ(places(9, 16), b);
    EXPECT_EQ(places(17, 24), numbers(17, 24));
    const QStringList saved = column(QStringLiteral(
        "SELECT scoreplace || '/' || FINALPOINTS FROM entries WHERE EVENT = 1 AND EID <= 24 ORDER BY EID"));
    EXPECT_EQ(saved.at(8), QStringLiteral("9/21")) << "the B final's winner";
    EXPECT_EQ(saved.at(16), QStringLiteral("17/13")) << "the C final's winner";
    EXPECT_EQ(saved.at(4), QStringLiteral("0/0")) << "the scratch";

    // The scoring run places the event from the saved places: the same places and points.
    exec(QStringLiteral("UPDATE events SET score = 'YES'"));
    exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
    const ReportPreviewHandler before = installReportPreview([](const QString&, qint16, qint16) {});
    ScoringState scoring;
    ScoringScreenOptions options;
    HeadlessScoringView view;
    options.txtstartnum = QStringLiteral("1");
    options.txtendnum = QStringLiteral("1");
    qint16 start = 1, end = 1, sequence = 1, kind = 0, type = 1, html = 0, age = 0;
    QString name;
    SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    installReportPreview(before);
    EXPECT_EQ(
        column(QStringLiteral("SELECT scoreplace || '/' || FINALPOINTS FROM entries WHERE EVENT = 1 AND "
                              "EID <= 24 AND EID <> 5 ORDER BY EID")),
        QStringList(saved.mid(0, 4) + saved.mid(5)));
}

} // namespace
