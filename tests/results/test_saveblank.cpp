#include "test_savemeet.h"

#include "platform/db/database.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/seamanswer.h"

#include <functional>

#include <gtest/gtest.h>

// A named row without a result (nothing typed, or the console's blank) in the save's order: after
// every time and result code of its division, counting its position but taking no place, so every
// other row keeps the place it has with the blank there; the lane orders of an incomplete mixed or
// diving event place their timed rows as they are.

namespace
{

class BlankSave : public SaveMeet
{
protected:
    void reset()
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
        setScoringOption(19, QStringLiteral("0"));
        meetState().MastersMeet = 0;
    }
    struct Swim {
        const char* time;              // nullptr: nothing typed (Null)
        const char* dectime = nullptr; // nullptr: from the time ("" for a blank)
        int heat = 1;
        const char* sex = "F";
        int age = 10;
        int jdplace = 0;
    };
    // Swimmer i (from 1) swims swims[i - 1] in lane i of its heat.
    void swims(const QVector<Swim>& all, const QVariantMap& entry = {})
    {
        for (int i = 1; i <= all.size(); ++i) {
            const Swim& s = all[i - 1];
            addAthlete(i, QString::fromLatin1(s.sex), s.age);
            QVariantMap fields = entry;
            fields.insert(QStringLiteral("FINALHEAT"), s.heat);
            fields.insert(QStringLiteral("FINALLANE"), i);
            addEntry(i, 1, fields);
            QVariantMap more{{QStringLiteral("SEX"), QString::fromLatin1(s.sex)},
                             {QStringLiteral("NOMINALAGE"), s.age}};
            if (s.jdplace > 0)
                more.insert(QStringLiteral("JDPLACE"), QString::number(s.jdplace));
            if (s.dectime)
                more.insert(QStringLiteral("DECTIME"), QString::fromLatin1(s.dectime));
            else if (!s.time)
                more.insert(QStringLiteral("DECTIME"), QString());
            addSwim(i, s.time ? QString::fromLatin1(s.time) : QString(), s.heat, i, more);
        }
    }
    QStringList places(const char* field, int n)
    {
        QVector<int> ids;
        for (int i = 1; i <= n; ++i)
            ids << i;
        return fieldOf(QString::fromLatin1(field), ids);
    }
};

TEST_F(BlankSave, ARowWithoutAResultCountsItsPositionButTakesNoPlaceOfItsRound)
{
    // A masters save: the nominal ages are in the working rows already (the screen's ASSIGNAGE).
    ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
    using Places = QList<std::pair<const char*, QStringList>>; // field, values of swimmers 1 ..
    struct Case {
        const char* name;
        std::function<void()> make; // the event and its swims, then show()
        Places places;
    };
    const Case cases[] = {
        // Lane 1 typed 30.50, lane 2 left blank, lane 3 31.00.
        {"a timed final, nothing typed in lane 2",
         [this] {
             addEvent({});
             swims({{"  :30.50"}, {nullptr}, {"  :31.00"}});
             show(1);
         },
         {{"FINALPLACE", {"1", "0", "2"}}, {"scoreplace", {"1", "0", "2"}}, {"timeplacefinal", {"1", "0", "2"}}}},
        {"a timed final, the console's blank in lane 2",
         [this] {
             addEvent({});
             swims({{"  :30.50"}, {" ", " "}, {"  :31.00"}, {"DQ"}});
             show(1);
         },
         {{"FINALPLACE", {"1", "0", "2", "3"}},
          {"scoreplace", {"1", "0", "2", "0"}},
          {"timeplacefinal", {"1", "0", "2", "3"}}}},
        // A 100 free's prelims: the swimmer without a time after the fastest, 60.10.
        {"the prelims of a prelims-and-finals event",
         [this] {
             addEvent({.desc = QStringLiteral("5"), .distance = 100});
             swims({{" 1:02.00"}, {nullptr}, {" 1:00.10"}, {"NS"}});
             show(1);
         },
         {{"PRELIMPLACE", {"2", "0", "1", "3"}}, {"timeplaceprelim", {"2", "0", "1", "3"}}}},
        // The fastest heat of a Finals round holds the blank: it follows that heat's finishers and
        // still counts a lane of the band, so the next heat starts at 4.
        {"the Finals round, a blank in the fastest heat",
         [this] {
             addEvent({.desc = QStringLiteral("5"), .lanes = QStringLiteral("3/3")});
             meetState().LaneCount = 3;
             swims(
                 {{"  :25.00"}, {nullptr}, {"  :26.00"}, {"  :26.00", nullptr, 2}, {"  :27.00", nullptr, 2}});
             show(1, 2);
         },
         {{"FINALPLACE", {"1", "0", "2", "4", "5"}},
          {"scoreplace", {"1", "0", "2", "4", "5"}},
          {"timeplacefinal", {"1", "0", "2", "4", "5"}}}},
        // An A and a B final: the A final typed, the B final not yet swum.
        {"the Finals round, the A final typed and the B final not",
         [this] {
             addEvent({.desc = QStringLiteral("5"), .lanes = QStringLiteral("3/3")});
             meetState().LaneCount = 3;
             swims({{"  :25.00"},
                    {"  :25.50"},
                    {"  :26.00"},
                    {nullptr, nullptr, 2},
                    {nullptr, nullptr, 2},
                    {nullptr, nullptr, 2}});
             show(1, 2);
         },
         {{"FINALPLACE", {"1", "2", "3", "0", "0", "0"}}, {"timeplacefinal", {"1", "2", "3", "0", "0", "0"}}}},
        // Masters, by age and sex: the blank after its own division's times and codes, unplaced.
        {"a masters event",
         [this] {
             meetState().MastersMeet = 1;
             addEvent({});
             swims({{nullptr, nullptr, 1, "F", 40},
                    {"NS", nullptr, 1, "F", 40},
                    {"  :33.00", nullptr, 1, "F", 40},
                    {"  :31.00", nullptr, 1, "M", 40}});
             show(1);
         },
         {{"FINALPLACE", {"0", "2", "1", "1"}},
          {"MASTERSPLACE", {"", "F    40     2", "F    40     1", "M    40     1"}}}},
        // An incomplete mixed event and an incomplete diving event keep their lane orders.
        {"a mixed event without every time, by lane",
         [this] {
             addEvent({.eventsex = QStringLiteral("MIXED"), .sx = QStringLiteral("X")});
             swims({{nullptr}, {"  :30.00"}, {"  :29.00"}});
             show(1);
         },
         {{"FINALPLACE", {"0", "2", "3"}}, {"timeplacefinal", {"0", "2", "3"}}}},
        {"a diving event without every score, by lane",
         [this] {
             addEvent({.stroke = QStringLiteral("DIVING")});
             swims({{nullptr}, {"150.00", "150.00"}, {"190.00", "190.00"}});
             show(1);
         },
         {{"FINALPLACE", {"0", "2", "3"}}, {"timeplacefinal", {"0", "2", "3"}}}},
        // The judges placed the swimmer whose time was lost: that place stands, in either round.
        {"a blank with a judges' place, timed final",
         [this] {
             addEvent({});
             swims({{"  :30.50"}, {nullptr, nullptr, 1, "F", 10, 2}, {"  :31.00"}});
             show(1);
         },
         {{"FINALPLACE", {"1", "2", "2"}}, {"FINALJDPLACE", {"0", "2", "0"}}}},
        {"a blank with a judges' place, prelims",
         [this] {
             addEvent({.desc = QStringLiteral("5")});
             swims({{"  :30.50"}, {nullptr, nullptr, 1, "F", 10, 2}, {"  :31.00"}});
             show(1);
         },
         {{"PRELIMPLACE", {"1", "2", "2"}}, {"PRELIMJDPLACE", {"0", "2", "0"}}}},
        // First heat only: heat 1 is placed for scoring, the other heats after it by time; the blank
        // lane of heat 2 neither comes first among them nor pushes them down.
        {"a timed final scored by its first heat",
         [this] {
             setScoringOption(19, QStringLiteral("1"));
             addEvent({});
             swims({{"  :40.00"},
                    {"  :41.00"},
                    {"  :42.00"},
                    {"  :30.00", nullptr, 2},
                    {nullptr, nullptr, 2},
                    {"  :31.00", nullptr, 2}});
             show(1);
         },
         {{"FINALPLACE", {"1", "2", "3", "4", "0", "5"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        meetState().LaneCount = 8;
        c.make();
        ASSERT_EQ(save(), 0);
        for (const auto& [field, expected] : c.places)
            EXPECT_EQ(places(field, int(expected.size())), expected) << field;
    }
    meetState().MastersMeet = 0;
}

} // namespace
