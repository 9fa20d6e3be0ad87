/*
 * Drives the modal dialog that asks how many divers go on to the finals, seen from its caller.
 * Each test hands a count to Loader along with a script; the script types, clicks or presses keys
 * while the dialog is up, and the count left in the by-reference argument is then checked. The
 * dialog will not close on a count below one, so a script has to end on a valid count or Loader
 * does not come back.
 */
#include "seeding/ui/frmdiverfinals.h"
#include "support/windowtest.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

const QString kWindow = QStringLiteral("frmdiverfinals");
const QString kBox = QStringLiteral("txtnumfinaldivers");
const QString kEnterCount = QStringLiteral("Enter number of divers for finals.");

class DiverFinalsTest : public WindowTest
{
protected:
    // The results save's call: Loader with `offered`, the dialog driven by `script`; the count back.
    qint16 runLoader(qint16 offered, const std::function<void()>& script)
    {
        // The script is registered before Loader is called, because Loader returns only once the
        // dialog has gone.
        onModal(kWindow, [&](QWidget*) { script(); });
        qint16 num = offered;
        form<frmdiverfinals>()->Loader(num);
        verifyPrompts();
        EXPECT_EQ(WindowRegistry::find(kWindow), nullptr) << "Loader unloads the dialog";
        return num;
    }
    bool stillOpen() { return window(kWindow) && window(kWindow)->isVisible(); }
};

TEST_F(DiverFinalsTest, OffersTheCountSelectedAndHandsBackTheLeadingNumberTyped)
{
    const qint16 back = runLoader(12, [&] {
        EXPECT_EQ(textOf(QStringLiteral("Label1")),
                  QStringLiteral("How many DIVERS to qualify for the finals?"));
        EXPECT_EQ(textOf(kBox), QStringLiteral("12"));
        find<QLineEdit>(kBox)->setFocus();
        settle();
        EXPECT_EQ(find<QLineEdit>(kBox)->selectedText(), QStringLiteral("12")) << "typing replaces it";
        type(kBox, QStringLiteral("123"));
        EXPECT_EQ(textOf(kBox), QStringLiteral("12")) << "two characters at most";
        // Reading stops at the first character that is no digit, so 5a counts as 5 and is accepted
        // without a message.
        type(kBox, QStringLiteral("5a"));
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(back, 5);
}

TEST_F(DiverFinalsTest, ACountBelowOneIsRefusedAndTheDialogStaysOpenWithTheTextUnchanged)
{
    // -1 fits the two-character limit and is refused for its value; ab, the empty text and the
    // blank hold no leading number and get the same message as 0.
    for (const char* text : {"0", "-1", "ab", "", " "}) {
        SCOPED_TRACE(text);
        const qint16 back = runLoader(3, [&] {
            type(kBox, QString::fromLatin1(text));
            expectMsg(QString(), kEnterCount, vb::OK);
            click(QStringLiteral("cmdok"));
            verifyPrompts();
            EXPECT_TRUE(stillOpen());
            EXPECT_EQ(textOf(kBox), QString::fromLatin1(text));
            // A valid count is needed to end the dialog; 99 is also the largest that two
            // characters can hold.
            type(kBox, QStringLiteral("99"));
            click(QStringLiteral("cmdok"));
        });
        EXPECT_EQ(back, 99);
    }
}

TEST_F(DiverFinalsTest, EscapeAndAnyOtherCloseActAsOkAndF1DoesNothing)
{
    EXPECT_EQ(runLoader(12,
                        [&] {
                            type(kBox, QStringLiteral("7"));
                            press(kBox, Qt::Key_F1);
                            EXPECT_TRUE(stillOpen());
                            EXPECT_EQ(textOf(kBox), QStringLiteral("7"));
                            press(kBox, Qt::Key_Escape);
                        }),
              7);
    EXPECT_EQ(runLoader(12,
                        [&] {
                            type(kBox, QStringLiteral("0"));
                            expectMsg(QString(), kEnterCount, vb::OK);
                            press(kBox, Qt::Key_Escape);
                            verifyPrompts();
                            EXPECT_TRUE(stillOpen());
                            // The 0 is still in the box, so the close runs into the same refusal
                            // and needs its own expected message.
                            expectMsg(QString(), kEnterCount, vb::OK);
                            window(kWindow)->close();
                            verifyPrompts();
                            EXPECT_TRUE(stillOpen()) << "closing is refused like OK";
                            type(kBox, QStringLiteral("4"));
                            window(kWindow)->close();
                        }),
              4);
}

} // namespace
