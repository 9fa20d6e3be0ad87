/*
 * Drives the team register window through its boxes, buttons and grid, then checks the teams table
 * and the team handed back to the caller. A test passes a lambda to runTeamdata, which runs it
 * while the window is open; the HandBack is read once the window has closed. The first argument
 * picks the mode: 1 presets the initials, 2 starts with a blank name, 3 starts on the first listed
 * team. Messages are announced with expectMsg before the click that raises them. The last test
 * calls addTeam directly, without the window.
 */
#include "teamstest.h"

#include "entries/teams.h"
#include "entries/ui/frmchteam.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

// Closes both "Edit?" refusals but not the "Stop:" message, so the loop below builds the two texts
// differently.
const QString kEditHint =
    QStringLiteral("To edit an existing team, click on the team at the left and edit the "
                   "team data.");

using TeamRegisterTest = TeamsTest;

// A duplicate needs the same name, initials and LSC together: Sharks/SHK is refused under AD but
// added under PC, and Sharks with SHX is added under AD.
TEST_F(TeamRegisterTest, AddingATeamKeepsTheDuplicateRuleAndStoresTheBoxesAsTheRegisterDoes)
{
    struct Case {
        const char* name;
        const char* initials;
        const char* lsc;
        const char* city;
        const char* state;
        const char* title;   // empty: added
        const char* message; // the refusal
    };
    const QString stop = QStringLiteral("You must enter a team Name, Initials, City and State");
    // Case and outer blanks don't count in the comparison: " dolphins " with "Dol" matches the
    // deleted team DOL DOLPHINS. The name with an apostrophe has to get through SQL unharmed, and
    // a city of one blank counts as not entered.
    const Case cases[] = {
        {"Sharks", "shk", "AD", "Reno", "NV", "Edit?",
         "This team has the same NAME and/or INITIALS as an existing team which is not permitted.\r\rSHK  "
         "SHARKS\rSHK  SHARKS\r\r"},
        {" dolphins ", "Dol", "AD", "Reno", "NV", "Edit?",
         "This team has the same NAME and/or INITIALS as a deleted team which is not permitted.\r\rDOL  "
         "DOLPHINS\rDOL  DOLPHINS\r\r"},
        {"Sharks", "shk", "PC", "Reno", "NV", "", ""},
        {"Sharks", "SHX", "AD", "Reno", "NV", "", ""},
        {"O'Brien Swim", "OBS", "AD", "Reno", "NV", "", ""},
        {"Tigers", "TIG", "AD", " ", "NV", "Stop:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.lsc + " " + c.city + " " + c.state);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM teams"));
        const bool added = QString::fromLatin1(c.title).isEmpty();
        const HandBack back = runTeamdata(2, [&] {
            EXPECT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral(" "));
            EXPECT_EQ(textOf(QStringLiteral("ComboLSC")), QStringLiteral("AD"));
            typeTeam(QString::fromLatin1(c.name), QString::fromLatin1(c.initials),
                     QString::fromLatin1(c.city), QString::fromLatin1(c.state), QString::fromLatin1(c.lsc));
            if (QString::fromLatin1(c.title) == QLatin1String("Stop:"))
                expectMsg(QStringLiteral("Stop:"), stop, vb::OK);
            else if (!added)
                expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.message) + kEditHint, vb::OK);
            click(QStringLiteral("CmdAdd"));
            if (added) { // the list shows the first team by name again
                EXPECT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral("Aqua Club"));
            }
            click(QStringLiteral("CmdCancel"));
        });
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams")), before + (added ? 1 : 0));
        // After a refusal nothing was added, and Cancel hands back the highest TeamID. The checks
        // of the stored row would then read some other team, hence the continue.
        if (!added) {
            EXPECT_EQ(back.team,
                      value(QStringLiteral("SELECT MAX(TeamID) FROM teams")).toInt()); // the newest
            continue;
        }
        const qint32 id = value(QStringLiteral("SELECT MAX(TeamID) FROM teams")).toInt();
        EXPECT_EQ(back.team, id);
        // The initials come back in capitals, shk as SHK, while the name keeps the case in which
        // it was typed.
        EXPECT_EQ(back.initial, QString::fromLatin1(c.initials).toUpper());
        EXPECT_EQ(value(QStringLiteral("SELECT namee FROM teams WHERE TeamID = ?"), {id}).toString(),
                  QString::fromLatin1(c.name));
        // Boxes that weren't filled in are stored as one blank, not as NULL. In SQL a NULL operand
        // makes the whole || result NULL, so a single NULL would fail this comparison.
        EXPECT_EQ(value(QStringLiteral("SELECT LSC || '|' || State || '|' || Addr1 || '|' || Email || '|' || "
                                       "ZIP FROM teams WHERE TeamID = ?"),
                        {id})
                      .toString(),
                  QString::fromLatin1(c.lsc) + QStringLiteral("|NV| | | "));
        // A new team gets a negative dbid, here -3 or lower, and isn't marked as changed; -1 in
        // haschanged is the mark that saving an existing team leaves.
        EXPECT_LT(value(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {id}).toInt(), -2);
        EXPECT_NE(value(QStringLiteral("SELECT haschanged FROM teams WHERE TeamID = ?"), {id}).toInt(), -1);
    }
}

TEST_F(TeamRegisterTest, AnEmptyRegisterShowsOneBlankRowAndAsksForTheStateBeforeAddingTheFirstTeam)
{
    exec(QStringLiteral("DELETE FROM teams"));
    const HandBack back = runTeamdata(2, [&] {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->text(0, 1), QStringLiteral(" "));
        // The state is left empty. After the refusal the other boxes still hold Tigers, TIG and
        // Reno, so choosing NV is enough for the second click to add the team.
        typeTeam(QStringLiteral("Tigers"), QStringLiteral("TIG"), QStringLiteral("Reno"), QString());
        expectMsg(QStringLiteral("Stop:"),
                  QStringLiteral("You must enter a team Name, Initials, City and State"), vb::OK);
        click(QStringLiteral("CmdAdd"));
        choose(QStringLiteral("ComboState"), QStringLiteral("NV"));
        click(QStringLiteral("CmdAdd"));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams")), 1);
    EXPECT_EQ(back.initial, QStringLiteral("TIG"));
}

TEST_F(TeamRegisterTest, ModeOnePresetsTheInitialsAndHandsBackTheTeamThisVisitAdded)
{
    const HandBack back = runTeamdata(
        1,
        [&] {
            EXPECT_EQ(textOf(QStringLiteral("txtInitials")), QStringLiteral("tig  "));
            EXPECT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral(" "));
            type(QStringLiteral("txtName"), QStringLiteral("Tigers"));
            type(QStringLiteral("txtCity"), QStringLiteral("Reno"));
            choose(QStringLiteral("ComboState"), QStringLiteral("NV"));
            click(QStringLiteral("CmdAdd"));
            // another computer adds a team meanwhile: it is not the one handed back
            exec(QStringLiteral("INSERT INTO teams (namee, INITIALS) VALUES ('Zebras', 'ZEB')"));
            click(QStringLiteral("CmdOK"));
        },
        QStringLiteral("tig  "));
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(INITIALS) FROM teams WHERE TeamID = ?"), {back.team}).toString(),
        QStringLiteral("TIG"));
    EXPECT_EQ(back.initial.trimmed(), QStringLiteral("TIG"));

    // Cancel without adding hands back the newest team.
    const HandBack newest = runTeamdata(
        3, [&] { click(QStringLiteral("CmdCancel")); }, QStringLiteral("x"));
    EXPECT_EQ(newest.team, value(QStringLiteral("SELECT MAX(TeamID) FROM teams")).toInt());
    EXPECT_EQ(newest.initial, QStringLiteral("ZEB"));
}

TEST_F(TeamRegisterTest, AListClickSavesTheShownTeamAndFillsEmptyLscs)
{
    // Neither value is in its combo box list, so showing this team has to fall back on something;
    // the checks after the grid click tell what.
    exec(QStringLiteral("UPDATE teams SET State = 'XX', LSC = 'ZZ' WHERE TeamID = 2"));
    runTeamdata(3, [&] {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->text(0, 1), QStringLiteral("Aqua Club"));
        EXPECT_EQ(g->text(2, 3), QString());
        EXPECT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral("Aqua Club"));
        type(QStringLiteral("txtCity"), QStringLiteral("Sparks"));
        choose(QStringLiteral("ComboLSC"), QStringLiteral("PC"));
        // Clicking another row writes the boxes to the team being left, so team 1 gets Sparks and
        // PC before Sharks is shown.
        clickCell(QStringLiteral("TDBGrid1"), 1, 1);
        EXPECT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral("Sharks"));
        EXPECT_EQ(textOf(QStringLiteral("txtCity")), QStringLiteral("Elko"));
        // a state not in the list shows the first; an LSC not in the list keeps the one shown
        EXPECT_EQ(textOf(QStringLiteral("ComboState")), QStringLiteral("AL"));
        EXPECT_EQ(textOf(QStringLiteral("ComboLSC")), QStringLiteral("PC"));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(
        value(QStringLiteral("SELECT City || LSC || haschanged FROM teams WHERE TeamID = 1")).toString(),
        QStringLiteral("SparksPC-1"));
    EXPECT_EQ(value(QStringLiteral("SELECT LSC FROM teams WHERE TeamID = 3")).toString(),
              QStringLiteral("PC"));
    EXPECT_EQ(value(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = 1")).toInt(), -1);
    // The boxes showed AL and PC in place of team 2's XX and ZZ. Had CmdOK saved the untouched
    // team, those substitutes would have replaced its own values.
    EXPECT_NE(value(QStringLiteral("SELECT haschanged FROM teams WHERE TeamID = 2")).toInt(),
              -1); // not saved
}

TEST_F(TeamRegisterTest, BlankFieldsHoldANewTeamThatASaveInsertsOnceAndThenUpdates)
{
    runTeamdata(3, [&] {
        // After CmdBlank the boxes belong to no row yet. The first CmdPrint inserts Orcas, and the
        // second has to find that same row again and change its city.
        click(QStringLiteral("CmdBlank"));
        typeTeam(QStringLiteral("Orcas"), QStringLiteral("orc"), QStringLiteral("Reno"),
                 QStringLiteral("NV"));
        EXPECT_EQ(textOf(QStringLiteral("txtInitials")), QStringLiteral("ORC")); // tidied on leaving
        click(QStringLiteral("CmdPrint"));
        type(QStringLiteral("txtCity"), QStringLiteral("Carson"));
        click(QStringLiteral("CmdPrint"));
        // a duplicate of another team is refused by the save
        type(QStringLiteral("txtName"), QStringLiteral("sharks"));
        type(QStringLiteral("txtInitials"), QStringLiteral("shk"));
        expectMsg(QStringLiteral("STOP"),
                  QStringLiteral("You have entered two teams with the same NAME, INITIALS and LSC!\r\rSHK  "
                                 "SHARKS  AD\r\rSHK  SHARKS  AD\r\rEDIT TO AVOID THIS CONFLICT."),
                  vb::OK);
        // Clicking a row saves first, and this save is refused. Orcas keeps its stored name and
        // initials, and team 1 must not receive the contents of the boxes either.
        clickCell(QStringLiteral("TDBGrid1"), 0, 1);
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_EQ(m_printed, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams WHERE namee = 'Orcas'")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT City || INITIALS || haschanged FROM teams WHERE namee = 'Orcas'"))
                  .toString(),
              QStringLiteral("CarsonORC-1"));
    EXPECT_EQ(value(QStringLiteral("SELECT namee FROM teams WHERE TeamID = 1")).toString(),
              QStringLiteral("Aqua Club"));
}

TEST_F(TeamRegisterTest, ControlCharactersOfTheBoxesAreStoredAsBlanks)
{
    TeamValues v;
    // Each control character becomes one blank, with no trimming or merging: the \x04 at the end
    // leaves a trailing blank, and \r\n leaves two. A hex escape runs on while hex digits follow,
    // so \x02 ends where it should because O isn't one.
    v.name = QStringLiteral("Sea\x02Otters\x04");
    v.initials = QStringLiteral("s\tO");
    v.city = QStringLiteral("Re\r\nno");
    v.state = QStringLiteral("NV");
    v.lsc = QStringLiteral("AD");
    TeamScreenState state;
    TeamFocus focus = TeamFocus::None;
    ASSERT_TRUE(addTeam(v, state, focus));
    EXPECT_EQ(meetDatabase()
                  .scalar(QStringLiteral("SELECT namee || '|' || INITIALS || '|' || City FROM teams "
                                         "WHERE TeamID = ?"),
                          {state.addedThisVisit})
                  .toString(),
              QStringLiteral("Sea Otters |S O|Re  no"));
}

} // namespace
