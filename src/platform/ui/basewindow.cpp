#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "platform/ui/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace
{

Q_LOGGING_CATEGORY(lcWindows, "corvalen.windows")

const char* const kNotAvailable = "%1 is not available yet.";

struct Registry {
    QHash<QString, WindowRegistry::Factory> factories;
    QHash<QString, QPointer<BaseWindow>> windows;
    QHash<QString, WindowRegistry::Command> commands; // by lower-case name
};

Registry& registry()
{
    static Registry r;
    return r;
}

// An access key acts on its button without taking the focus from the cell being typed in: the
// button's window commits the cell first, and a refused value takes the key.
class AccessKeyCommit final : public QObject
{
public:
    static void ensureInstalled()
    {
        static QPointer<AccessKeyCommit> filter;
        if (!filter && qApp) {
            filter = new AccessKeyCommit;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || !watched->isWidgetType())
            return false;
        auto* window = qobject_cast<BaseWindow*>(static_cast<QWidget*>(watched)->window());
        return window && !window->commitGrids();
    }
};

} // namespace

// A caption as the director reads it: "&&" is one ampersand, a single "&" marks an access key.
QString plainCaption(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

BaseWindow::BaseWindow(QWidget* parent) : QDialog(parent)
{
    KeyRouter::ensureInstalled();
    AccessKeyCommit::ensureInstalled();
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
    {
        const QScopedValueRollback loading(m_loading, true);
        load();
    }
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
    place(Placement::Centre);
}

void BaseWindow::rightAlignForm()
{
    place(Placement::RightEdge);
}

void BaseWindow::place(Placement placement)
{
    // A shown window has its size once its layout has settled; a hidden one is placed on the size it
    // has now and again when it is shown (showEvent), when its layout has sized it.
    if (isVisible() && layout())
        layout()->activate();
    if (placement == Placement::Centre)
        CenterForm(this);
    else
        RightAlignForm(this);
    m_placement = isVisible() ? Placement::None : placement;
    m_placedAt = pos();
}

void BaseWindow::onLeaving(QWidget* box, std::function<void()> rule)
{
    m_leavingRules.insert(box, std::move(rule));
    box->installEventFilter(this);
}

void BaseWindow::refocus(QWidget* box)
{
    if (m_refocusing)
        return;
    m_refocusTarget = box;
    QTimer::singleShot(0, this, [this] {
        if (!m_refocusTarget)
            return;
        const QScopedValueRollback refocusing(m_refocusing, true);
        m_refocusTarget->setFocus(Qt::OtherFocusReason);
        m_refocusTarget = nullptr;
    });
}

void BaseWindow::onMouseRelease(QAbstractButton* button, std::function<void()> step)
{
    m_mouseReleaseSteps.insert(button, std::move(step));
    button->installEventFilter(this);
    // `clicked` comes after the state change and `released` of the same click.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        if (m_mouseReleased != button)
            return;
        m_mouseReleased = nullptr;
        const auto step = m_mouseReleaseSteps.constFind(button);
        if (step != m_mouseReleaseSteps.constEnd())
            (*step)();
    });
}

bool BaseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mouseReleaseSteps.contains(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // Marked only for a release that clicks the button; anything else clears the mark.
            auto* button = static_cast<QAbstractButton*>(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool clicks = mouse->button() == Qt::LeftButton && button->isEnabled() &&
                                button->rect().contains(mouse->position().toPoint());
            m_mouseReleased = clicks ? button : nullptr;
            // A release that did not click after all (off the button's own click area) leaves no
            // mark for a later change by code.
            if (clicks)
                QTimer::singleShot(0, this, [this, button] {
                    if (m_mouseReleased == button)
                        m_mouseReleased = nullptr;
                });
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
            m_mouseReleased = nullptr;
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut && !m_inLeavingRule && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto rule = m_leavingRules.constFind(watched);
        if (rule != m_leavingRules.constEnd() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            const QScopedValueRollback inRule(m_inLeavingRule, true);
            (*rule)();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool BaseWindow::wantsKeysOf(const QWidget* receiver) const
{
    return m_keyPreview || receiver == this;
}

bool BaseWindow::commitGrids()
{
    bool committed = true;
    for (Grid* grid : findChildren<Grid*>())
        if (grid->window() == this && grid->editing())
            committed = grid->commitEdit() && committed;
    return committed;
}

void BaseWindow::closeEvent(QCloseEvent* e)
{
    if (!commitGrids() || !askToUnload(vb::FormControlMenu)) {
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
    // The placement asked for while hidden, on the real size; a window moved since keeps its place.
    if (m_placement != Placement::None && !e->spontaneous()) {
        const Placement placement = m_placement;
        m_placement = Placement::None;
        if (pos() == m_placedAt && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            place(placement);
    }
    if (!e->spontaneous() && (windowState() & Qt::WindowMaximized))
        m_screenFill.fill(this);
}

void BaseWindow::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // Restored from the screen it filled, the window takes its own size again, centred.
    if (m_screenFill.stateChanged(this, static_cast<QWindowStateChangeEvent*>(e))) {
        CenterForm(this);
        m_placedAt = pos();
    }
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

void WindowRegistry::setCommand(const QString& name, Command command)
{
    if (command)
        registry().commands.insert(name.toLower(), std::move(command));
    else
        registry().commands.remove(name.toLower());
}

WindowRegistry::Command WindowRegistry::command(const QString& name)
{
    return registry().commands.value(name.toLower());
}

bool WindowRegistry::open(const QString& name, const QString& caption)
{
    if (const Command c = command(name)) {
        c();
        return true;
    }
    if (BaseWindow* w = get(name)) {
        runModal(w);
        return true;
    }
    qCInfo(lcWindows, "%s: no window or command of this name is registered", qUtf8Printable(name));
    MsgBox(QString::fromLatin1(kNotAvailable).arg(plainCaption(caption.isEmpty() ? name : caption)),
           vb::OKOnly + vb::Information, QString());
    return false;
}
