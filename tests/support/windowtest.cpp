/*
 * Drives the program's windows from a test by object name. findWidget picks a control, usable
 * refuses one that is hidden or disabled, and the action helpers send it Qt test events or signals
 * and then call settle, so that queued work has run before the test looks at the result. Failures
 * are recorded with ADD_FAILURE, which does not stop the test body, so a helper that fails goes on
 * to return nullptr, false or nothing. Shown windows are remembered in m_opened, which steers the
 * control search and lets TearDown hide them.
 */
#include "support/windowtest.h"

#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

void WindowTest::SetUp()
{
    ProgramFolderTest::SetUp();
    m_script.reset();
    m_script.install();
}

void WindowTest::TearDown()
{
    // The drag controller is shared by the whole process, so a drag left under way would carry
    // over into the next test.
    DragController::instance().cancel();
    WindowRegistry::unloadAll();
    // A window destroyed in the meantime reads as null through its QPointer and is skipped.
    for (const QPointer<QWidget>& w : std::as_const(m_opened))
        if (w)
            w->hide();
    // Events queued by the unloading run here, while the script is still installed and before the
    // busy pointer and the prompts are judged.
    settle();
    if (m_script.busyDepth() != 0)
        ADD_FAILURE() << "busy pointer left on (" << m_script.busyDepth() << ")";
    verifyPrompts();
    m_script.uninstall();
    ProgramFolderTest::TearDown();
}

void WindowTest::verifyPrompts()
{
    for (const QString& p : m_script.takeProblems())
        ADD_FAILURE() << p.toStdString();
    for (const QString& u : m_script.unused())
        ADD_FAILURE() << "scripted but never shown: " << u.toStdString();
    // Without this, the call from TearDown would report again what an earlier call in the test
    // body has already reported.
    m_script.reset();
}

BaseWindow* WindowTest::open(const QString& name)
{
    BaseWindow* w = WindowRegistry::get(name);
    if (!w) {
        ADD_FAILURE() << "no window class " << name.toStdString() << " is registered";
        return nullptr;
    }
    show(w);
    return w;
}

void WindowTest::show(QWidget* w)
{
    if (!w) {
        ADD_FAILURE() << "no window to show";
        return;
    }
    m_opened.append(w);
    w->show();
    w->activateWindow();
    // activateWindow is a request to the window system; setActiveWindow makes Qt's own idea of the
    // active window follow at once, and keyboard focus depends on that.
    QApplication::setActiveWindow(w);
    settle();
}

QWidget* WindowTest::window(const QString& name) const
{
    if (BaseWindow* w = WindowRegistry::find(name))
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget* WindowTest::findWidget(const QString& name)
{
    // The order of the scopes is the search priority. If the running modal window and an opened
    // window both have a CmdExit, the modal one wins. Loaded registry windows are searched even
    // when hidden, and a window may be listed more than once.
    QList<QWidget*> scopes;
    if (QWidget* modal = m_script.currentModal())
        scopes.append(modal);
    for (auto it = m_opened.crbegin(); it != m_opened.crend(); ++it)
        if (*it && (*it)->isVisible())
            scopes.append(it->data());
    for (BaseWindow* w : WindowRegistry::loaded())
        scopes.append(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            scopes.append(w);
    // The scope's own name is compared first because findChild looks at descendants and does not
    // return the object it is called on.
    for (QWidget* scope : std::as_const(scopes)) {
        if (scope->objectName() == name)
            return scope;
        if (auto* c = scope->findChild<QWidget*>(name))
            return c;
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

QWidget* WindowTest::usable(const QString& name)
{
    QWidget* w = findWidget(name);
    if (!w)
        return nullptr;
    // A hidden match ends the action here; a visible control of the same name in a later scope is
    // not tried.
    if (!w->isVisible()) {
        ADD_FAILURE() << "control " << name.toStdString() << " is not visible";
        return nullptr;
    }
    if (!w->isEnabled()) {
        ADD_FAILURE() << "control " << name.toStdString() << " is disabled";
        return nullptr;
    }
    return w;
}

void WindowTest::settle()
{
    // Handling one event can post another, so three rounds are run; a longer chain may still have
    // work left. Deferred deletes are sent explicitly because processEvents alone can leave them
    // queued.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void WindowTest::click(const QString& name)
{
    auto* b = qobject_cast<QAbstractButton*>(usable(name));
    if (!b) {
        ADD_FAILURE() << "cannot click " << name.toStdString();
        return;
    }
    // Check boxes and option buttons take clicks on their indicator, at the left.
    const bool indicator = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    const QPoint at = indicator ? QPoint(6, b->height() / 2) : b->rect().center();
    // The click is delivered inside this call, so the prompts raised by the button's handler must
    // be scripted beforehand.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void WindowTest::type(const QString& name, const QString& text)
{
    QWidget* w = usable(name);
    if (!w)
        return;
    // A combo box that is not editable has no line edit; w becomes null, both casts below fail and
    // the test gets the "cannot type" failure.
    if (auto* c = qobject_cast<QComboBox*>(w))
        w = c->lineEdit();
    // Select all, delete, type: the director's way of replacing a field, keys and all.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setFocus();
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClicks(p, text);
    } else {
        ADD_FAILURE() << "cannot type into " << name.toStdString();
    }
    settle();
}

void WindowTest::choose(const QString& name, const QString& item)
{
    QWidget* w = usable(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(item, Qt::MatchExactly);
        if (i < 0) {
            ADD_FAILURE() << name.toStdString() << " has no item " << item.toStdString();
            return;
        }
        // setCurrentIndex does not emit activated or textActivated, which Qt keeps for a choice by
        // the user, so both are emitted by hand. They go out even if the item was already current.
        c->setCurrentIndex(i);
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        const QList<QListWidgetItem*> found = l->findItems(item, Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << name.toStdString() << " has no item " << item.toStdString();
            return;
        }
        l->setCurrentItem(found.first());
        emit l->itemClicked(found.first());
    } else if (w) {
        ADD_FAILURE() << "cannot choose in " << name.toStdString();
    }
    settle();
}

void WindowTest::check(const QString& name, bool on)
{
    auto* b = qobject_cast<QAbstractButton*>(usable(name));
    if (!b || !b->isCheckable()) {
        ADD_FAILURE() << "cannot check " << name.toStdString();
        return;
    }
    if (b->isChecked() != on)
        click(name);
    // Clicking a chosen option button does not switch it off, so check(name, false) on one
    // typically ends here.
    if (b->isChecked() != on)
        ADD_FAILURE() << name.toStdString() << " did not change";
}

void WindowTest::press(const QString& name, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* w = usable(name);
    if (!w)
        return;
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), modifiers);
    settle();
}

QString WindowTest::textOf(const QString& name)
{
    QWidget* w = findWidget(name);
    // MaskedBox is tested before QLineEdit so that its own text() is called; the one of QLineEdit
    // is not virtual.
    if (auto* m = qobject_cast<MaskedBox*>(w))
        return m->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* p = qobject_cast<QProgressBar*>(w))
        return p->text();
    if (w && w->isWindow())
        return w->windowTitle();
    return QString();
}

bool WindowTest::editCell(const QString& name, int row, int col, const QString& text)
{
    Grid* g = grid(name);
    if (!g)
        return false;
    g->setFocus();
    g->setCurrentCell(row, col);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // The cell editor is a child of the viewport. Hidden line edits are passed over, and of
    // several visible ones the last is taken.
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    // No failure is recorded here, so a test can use the false result to check that a cell does
    // not open for editing.
    if (!editor)
        return false;
    editor->selectAll();
    // Typing replaces the selection; an empty text deletes it, as the director's Delete key does.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    return true;
}

void WindowTest::clickCell(const QString& name, int row, int col)
{
    Grid* g = grid(name);
    if (!g)
        return;
    // visualRect gives viewport coordinates, which is why the event goes to the viewport and not
    // to the grid.
    const QRect r = g->visualRect(g->gridModel()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    settle();
}

void WindowTest::doubleClickCell(const QString& name, int row, int col)
{
    Grid* g = grid(name);
    if (!g)
        return;
    const QRect r = g->visualRect(g->gridModel()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    settle();
}

void WindowTest::toggleCell(const QString& name, int row, int col)
{
    Grid* g = grid(name);
    if (!g)
        return;
    g->setFocus();
    g->setCurrentCell(row, col);
    QTest::keyClick(g, Qt::Key_Space);
    settle();
}

void WindowTest::pressCellButton(const QString& name, int row, int col)
{
    Grid* g = grid(name);
    if (!g)
        return;
    const QRect r = g->cellButtonRect(row, col);
    // The centre of an empty rectangle would be a meaningless place to click, so a cell without a
    // button fails the test instead.
    if (r.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " column " << col << " has no cell button";
        return;
    }
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    settle();
}

void WindowTest::dragCell(const QString& name, int row, int col)
{
    // The drag starts through the grid's own method, with no mouse movement, and stays pending
    // until dropOnRow; TearDown cancels one that was not dropped.
    if (Grid* g = grid(name))
        g->startCellDrag(row, col);
    settle();
}

void WindowTest::dropOnRow(const QString& name, int row)
{
    if (Grid* g = grid(name))
        g->dropOnRow(row);
    settle();
}
