#pragma once

#include "platform/prompts.h"
#include "platform/ui/keyrouter.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/placement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>

// A caption as the director reads it: "&&" is one ampersand, a single "&" marks an access key, a
// closing colon goes.
QString plainCaption(QString caption);

#include <QPushButton>

namespace vb
{
// Why a window is being unloaded (the unloadMode of queryUnload).
inline constexpr int FormControlMenu = 0; // the director closed it (close box, Alt+F4, close())
inline constexpr int FormCode = 1;        // the program unloads it (unloadWindow())
inline constexpr int AppWindows = 2;      // the session is ending
inline constexpr int AppTaskManager = 3;  // the task manager is closing the program
inline constexpr int FormMDIForm = 4;
inline constexpr int FormOwner = 5; // its owner is closing
} // namespace vb

// The base of every window. It gives the life the system's windows expect:
// - load() runs once, before the window is first used (the registry calls it on creation; a window
//   made by hand runs it when first shown);
// - queryUnload(cancel, mode) and unload(cancel) run when the window is closed or unloaded; either
//   may cancel;
// - with key preview on, keyDown/keyPress see every key of the window before its controls do;
// - Enter presses the default button (or the focused button), Escape the cancel button; with none
//   set, nothing happens (no Qt auto-default surprises, no silent reject()).
class BaseWindow : public QDialog, public KeyHandler
{
    Q_OBJECT
public:
    explicit BaseWindow(QWidget* parent = nullptr);
    ~BaseWindow() override;

    // Runs load() once.
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }

    // The system's "Unload": asks queryUnload and unload; when neither cancels, hides the window and
    // ends it (a registry window leaves the registry and is deleted once control returns to the event
    // loop). Returns false when cancelled.
    bool unloadWindow(int unloadMode = vb::FormCode);

    // runModal() holds a window for the length of its modal run: an unload during the run leaves
    // the registry at once, but the window is deleted only after runModal has returned, once control
    // is back in the event loop of runModal's caller. So a Loader reads its results from a live
    // window whichever button ended the run. Calls nest.
    void holdForModal();
    void releaseFromModal();

    void setKeyPreview(bool on) { m_keyPreview = on; }
    bool keyPreview() const { return m_keyPreview; }

    void setDefaultButton(QPushButton* b);
    QPushButton* defaultButton() const { return m_default; }
    void setCancelButton(QPushButton* b);
    QPushButton* cancelButton() const { return m_cancel; }

    // Placement (platform/ui/placement.h): centred on its screen, or against its right edge, within
    // the screen's available area. Called before the window is shown (as a load() does), the window is
    // placed again when it is shown, on the size its layout gives it then, unless it was moved
    // meanwhile.
    void centerForm();
    void rightAlignForm();

    // A field rule that runs when the focus leaves `box` for another control of this window. A
    // message box or another window taking the focus is no leaving, and neither is a move of the
    // focus while a rule of this window runs (its messages take the focus). A hidden window runs
    // none. One rule per box; the window filters the box's events for it.
    void onLeaving(QWidget* box, std::function<void()> rule);
    // A rule that refuses a value gives the focus back to its box once the current event is done.
    // While one box takes the focus back, another box's refusal gives way, so two refusing boxes
    // never pass the focus between them for ever.
    void refocus(QWidget* box);
    // A step for the director's own mouse release on `button`: it runs after the click's change and
    // the change handlers (toggled) when the left mouse button went down and up over the button, and
    // never for a key (Space, arrows moving between options) or a change made by code (setChecked,
    // click()), for which Qt raises `clicked` and `released` too. One step per button.
    void onMouseRelease(QAbstractButton* button, std::function<void()> step);

    // Commits the cell being typed in of every grid of this window (Grid::commitEdit). An access key
    // and the close box leave a cell without moving the focus: the window commits it before the
    // button acts or the window unloads, and stops when a value is refused. False when one was.
    bool commitGrids();

    // KeyHandler
    bool wantsKeysOf(const QWidget* receiver) const override;
    void routeKeyDown(int& keyCode, Qt::KeyboardModifiers shift) override { keyDown(keyCode, shift); }
    void routeKeyPress(int& keyAscii) override { keyPress(keyAscii); }

protected:
    virtual void load() {}
    virtual void queryUnload(bool& cancel, int unloadMode) {}
    virtual void unload(bool& cancel) {}
    // Key preview handlers (also called for keys sent to the window itself).
    virtual void keyDown(int& keyCode, Qt::KeyboardModifiers shift) {}
    virtual void keyPress(int& keyAscii) {}

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Runs the leaving rules (onLeaving); a window that filters events of its own calls it last.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WindowRegistry;
    bool askToUnload(int unloadMode);
    void finishUnload();
    enum class Placement { None, Centre, RightEdge };
    void place(Placement placement);

    Placement m_placement = Placement::None; // to be done again when the window is shown
    QPoint m_placedAt;                       // where it put the window
    // A window the program maximises fills the screen, and restored goes back to its own size.
    ScreenFill m_screenFill;

    bool m_loaded = false;
    bool m_loading = false;
    bool m_keyPreview = false;
    bool m_fromRegistry = false;
    int m_modalHolds = 0;
    bool m_deletePending = false;
    bool m_inLeavingRule = false;
    bool m_refocusing = false;
    QPointer<QWidget> m_refocusTarget;
    QHash<const QObject*, std::function<void()>> m_leavingRules;
    QHash<const QObject*, std::function<void()>> m_mouseReleaseSteps;
    QPointer<QAbstractButton> m_mouseReleased; // the watched button whose click the mouse is making
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
};

// The windows that come into being on first use, one per class, until they are unloaded, and the
// commands that open them by the system's names. An area registers its windows and commands; any
// other area reaches them by name, never by including them.
class WindowRegistry
{
public:
    using Factory = std::function<BaseWindow*()>;
    using Command = std::function<void()>;

    // The window of class T: created (and loaded) on first use, the same one until it is unloaded.
    template <class T> static T* get()
    {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value,
                      "a registry window needs Q_OBJECT (its class name is its key)");
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (BaseWindow* w = find(name))
            return static_cast<T*>(w);
        registerFactory(name, [] { return new T; });
        return static_cast<T*>(get(name));
    }

    // By name (the class name): for windows whose factory was registered (get<T>() registers it).
    static BaseWindow* get(const QString& name);
    static void registerFactory(const QString& name, Factory f);
    // The names of every window class with a factory, in name order.
    static QStringList registered();
    // The loaded window of that name, or nullptr.
    static BaseWindow* find(const QString& name);
    static QList<BaseWindow*> loaded();
    // Deletes every loaded window without asking (program end, test teardown).
    static void unloadAll();

    // A command by name: a menu item's ("mnusetup"), a button's ("CmdBackup") or a window's whose
    // opening needs more than showing it ("compress"). Names are matched without regard to case; an
    // empty command removes the name.
    static void setCommand(const QString& name, Command command);
    static Command command(const QString& name);

    // Opens by name: the command of that name, else the registered window of that name shown
    // modally. When neither is there, the director is told "<caption> is not available yet." (this
    // is the one place that says it; `caption` loses its access keys and a closing colon) and the
    // log names the missing window. True when something opened.
    static bool open(const QString& name, const QString& caption);

private:
    friend class BaseWindow;
    static void forget(BaseWindow* w);
};

// The system's way to reach a window: form<FrmEntries>()->...
template <class T> T* form()
{
    return WindowRegistry::get<T>();
}

// Twips, the system's unit for placements and widths: 15 to a pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;
inline int twipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}
inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
