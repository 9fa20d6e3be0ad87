/*
 * Drives the modal dialog shown when a race file for an event and heat is already there, and
 * checks what it hands back through the caller's event, heat and choice arguments. The call to
 * newname does not return until the dialog has closed, so typing, clicks and checks on open
 * windows sit in a script that ask hooks to the dialog's opening, while checks on the results
 * follow ask. A script therefore has to end with a click that closes the dialog.
 */
#include "platform/ui/basewindow.h"
#include "support/testmeet.h"
#include "timing/timerreceive.h"
#include "timing/ui/frmnewname.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString kNeedInformation = QStringLiteral("You must designate an EVENT and HEAT to name this file");

// The existing-file dialog as the receive path calls it: event 5 heat 3 of a Daktronic 1000 final.
class NewNameTest : public MeetTest
{
protected:
    // The defaults are what the caller passes in, so "5" and "3" after the call mean the dialog
    // left event and heat alone. Overwriting and renaming both end with choice 1; only not saving
    // ends with 0.
    struct Outcome {
        QString event = QStringLiteral("5");
        QString heat = QStringLiteral("3");
        int choice = 1;
    };

    // The hook is set before newname is called, since nothing after that call runs while the
    // dialog is open. The script is held by reference, which is enough because it outlives the
    // call.
    Outcome ask(const std::function<void()>& script, const QString& prefix = QStringLiteral("DKF"))
    {
        Outcome o;
        onModal(QStringLiteral("frmnewname"), [&](QWidget*) { script(); });
        form<frmnewname>()->newname(o.event, o.heat, o.choice, prefix);
        return o;
    }

    void placeRaceFile(const QString& name)
    {
        // QFile closes the file as it goes out of scope, so it is complete on disk before a dialog
        // looks for it. A failed ASSERT here leaves only this helper, not the calling test.
        QFile f(QDir(meetFolderPath()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("heat\r\n");
    }
};
} // namespace

TEST_F(NewNameTest, OverwriteAndDontSaveAnswerTheChoiceAndKeepEventAndHeat)
{
    const Outcome overwrite = ask([this] {
        EXPECT_EQ(textOf(QStringLiteral("Label1")),
                  QStringLiteral("A file already exists for EVENT # 5 HEAT # 3"));
        EXPECT_EQ(window(QStringLiteral("frmnewname"))->windowTitle(), QStringLiteral("File already exists"));
        click(QStringLiteral("cmdoverwrite"));
    });
    EXPECT_EQ(overwrite.choice, 1);
    EXPECT_EQ(overwrite.event, QStringLiteral("5"));
    EXPECT_EQ(overwrite.heat, QStringLiteral("3"));

    // The boxes start empty on every call, whatever was typed the time before.
    const Outcome dropped = ask([this] {
        // The 9 is typed but never taken: not saving has to hand back event 5 all the same.
        type(QStringLiteral("Text3"), QStringLiteral("9"));
        click(QStringLiteral("cmdnosave"));
    });
    EXPECT_EQ(dropped.choice, 0);
    EXPECT_EQ(dropped.event, QStringLiteral("5"));
    ask([this] {
        EXPECT_EQ(textOf(QStringLiteral("Text3")), QString());
        EXPECT_EQ(textOf(QStringLiteral("Text4")), QString());
        click(QStringLiteral("cmdnosave"));
    });
}

TEST_F(NewNameTest, RenameNeedsAnEventAndAHeatAboveNought)
{
    struct Case {
        const char* event;
        const char* heat;
    };
    // Either box empty, either one nought, and both blank. The last case also expects the blanks
    // to remain in the box, so blanks can be typed.
    for (const Case& c : {Case{"", "3"}, Case{"7", ""}, Case{"7", "0"}, Case{"0", "2"}, Case{"  ", " "}}) {
        const Outcome o = ask([&] {
            type(QStringLiteral("Text3"), QString::fromLatin1(c.event));
            type(QStringLiteral("Text4"), QString::fromLatin1(c.heat));
            // The answer is queued before the click, because the message comes up while the click
            // is still being handled.
            expectMsg(QStringLiteral("Need information"), kNeedInformation, vb::OK);
            click(QStringLiteral("cmdnewname"));
            // Still open, the boxes as typed.
            EXPECT_TRUE(window(QStringLiteral("frmnewname"))->isVisible()) << c.event << "/" << c.heat;
            EXPECT_EQ(textOf(QStringLiteral("Text3")), QString::fromLatin1(c.event));
            // The refused rename leaves the dialog open, so another button has to end it. The
            // choice of 0 checked below comes from this click, not from the refusal.
            click(QStringLiteral("cmdnosave"));
        });
        EXPECT_EQ(o.choice, 0);
    }

    // A free event and heat are taken at once, trimmed; the save choice stays as the caller set it.
    const Outcome renamed = ask([this] {
        type(QStringLiteral("Text3"), QStringLiteral(" 7"));
        type(QStringLiteral("Text4"), QStringLiteral("12 "));
        click(QStringLiteral("cmdnewname"));
    });
    EXPECT_EQ(renamed.event, QStringLiteral("7"));
    EXPECT_EQ(renamed.heat, QStringLiteral("12"));
    EXPECT_EQ(renamed.choice, 1);

    // The boxes take digits only, three at most.
    ask([this] {
        // Dots and slash are dropped and the rest is cut to three digits: "../12345" leaves "123".
        type(QStringLiteral("Text3"), QStringLiteral("../12345"));
        EXPECT_EQ(textOf(QStringLiteral("Text3")), QStringLiteral("123"));
        click(QStringLiteral("cmdnosave"));
    });
}

TEST_F(NewNameTest, RenameOntoAnExistingRaceFileAsksAndStaysOpenOnNo)
{
    placeRaceFile(QStringLiteral("DKF00703.QV")); // the capture's spelling of the name
    const QString question =
        QStringLiteral("A File for event 7 and heat 3 already exists\r\r   DO YOU WISH TO OVERWRITE IT?");
    const Outcome o = ask([&] {
        type(QStringLiteral("Text3"), QStringLiteral("7"));
        type(QStringLiteral("Text4"), QStringLiteral("3"));
        expectMsg(QStringLiteral("File already exists"), question, vb::No);
        click(QStringLiteral("cmdnewname"));
        EXPECT_TRUE(window(QStringLiteral("frmnewname"))->isVisible());
        // Answering No empties both boxes, unlike the refusal for missing information, which keeps
        // them. The script therefore types 7 and 3 again before the second try.
        EXPECT_EQ(textOf(QStringLiteral("Text3")), QString());
        EXPECT_EQ(textOf(QStringLiteral("Text4")), QString());
        type(QStringLiteral("Text3"), QStringLiteral("7"));
        type(QStringLiteral("Text4"), QStringLiteral("3"));
        expectMsg(QStringLiteral("File already exists"), question, vb::Yes);
        click(QStringLiteral("cmdnewname"));
    });
    EXPECT_EQ(o.event, QStringLiteral("7"));
    EXPECT_EQ(o.heat, QStringLiteral("3"));
    EXPECT_EQ(o.choice, 1);

    // The prefix names the family and round: a prelim file of event 7 heat 3 is not in the way.
    const Outcome prelim = ask(
        [this] {
            type(QStringLiteral("Text3"), QStringLiteral("7"));
            type(QStringLiteral("Text4"), QStringLiteral("3"));
            // No message is queued for this click: DKF00703.QV is still in the folder, yet under
            // the DKP prefix the rename has to go through without a question.
            click(QStringLiteral("cmdnewname"));
        },
        QStringLiteral("DKP"));
    EXPECT_EQ(prelim.event, QStringLiteral("7"));
}

TEST_F(NewNameTest, OnlyItsButtonsEndIt)
{
    const Outcome o = ask([this] {
        auto* w = window(QStringLiteral("frmnewname"));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        // Leaving out the title bar's button does not stop a close request from elsewhere, and
        // Escape normally rejects a dialog, so both are tried before the visibility check.
        w->close();
        press(QStringLiteral("Text3"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        click(QStringLiteral("cmdoverwrite"));
    });
    EXPECT_EQ(o.choice, 1);
}
