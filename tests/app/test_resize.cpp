/*
 * Checks how windows and their fonts scale. scaleFont() is tried alone on a table of sizes,
 * FormResize on a real form whose layout it records once and then rescales, and
 * fitPlacedControlsToFont() on a window whose captions are wider than their controls. FormResize
 * also leaves its ratios in the shared meetState(), so its tests reset that state at both ends.
 */
#include "common/resizerules.h"
#include "common/ui/fontfit.h"
#include "common/ui/formresize.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

TEST(FormResizeRules, FontsFollowTheVerticalRatioWithinTheirLimits)
{
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString small = QStringLiteral("Small Fonts");
    // The size is the recorded size times the ratio, held between 0.6 and 1.25 times the recorded
    // size: 8.25 x 1.5 would be 12.375 and stops at 10.3125, 8.25 x 0.5 would be 4.125 and stops
    // at 4.95. The face follows from the resulting size and the recorded face, not from the
    // current one.
    const struct {
        double recorded;
        double ratio;
        const char* current;
        double size;
        const char* name;
    } cases[] = {
        {8.25, 1.5, "MS Sans Serif", 10.3125, "MS Sans Serif"}, // held at +25 %
        {8.25, 1.1, "MS Sans Serif", 9.075, "MS Sans Serif"},
        {8.25, 0.5, "MS Sans Serif", 4.95, "Small Fonts"}, // held at -40 %, below 7 points
        {8.25, 1.0, "Small Fonts", 8.25, "MS Sans Serif"}, // back to the recorded face
        {7.0, 1.0, "MS Sans Serif", 7.0, "MS Sans Serif"}, // exactly 7 keeps the face
        {6.0, 1.0, "MS Sans Serif", 6.0, "Small Fonts"},   // small from the start
    };
    for (const auto& c : cases) {
        const ScaledFont f = scaleFont(c.recorded, sans, QString::fromLatin1(c.current), c.ratio);
        // Compared with a tolerance because products such as 8.25 x 1.1 have no exact binary
        // value.
        EXPECT_NEAR(f.size, c.size, 1e-9) << c.recorded << " x " << c.ratio;
        EXPECT_EQ(f.name, QString::fromLatin1(c.name)) << c.recorded << " x " << c.ratio;
    }
    (void)small;
}

TEST(FormResize, ControlsScaleFromTheRecordedLayout)
{
    resetSharedState();
    QWidget form;
    form.resize(400, 200);
    auto* label = new QLabel(QStringLiteral("Counts"), &form);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(20, 10, 100, 20);
    QFont f = label->font();
    f.setFamily(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    label->setFont(f);
    auto* combo = new QComboBox(&form);
    combo->setGeometry(40, 60, 120, 24);
    auto* bar = new QStatusBar(&form);
    bar->setGeometry(0, 180, 400, 20);

    FormResize r;
    // The sizes of this moment, on a 400 x 200 form, are the base of each later resize; one record
    // is kept for each of the three controls.
    r.SaveSizes(&form);
    EXPECT_EQ(r.recordCount(), 3);

    // Both ratios are 1.5, so the label goes from (20, 10, 100, 20) to (30, 15, 150, 30). The
    // combo box moves and widens but keeps its height of 24, and the status bar is left exactly
    // where it was.
    form.resize(600, 300);
    r.ResizeControls(&form);
    EXPECT_EQ(label->geometry(), QRect(30, 15, 150, 30));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 10.3125);
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(60, 90));
    EXPECT_EQ(combo->width(), 180);
    EXPECT_EQ(combo->height(), 24);
    EXPECT_EQ(bar->geometry(), QRect(0, 180, 400, 20));
    EXPECT_FLOAT_EQ(meetState().GridScaleX, 1.5F);
    EXPECT_FLOAT_EQ(meetState().GridScaleY, 1.5F);

    form.resize(200, 100);
    r.ResizeControls(&form);
    EXPECT_NEAR(label->font().pointSizeF(), 4.95, 0.01);
    EXPECT_EQ(label->font().family(), QStringLiteral("Small Fonts"));

    // Doubling only the width leaves fonts alone; any path ends where one resize would.
    form.resize(800, 200);
    r.ResizeControls(&form);
    EXPECT_EQ(label->geometry(), QRect(40, 10, 200, 20));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
    EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif"));
    resetSharedState();
}

TEST(FormResize, NothingIsScaledWithoutARecordedSize)
{
    resetSharedState();
    QWidget form;
    form.resize(0, 0);
    auto* b = new QPushButton(&form);
    b->setGeometry(5, 5, 50, 20);
    FormResize r;
    r.SaveSizes(&form);
    // A value that no resize here would produce: 0.5 still standing afterwards shows that the
    // ratio was not written at all. With a recorded width of 0 there is nothing to divide by.
    meetState().GridScaleX = 0.5F;
    form.resize(300, 300);
    r.ResizeControls(&form);
    EXPECT_EQ(b->geometry(), QRect(5, 5, 50, 20));
    EXPECT_FLOAT_EQ(meetState().GridScaleX, 0.5F);
    resetSharedState();
}

// A window placed by hand for a smaller font grows, controls and size alike, until its captions fit;
// a control kept out of sight below the window does not count.
TEST(FontFit, AHandPlacedWindowGrowsUntilItsCaptionsFit)
{
    QWidget form;
    QFont f(QStringLiteral("DejaVu Sans"), 10);
    form.setFont(f);
    form.setFixedSize(300, 200);
    auto* narrow = new QPushButton(QStringLiteral("Scratch Pad by &ATHLETE"), &form);
    narrow->setGeometry(100, 40, 110, 25);
    auto* label = new QLabel(QStringLiteral("Start Seeding/Unseeding With Event #:"), &form);
    label->setGeometry(10, 100, 200, 17);
    auto* hidden = new QPushButton(QStringLiteral("A caption far too long for its little button"), &form);
    // Lies at y = 400 on a form 200 high, so its long caption on a 20 pixel button must not enter
    // the factor.
    hidden->setGeometry(10, 400, 20, 20);
    auto* wide = new QPushButton(QStringLiteral("OK"), &form);
    wide->setGeometry(10, 150, 80, 25);

    const QSizeF room = captionRoom(&form);
    EXPECT_GT(room.width(), 1.0);
    EXPECT_LT(room.width(), 1.6); // the hidden button would ask for more
    fitPlacedControlsToFont(&form);

    QStyleOptionButton opt;
    // The style's contents rectangle is the room left inside the button's frame, which is what the
    // caption has to fit; the button's full width would let a cut caption pass.
    opt.initFrom(narrow);
    opt.text = narrow->text();
    EXPECT_GE(narrow->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, narrow).width(),
              narrow->fontMetrics().size(Qt::TextShowMnemonic, narrow->text()).width());
    EXPECT_GE(label->width(), label->minimumSizeHint().width());
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // still fixed
    // The form's width is rounded up and positions are rounded down: with a factor of 1.25 the
    // form would be 375 wide and the button would stand at x = 125.
    EXPECT_EQ(form.width(), int(std::ceil(300 * room.width())));
    EXPECT_EQ(narrow->x(), int(std::floor(100 * room.width())));
    EXPECT_DOUBLE_EQ(captionRoom(&form).width(), 1.0); // once is enough
}
