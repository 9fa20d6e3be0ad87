#include "platform/ui/modalrunner.h"

#include "platform/ui/basewindow.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace
{

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher final : public QObject
{
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Puts the window over the others as it is shown. A window shown again keeps its old place in the
// server's stack, beneath the windows made since, where no window manager raises it.
class RaiseWhenShown final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            w->raise();
            w->activateWindow();
        }
        return false;
    }
};

int runInLocalLoop(QWidget* w)
{
    if (!w)
        return 0;
    RaiseWhenShown raise;
    QPointer<QWidget> shown(w);
    w->installEventFilter(&raise);
    const auto done = [&] {
        if (shown)
            shown->removeEventFilter(&raise);
    };
    if (auto* d = qobject_cast<QDialog*>(w)) {
        const int result = d->exec();
        done();
        return result;
    }
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(w);
    const Qt::WindowModality previous = w->windowModality();
    w->setWindowModality(Qt::ApplicationModal);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(previous);
    }
    done();
    return 0;
}

class LocalLoopRunner final : public ModalRunner
{
public:
    int runModal(QWidget* w) override { return runInLocalLoop(w); }
};

LocalLoopRunner g_own;
ModalRunner* g_installed = nullptr;

} // namespace

ModalRunner& modalRunner()
{
    return g_installed ? *g_installed : static_cast<ModalRunner&>(g_own);
}

ModalRunner* installModalRunner(ModalRunner* r)
{
    ModalRunner* old = g_installed;
    g_installed = r;
    return old;
}

int runModal(QWidget* w)
{
    // The window outlives its run, so the caller can read it back (BaseWindow::holdForModal).
    struct Hold {
        QPointer<BaseWindow> window;
        explicit Hold(QWidget* w) : window(qobject_cast<BaseWindow*>(w))
        {
            if (window)
                window->holdForModal();
        }
        ~Hold()
        {
            if (window)
                window->releaseFromModal();
        }
    } hold(w);
    return modalRunner().runModal(w);
}

int runModalInLocalLoop(QWidget* w)
{
    return runInLocalLoop(w);
}
