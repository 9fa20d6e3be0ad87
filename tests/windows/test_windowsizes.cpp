#include "app/ui/areawindows.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "support/testmeet.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace
{

// The smallest screen the program is made for, less the title bar and a desktop panel.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800 - 40;

// Here the windows are only opened and measured: every message takes its safest answer (the
// last button: No, Cancel or OK), every chooser is cancelled and no window is run modally.
class SafestAnswers final : public Prompts, public ModalRunner
{
public:
    int msgBox(const QString&, int style, const QString&) override
    {
        switch (style & 0xF) {
        case vb::OKCancel:
        case vb::YesNoCancel:
        case vb::RetryCancel:
            return vb::Cancel;
        case vb::YesNo:
            return vb::No;
        case vb::AbortRetryIgnore:
            return vb::Ignore;
        default:
            return vb::OK;
        }
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}
    int runModal(QWidget*) override { return 0; }
};

class WindowSizeTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_prompts = installPrompts(&m_answers);
        m_runner = installModalRunner(&m_answers);
        // a meet of the store, as the program leaves it after start-up
        copyTestMeet(home());
        openTestMeet(home());
        MeetState& s = meetState();
        ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
        registerAreaWindows();
    }
    void TearDown() override
    {
        WindowRegistry::unloadAll();
        installPrompts(m_prompts);
        installModalRunner(m_runner);
        WindowTest::TearDown();
    }

    SafestAnswers m_answers;
    Prompts* m_prompts = nullptr;
    ModalRunner* m_runner = nullptr;
};

// The size a window opens with: the size it gives itself, else what its layout asks for.
QSize openingSize(QWidget* w)
{
    return w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
}

} // namespace

TEST_F(WindowSizeTest, EveryRegisteredWindowFitsTheSmallestScreen)
{
    const QStringList names = WindowRegistry::registered();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        BaseWindow* w = WindowRegistry::get(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        w->ensurePolished();
        if (w->layout())
            w->layout()->activate();
        const QSize opens = openingSize(w);
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        const std::string what = QStringLiteral("%1 opens %2 x %3, needs at least %4 x %5")
                                     .arg(name)
                                     .arg(opens.width())
                                     .arg(opens.height())
                                     .arg(least.width())
                                     .arg(least.height())
                                     .toStdString();
        EXPECT_LE(opens.width(), kScreenWidth) << what;
        EXPECT_LE(opens.height(), kScreenHeight) << what;
        EXPECT_LE(least.width(), kScreenWidth) << what;
        EXPECT_LE(least.height(), kScreenHeight) << what;
        WindowRegistry::unloadAll();
    }
}
