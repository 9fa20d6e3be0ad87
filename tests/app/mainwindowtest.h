#pragma once

#include "app/ui/form1.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "support/seamanswer.h"
#include "support/windowtest.h"

#include <QAction>
#include <QHash>
#include <QStringList>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A main window on a fresh program folder, with the program's end and the help viewer caught.
class MainWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Form1::registerAreasOnce();
        // These tests start on meets without their meet setup: the setup screen stays closed. The
        // requests of start-up and of areas not built are answered by the tests that need them.
        Notifier& n = notifier();
        m_unanswered = std::make_unique<Unanswered>(
            n.openMeetSetup, n.openNewMeetSetup, n.showMeetSetup, n.checkForUpgrade, n.readCredentials,
            n.signIn, n.loadFinaPoints, n.clearDivisions, n.entriesWarning, n.enterResultsSetup);
    }
    void TearDown() override
    {
        for (auto it = m_saved.constBegin(); it != m_saved.constEnd(); ++it)
            WindowRegistry::setCommand(it.key(), it.value());
        m_window.reset();
        m_unanswered.reset();
        WindowTest::TearDown();
    }

    Form1* makeWindow()
    {
        m_window = std::make_unique<Form1>();
        m_window->setEndProgram([this] { ++ended; });
        m_window->setHelpOpener([this](const QString& file) {
            helpOpened << file;
            return true;
        });
        return m_window.get();
    }
    // Creates the window and runs the start-up.
    Form1* start()
    {
        Form1* w = makeWindow();
        w->Form_Load();
        settle();
        return w;
    }
    // Counts the calls of the screen that a command opens.
    void countHandler(const QString& name, int* calls)
    {
        replaceHandler(name, [calls] { ++*calls; });
    }
    // Replaces the registered screen of a command for this test (nullptr: none).
    void replaceHandler(const QString& name, WindowRegistry::Command h)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, WindowRegistry::command(name));
        WindowRegistry::setCommand(name, std::move(h));
    }
    // Chooses a menu item (or presses a button's command) as the director would.
    void pick(const QString& item)
    {
        if (QAction* a = m_window->menuItem(item))
            a->trigger();
        else
            m_window->runCommand(item);
        settle();
    }
    Database& db() { return *meetState().MeetDatabase; }
    QString label(const QString& name) { return textOf(name); }

    std::unique_ptr<Form1> m_window;
    QHash<QString, WindowRegistry::Command> m_saved;
    std::unique_ptr<Unanswered> m_unanswered;
    QStringList helpOpened;
    int ended = 0;
};
