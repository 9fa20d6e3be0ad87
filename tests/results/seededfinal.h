#pragma once

#include "test_lanemoves.h"

#include <QApplication>
#include <QFocusEvent>

// The results screen over a meet with a final seeded from its prelims: event 1 a timed final (Ann),
// event 5 prelims and finals with one final heat, Cy winning the prelims, Di second, Eve third.
class SeededFinalScreenTest : public InsertingScreenTest
{
protected:
    void SetUp() override
    {
        InsertingScreenTest::SetUp();
        setup(SetupResultsEntryOptions) = QStringLiteral("00000000000000000000");
        savesetup(meetState().SetupValues);
        addEvent({.number = 1});
        seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"finalplace", 1}});
        addEvent({.number = 5, .format = "4"});
        cy = seeded(addAthlete("Cy", "Three", "12"), 5, 1, 3, true, {{"prelimtime", "30.00"}});
        di = seeded(addAthlete("Di", "Four", "12"), 5, 1, 4, true, {{"prelimtime", "31.00"}});
        eve = seeded(addAthlete("Eve", "Five", "12"), 5, 1, 5, true, {{"prelimtime", "32.00"}});
    }

    // The director clicks the list (it takes the focus) and picks the line.
    void show(int event, const char* mark)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>(QStringLiteral("comboevents")), &focus);
        choose(QStringLiteral("comboevents"),
               screen->state().EventLines.at(lineOf(screen->state(), event, QString::fromLatin1(mark))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }

    int cy = 0;
    int di = 0;
    int eve = 0;
};
