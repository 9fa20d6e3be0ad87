#pragma once

#include "app/mainservices.h"
#include "app/ui/form1.h"
#include "app/ui/menucommands.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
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
        mainServices() = MainServices();
        // These tests start on meets without their meet setup: the setup screen stays closed.
        Form1::registerAreasOnce();
        m_savedHooks = storeHooks();
        storeHooks().meetSetupLoader = nullptr;
        storeHooks().showMeetSetup = nullptr;
        storeHooks().meetSetupVisible = nullptr;
    }
    void TearDown() override
    {
        for (auto it = m_saved.constBegin(); it != m_saved.constEnd(); ++it)
            setMenuHandler(it.key(), it.value());
        mainServices() = MainServices();
        m_window.reset();
        storeHooks() = m_savedHooks;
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
    void replaceHandler(const QString& name, MenuHandler h)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, menuHandler(name));
        setMenuHandler(name, std::move(h));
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
    QHash<QString, MenuHandler> m_saved;
    StoreHooks m_savedHooks;
    QStringList helpOpened;
    int ended = 0;
};
