/*
 * Watches the main window's progress strip while GetMeetList runs. An event filter notes the
 * paints and shows as they happen, since the strip is hidden again by the time the call returns
 * and its steps could not be seen afterwards.
 */
#include "mainwindowtest.h"

#include "platform/ui/controls.h"
#include "store/meetlist.h"

#include <QEvent>

namespace
{
// Records what the progress box shows each time it is painted, and when it is shown.
class PaintLog final : public QObject
{
public:
    explicit PaintLog(ProgressStrip* bar) : m_bar(bar) { bar->installEventFilter(this); }
    QStringList painted;
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Repeated paints of the same text are stored once, and the empty check keeps last() off
        // an empty list.
        if (event->type() == QEvent::Paint && (painted.isEmpty() || painted.last() != m_bar->text()))
            painted << m_bar->text();
        if (event->type() == QEvent::Show)
            ++shown;
        return QObject::eventFilter(watched, event);
    }

private:
    ProgressStrip* m_bar;
};
} // namespace

using MeetListProgressTest = MainWindowTest;

TEST_F(MeetListProgressTest, TheMainWindowShowsGettingMeetsWhileTheMeetListRuns)
{
    start();
    auto* bar = find<ProgressStrip>(QStringLiteral("pb"));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    // Installed after start(), so only the list run below is logged.
    PaintLog log(bar);

    qint16 count = 0;
    QStringList list;
    GetMeetList(count, list);

    EXPECT_EQ(count, 1);
    EXPECT_GE(log.shown, 1);
    EXPECT_FALSE(bar->isVisible());
    ASSERT_FALSE(log.painted.isEmpty());
    // The first text has no number before the percent sign.
    EXPECT_EQ(log.painted.first(), QStringLiteral("Getting Meets   %"));
    EXPECT_TRUE(log.painted.contains(QStringLiteral("Getting Meets   50%")));
    EXPECT_EQ(log.painted.last(), QStringLiteral("Getting Meets   100%"));
    EXPECT_EQ(bar->percent(), 100);
}
