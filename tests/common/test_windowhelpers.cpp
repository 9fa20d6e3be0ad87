/*
 * Runs the form helpers on real Qt widgets and reads the result back from them as a position, a
 * palette colour or list items. Expected positions are computed from the available area of the
 * widget's own screen, so they hold for any resolution or screen origin. The helpers are called
 * repeatedly on one widget, which shows that a later call replaces the earlier result.
 */
#include <gtest/gtest.h>

#include "common/ui/windowhelpers.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace
{

QRect screenOf(const QWidget& w)
{
    return w.screen()->availableGeometry();
}

} // namespace

TEST(WindowPlacement, CentresAndRightAlignsOnTheScreen)
{
    QWidget window;
    const QRect screen = screenOf(window);

    window.resize(300, 200);
    CenterForm(&window);
    EXPECT_EQ(window.pos(),
              QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2));
    EXPECT_EQ(window.size(), QSize(300, 200));

    window.resize(screen.size());
    CenterForm(&window);
    EXPECT_EQ(window.pos(), screen.topLeft());

    // Larger than the screen: its top-left corner on the screen's.
    window.resize(screen.width() + 40, screen.height() + 20);
    CenterForm(&window);
    EXPECT_EQ(window.pos(), screen.topLeft());
    // Each axis is limited on its own: plain centring would give x an offset of -20, which becomes
    // 0, while y is still centred.
    window.resize(screen.width() + 40, 200);
    CenterForm(&window);
    EXPECT_EQ(window.pos(), QPoint(screen.x(), screen.y() + (screen.height() - 200) / 2));
    window.resize(screen.width() + 40, 200);
    RightAlignForm(&window);
    EXPECT_EQ(window.x(), screen.x());

    // 100 twips from the right edge: a window that much narrower than the screen lands at the left.
    const int margin = static_cast<int>(std::lround(100.0 * window.logicalDpiX() / 1440.0));
    // At 96 dpi the margin is 100 * 96 / 1440 = 6.67, rounded to 7 pixels; this width then leaves
    // an offset of exactly 0.
    window.resize(screen.width() - margin, 200);
    RightAlignForm(&window);
    EXPECT_EQ(window.pos(), QPoint(screen.x(), screen.y() + (screen.height() - 200) / 2));

    window.resize(300, 200);
    RightAlignForm(&window);
    EXPECT_EQ(window.x(), screen.x() + screen.width() - 300 - margin);
}

TEST(HiliteChoice, ShowsChosenOptionsInBlue)
{
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);
    auto colour = [](const QAbstractButton& b) { return b.palette().color(QPalette::WindowText); };

    QCheckBox box;
    box.setTristate(true);
    box.setCheckState(Qt::Checked);
    HiliteChoice(&box);
    EXPECT_EQ(colour(box), blue);
    // The box is still blue from the step before, so black here means the helper resets the colour
    // as well as sets it.
    box.setCheckState(Qt::PartiallyChecked);
    HiliteChoice(&box);
    EXPECT_EQ(colour(box), black);
    box.setCheckState(Qt::Unchecked);
    HiliteChoice(&box);
    EXPECT_EQ(colour(box), black);

    QWidget page;
    // The shared parent makes the two buttons exclusive and deletes them with the page.
    auto* chosen = new QRadioButton(&page);
    auto* other = new QRadioButton(&page);
    chosen->setChecked(true);
    HiliteChoice(chosen);
    HiliteChoice(other);
    EXPECT_EQ(colour(*chosen), blue);
    EXPECT_EQ(colour(*other), black);
}

TEST(FillStates, FillsTheFiftyOneStateCodesWithNoneChosen)
{
    QComboBox list;
    list.addItem(QStringLiteral("old"));
    list.setCurrentIndex(0);
    FillStates(&list);
    ASSERT_EQ(list.count(), 51);
    EXPECT_EQ(list.itemText(0), QLatin1String("AL"));
    EXPECT_EQ(list.itemText(1), QLatin1String("AK"));
    EXPECT_EQ(list.itemText(49), QLatin1String("WY"));
    EXPECT_EQ(list.itemText(50), QLatin1String("DC"));
    EXPECT_EQ(list.currentIndex(), -1);
    // A second fill must not add to the first, which would give 102 items.
    FillStates(&list);
    EXPECT_EQ(list.count(), 51);
}
