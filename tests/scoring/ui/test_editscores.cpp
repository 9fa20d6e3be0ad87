/*
 * Exercises the score editing dialogs from the scoring screen's own buttons and judges them by the
 * bytes left in the score files. Each test writes its files, opens the screen, queues what should
 * happen in a dialog or message, and only then clicks. That order is needed because a click that
 * opens a modal dialog does not return until the queued handler has closed it. The files are then
 * compared whole, so padding, number format and untouched rows count as well.
 */
#include "scoring/scoreedits.h"
#include "scoring/scorefiles.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "support/testmeet.h"

#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
namespace m = scoreeditmsg;

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// A count, then four lines per team: the name padded to 20 characters, the two separate scores and
// the combined one. For the first team 12 + 8.5 = 20.5. Numbers stand between spaces, and .25 has
// no leading zero.
const QByteArray TwoTeams = " 2 \r\nAberdale Aquatics Cl\r\n 12 \r\n 8.5 \r\n 20.5 \r\nCedar               \r\n 0 \r\n"
                            " .25 \r\n .25 \r\n";

// Edit Team Scores through the scoring screen's entry point, on files of the meet folder.
class EditScoresTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        meetState().MastersMeet = 0;
        setupValue(SetupScoreEditMode) = QStringLiteral("1");
        setupValue(SetupScoringOptions) = QStringLiteral("100011110000000000000    100  ");
        registerScoringWindows();
    }
    // The assertion leaves only this helper, not the test that called it. The file is closed when
    // f goes out of scope, so the bytes are on disk before a dialog reads them. It is not opened
    // as text, which keeps each \r\n as given.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(meetFolderFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
    }
    // A file that is missing or cannot be opened gives the same empty result as an empty one.
    QByteArray fileBytes(const QString& name)
    {
        QFile f(meetFolderFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    frmscoring* screen() { return open<frmscoring>(); }
    // The row must exist, as item() returns null for one outside the list.
    QString line(int row) { return find<QListWidget>(QStringLiteral("List1"))->item(row)->text(); }
};

TEST_F(EditScoresTest, ApplyChangesWritesTheLineAndOkWritesTheFile)
{
    writeFile(QStringLiteral("scores.qv"), TwoTeams);
    frmscoring* w = screen();
    onModal(QStringLiteral("frmeditscores"), [this](QWidget*) {
        // The list line has fixed columns: the name at 0, then three scores of 10 characters at
        // offsets 20, 35 and 50, each followed by 5 more, which makes 65.
        EXPECT_EQ(line(0).size(), 65);
        EXPECT_EQ(line(0).left(20), QStringLiteral("Aberdale Aquatics Cl"));
        EXPECT_EQ(line(0).mid(20, 10), QStringLiteral("      12.0"));
        EXPECT_EQ(line(0).mid(35, 10), QStringLiteral("       8.5"));
        // The combined score starts out zero-padded with four decimals; Apply rewrites it
        // right-aligned, as checked further down.
        EXPECT_EQ(line(0).mid(50, 10), QStringLiteral("00020.5000"));
        EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral("12.0"));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral("8.5"));
        type(QStringLiteral("Text1"), QStringLiteral("10"));
        type(QStringLiteral("Text2"), QStringLiteral("9.25"));
        click(QStringLiteral("cmdapply"));
        EXPECT_EQ(line(0).mid(20, 10), QStringLiteral("      10.0"));
        EXPECT_EQ(line(0).mid(35, 10), QStringLiteral("      9.25"));
        // Apply works out the combined score anew from the two fields: 10 + 9.25 = 19.25.
        EXPECT_EQ(line(0).mid(50, 10), QStringLiteral("     19.25"));
        // The next team is chosen; 99999 changes nothing; Apply on the last team stays there.
        EXPECT_EQ(find<QListWidget>(QStringLiteral("List1"))->currentRow(), 1);
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral(".25"));
        const QString before = line(1);
        type(QStringLiteral("Text1"), QStringLiteral("99999"));
        click(QStringLiteral("cmdapply"));
        EXPECT_EQ(line(1), before);
        type(QStringLiteral("Text1"), QStringLiteral("1"));
        click(QStringLiteral("cmdapply"));
        EXPECT_EQ(find<QListWidget>(QStringLiteral("List1"))->currentRow(), 1);
        // The refused 99999 left Cedar's scores alone, so this is 1 + .25.
        EXPECT_EQ(line(1).mid(50, 10), QStringLiteral("      1.25"));
        expectMsg(S(m::HelpTitle), S(m::Help), vb::OK);
        press(QStringLiteral("Text2"), Qt::Key_F1);
        click(QStringLiteral("cmdok"));
    });
    w->cmdedit_Click();
    // The list pads its numbers, but the file goes back to the short form: 10 and not 10.0.
    EXPECT_EQ(fileBytes(QStringLiteral("scores.qv")),
              QByteArray(" 2 \r\nAberdale Aquatics Cl\r\n 10 \r\n 9.25 \r\n 19.25 \r\nCedar               \r\n 1 \r\n"
                         " .25 \r\n 1.25 \r\n"));
}

TEST_F(EditScoresTest, TheDivisionIsAskedAndBadFilesHaveNoScoresToEdit)
{
    const QByteArray one = " 1 \r\nSharks              \r\n 1 \r\n 2 \r\n 3 \r\n";
    writeFile(QStringLiteral("divs2.qv"), one);
    // There are files for divisions 2 and 4 but none for 3, which is what makes the rounding of
    // 2.5 and 3.5 visible below.
    writeFile(QStringLiteral("divs4.qv"), one);
    frmscoring* w = screen();
    w->optmultdiv[2]->setChecked(true);
    const QString prompt = S(m::DivisionPrompt);
    const QString title = S(m::DivisionTitle);
    // Zero, an empty answer and text all end the command quietly. No message or dialog is queued,
    // and each pass checks its prompts before the next answer is set up.
    for (const char* answer : {"0", "", "abc"}) {
        expectInput(title, prompt, S(answer));
        w->cmdedit_Click();
        verifyPrompts();
    }
    expectInput(title, prompt, QStringLiteral("11"));
    expectMsg(S(m::WrongNumberTitle), S(m::WrongNumber), vb::OK);
    w->cmdedit_Click();
    // Halves go to the even number: 2.5 opens division 2 and 3.5 opens division 4. Rounding either
    // one to 3 would find no file and bring up the message instead of the dialog.
    for (const char* answer : {"2.5", "3.5"}) {
        SCOPED_TRACE(answer);
        expectInput(title, prompt, S(answer));
        onModal(QStringLiteral("frmeditscores"), [this](QWidget*) {
            EXPECT_EQ(line(0).left(20), QStringLiteral("Sharks              "));
            click(QStringLiteral("cmdok"));
        });
        w->cmdedit_Click();
        verifyPrompts();
    }
    expectInput(title, prompt, QStringLiteral("3"));
    expectMsg(S(m::NoScoresTitle), S(m::NoScores), vb::OK);
    w->cmdedit_Click();

    w->optmultdiv[1]->setChecked(true);
    // The first file promises two teams but ends within the first one; the second has a negative
    // count. Both must be turned down before anything is written, so the bytes stay as they were.
    for (const QByteArray& bad : {QByteArray(" 2 \r\nAberdale\r\n 1 \r\n 2 \r\n"), QByteArray("-2 \r\n")}) {
        writeFile(QStringLiteral("scores.qv"), bad);
        expectMsg(S(m::NoScoresTitle), S(m::NoScores), vb::OK);
        w->cmdedit_Click();
        EXPECT_EQ(fileBytes(QStringLiteral("scores.qv")), bad);
    }
}

TEST_F(EditScoresTest, CombinedOnlySavesZeroMaleAndFemaleAndTheCombinedTotals)
{
    setupValue(SetupScoreEditMode) = QStringLiteral("3");
    writeFile(QStringLiteral("scores.qv"), TwoTeams);
    frmscoring* w = screen();
    onModal(QStringLiteral("frmeditscores"), [this](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
        EXPECT_EQ(line(0).mid(20, 10), QString(10, QLatin1Char(' ')));
        // With combined scores only, the second column and its field carry the combined score, and
        // the first stays blank.
        EXPECT_EQ(line(0).mid(35, 10), QStringLiteral("      20.5"));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral("20.5"));
        type(QStringLiteral("Text2"), QStringLiteral("40"));
        click(QStringLiteral("cmdapply"));
        press(QStringLiteral("Text2"), Qt::Key_Escape); // Esc is OK
    });
    w->cmdedit_Click();
    // OK rewrites every team, not just the edited one: Cedar's separate .25 becomes 0 too, while
    // its combined .25 stays.
    EXPECT_EQ(fileBytes(QStringLiteral("scores.qv")),
              QByteArray(" 2 \r\nAberdale Aquatics Cl\r\n 0 \r\n 0 \r\n 40 \r\nCedar               \r\n 0 \r\n"
                         " 0 \r\n .25 \r\n"));
}


TEST_F(EditScoresTest, AMastersMeetEditsTheChosenAgeGroupsTeamScores)
{
    meetState().MastersMeet = 1;
    writeFile(QStringLiteral("mastages.qv"), " 3 \r\n25        29\r\n30        34\r\n35        39\r\n");
    // The number in the file name is the group's position in the list, padded to three characters.
    // Three female groups come first, so MALE 30-34, the second male one, is 5. Each line holds a
    // 20-character name and a zero-padded score.
    writeFile(QStringLiteral("troup5  .qv"), " 2 \r\nSharks              00012.5000\r\nCedar               00003.0000\r\n");
    frmscoring* w = screen();
    w->cmdeditgrouphp_Click();
    ASSERT_FALSE(w->frmhp->isHidden());
    EXPECT_TRUE(w->cmdedithp->isHidden());
    QStringList groups;
    for (int i = 0; i < w->combogroups->count(); ++i)
        groups << w->combogroups->itemText(i);
    EXPECT_EQ(groups, QStringList({"FEMALE 25-29", "FEMALE 30-34", "FEMALE 35-39", "  MALE 25-29", "  MALE 30-34",
                                   "  MALE 35-39"}));
    // The two leading spaces are part of the item's text and are needed to match it.
    choose(QStringLiteral("combogroups"), QStringLiteral("  MALE 30-34"));
    onModal(QStringLiteral("frmedithpscores"), [this](QWidget*) {
        EXPECT_EQ(line(0), QStringLiteral("Sharks") + QString(44, QLatin1Char(' ')) + QStringLiteral("      12.5"));
        EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral("12.5"));
        type(QStringLiteral("Text1"), QStringLiteral("14.25"));
        click(QStringLiteral("cmdapply"));
        EXPECT_EQ(line(0).mid(50, 10), QStringLiteral("     14.25"));
        click(QStringLiteral("cmdok"));
    });
    click(QStringLiteral("cmdokhp"));
    // The new score is saved in the file's own form, 14.25 as 00014.2500, and Cedar's line is kept
    // as it was.
    EXPECT_EQ(fileBytes(QStringLiteral("troup5  .qv")),
              QByteArray(" 2 \r\nSharks              00014.2500\r\nCedar               00003.0000\r\n"));
    // The frame stays for another group; its Cancel shows the two buttons again.
    EXPECT_FALSE(w->frmhp->isHidden());
    w->cmdcancemhp->click();
    EXPECT_TRUE(w->frmhp->isHidden());
    EXPECT_FALSE(w->cmdedithp->isHidden());
    w->cmdeditgrouphp_Click();
    // Still 6 and not 12: opening the frame again replaces the list instead of adding to it.
    EXPECT_EQ(w->combogroups->count(), 6);

    // The high-point road without masters age groups.
    QFile::remove(meetFolderFile(QStringLiteral("mastages.qv")));
    expectMsg(QStringLiteral("Reminder"), S(m::NoMastersGroups), vb::OK);
    // The frame is still open from the step before, so the checks below show that this click
    // closes it and brings the buttons back.
    w->cmdedithp_Click();
    EXPECT_TRUE(w->frmhp->isHidden());
    EXPECT_FALSE(w->cmdeditgrouphp->isHidden());
}

TEST_F(EditScoresTest, HighPointLinesAreEditedInTheirGroupFile)
{
    // No events: the team road lists GIRLS and BOYS, the high-point road nothing (element 7 "1").
    frmscoring* w = screen();
    w->cmdeditgrouphp_Click();
    EXPECT_EQ(w->combogroups->count(), 2);
    EXPECT_EQ(w->combogroups->itemText(1), QStringLiteral("BOYS"));
    w->cmdedithp_Click();
    EXPECT_EQ(w->combogroups->count(), 0);
    expectMsg(S(m::NoScoresTitle), S(m::NoScores), vb::OK);
    click(QStringLiteral("cmdokhp"));

    setupValue(SetupScoreEditMode) = QStringLiteral("2");
    // The points sit in the 10 characters from offset 50. The trailing x stands for whatever
    // follows them on a line and must survive an edit.
    const QString ann = QStringLiteral("SMITH, ANN").leftJustified(50) + QStringLiteral("        30") + QStringLiteral("  x");
    writeFile(QStringLiteral("group1  .qv"), " 1 \r\n" + ann.toLatin1() + "\r\n");
    w->cmdedithp_Click();
    ASSERT_EQ(w->combogroups->currentText(), QStringLiteral("GIRLS"));
    onModal(QStringLiteral("frmedithpscores"), [this](QWidget*) {
        type(QStringLiteral("Text1"), QStringLiteral("7.5"));
        click(QStringLiteral("cmdapply"));
        EXPECT_EQ(line(0).mid(50, 10), QStringLiteral("       7.5"));
        // Answering No leaves the dialog open, which is why Cancel can be clicked a second time;
        // Yes then closes it and drops the applied 7.5.
        expectMsg(S(m::SureTitle), S(m::Sure), vb::No);
        click(QStringLiteral("cmdcancel"));
        expectMsg(S(m::SureTitle), S(m::Sure), vb::Yes);
        click(QStringLiteral("cmdcancel"));
    });
    click(QStringLiteral("cmdokhp"));
    EXPECT_EQ(fileBytes(QStringLiteral("group1  .qv")), " 1 \r\n" + ann.toLatin1() + "\r\n");
    onModal(QStringLiteral("frmedithpscores"), [this](QWidget*) {
        type(QStringLiteral("Text1"), QStringLiteral("7.5"));
        click(QStringLiteral("cmdapply"));
        click(QStringLiteral("cmdok"));
    });
    click(QStringLiteral("cmdokhp"));
    QString edited = ann;
    // Only the points columns may differ from the original line.
    edited.replace(50, 10, QStringLiteral("       7.5"));
    EXPECT_EQ(fileBytes(QStringLiteral("group1  .qv")), " 1 \r\n" + edited.toLatin1() + "\r\n");
}

} // namespace
