#include "platform/ui/basewindow.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace
{

struct Registry {
    QHash<QString, WindowRegistry::Factory> factories;
    QHash<QString, QPointer<BaseWindow>> windows;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

BaseWindow::BaseWindow(QWidget* parent) : QDialog(parent)
{
    KeyRouter::ensureInstalled();
    // The system's windows have no context help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

BaseWindow::~BaseWindow()
{
    WindowRegistry::forget(this);
}

void BaseWindow::ensureLoaded()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    load();
    m_loading = false;
    m_loaded = true;
}

bool BaseWindow::askToUnload(int unloadMode)
{
    bool cancel = false;
    queryUnload(cancel, unloadMode);
    if (cancel)
        return false;
    unload(cancel);
    return !cancel;
}

void BaseWindow::finishUnload()
{
    m_loaded = false;
    if (m_fromRegistry) {
        WindowRegistry::forget(this);
        if (m_modalHolds > 0)
            m_deletePending = true;
        else
            deleteLater();
    }
}

void BaseWindow::holdForModal()
{
    ++m_modalHolds;
}

void BaseWindow::releaseFromModal()
{
    if (m_modalHolds > 0 && --m_modalHolds == 0 && m_deletePending) {
        m_deletePending = false;
        // Posted from the caller's level: Qt deletes it when control returns to that event loop,
        // not in a loop nested below it (a message the Loader shows afterwards).
        deleteLater();
    }
}

bool BaseWindow::unloadWindow(int unloadMode)
{
    if (!askToUnload(unloadMode))
        return false;
    hide();
    finishUnload();
    return true;
}

void BaseWindow::setDefaultButton(QPushButton* b)
{
    if (m_default)
        m_default->setDefault(false);
    m_default = b;
    if (b) {
        b->setAutoDefault(false);
        b->setDefault(true);
    }
}

void BaseWindow::setCancelButton(QPushButton* b)
{
    m_cancel = b;
    if (b)
        b->setAutoDefault(false);
}

void BaseWindow::centerForm()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void BaseWindow::rightAlignForm()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    move(area.x() + area.width() - frameGeometry().width(), y());
}

bool BaseWindow::wantsKeysOf(const QWidget* receiver) const
{
    return m_keyPreview || receiver == this;
}

void BaseWindow::closeEvent(QCloseEvent* e)
{
    if (!askToUnload(vb::FormControlMenu)) {
        e->ignore();
        return;
    }
    e->accept();
    // QDialog's own closeEvent would reject(); hiding ends a modal run the same way.
    hide();
    finishUnload();
}

void BaseWindow::keyPressEvent(QKeyEvent* e)
{
    const bool plain = !(e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain) {
        // A focused button takes Enter itself, as on Windows; otherwise the default button does.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused ? focused : m_default.data();
        if (target && target->isEnabled() && target->isVisible())
            target->click();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && plain) {
        if (m_cancel && m_cancel->isEnabled() && m_cancel->isVisible())
            m_cancel->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void BaseWindow::showEvent(QShowEvent* e)
{
    ensureLoaded();
    QDialog::showEvent(e);
}

BaseWindow* WindowRegistry::get(const QString& name)
{
    if (BaseWindow* w = find(name))
        return w;
    const auto f = registry().factories.constFind(name);
    if (f == registry().factories.constEnd())
        return nullptr;
    BaseWindow* w = (*f)();
    w->m_fromRegistry = true;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    registry().windows.insert(name, w);
    w->ensureLoaded();
    return w;
}

void WindowRegistry::registerFactory(const QString& name, Factory f)
{
    registry().factories.insert(name, std::move(f));
}

QStringList WindowRegistry::registered()
{
    QStringList names = registry().factories.keys();
    names.sort();
    return names;
}

BaseWindow* WindowRegistry::find(const QString& name)
{
    return registry().windows.value(name).data();
}

QList<BaseWindow*> WindowRegistry::loaded()
{
    QList<BaseWindow*> out;
    for (const QPointer<BaseWindow>& w : std::as_const(registry().windows))
        if (w)
            out.append(w.data());
    return out;
}

void WindowRegistry::unloadAll()
{
    const QList<BaseWindow*> all = loaded();
    registry().windows.clear();
    for (BaseWindow* w : all)
        delete w;
}

void WindowRegistry::forget(BaseWindow* w)
{
    auto& windows = registry().windows;
    for (auto it = windows.begin(); it != windows.end();) {
        if (!it.value() || it.value() == w)
            it = windows.erase(it);
        else
            ++it;
    }
}
