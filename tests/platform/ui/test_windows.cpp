#include "testwindows.h"

#include "platform/ui/qtprompts.h"
#include "support/windowtest.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using WindowMechanics = WindowTest;

TEST_F(WindowMechanics, AScriptedMessageAnswersYes)
{
    open<FrmAsk>();
    expectMsg(QString::fromLatin1(FrmAsk::kTitle), QStringLiteral("Delete Smith, Anna?\nHer entries go too."),
              vb::Yes);
    click(QStringLiteral("CmdDelete"));
    EXPECT_EQ(textOf(QStringLiteral("LblState")), QStringLiteral("Deleted"));
}

TEST_F(WindowMechanics, AnUnexpectedMessageAndAnUnusedAnswerAreCaught)
{
    open<FrmAsk>();
    expectMsg(QStringLiteral("Save Meet"), QStringLiteral("Save changes?"), vb::No);
    click(QStringLiteral("CmdDelete"));

    // The unexpected message got its default button (Yes); the script reports it and the answer it
    // still holds. The fixture would fail the test on both; here they are the point, so take them.
    EXPECT_EQ(textOf(QStringLiteral("LblState")), QStringLiteral("Deleted"));
    const QStringList problems = script().takeProblems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("unexpected MsgBox [Delete Athlete]")))
        << problems[0].toStdString();
    EXPECT_EQ(script().unused(), QStringList{QStringLiteral("MsgBox [Save Meet] \"Save changes?\"")});
    script().reset();
}

TEST_F(WindowMechanics, ALoaderDialogIsDrivenThroughRunModal)
{
    QString name = QStringLiteral("Smith");
    bool ok = false;

    onModal(QStringLiteral("DlgRename"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("TxtName")), QStringLiteral("Smith"));
        type(QStringLiteral("TxtName"), QString());
        expectMsg(QString(), QStringLiteral("Please enter a name."), vb::OK);
        click(QStringLiteral("CmdOK")); // refused, the dialog stays
        EXPECT_TRUE(window(QStringLiteral("DlgRename"))->isVisible());
        type(QStringLiteral("TxtName"), QStringLiteral("Jones"));
        press(QStringLiteral("TxtName"), Qt::Key_Return); // Enter presses the default button
    });
    form<DlgRename>()->Loader(name, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("Jones"));

    onModal(QStringLiteral("DlgRename"), [this](QWidget*) {
        type(QStringLiteral("TxtName"), QStringLiteral("Brown"));
        press(QStringLiteral("TxtName"), Qt::Key_Escape); // Escape presses the cancel button
    });
    form<DlgRename>()->Loader(name, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(name, QStringLiteral("Jones"));
}

TEST_F(WindowMechanics, ADialogThatUnloadsItselfStaysAliveUntilItsLoaderHasReadIt)
{
    // The test script, and the program's own runner with a real event loop.
    QtPrompts real;
    for (ModalRunner* runner : {static_cast<ModalRunner*>(&script()), static_cast<ModalRunner*>(&real)}) {
        QPointer<DlgUnloading> dlg = form<DlgUnloading>();
        if (runner == &script()) {
            onModal(QStringLiteral("DlgUnloading"), [this](QWidget*) {
                type(QStringLiteral("TxtName"), QStringLiteral("Jones"));
                click(QStringLiteral("CmdOK")); // unloads; the script settles posted deletions
            });
        } else {
            QTimer::singleShot(0, dlg, [dlg] {
                dlg->TxtName->setText(QStringLiteral("Jones"));
                dlg->CmdOK->click();
            });
        }
        ModalRunner* previous = installModalRunner(runner);
        QString name;
        dlg->Loader(name);
        installModalRunner(previous);

        EXPECT_EQ(name, QStringLiteral("Jones"));
        EXPECT_FALSE(dlg.isNull()); // read from a live window
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("DlgUnloading")), nullptr);
        settle();
        EXPECT_TRUE(dlg.isNull()); // and gone once control is back in the event loop
    }
}

TEST_F(WindowMechanics, KeyPreviewSeesAChordBeforeTheFocusedControl)
{
    FrmKeys* w = open<FrmKeys>();
    type(QStringLiteral("TxtName"), QStringLiteral("ab"));
    press(QStringLiteral("TxtName"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(w->finds, 1);
    EXPECT_EQ(textOf(QStringLiteral("TxtName")), QStringLiteral("AB")); // changed keys, chord swallowed
}

// A leaving rule runs as the focus leaves its box; a box that refuses takes the focus back, and when
// that move makes a second refusing box refuse too, the second gives way: no endless exchange.
TEST_F(WindowMechanics, LeavingRulesRunOnceAndTwoRefusingBoxesDoNotPassTheFocusForEver)
{
    FrmRules* w = open<FrmRules>();
    QLineEdit* a = w->boxes[0];
    QLineEdit* b = w->boxes[1];
    QLineEdit* free = w->boxes[2];
    a->setText(QStringLiteral("kept"));
    b->setText(QStringLiteral("kept"));
    a->setFocus(Qt::OtherFocusReason);
    settle();
    w->runs.clear();
    // Lawful boxes: leaving each runs its rule once and lets the focus go.
    b->setFocus(Qt::TabFocusReason);
    settle();
    free->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(w->runs, (QStringList{QStringLiteral("TxtA"), QStringLiteral("TxtB")}));
    EXPECT_EQ(QApplication::focusWidget(), free);

    // Both boxes empty: A refuses and takes the focus back from B, which refuses in turn and gives way.
    a->clear();
    b->clear();
    a->setFocus(Qt::TabFocusReason);
    settle();
    w->runs.clear();
    expectMsg(QString(), QString::fromLatin1(FrmRules::kEmpty), vb::OK);
    expectMsg(QString(), QString::fromLatin1(FrmRules::kEmpty), vb::OK);
    b->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i)
        settle();
    verifyPrompts();
    EXPECT_EQ(w->runs, (QStringList{QStringLiteral("TxtA"), QStringLiteral("TxtB")}));
    EXPECT_EQ(QApplication::focusWidget(), a);

    // A hidden window runs no rule.
    w->hide();
    settle();
    free->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->runs.size(), 2);
}

TEST_F(WindowMechanics, MouseReleaseStepsRunForTheMouseOnlyAfterTheChange)
{
    auto* w = open<FrmReleases>();
    click(QStringLiteral("OptKind(2)"));
    click(QStringLiteral("ChkBox"));
    click(QStringLiteral("ChkBox"));
    EXPECT_EQ(w->steps, (QStringList{QStringLiteral("OptKind(2) on"), QStringLiteral("ChkBox on"),
                                     QStringLiteral("ChkBox off")}));
    w->steps.clear();

    // Keys, code and a release off the button change the state but run no step.
    press(QStringLiteral("OptKind(2)"), Qt::Key_Up);
    EXPECT_TRUE(w->options[0]->isChecked());
    press(QStringLiteral("ChkBox"), Qt::Key_Space);
    EXPECT_TRUE(w->ChkBox->isChecked());
    w->options[1]->click();
    w->options[0]->setChecked(true);
    QTest::mousePress(w->ChkBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->ChkBox->height() / 2));
    QTest::mouseRelease(w->ChkBox, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    w->ChkBox->click();
    settle();
    EXPECT_TRUE(w->steps.isEmpty()) << w->steps.join(QLatin1Char(',')).toStdString();
}

TEST_F(WindowMechanics, TheRegistryKeepsAWindowUntilItIsUnloaded)
{
    FrmGuarded* w = form<FrmGuarded>();
    EXPECT_EQ(w->loads, 1);
    EXPECT_EQ(form<FrmGuarded>(), w);

    w->dirty = true;
    show(w);
    EXPECT_FALSE(w->close()); // the director's close, refused
    EXPECT_FALSE(w->unloadWindow());
    EXPECT_EQ(form<FrmGuarded>(), w);
    EXPECT_EQ(w->modes, (QList<int>{vb::FormControlMenu, vb::FormCode}));

    w->dirty = false;
    EXPECT_TRUE(w->unloadWindow());
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmGuarded")), nullptr);
    auto* again = qobject_cast<FrmGuarded*>(open(QStringLiteral("FrmGuarded"))); // by name, afresh
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->loads, 1);
    EXPECT_TRUE(again->modes.isEmpty()); // a fresh window
}

namespace
{
// A window that places itself while it loads, before its layout has given it its size, as the
// system's windows do.
class PlacedAtLoad : public BaseWindow
{
public:
    PlacedAtLoad(QSize content, bool rightEdge) : m_rightEdge(rightEdge)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget(this);
        body->setFixedSize(content);
        l->addWidget(body);
    }

protected:
    void load() override { m_rightEdge ? rightAlignForm() : centerForm(); }

private:
    bool m_rightEdge;
};
} // namespace

TEST_F(WindowMechanics, AWindowPlacedWhileLoadingStandsOnTheScreenAtTheSizeItIsShownWith)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    enum Where { Centre, RightEdge, MovedAfter };
    struct Case {
        QSize content;
        Where where;
    };
    const Case cases[] = {
        {{500, 300}, Centre},
        // larger than the screen: against its left or top edge
        {{area.width() + 300, 200}, Centre},
        {{300, area.height() + 50}, Centre},
        {{300, 200}, RightEdge},
        {{area.width() + 300, 200}, RightEdge},
        {{300, 200}, MovedAfter}, // the window moves itself once placed: it stays there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, %3")
                         .arg(c.content.width())
                         .arg(c.content.height())
                         .arg(c.where)
                         .toStdString());
        PlacedAtLoad w(c.content, c.where == RightEdge);
        w.ensureLoaded(); // as the registry loads a window when it makes it
        if (c.where == MovedAfter)
            w.move(12, 34);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), c.content);
        const QSize frame = w.frameGeometry().size();
        const int margin = static_cast<int>(std::lround(100.0 * w.logicalDpiX() / 1440.0));
        const int top = std::max(area.y(), area.y() + (area.height() - frame.height()) / 2);
        QPoint at;
        if (c.where == Centre)
            at = {std::max(area.x(), area.x() + (area.width() - frame.width()) / 2), top};
        else if (c.where == RightEdge)
            at = {std::max(area.x(), area.x() + area.width() - frame.width() - margin), top};
        else
            at = {12, 34};
        EXPECT_EQ(w.pos(), at);
        const bool larger = frame.width() > area.width() || frame.height() > area.height();
        EXPECT_TRUE(c.where == MovedAfter || larger || area.contains(w.frameGeometry()));
        w.hide();
    }
}

TEST_F(WindowMechanics, ControlMakersNameCaptionAndStartEmpty)
{
    FrmAsk* w = open<FrmAsk>();
    QRadioButton* opt =
        ctl::option(w, QStringLiteral("OptReport"), 2, QStringLiteral("&Results"), QStringLiteral("tip"));
    EXPECT_EQ(opt->objectName(), QStringLiteral("OptReport(2)"));
    EXPECT_EQ(ctl::arrayIndex(opt), 2);
    EXPECT_EQ(ctl::element<QRadioButton>(w, QStringLiteral("OptReport"), 2), opt);
    EXPECT_EQ(opt->toolTip(), QStringLiteral("tip"));

    for (bool editable : {false, true}) {
        QComboBox* combo = ctl::comboBox(w, QStringLiteral("CboStroke"), editable);
        combo->addItem(QStringLiteral("Free"));
        combo->addItem(QStringLiteral("Back"));
        EXPECT_EQ(combo->currentIndex(), -1) << editable;
        ctl::fillCombo(combo, {QStringLiteral("Breast"), QStringLiteral("Fly")});
        EXPECT_EQ(combo->currentIndex(), -1) << editable;
        EXPECT_EQ(combo->currentText(), QString()) << editable;
        delete combo;
    }

    MaskedBox* time = ctl::masked(w, QStringLiteral("MskTime"), QStringLiteral("##:##.##"));
    time->show();
    EXPECT_EQ(time->text(), QStringLiteral("__:__.__"));
    time->setFocus();
    time->setCursorPosition(0);
    QTest::keyClicks(time, QStringLiteral("0105"));
    EXPECT_EQ(time->text(), QStringLiteral("01:05.__"));
    EXPECT_EQ(time->clipText(), QStringLiteral("01:05."));

    QLabel* caption = ctl::label(w, QStringLiteral("LblTeam"), QStringLiteral("&Team:"));
    QLineEdit* team = ctl::textBox(w, QStringLiteral("TxtTeam"));
    caption->show();
    EXPECT_EQ(caption->buddy(), team); // the access key goes to the next control

    ProgressStrip* bar = ctl::progress(w, QStringLiteral("PicProgress"));
    bar->setPercent(42);
    EXPECT_EQ(bar->text(), QStringLiteral("42%"));
}

// The program's own message boxes: buttons, default, answers, title and line breaks of each style.
// An access key and the close box leave a cell without moving the focus: the window commits the
// open cell first, and a refused value takes the key or keeps the window open.
TEST_F(WindowMechanics, AnAccessKeyAndTheCloseBoxCommitTheOpenCellFirst)
{
    enum Road { AccessKey, CloseBox, WindowManager };
    for (const Road road : {AccessKey, CloseBox, WindowManager}) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::to_string(road) + (refused ? " refused" : ""));
            // Not a registry window: it outlives its close, for the test to read.
            auto* w = new FrmGrid;
            show(w);
            w->data.redim(1, 2, 0, 0);
            w->data.setValue(1, 0, QStringLiteral("Avery"));
            w->Grd->setArray(&w->data);
            w->Grd->setColumns({GridColumn(QStringLiteral("Name"), 2400)});
            auto* save = ctl::button(w, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
            w->layout()->addWidget(save);
            QStringList saved;
            QObject::connect(save, &QPushButton::clicked, w,
                             [&] { saved << w->data.value(1, 0).toString(); });
            QObject::connect(w->Grd, &Grid::beforeColUpdate, w,
                             [&](int, int, const QVariant&, QVariant& v, bool& cancel) {
                                 if (v.toString() == QLatin1String("0")) {
                                     MsgBox(QStringLiteral("Not a name."));
                                     cancel = true;
                                 }
                             });
            settle();
            w->Grd->setFocus();
            w->Grd->setCurrentCell(0, 0);
            QTest::keyClick(w->Grd, refused ? '0' : 'B');
            ASSERT_TRUE(w->Grd->editing());
            if (refused)
                expectMsg(QString(), QStringLiteral("Not a name."), vb::OK);
            if (road == AccessKey) {
                QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([save] { return !save->isDown(); }, 5000));
            } else if (road == CloseBox) {
                w->close();
            } else {
                w->windowHandle()->close();
            }
            settle();
            verifyPrompts();
            EXPECT_FALSE(w->Grd->editing());
            EXPECT_EQ(w->data.value(1, 0).toString(),
                      refused ? QStringLiteral("Avery") : QStringLiteral("B"));
            if (road == AccessKey) {
                EXPECT_EQ(saved, refused ? QStringList() : QStringList{QStringLiteral("B")});
            }
            EXPECT_EQ(w->isVisible(), road == AccessKey || refused);
            delete w;
        }
    }
}

TEST(QtPromptsTest, MessageBoxesFollowTheStyleNumbers)
{
    struct Case {
        int style;
        QList<int> answers; // in button order
        int defaultAnswer;
    };
    const Case cases[] = {
        {vb::OKOnly, {vb::OK}, vb::OK},
        {vb::OKCancel + vb::DefaultButton2, {vb::OK, vb::Cancel}, vb::Cancel},
        {vb::AbortRetryIgnore + vb::DefaultButton3, {vb::Abort, vb::Retry, vb::Ignore}, vb::Ignore},
        {vb::YesNoCancel + vb::Exclamation, {vb::Yes, vb::No, vb::Cancel}, vb::Yes},
        {vb::YesNo + vb::Question + vb::DefaultButton2, {vb::Yes, vb::No}, vb::No},
        {vb::RetryCancel + vb::Critical, {vb::Retry, vb::Cancel}, vb::Retry},
    };
    for (const Case& c : cases) {
        auto box = QtPrompts::buildMessageBox(QStringLiteral("Line one\rLine two"), c.style, QString());
        QList<int> answers;
        for (QAbstractButton* b : box->buttons())
            answers.append(QtPrompts::answerOf(*box, b));
        std::sort(answers.begin(), answers.end());
        QList<int> expected = c.answers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(answers, expected) << c.style;
        EXPECT_EQ(QtPrompts::answerOf(*box, box->defaultButton()), c.defaultAnswer) << c.style;
        EXPECT_EQ(box->windowTitle(), programTitle());
        EXPECT_EQ(box->text(), QStringLiteral("Line one\nLine two"));
    }
    EXPECT_EQ(QtPrompts::buildMessageBox(QString(), vb::Critical, QString())->icon(), QMessageBox::Critical);
    EXPECT_EQ(QtPrompts::buildMessageBox(QString(), vb::Information, QString())->icon(),
              QMessageBox::Information);
}

TEST(QtPromptsTest, TheProgramsRunnerReturnsWhenTheDialogHides)
{
    DlgRename dlg;
    QString name = QStringLiteral("Smith");
    bool ok = false;
    QTimer::singleShot(0, &dlg, [&dlg] {
        dlg.TxtName->setText(QStringLiteral("Jones"));
        dlg.CmdOK->click();
    });
    QtPrompts real;
    ModalRunner* previous = installModalRunner(&real);
    dlg.Loader(name, ok);
    installModalRunner(previous);
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("Jones"));
}

TEST(QtPromptsTest, TheSaveChooserAddsItsDefaultSuffixToANameWithoutOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* proposed;
        const char* chosen;
    } cases[] = {
        {"Winter Invitati-RES", "Winter Invitati-RES.SD3"},
        {"Winter.sd3", "Winter.sd3"},
        {"Winter.txt", "Winter.txt"},
        {"St. Mary's", "St. Mary's.SD3"}, // a period followed by a blank is part of the name
    };
    QtPrompts real;
    for (const auto& c : cases) {
        // The dialog accepted as it opens, with the proposed name.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    QMetaObject::invokeMethod(d, "accept"); // as the Save button does
        });
        const QString chosen = real.saveFileNameWithSuffix(QString(), dir.filePath(QLatin1String(c.proposed)),
                                                           QStringLiteral("SD3 Files (*.sd3)"), QStringLiteral("SD3"));
        EXPECT_EQ(chosen, dir.filePath(QLatin1String(c.chosen))) << c.proposed;
    }
}

TEST(QtPromptsTest, TheDefaultSuffixRuleOfTheOtherPrompts)
{
    const struct {
        const char* path;
        const char* suffix;
        const char* result;
    } cases[] = {
        {"/m/Winter Invitati-RES", "SD3", "/m/Winter Invitati-RES.SD3"},
        {"/m/Winter.sd3", "SD3", "/m/Winter.sd3"},
        {"/m/Winter.txt", "SD3", "/m/Winter.txt"},
        {"/m.d/Winter", "SD3", "/m.d/Winter.SD3"},     // a dot in the folder is no extension
        {"/m/St. Mary's", "SD3", "/m/St. Mary's.SD3"}, // nor a period followed by a blank
        {"/m/Smith Jr.", "SD3", "/m/Smith Jr.SD3"},    // nor a period that ends the name
        {"/m/Meet.v2.sd3", "SD3", "/m/Meet.v2.sd3"},
        {"", "SD3", ""}, // cancelled
        {"/m/Winter", "", "/m/Winter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultSuffix(QLatin1String(c.path), QLatin1String(c.suffix)), QLatin1String(c.result)) << c.path;
}
