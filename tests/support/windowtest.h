#pragma once

#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "support/programfoldertest.h"
#include "support/scriptedprompts.h"

#include <QApplication>

// The fixture of window tests: a fresh program folder and shared state, the scripted prompts and
// modal runner installed, and helpers that act on controls by name as the director would. At the end
// it unloads every window and fails the test on any prompt problem (unexpected, unused, busy left on).
//
// Controls are found by objectName: inside the modal window whose script is running, else in the
// windows of the registry and the other visible top-level windows (the last opened first). A control
// not found, hidden or disabled fails the test and the action does nothing.
class WindowTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedPrompts& script() { return m_script; }

    // The script (see ScriptedPrompts).
    void expectMsg(const QString& title, const QString& text, int answer)
    {
        m_script.expectMsg(title, text, answer);
    }
    void expectInput(const QString& title, const QString& prompt, const QString& answer)
    {
        m_script.expectInput(title, prompt, answer);
    }
    void answerOpenFile(const QString& path) { m_script.answerOpenFile(path); }
    void answerSaveFile(const QString& path) { m_script.answerSaveFile(path); }
    void acceptSaveFile() { m_script.acceptSaveFile(); }
    void answerFolder(const QString& path) { m_script.answerFolder(path); }
    void onModal(const QString& name, ScriptedPrompts::ModalScript s)
    {
        m_script.onModal(name, std::move(s));
    }

    // The registry's window of class T, shown and active.
    template <class T> T* open()
    {
        T* w = form<T>();
        show(w);
        return w;
    }
    // The registry's window of that class name, shown and active; nullptr (and a failure) when no
    // factory is registered for it (form<T>() and WindowRegistry::registerFactory register one).
    BaseWindow* open(const QString& name);
    void show(QWidget* w);
    // A registry window or visible top-level window by objectName, or nullptr.
    QWidget* window(const QString& name) const;

    // A control by objectName (nullptr, and a failure, when there is none of that type).
    template <class W = QWidget> W* find(const QString& name)
    {
        QWidget* w = findWidget(name);
        auto* t = qobject_cast<W*>(w);
        if (w && !t)
            ADD_FAILURE() << "control " << name.toStdString() << " is a " << w->metaObject()->className();
        return t;
    }

    // Actions. Each waits for the posted events it causes (settle()).
    void click(const QString& name);
    // Replaces the text of a text box, masked box or editable combo box by typing it.
    void type(const QString& name, const QString& text);
    // Chooses the item with this text in a combo box or list box.
    void choose(const QString& name, const QString& item);
    // Sets a check box or option button by clicking it when it is not already so.
    void check(const QString& name, bool on = true);
    // A key (Qt::Key_…) with modifiers, sent to the control as if it had the focus.
    void press(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // What the control shows: text, caption, current item, displayed mask text.
    QString textOf(const QString& name);

    // Grids (positions from 0).
    Grid* grid(const QString& name) { return find<Grid>(name); }
    // Opens the cell's editor (F2), types text and presses Enter; false when the editor did not open.
    bool editCell(const QString& name, int row, int col, const QString& text);
    void clickCell(const QString& name, int row, int col);
    void doubleClickCell(const QString& name, int row, int col);
    // Space on a check-box cell.
    void toggleCell(const QString& name, int row, int col);
    void pressCellButton(const QString& name, int row, int col);
    // A drag started on a cell and dropped on a row of the same or another grid.
    void dragCell(const QString& name, int row, int col);
    void dropOnRow(const QString& name, int row);

    // Runs the posted events (queued messages, deferred deletes).
    void settle();

    // Fails the test on each prompt problem so far and each unused scripted answer (then forgets
    // them). TearDown calls it; call it earlier to check a step.
    void verifyPrompts();

private:
    QWidget* findWidget(const QString& name);
    QWidget* usable(const QString& name);

    ScriptedPrompts m_script;
    QList<QPointer<QWidget>> m_opened;
};
