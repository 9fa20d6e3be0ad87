#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "results/save.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace ResultsCols;

// The results screen opened through the main window's command, with a timed final (event 1) of
// eight lanes: Ann in lane 4 (row 3), Bea in lane 5 (row 4), the other lanes empty.
class GridEditingTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        setup(SetupHtmlFolder) = QString();
        setup(SetupTimerOptions) = QStringLiteral("00").leftJustified(30, QLatin1Char('0'));
        setup(SetupWtsOptions) = QString();
        setup(SetupDolphinSession) = QString(20, QLatin1Char(' '));
        setup(SetupSaveAwardLabels) = QStringLiteral("0");
        savesetup(meetState().SetupValues);
        registerResultsSave();
        addEvent({.number = 1});
        ann = seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
        bea = seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5);
    }

    void runScreen(const std::function<void(ENTERINGRESULTS*)>& script)
    {
        onModal(QStringLiteral("ENTERINGRESULTS"), [&](QWidget* w) {
            screen = static_cast<ENTERINGRESULTS*>(w);
            g = grid("TDBGrid1");
            script(screen);
            screen = nullptr;
        });
        WindowRegistry::command(QStringLiteral("mnuEnterResults"))();
        settle();
    }

    // A key to whatever has the focus in the screen (the grid or its cell editor).
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || !g->isAncestorOf(target))
            target = g;
        QTest::keyClick(target, Qt::Key(k), m);
        settle();
    }
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            if (!target || !(target == g || g->isAncestorOf(target)))
                target = g;
            QTest::keyClicks(target, QString(c));
        }
        settle();
    }
    // Goes to the row's Time cell, types, and presses Enter.
    void typeTime(int row, const QString& text, int finishKey = Qt::Key_Return)
    {
        g->setFocus();
        settle();
        g->setCurrentCell(row, TimeCol);
        settle();
        typeText(text);
        key(finishKey);
    }
    QString cell(int row, int col) { return g->text(row, col); }
    QString entryField(int eid, const char* field)
    {
        return value(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM entries WHERE eid = ?")
                         .arg(QString::fromLatin1(field)),
                     {eid})
            .toString();
    }
    QString work(int lane, const char* field)
    {
        return value(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM hstable6 WHERE lane = ?")
                         .arg(QString::fromLatin1(field)),
                     {QString::number(lane)})
            .toString();
    }

    ENTERINGRESULTS* screen = nullptr;
    Grid* g = nullptr;
    int ann = 0;
    int bea = 0;
};

} // namespace

TEST_F(GridEditingTest, Smoke)
{
    runScreen([&](ENTERINGRESULTS*) {
        typeTime(3, "10234");
        EXPECT_EQ(cell(3, TimeCol), " 1:02.34");
        EXPECT_EQ(work(4, "time"), " 1:02.34");
        EXPECT_EQ(work(4, "dectime"), "62.34");
        EXPECT_EQ(entryField(ann, "finalwatch1"), "62.34");
        EXPECT_EQ(g->row(), 4);
        EXPECT_EQ(g->col(), TimeCol);
        click("CMDEXIT");
    });
    EXPECT_EQ(entryField(ann, "finaltime"), "62.34");
}
