/*
 * Asks for a relay's letter through the notifier and checks what the frmGetLetter dialog offers
 * and which answers it changes. Each test stores its events, queues a handler that inspects or
 * answers the dialog, and then calls ask. The dialog also depends on state that is not passed in,
 * such as MastersMeet, the events row and the agegroups table, so these are set before the call.
 */
#include "scoringtest.h"

#include "store/meetstate.h"
#include "store/notifier.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

class RelayLetterTest : public ScoringTest
{
protected:
    struct Answer {
        QString letter, age, sex, multiLetter;
    };
    Answer ask(const QString& proposal, const QString& sex, qint16 multiAge, qint16 ev)
    {
        // Letter and sex go in as proposals; 'old' and '?' are markers that survive if the dialog
        // leaves the age or the sub event letter alone.
        Answer a{proposal, QStringLiteral("old"), sex, QStringLiteral("?")};
        // As relay entries and the results grid ask for it.
        notifier().getLetter(a.letter, a.age, a.sex, multiAge, ev, a.multiLetter);
        return a;
    }
    void addRelay(int number, const QString& sx)
    {
        Event e;
        e.number = number;
        e.ir = QStringLiteral("R");
        e.sx = sx;
        e.stroke = QStringLiteral("FREESTYLE RELAY");
        addEvent(e);
    }
};

TEST_F(RelayLetterTest, AnOrdinaryRelayKeepsItsGenderAndReturnsTheLetter)
{
    addRelay(4, QStringLiteral("F"));
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("txtLetter")), "B");
        EXPECT_FALSE(find<QGroupBox>(QStringLiteral("Frame1"))->isEnabled());
        // The passed F checks OptSex(2), but the disabled frame keeps the user from changing it.
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptSex(2)"))->isChecked());
        EXPECT_FALSE(find<QComboBox>(QStringLiteral("Combo2"))->isEnabled());
        click(QStringLiteral("cmdOK"));
    });
    const Answer a = ask(QStringLiteral("B"), QStringLiteral("F"), 0, 4);
    EXPECT_EQ(a.letter, "B");
    EXPECT_EQ(a.sex, "F");
    EXPECT_EQ(a.age, "old");
    EXPECT_EQ(a.multiLetter, "?");
}

TEST_F(RelayLetterTest, ATypedLetterIsUpperCaseAndCancelGivesABlank)
{
    addRelay(4, QStringLiteral("M"));
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) {
        type(QStringLiteral("txtLetter"), QStringLiteral("c"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(ask(QStringLiteral("A"), QStringLiteral("M"), 0, 4).letter, "C");
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) { click(QStringLiteral("cmdCancel")); });
    // Cancel gives one space, not an empty text, so a caller's isEmpty() test would not notice it.
    EXPECT_EQ(ask(QStringLiteral("A"), QStringLiteral("M"), 0, 4).letter, " ");
}

TEST_F(RelayLetterTest, ACombinedEventAsksForTheGender)
{
    addRelay(4, QStringLiteral("F"));
    exec(QStringLiteral("UPDATE events SET combinedwith = '5' WHERE eventnum = 4"));
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) {
        auto* frame = find<QGroupBox>(QStringLiteral("Frame1"));
        EXPECT_EQ(frame->title(), "Choose Gender");
        EXPECT_TRUE(frame->isEnabled());
        // OptSex(1) is checked although F is passed, unlike in the ordinary relay: the combined
        // event does not preselect the passed gender, and the choice made here, OptSex(3) for X,
        // is what returns.
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptSex(1)"))->isChecked());
        EXPECT_FALSE(find<QComboBox>(QStringLiteral("Combo1"))->isVisible());
        check(QStringLiteral("OptSex(3)"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(ask(QStringLiteral("A"), QStringLiteral("F"), 0, 4).sex, "X");
}

TEST_F(RelayLetterTest, AMastersRelayChoosesItsAgeGroupAndReturnsItsLowerAge)
{
    meetState().MastersMeet = 1;
    addRelay(4, QStringLiteral("X"));
    // In the first case a low age with '+' is listed by itself and its 999 is not shown. In the
    // second both ends are joined, so '100 ' and '119 ' give '100   -119 '. The returned age is
    // the chosen low age without its trailing blank: '120 ' comes back as '120'.
    const struct {
        const char* pool;
        const char* low1;
        const char* high1;
        const char* low2;
        const char* high2;
        const char* first;
        const char* chosen;
        const char* age;
    } cases[] = {
        {"25 YARDS", "18+ ", "999 ", "25+ ", "999 ", "18+ ", "25+ ", "25+"},
        {"50 METERS", "100 ", "119 ", "120 ", "159 ", "100   -119 ", "120   -159 ", "120"},
    };
    for (const auto& c : cases) {
        setPoolLength(QString::fromLatin1(c.pool));
        // Both rounds store groups with IDs 1 and 2, so those of the first must go before the new
        // ones are inserted.
        exec(QStringLiteral("DELETE FROM agegroups"));
        exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, ?, ?, 'R'), (2, ?, ?, 'R')"),
             {QString::fromLatin1(c.low1), QString::fromLatin1(c.high1), QString::fromLatin1(c.low2),
              QString::fromLatin1(c.high2)});
        onModal(QStringLiteral("frmGetLetter"), [this, &c](QWidget*) {
            EXPECT_EQ(find<QGroupBox>(QStringLiteral("Frame1"))->title(), "Masters Meets");
            EXPECT_EQ(textOf(QStringLiteral("Combo1")), QString::fromLatin1(c.first));
            choose(QStringLiteral("Combo1"), QString::fromLatin1(c.chosen));
            click(QStringLiteral("cmdOK"));
        });
        const Answer a = ask(QStringLiteral("A"), QStringLiteral("X"), 0, 4);
        EXPECT_EQ(a.age, c.age) << c.pool;
        EXPECT_EQ(a.sex, "X");
    }
}

TEST_F(RelayLetterTest, AMultiAgeEventListsItsSubEventsAndReturnsTheChosenLetter)
{
    for (const char* sub : {"A", "B"}) {
        Event e;
        e.number = 7;
        e.ir = QStringLiteral("R");
        e.sub = QString::fromLatin1(sub);
        // The blanks around 11-12 show that the list trims the age group: its line reads 'EV# 7
        // 11-12    B'.
        e.subAgeGroup = *sub == 'A' ? QStringLiteral("9-10") : QStringLiteral(" 11-12 ");
        addEvent(e);
    }
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) {
        auto* list = find<QComboBox>(QStringLiteral("Combo2"));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), "EV# 7 9-10    A");
        EXPECT_EQ(list->itemText(1), "EV# 7 11-12    B");
        choose(QStringLiteral("Combo2"), QStringLiteral("EV# 7 11-12    B"));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(ask(QStringLiteral("A"), QStringLiteral("F"), -1, 7).multiLetter, "B");

    // In a masters meet the list stays empty and so does the answer.
    meetState().MastersMeet = 1;
    onModal(QStringLiteral("frmGetLetter"), [this](QWidget*) {
        EXPECT_EQ(find<QComboBox>(QStringLiteral("Combo2"))->count(), 0);
        click(QStringLiteral("cmdOK"));
    });
    // The '?' marker is replaced by empty text here, whereas the ordinary relay leaves it in
    // place.
    EXPECT_EQ(ask(QStringLiteral("A"), QStringLiteral("F"), -1, 7).multiLetter, "");
}

} // namespace
