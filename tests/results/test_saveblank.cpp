#include "test_savemeet.h"

#include "platform/db/database.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/seamanswer.h"

#include <functional>

#include <gtest/gtest.h>

// A named row without a time (nothing typed, or the console's blank) in the save's order: after
// every time and result code of its division, so it never takes a place ahead of a swimmer with a
// time; the lane orders of an incomplete mixed or diving event stay as they are.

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
        meetState().MastersMeet = 0;
    }
    struct Swim {
        const char* time;              // nullptr: nothing typed (Null)
        const char* dectime = nullptr; // nullptr: from the time ("" for a blank)
        int heat = 1;
        const char* sex = "F";
        int age = 10;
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

TEST_F(BlankSave, ARowWithoutATimeIsPlacedAfterTheTimesAndCodesOfItsDivision)
{
    // A masters save: the nominal ages are in the working rows already (the screen's ASSIGNAGE).
    ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
    struct Case {
        const char* name;
        std::function<void()> make; // the event and its swims, then show()
        const char* field;
        QStringList places; // of swimmers 1 ..
    };
    const Case cases[] = {
        // Lane 1 typed 30.50, lane 2 left blank, lane 3 31.00.
        {"a timed final, nothing typed in lane 2",
         [this] {
             addEvent({});
             swims({{"  :30.50"}, {nullptr}, {"  :31.00"}});
             show(1);
         },
         "FINALPLACE",
         {"1", "3", "2"}},
        {"a timed final, the console's blank in lane 2",
         [this] {
             addEvent({});
             swims({{"  :30.50"}, {" ", " "}, {"  :31.00"}, {"DQ"}});
             show(1);
         },
         "FINALPLACE",
         {"1", "4", "2", "3"}},
        // A 100 free's prelims: the swimmer without a time after the fastest, 60.10.
        {"the prelims of a prelims-and-finals event",
         [this] {
             addEvent({.desc = QStringLiteral("5"), .distance = 100});
             swims({{" 1:02.00"}, {nullptr}, {" 1:00.10"}, {"NS"}});
             show(1);
         },
         "PRELIMPLACE",
         {"2", "4", "1", "3"}},
        // The fastest heat of a Finals round holds the blank: it follows that heat's finishers and
        // comes before the next heat, whose first time equals the fastest heat's last.
        {"the Finals round, a blank in the fastest heat",
         [this] {
             addEvent({.desc = QStringLiteral("5"), .lanes = QStringLiteral("3/3")});
             meetState().LaneCount = 3;
             swims(
                 {{"  :25.00"}, {nullptr}, {"  :26.00"}, {"  :26.00", nullptr, 2}, {"  :27.00", nullptr, 2}});
             show(1, 2);
         },
         "FINALPLACE",
         {"1", "3", "2", "4", "5"}},
        // Masters, by age and sex: the blank after its own division's times and codes.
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
         "FINALPLACE",
         {"3", "2", "1", "1"}},
        // An incomplete mixed event and an incomplete diving event keep their lane orders.
        {"a mixed event without every time, by lane",
         [this] {
             addEvent({.eventsex = QStringLiteral("MIXED"), .sx = QStringLiteral("X")});
             swims({{nullptr}, {"  :30.00"}, {"  :29.00"}});
             show(1);
         },
         "FINALPLACE",
         {"1", "2", "3"}},
        {"a diving event without every score, by lane",
         [this] {
             addEvent({.stroke = QStringLiteral("DIVING")});
             swims({{nullptr}, {"150.00", "150.00"}, {"190.00", "190.00"}});
             show(1);
         },
         "FINALPLACE",
         {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        meetState().LaneCount = 8;
        c.make();
        ASSERT_EQ(save(), 0);
        EXPECT_EQ(places(c.field, int(c.places.size())), c.places);
    }
    meetState().MastersMeet = 0;
}

} // namespace
