/*
 * Tests the single competitor lookup: text typed into the dialog is resolved by code number or by
 * part of a last name, and the matches fill a list from which one entry is chosen. The lookup
 * cases share one open dialog, so their order matters: a lookup that finds nothing leaves the
 * earlier list standing. Print and Cancel are then checked on that same dialog, and the entry
 * format is tested separately without a window.
 */
#include "platform/db/database.h"
#include "scoring/singlecomp.h"
#include "scoring/ui/frmsinglecomp.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

class SingleCompTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        registerScoringWindows();
        Database& db = *meetState().MeetDatabase;
        db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Sharks', 'SHK')"));
        // Each row serves a case: an apostrophe in O'Neil, a literal percent sign in A%B, three
        // last names containing "b", and club 99, which has no row in teams.
        const struct {
            int id;
            const char* last;
            const char* first;
            int club;
        } athletes[] = {{12, "O'Neil", "Pat", 1}, {13, "A%B", "Lee", 1}, {14, "Abbott", "Sam", 1},
                        {15, "Cabot", "Jo", 1},   {20, "Lone", "Al", 99}};
        for (const auto& a : athletes)
            db.execute(QStringLiteral("INSERT INTO athletes (ID, LAST, FIRST, CLUB, SEX) VALUES (?, ?, ?, ?, 'F')"),
                       {a.id, QString::fromLatin1(a.last), QString::fromLatin1(a.first), a.club});
    }
    // Builds the expected 50-character entry: the name padded to 40, then the id padded to 10. It
    // only pads, so names passed here must fit in 40.
    QString entry(const char* name, int id)
    {
        return QString::fromLatin1(name).leftJustified(40) + QString::number(id).leftJustified(10);
    }
};

TEST_F(SingleCompTest, TheLookupFindsByCodeNumberOrByAPartOfTheLastName)
{
    auto* w = open<frmsinglecomp>();
    EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Enter LAST Name or CODE NUMBER then TAB"));
    EXPECT_TRUE(w->combonames->isHidden());
    // The rows run in sequence and build on each other. "20" finds no entry, so O'Neil from
    // "12abc" is still listed; "0" and "_" likewise keep the three entries found by " b ". That
    // input also shows that outer blanks are ignored, while "%" and "_" must match as plain
    // characters: "%" finds only A%B, and "_" finds nobody.
    const struct Case {
        const char* typed;
        const char* message;          // nullptr: none
        std::vector<QString> entries; // the list afterwards
        bool shown;                   // the list visible afterwards
    } cases[] = {
        {"12abc", nullptr, {entry("O'NEIL, PAT SHARKS", 12)}, false}, // code 12, the list stays hidden
        {"", nullptr, {entry("O'NEIL, PAT SHARKS", 12)}, false},      // nothing
        {"20", singlecompmsg::NoCode, {entry("O'NEIL, PAT SHARKS", 12)}, false}, // no team row
        {"o'neil", nullptr, {entry("O'NEIL, PAT SHARKS", 12)}, true},
        {"%", nullptr, {entry("A%B, LEE SHARKS", 13)}, true},
        {" b ", nullptr, {entry("A%B, LEE SHARKS", 13), entry("ABBOTT, SAM SHARKS", 14), entry("CABOT, JO SHARKS", 15)},
         true},
        {"0", singlecompmsg::NoName, {entry("A%B, LEE SHARKS", 13), entry("ABBOTT, SAM SHARKS", 14), entry("CABOT, JO SHARKS", 15)},
         true},
        {"_", singlecompmsg::NoName, {entry("A%B, LEE SHARKS", 13), entry("ABBOTT, SAM SHARKS", 14), entry("CABOT, JO SHARKS", 15)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.message)
            expectMsg(QString(), QString::fromLatin1(c.message), vb::OK);
        type(QStringLiteral("Text1"), QString::fromLatin1(c.typed));
        press(QStringLiteral("Text1"), Qt::Key_Return); // Enter moves on like Tab: the lookup runs
        verifyPrompts();
        std::vector<QString> items;
        for (int i = 0; i < w->combonames->count(); ++i)
            items.push_back(w->combonames->itemText(i));
        EXPECT_EQ(items, c.entries);
        // The first entry stays selected after every case, including those that end in a message.
        EXPECT_EQ(w->combonames->currentIndex(), 0);
        EXPECT_EQ(!w->combonames->isHidden(), c.shown);
    }

    // Print hides the dialog and keeps the pick; Cancel unloads it.
    click(QStringLiteral("cmdprint"));
    EXPECT_TRUE(w->isHidden());
    // The pick is the first entry of the last successful lookup, " b ", since the two failed ones
    // after it changed nothing.
    EXPECT_EQ(w->chosenEntry(), entry("A%B, LEE SHARKS", 13));
    ASSERT_EQ(WindowRegistry::find(QStringLiteral("frmsinglecomp")), w);
    // Print left the window hidden but registered, so it is shown again before Cancel is clicked.
    w->show();
    click(QStringLiteral("cmdcancel"));
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmsinglecomp")), nullptr);
}

TEST_F(SingleCompTest, AnEntryIsTheNameCutTo40AndTheIdIn10)
{
    // The trimmed last name has 29 characters and the comma and blank make 31, which leaves room
    // for 9 letters of the first name and none for the team. The 13-digit id keeps its first 10
    // digits.
    EXPECT_EQ(singleCompEntry(QStringLiteral(" Featherstonehaugh-Worthington "), QStringLiteral("Maximilian"),
                              QStringLiteral("North Shore Aquatics"), 1234567890123LL),
              QStringLiteral("FEATHERSTONEHAUGH-WORTHINGTON, MAXIMILIA1234567890"));
}

} // namespace
