/*
 * Checks the screen around the Tavrin combine: how its options are stored and loaded, which
 * refusals its buttons give, and how its window is wired. Most tests work on a plain
 * CombineScreenValues without a window, passing it to the load, exit, combine and psych sheet
 * functions. The last two fetch the real window from WindowRegistry and drive its controls by
 * object name. Both kinds share the setup elements, where the options end up, and a
 * RecordingPrompts, which keeps each message as title, bar and text.
 */
#include "../combinetest.h"

#include "combine/combinescreen.h"
#include "combine/stavrinscreen.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace m = sectionalsmsg;

namespace
{
QString L(const char* s)
{
    return QString::fromLatin1(s);
}
} // namespace

class TavrinScreenTest : public CombineTest
{
};

TEST_F(TavrinScreenTest, TheOptionsAreStoredByPositionAndReadBack)
{
    RecordingPrompts prompts;
    CombineScreenValues v;
    // Loading first gives the values the screen starts with, so the changes below are made on top
    // of its real defaults.
    loadTavrinScreen(v);
    EXPECT_TRUE(prompts.messages.isEmpty()); // no load reminder on this screen
    EXPECT_TRUE(v.cuts.isEmpty());
    EXPECT_EQ(v.alternates, QStringLiteral("0"));
    v.text1[2] = QStringLiteral("3");
    // Four digits are one more than the option text keeps: 1234 is stored as 234, and that is what
    // the second load returns.
    v.text1[3] = QStringLiteral("1234");
    v.basis = 2;
    v.becomes = {0, 1, 3};
    v.circle = true;
    v.maxRelays = QStringLiteral("2");
    v.maxIndivs.clear();
    v.seedBy = 2;
    v.preserve = 1;
    ASSERT_TRUE(exitCombineScreen(v));
    // The options are one string read by position, so the blanks count as much as the digits.
    // Counting from 0, the 3 of text1[2] is at position 3 and 234 fills positions 4 to 6. Moving a
    // field would make option texts already stored load wrongly.
    EXPECT_EQ(setupValue(SetupCombineOptions), QStringLiteral("Y  323420010  2   1321        "));
    EXPECT_TRUE(prompts.messages.isEmpty()); // no split-meet reminder either
    CombineScreenValues back;
    loadTavrinScreen(back);
    EXPECT_EQ(back.text1[3], QStringLiteral("234"));
    EXPECT_EQ(back.becomes, (std::array<int, 3>{0, 1, 3}));
}

TEST_F(TavrinScreenTest, TheCombineButtonRefusesInItsOrderAndClashingTransitionsKeepExitOpen)
{
    struct Case {
        const char* what;
        std::function<void(CombineScreenValues&)> change;
        const char* message; // "title|text", null: the run went ahead
    };
    const QString data2 = combineMeetLine(QStringLiteral("DATA2  2    Meet Two"));
    // Each case spoils one part of otherwise usable values, so the message shows which check
    // stopped the run. The last case sets both counts to 0 and also the start event to 0: the
    // complaint about event numbers proves that the counts were let through on seed times.
    const std::vector<Case> cases = {
        {"clashing transitions", [](CombineScreenValues& v) { v.becomes = {1, 1, 0}; },
         "Reminder|You can inconsistent choices as to where the meet times are to\rbe placed in the combined meet. "
         "Check your choices again."},
        {"no meets", [](CombineScreenValues& v) { v.listed.clear(); }, "Note:|No meets chosen yet."},
        {"no counts on final times", [](CombineScreenValues& v) { v.basis = 1; v.text1[3] = "0"; },
         "Note...|Please specify number of qualifiers"},
        {"current meet listed",
         [](CombineScreenValues& v) { v.listed.append(combineMeetLine(QStringLiteral("DATA1  1    Meet One"))); },
         "Warning|Set on wrong meet!"},
        {"classics number 0", [](CombineScreenValues& v) { v.from = 2; v.startPlace = "0"; },
         "Reminder|Please enter the NUMBER of the CLASSICS MEET before proceeding."},
        {"classics number outside the meets", [](CombineScreenValues& v) { v.from = 2; v.startPlace = "1\\x"; },
         "Reminder|Please enter the NUMBER of the CLASSICS MEET before proceeding."},
        {"seed times with both counts 0 pass the count check",
         [](CombineScreenValues& v) { v.text1[2] = "0"; v.text1[3] = "0"; v.text1[0] = "0"; },
         "Warning:|Enter correct event numbers..."},
    };
    for (const Case& c : cases) {
        CombineScreenValues v;
        v.variant = true;
        v.listed = {data2};
        // A run over event 1 alone with a count of 2, the common starting point that each case
        // then changes.
        v.text1 = {"1", "1", "", "2"};
        v.eventLineCount = 1;
        c.change(v);
        RecordingPrompts prompts;
        CombineRun run;
        EXPECT_FALSE(combineData(v, run)) << c.what;
        ASSERT_FALSE(prompts.messages.isEmpty()) << c.what;
        // Only the last message is compared, so a case may show other prompts before the one that
        // refuses.
        EXPECT_EQ(prompts.messages.last(), L(c.message)) << c.what;
    }
    CombineScreenValues v;
    v.variant = true;
    // The first and third transitions clash here, while the case above clashes in the first two,
    // so the check has to compare more than neighbours.
    v.becomes = {2, 0, 2};
    RecordingPrompts prompts;
    // A marker value that no exit would store, so that any write by the refused exit would show.
    setupValue(SetupCombineOptions) = QStringLiteral("x");
    EXPECT_FALSE(exitCombineScreen(v));
    EXPECT_EQ(setupValue(SetupCombineOptions), QStringLiteral("x")); // nothing stored
}

TEST_F(TavrinScreenTest, PsychSheetsHoldTheCountsWhileTheHeatSheetScreenIsOpen)
{
    CombineScreenValues v;
    v.text1[3] = QStringLiteral("18");
    v.alternates = QStringLiteral("4");
    {
        RecordingPrompts prompts;
        QString whileOpen;
        // The callback stands in for the open heat sheet screen. It reads the setup element at
        // that moment, because the counts are gone again once the call returns.
        ASSERT_TRUE(tavrinPsychSheets(v, [&] { whileOpen = setupValue(SetupAlternates); }));
        // Two fields of five characters each: 18 with three blanks, then 4 with four blanks.
        EXPECT_EQ(whileOpen, QStringLiteral("18   4    "));
        EXPECT_EQ(setupValue(SetupAlternates), QStringLiteral(" "));
        EXPECT_EQ(prompts.messages,
                  QStringList{QStringLiteral("Verify|You have specified:  4   Alternates.\r\r\r        Is this correct?")});
    }
    {
        // a failure while the screen is open leaves the element blank too
        RecordingPrompts prompts;
        // The exception must reach the caller, and the element must still be blanked on the way
        // out; otherwise old counts would stay behind for later users of it.
        EXPECT_THROW(tavrinPsychSheets(v, [] { throw std::runtime_error("closed"); }), std::runtime_error);
        EXPECT_EQ(setupValue(SetupAlternates), QStringLiteral(" "));
    }
    struct Case {
        const char* atLarge;
        int answer;
        const char* message;
    };
    // A zero or blank at-large number is refused before the question is asked, so the Yes in those
    // rows is not used. With 18 the question does appear, and the answer No stops the screen from
    // opening.
    const Case refusals[] = {
        {"0", vb::Yes, "|Specify the At Large number and number of alternates first"},
        {" ", vb::Yes, "|Specify the At Large number and number of alternates first"},
        {"18", vb::No, "Verify|You have specified:  4   Alternates.\r\r\r        Is this correct?"},
    };
    for (const Case& c : refusals) {
        RecordingPrompts prompts;
        prompts.answers = {c.answer};
        // The alternates stay at 4 from above, so the at-large number alone decides the first two
        // refusals.
        v.text1[3] = L(c.atLarge);
        bool opened = false;
        EXPECT_FALSE(tavrinPsychSheets(v, [&] { opened = true; })) << c.atLarge;
        EXPECT_FALSE(opened) << c.atLarge;
        EXPECT_EQ(prompts.messages, QStringList{L(c.message)}) << c.atLarge;
    }
}

TEST_F(TavrinScreenTest, TheWindowOpensByNameWithItsControlsAndKeepsItsOptionsOnExit)
{
    // The recorder has to exist before the window is fetched, so that any message shown while it
    // opens is caught.
    RecordingPrompts prompts;
    BaseWindow* w = WindowRegistry::get(QStringLiteral("frmsTavrin"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Qualifiers from Multiple Meets  "));
    // The controls are found by object name, index in brackets included, so renaming one breaks
    // this lookup even if the window looks the same.
    for (const char* name : {"comboallmeets", "lstmeets", "Text1(1)", "Text1(4)", "TxtMaxRelays", "TxtMaxIndivs",
                             "OptSeed(2)", "opttimes(0)", "ComboBecomes(3)", "optfrom(2)", "txtfrom", "TxtAlternates",
                             "Label13", "TxtExclude", "txtInclude", "chkcircle", "chkfaster", "PB", "cmdcancel",
                             "cmdcombine", "Command6", "Command1", "Command2", "Command3", "Command4", "Command5"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // isVisibleTo asks whether the control would show if the window did. Plain isVisible would be
    // false for every control of a window not yet shown and would prove nothing.
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("combocuts"))->isVisibleTo(w));
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("txtfrom"))->isEnabled());
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TxtAlternates"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The control names count from 1 and text1 from 0, so Text1(3) is text1[2], the value stored
    // at position 3 of the options.
    w->findChild<QLineEdit*>(QStringLiteral("Text1(3)"))->setText(QStringLiteral("3"));
    // The cancel button does not discard the input: clicking it stores the options, as the next
    // checks show.
    w->findChild<QPushButton*>(QStringLiteral("cmdcancel"))->click();
    EXPECT_EQ(setupValue(SetupCombineOptions).left(4), QStringLiteral("Y  3"));
    EXPECT_EQ(setupValue(SetupCombineOptions).mid(9, 1), QStringLiteral("0"));
}

// The variant's help buttons, by its own names, show its own texts.
TEST_F(TavrinScreenTest, EachHelpButtonShowsTheVariantsText)
{
    BaseWindow* w = WindowRegistry::get(QStringLiteral("frmsTavrin"));
    ASSERT_NE(w, nullptr);
    // Pairs each button with its title and text. Command1 to Command3 share a title, so only the
    // text can reveal two of them being swapped.
    const struct {
        const char* button;
        const char* title;
        const char* text;
    } cases[] = {
        {"Command1", m::BriefHelp, m::BasisHelp},
        {"Command2", m::BriefHelp, m::VariantTransitionHelp},
        {"Command3", m::BriefHelp, m::VariantFromHelp},
        {"Command4", m::GeneralHelpTitle, m::VariantGeneralHelp},
        {"Command5", m::SeedHelpTitle, m::SeedHelp},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each button means the list must hold exactly one message, so a
        // button that shows its help twice fails as well.
        RecordingPrompts prompts;
        w->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(prompts.messages, QStringList{L(c.title) + QLatin1Char('|') + L(c.text)}) << c.button;
    }
    // Checks the opening words of the general help directly, since the loop above compares the
    // window with the same constant and would not notice a change to its wording.
    EXPECT_TRUE(QString::fromLatin1(m::VariantGeneralHelp).startsWith(
        QStringLiteral("You may combine several meets into one meet for the purpose of  running another round")));
}
