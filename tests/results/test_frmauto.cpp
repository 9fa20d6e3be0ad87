/*
 * Drives the frmauto dialog through its controls and checks the fixed-position option strings it
 * writes back. Each test seeds or clears the settings, opens the dialog, acts on it by control
 * name, then compares the stored text, so column positions and trailing padding matter as much as
 * the values.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "results/autoprint.h"
#include "results/resultsstate.h"
#include "results/ui/frmauto.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace
{
class AutoParametersTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        // Cleared after the base SetUp so that a test which seeds nothing starts from empty
        // options.
        setup(SetupAutoPrintOptions).clear();
        setup(SetupAwardLabelOptions).clear();
    }
};
} // namespace

TEST_F(AutoParametersTest, OkStoresTheChoicesAndCopiesTheCounts)
{
    open(QStringLiteral("frmauto"));
    check(QStringLiteral("Check1(0)"));
    check(QStringLiteral("Check1(1)"));
    type(QStringLiteral("txtpages"), QStringLiteral("7"));
    type(QStringLiteral("txtlabels"), QStringLiteral("12"));
    type(QStringLiteral("txtBlanks"), QStringLiteral("2"));
    click(QStringLiteral("cmdok"));
    // Counting from 0, pages fill columns 6-8 ("7  "), labels 9-11 ("12 ") and blanks column 13
    // ("2"); spaces pad the text to 20 characters.
    EXPECT_EQ(setup(SetupAutoPrintOptions), QStringLiteral("11  1 7  12 12      "));
    const QString labels = setup(SetupAwardLabelOptions);
    EXPECT_EQ(labels.size(), 40);
    EXPECT_EQ(labels.mid(0, 3), QStringLiteral("7  "));
    EXPECT_EQ(labels.mid(23, 3), QStringLiteral("12 "));
    EXPECT_EQ(labels.mid(6, 1), QStringLiteral("2"));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmauto")), nullptr) << "the dialog unloads itself";
}

TEST_F(AutoParametersTest, EscConfirmsAndAnEmptyBlanksBoxKeepsItsPosition)
{
    setup(SetupAutoPrintOptions) = QStringLiteral("10  0 3  4  15");
    open(QStringLiteral("frmauto"));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("Check1(0)"))->isChecked());
    EXPECT_EQ(textOf(QStringLiteral("txtpages")), QStringLiteral("3"));
    EXPECT_EQ(textOf(QStringLiteral("txtBlanks")), QStringLiteral("5"));
    // The emptied box must leave column 13 at the seeded 5, while "x9" is stored as 9 and column 4
    // turns from 0 to 1.
    type(QStringLiteral("txtBlanks"), QString());
    type(QStringLiteral("txtlabels"), QStringLiteral("x9"));
    press(QStringLiteral("txtpages"), Qt::Key_Escape);
    EXPECT_EQ(setup(SetupAutoPrintOptions), QStringLiteral("10  1 3  9  15      "))
        << "automatic mode on, blanks kept, the count's digits only";
}

TEST_F(AutoParametersTest, SavedLabelsConflictClearsTheLabelsBox)
{
    ResultsScreenState screen;
    screen.Options.ChkSaveLabels = true;
    // The hook holds the address of a local, so it is reset before the test returns.
    resultsScreenHooks().state = &screen;
    open(QStringLiteral("frmauto"));
    // Registered before the click, which is what raises the message.
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(autoprint::LabelConflict), vb::OK);
    click(QStringLiteral("Check1(0)"));
    verifyPrompts();
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("Check1(0)"))->isChecked());
    click(QStringLiteral("cmdok"));
    resultsScreenHooks().state = nullptr;
    EXPECT_EQ(setup(SetupAutoPrintOptions).left(1), QStringLiteral("0"));
}
