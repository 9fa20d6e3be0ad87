/*
 * Drives the scoring dialogs as a user would and checks what their callers get back. Each onModal
 * handler is given before the call that opens its window, because that call returns only once the
 * window has closed. The handler works the controls and closes the window; the test then checks
 * the values handed back by reference, or the file written.
 */
#include "scoringtest.h"

#include "platform/textfile.h"
#include "scoring/multdiv.h"
#include "scoring/ui/formpointvalues.h"
#include "scoring/ui/frmmultdiv.h"
#include "store/notifier.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using ScoringDialogsTest = ScoringTest;

TEST_F(ScoringDialogsTest, QualityScoringStartsOnSwimmersAndReturnsTheChoice)
{
    // A size of 10 is kept as the preset, while 0 and 150 both fall back to 1. The splashes option
    // returns method 1, the swimmers option method 2. A null chosen leaves the combo on its
    // preset.
    const struct {
        qint16 size;
        const char* preset;
        bool swims;
        const char* chosen;
        qint16 method;
        qint16 returned;
    } cases[] = {
        {10, "10", true, "12", 1, 12}, {0, "1", false, nullptr, 2, 1}, {150, "1", false, nullptr, 2, 1}};
    for (const auto& c : cases) {
        onModal(QStringLiteral("FrmQualityScores"), [this, &c](QWidget*) {
            EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptSwimmers"))->isChecked());
            EXPECT_EQ(textOf(QStringLiteral("ComboMinimumTeamSize")), c.preset);
            if (c.swims)
                check(QStringLiteral("OptSplashes"));
            if (c.chosen)
                choose(QStringLiteral("ComboMinimumTeamSize"), QString::fromLatin1(c.chosen));
            click(QStringLiteral("CmdOK"));
        });
        qint16 method = 0, size = c.size;
        notifier().qualityScores(method, size);
        EXPECT_EQ(method, c.method) << c.size;
        EXPECT_EQ(size, c.returned) << c.size;
    }

    // Closed by its close box: nothing is chosen.
    onModal(QStringLiteral("FrmQualityScores"), [this](QWidget*) {
        check(QStringLiteral("OptSplashes"));
        window(QStringLiteral("FrmQualityScores"))->close();
    });
    // Both start from values other than those expected, so the test shows them overwritten: size
    // 10 becomes 0, and the method is 2 although the splashes option was checked.
    qint16 method = 0, size = 10;
    notifier().qualityScores(method, size);
    EXPECT_EQ(method, 2);
    EXPECT_EQ(size, 0);
}

TEST_F(ScoringDialogsTest, TheDualMeetTeamsMustDifferAndCancelReturnsNothing)
{
    // The ids do not follow the alphabet, so list order and id cannot be confused: Alpha, listed
    // first, has id 2 and Delta, listed last, has id 1.
    addTeam(1, QStringLiteral("Delta"), QStringLiteral("DEL"));
    addTeam(2, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addTeam(3, QStringLiteral("Charlie"), QStringLiteral("CHA"));
    addTeam(4, QStringLiteral("Bravo"), QStringLiteral("BRA"));
    onModal(QStringLiteral("frmWhichTeams"), [this](QWidget*) {
        EXPECT_TRUE(textOf(QStringLiteral("Combo1")).startsWith(QStringLiteral("Alpha  ")));
        EXPECT_TRUE(textOf(QStringLiteral("Combo2")).startsWith(QStringLiteral("Bravo  ")));
        auto* second = find<QComboBox>(QStringLiteral("Combo2"));
        // Item 0 is Alpha, already in Combo1, so OK brings up the message and leaves the window
        // open for a second try with Delta.
        choose(QStringLiteral("Combo2"), second->itemText(0));
        expectMsg(QString(), QStringLiteral("Choose DIFFERENT teams... "), vb::OK);
        click(QStringLiteral("cmdOK"));
        choose(QStringLiteral("Combo2"), second->itemText(3));
        click(QStringLiteral("cmdOK"));
    });
    QString first, other;
    notifier().whichTeams(first, other);
    EXPECT_EQ(first.left(25).trimmed(), "Alpha");
    // A returned team is one string: the name in the first 25 characters, the id in the next 10.
    EXPECT_EQ(first.mid(25, 10).trimmed(), "2");
    EXPECT_EQ(other.left(25).trimmed(), "Delta");

    onModal(QStringLiteral("frmWhichTeams"), [this](QWidget*) { click(QStringLiteral("cmdCancel")); });
    // The strings still hold Alpha and Delta from the first call, so finding them empty proves
    // that cancelling clears them.
    notifier().whichTeams(first, other);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(other.isEmpty());
}

TEST_F(ScoringDialogsTest, TheOlderPointViewerCompletesTheTableAsOne)
{
    open(QStringLiteral("FormPointValues"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION IS NULL")).toInt(), 100);
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 100);
    EXPECT_EQ(textOf(QStringLiteral("ComboPlaces")), QString());
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboPlaces"))->itemText(0), "1 Place");
}

TEST_F(ScoringDialogsTest, TheAwardDivisionDialogWritesItsFileOnOk)
{
    // A line is a 20-character label followed by its number of divisions.
    QStringList lines{QStringLiteral("10&UN               2"), QStringLiteral("11-12               1"),
                      QStringLiteral("13&OV               3")};
    onModal(QStringLiteral("frmmultdiv"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Text1")), "10&UN               ");
        EXPECT_EQ(textOf(QStringLiteral("Text2")), "2");
        // Type 2 allows 1 to 3 divisions only.
        type(QStringLiteral("Text2"), QStringLiteral("4"));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), "2");
        type(QStringLiteral("Text2"), QStringLiteral("3"));
        click(QStringLiteral("cmdAdd"));
        EXPECT_EQ(textOf(QStringLiteral("Text1")), "11-12               ");
        // OK is pressed on the second row, so the third goes to the file as it was passed in.
        click(QStringLiteral("cmdOK"));
    });
    qint16 count = 3, type = 2;
    form<frmmultdiv>()->getdivs(count, lines, type);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(type, 2);
    const std::optional<QStringList> written = readLines1252(mdivPath());
    ASSERT_TRUE(written);
    // The count comes first, then the labels with their numbers padded to five characters, then
    // the type.
    EXPECT_EQ(written->mid(0, 5), QStringList({"3", "10&UN               3    ", "11-12               1    ",
                                               "13&OV               3    ", "2"}));
}

TEST_F(ScoringDialogsTest, EveryScoringWindowIsRegisteredByName)
{
    const QStringList registered = WindowRegistry::registered();
    for (const char* name :
         {"frmpoints", "frmdivisions", "FrmQualityScores", "frmWhichTeams", "FormPointValues", "frmmultdiv",
          "FrmAges", "frmGetLetter", "frmmastersages", "FrmMastersPreference"})
        EXPECT_TRUE(registered.contains(QString::fromLatin1(name))) << name;
}

} // namespace
