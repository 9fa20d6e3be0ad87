#include "app/ui/areawindows.h"
#include "app/ui/form1.h"
#include "entries/athletes.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/qtprompts.h"
#include "results/ui/formbackup.h"
#include "store/meetstate.h"
#include "store/schema.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/safestanswers.h"
#include "support/testmeet.h"
#include "timing/timerreceive.h"
#include "timing/ui/timingwindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// The windows on a real X server without a window manager, as a director's bare display shows them:
// nothing there applies a maximised state or moves a window back onto the screen. The offscreen
// platform does both, so only here does a window that relies on them show where it really stands.
//
// One process runs one desktop: the screen's size and the desktop's fonts, which Qt reads once, when
// the application starts. REALDISPLAY_DESKTOP names it as "<width>x<height>,<font pt>,<fixed font pt>"
// (CTest runs each desktop of tests/CMakeLists.txt); without it, 1280x800 with both fonts at 10 pt.

namespace
{

struct Desktop {
    int width = 1280;
    int height = 800;
    int fontPoints = 10;      // the desktop's font, which the windows' text takes
    int fixedFontPoints = 10; // its fixed-width font
};

Desktop desktopFromEnvironment()
{
    Desktop d;
    const char* named = std::getenv("REALDISPLAY_DESKTOP");
    if (named && *named)
        std::sscanf(named, "%dx%d,%d,%d", &d.width, &d.height, &d.fontPoints, &d.fixedFontPoints);
    return d;
}

const Desktop kDesktop = desktopFromEnvironment();

QRect screenRect()
{
    return QRect(0, 0, kDesktop.width, kDesktop.height);
}

// The desktop's fonts as a KDE Plasma session hands them to every Qt program: its settings file
// kdeglobals in the user's configuration folder, read by Qt's own platform theme of that desktop
// (built into Qt, no plug-in). The style stays Qt's Fusion, which the program shows on any desktop
// without a style of its own.
std::string writeDesktopSettings(const Desktop& d)
{
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "corvalen-desktop-XXXXXX").string();
    if (error || !mkdtemp(folder.data()))
        return std::string();
    const std::string path = folder + "/kdeglobals";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::filesystem::remove_all(folder, error);
        return std::string();
    }
    const std::string font = "DejaVu Sans," + std::to_string(d.fontPoints) + ",-1,5,50,0,0,0,0,0";
    const std::string fixed = "DejaVu Sans Mono," + std::to_string(d.fixedFontPoints) + ",-1,5,50,0,0,0,0,0";
    std::fprintf(f, "[General]\nfont=%s\nfixed=%s\nmenuFont=%s\ntoolBarFont=%s\nwidgetStyle=Fusion\n",
                 font.c_str(), fixed.c_str(), font.c_str(), font.c_str());
    std::fclose(f);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", folder.c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    setenv("KDE_SESSION_VERSION", "5", 1);
    return folder;
}

// Xvfb on a display number it chooses itself (-displayfd), started before the application connects
// and stopped when the tests end (or with this process, should it die first).
class VirtualScreen
{
public:
    VirtualScreen() { start(); }
    ~VirtualScreen()
    {
        stop();
        if (!m_settings.empty())
            std::filesystem::remove_all(m_settings);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool running() const { return m_pid > 0; }
    const std::string& failure() const { return m_failure; }

private:
    void start()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            m_failure = "no pipe for Xvfb's display number";
            return;
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            m_failure = "Xvfb could not be started (fork failed)";
            close(fds[0]);
            close(fds[1]);
            return;
        }
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            const std::string size =
                std::to_string(kDesktop.width) + "x" + std::to_string(kDesktop.height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-dpi", "96",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_pid = pid;
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            int status = 0;
            const bool ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended) {
                kill(m_pid, SIGTERM);
                waitpid(m_pid, &status, 0);
            }
            m_pid = -1;
            m_failure = ended && WIFEXITED(status) && WEXITSTATUS(status) == 127
                            ? "Xvfb is not installed"
                            : "Xvfb did not start (no display number within 20 s)";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const char* v : {"QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                              "QT_FONT_DPI", "KDEHOME", "KDEDIRS"})
            unsetenv(v);
        m_settings = writeDesktopSettings(kDesktop);
        if (m_settings.empty())
            m_failure = "the desktop's settings could not be written";
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_failure;
    std::string m_settings; // the desktop's configuration folder
};

VirtualScreen& virtualScreen()
{
    static VirtualScreen screen;
    return screen;
}

// Before main() makes the application, which connects to the display it finds then.
const bool kScreenStarted = [] {
    if (!virtualScreen().running())
        setenv("QT_QPA_PLATFORM", "offscreen", 1); // the tests then fail (CI) or are skipped
    return virtualScreen().running();
}();

xcb_connection_t* xConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Where the X server has a top-level window, frame included: the ancestor just below the root
// window, with its border.
QRect serverFrame(xcb_window_t window)
{
    xcb_connection_t* c = xConnection();
    xcb_window_t top = window;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!tree)
            return QRect();
        const bool atRoot = tree->parent == tree->root || tree->parent == xcb_window_t(XCB_WINDOW_NONE);
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (atRoot)
            break;
        top = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (!g)
        return QRect();
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    free(g);
    return r;
}

// Where the X server has the window's own area (its top-left corner on the screen, its size).
QRect serverArea(QWidget* w)
{
    xcb_connection_t* c = xConnection();
    const auto window = static_cast<xcb_window_t>(w->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g)
        return QRect();
    const xcb_window_t root = g->root;
    const QSize size(g->width, g->height);
    free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (!t)
        return QRect();
    const QRect r(QPoint(t->dst_x, t->dst_y), size);
    free(t);
    return r;
}

xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = xConnection();
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

std::string describe(const QRect& r)
{
    return QStringLiteral("%1 x %2 at %3,%4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .toStdString();
}

// Runs the events until the X server has the window's area as `wanted` says, or a few seconds pass.
QRect settledArea(QWidget* w, const std::function<bool(const QRect&)>& wanted)
{
    QRect area = serverArea(w);
    for (int i = 0; i < 100 && !wanted(area); ++i) {
        QTest::qWait(20);
        area = serverArea(w);
    }
    return area;
}

// A part of the window a director must reach: a visible button, or the scrolling panel that holds
// it (a button scrolled out of view is reached by scrolling). `cut` when the window or a control
// holding it shows only some of it.
struct Part {
    QString name;
    QRect rect; // in the window
    bool cut = false;
};

// The parts as the window shows them. A part that the controls holding it keep wholly out of sight
// (placed beyond their edge, as some windows keep controls they show only at times) is no part.
QList<Part> reachableParts(QWidget* window)
{
    QList<Part> parts;
    QSet<QWidget*> panels;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->window() != window)
            continue;
        QWidget* part = b;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p))
                part = p;
        if (panels.contains(part))
            continue;
        if (part != b)
            panels.insert(part);
        const QRect rect(part->mapTo(window, QPoint(0, 0)), part->size());
        QRect seen = rect & window->rect();
        for (QWidget* p = part->parentWidget(); p && p != window; p = p->parentWidget())
            seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (seen.isEmpty())
            continue;
        const QString name = part == b
                                 ? b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"')
                                 : part->objectName() + QStringLiteral(" (panel)");
        parts.append({name, rect, seen != rect});
    }
    return parts;
}

// A meet whose teams, athletes and events carry the longest names the program stores, in the
// widest letters.
void fillWithLongestNames(Database& db)
{
    const auto widest = [](const char* table, const char* field) {
        return QString(schemaTextWidth(QString::fromLatin1(table), QString::fromLatin1(field)),
                       QLatin1Char('W'));
    };
    for (int team = 1; team <= 3; ++team)
        db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (?, ?, ?, ?)"),
                   {900 + team, widest("teams", "NAMEE").left(19) + QString::number(team),
                    widest("teams", "INITIALS").left(5) + QString::number(team), widest("teams", "LSC")});
    for (int athlete = 1; athlete <= 6; ++athlete)
        db.execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, SCHOOLYR, IR, MI, "
                                  "NICKNAME, BIRTHDATE, DOB) VALUES (?, ?, ?, '99', ?, ?, 'SR', 'I', 'W', ?, "
                                  "'12/28/1926', '1926-12-28 00:00:00')"),
                   {9000 + athlete, widest("athletes", "FIRST"),
                    widest("athletes", "LAST").left(19) + QString::number(athlete),
                    athlete % 2 ? QStringLiteral("F") : QStringLiteral("M"), 901 + athlete % 3,
                    widest("athletes", "NICKNAME")});
    for (const auto& [number, ir, stroke] :
         {std::tuple{997, "I", "INDIVIDUAL MEDLEY"}, std::tuple{998, "R", "MEDLEY RELAY"}})
        db.execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, EVENTDIST, STROKENAME, ShortStroke, "
                           "IR, AgeGroup, LOW, HIGH, \"DESC\", MultiAge, Sub, Course) VALUES (?, 'WOMENS', "
                           "'F', 1650, ?, 'MED.REL.', ?, '13&OVER', '13', '109', '1', 'NO', '', 'Y')"),
            {number, QString::fromLatin1(stroke), QString::fromLatin1(ir)});
    for (int athlete = 1; athlete <= 6; ++athlete)
        db.execute(
            QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, SEEDTIME, FINALHEAT, FINALLANE) "
                           "VALUES (?, ?, 997, '1079.99', 1, ?)"),
            {90000 + athlete, 9000 + athlete, athlete});
}

// A screen on which every window must fit: 1280 wide or more. On a narrower one (1024 x 768) a wider
// window is no fault; there only the main window is checked.
bool windowsMustFit()
{
    return kDesktop.width >= 1280;
}

// Where CenterForm puts a window of `size` on the screen (no panels here).
QRect centredOnScreen(const QSize& size)
{
    return QRect(QPoint(std::max(0, (kDesktop.width - size.width()) / 2),
                        std::max(0, (kDesktop.height - size.height()) / 2)),
                 size);
}

class RealDisplayTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const bool onX = virtualScreen().running() && QGuiApplication::platformName() == QLatin1String("xcb");
        if (!onX) {
            const std::string why = virtualScreen().failure().empty()
                                        ? "the application does not run on the X server"
                                        : virtualScreen().failure();
            // In CI the X server is part of the set-up: its absence is a failure there, not a skip.
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << why;
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(kScreenStarted);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), screenRect());
        // The desktop's fonts reached the program through the desktop's platform theme.
        ASSERT_EQ(virtualScreen().failure(), std::string());
        const QFontInfo font(QApplication::font());
        ASSERT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
        ASSERT_EQ(font.pointSize(), kDesktop.fontPoints);
        const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        ASSERT_EQ(fixed.family(), QStringLiteral("DejaVu Sans Mono"));
        ASSERT_EQ(fixed.pointSize(), kDesktop.fixedFontPoints);
        m_prompts = installPrompts(&m_answers);
        m_runner = installModalRunner(&m_answers);
        m_installed = true;
        copyTestMeet(home());
        openTestMeet(home());
        ASSERT_TRUE(meetState().MeetDatabase && meetState().MeetDatabase->isOpen());
        fillWithLongestNames(*meetState().MeetDatabase);
        registerAreaWindows();
    }
    void TearDown() override
    {
        WindowRegistry::unloadAll();
        if (m_installed) {
            installPrompts(m_prompts);
            installModalRunner(m_runner);
        }
        WindowTest::TearDown();
    }

    // The window shown as the program shows it, once the X server has mapped it.
    static void showOnServer(BaseWindow* w)
    {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000)) << w->objectName().toStdString();
        QCoreApplication::processEvents();
    }

    // The window's frame and each part a director must reach, on the screen.
    static void expectWholeOnScreen(BaseWindow* w, const std::string& name)
    {
        const QRect screen = screenRect();
        const QRect frame = serverFrame(static_cast<xcb_window_t>(w->winId()));
        EXPECT_TRUE(screen.contains(frame)) << name << " stands at " << describe(frame);
        const QRect area = serverArea(w);
        for (const Part& part : reachableParts(w)) {
            const QRect onScreen = part.rect.translated(area.topLeft());
            EXPECT_TRUE(screen.contains(onScreen) && !part.cut &&
                        QRect(QPoint(0, 0), area.size()).contains(part.rect))
                << name << ": " << part.name.toStdString() << (part.cut ? " (cut)" : "") << " at "
                << describe(onScreen) << " in a window of " << describe(area);
        }
    }

    SafestAnswers m_answers;
    Prompts* m_prompts = nullptr;
    ModalRunner* m_runner = nullptr;
    bool m_installed = false;
};

} // namespace

// Every window of the registry, opened on a meet of the longest names, stands wholly on the screen
// with every button in reach.
TEST_F(RealDisplayTest, EveryRegisteredWindowLiesWithinTheScreen)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    const QStringList names = WindowRegistry::registered();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        BaseWindow* w = WindowRegistry::get(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showOnServer(w);
        expectWholeOnScreen(w, name.toStdString());
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// The athlete screen in each kind of meet (its lists show an age, or a grade at a school meet), and
// a line picked from its athlete list, as the director picks it, loads that athlete.
TEST_F(RealDisplayTest, TheAthleteScreenLiesWithinTheScreenInEveryKindOfMeet)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    for (const auto& [type, masters] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{3, -1}}) {
        SCOPED_TRACE(type);
        meetState().MeetTypeCode = qint16(type);
        meetState().MastersMeet = qint16(masters);
        BaseWindow* w = WindowRegistry::get(QStringLiteral("FrmEntries"));
        ASSERT_NE(w, nullptr);
        showOnServer(w);
        expectWholeOnScreen(w, "FrmEntries in a meet of type " + std::to_string(type));

        auto* names = find<QComboBox>(QStringLiteral("comboname"));
        ASSERT_NE(names, nullptr);
        ASSERT_GT(names->count(), 1);
        const QString shown = textOf(QStringLiteral("txtcode"));
        int line = 0;
        while (line < names->count() && QString::number(pickListId(names->itemText(line))) == shown)
            ++line;
        ASSERT_LT(line, names->count());
        const qint32 id = pickListId(names->itemText(line));
        names->showPopup();
        QAbstractItemView* view = names->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window(), 5000));
        const QModelIndex index = view->model()->index(line, names->modelColumn());
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        settle();
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QString::number(id));
        const QString last =
            meetState()
                .MeetDatabase->scalar(QStringLiteral("SELECT LAST FROM athletes WHERE ID = ?"), {id})
                .toString();
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), last);
        w->hide();
        WindowRegistry::unloadAll();
    }
}

namespace
{

// The two ways a maximised window is restored: by the program, or by a window manager, which puts
// the window back where it was mapped (the whole screen here) and then takes the state off it.
struct RestoreCase {
    const char* how;
    std::function<void(QWidget*)> restore;
};
const RestoreCase kRestoreCases[] = {
    {"by the program", [](QWidget* w) { w->setWindowState(w->windowState() & ~Qt::WindowMaximized); }},
    {"by a window manager",
     [](QWidget* w) {
         xcb_connection_t* c = xConnection();
         const auto window = static_cast<xcb_window_t>(w->winId());
         const uint32_t whole[] = {0, 0, uint32_t(kDesktop.width), uint32_t(kDesktop.height)};
         xcb_configure_window(c, window,
                              XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                  XCB_CONFIG_WINDOW_HEIGHT,
                              whole);
         xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 0,
                             nullptr);
         xcb_flush(c);
     }},
};

// Every item of the main window's menu bar on the bar itself, none behind its extension button.
void expectWholeMenuBar(QMainWindow& main, const std::string& when)
{
    QMenuBar* bar = main.menuBar();
    QCoreApplication::processEvents();
    const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(extension && !extension->isVisible()) << when << ": the menu bar shows its extension";
    for (QAction* a : bar->actions()) {
        if (!a->isVisible())
            continue;
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(a)))
            << when << ": \"" << a->text().toStdString() << "\" is past the menu bar's " << bar->width()
            << " px";
    }
}

} // namespace

// The results screen asks to be maximised: with nothing to act on that, it takes the screen itself,
// and restored, whether by the program or by a window manager, it goes back to its own 1280 x 740,
// centred, not to the screen it filled.
TEST_F(RealDisplayTest, TheResultsScreenFillsTheScreenAndRestoresToItsOwnSize)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    const QRect screen = screenRect();
    const QRect restored = centredOnScreen(QSize(1280, 740).boundedTo(screen.size()));
    for (const RestoreCase& k : kRestoreCases) {
        SCOPED_TRACE(k.how);
        BaseWindow* w = WindowRegistry::get(QStringLiteral("ENTERINGRESULTS"));
        ASSERT_NE(w, nullptr);
        showOnServer(w);
        const QRect filled = settledArea(w, [&](const QRect& a) { return a == screen; });
        EXPECT_EQ(filled, screen) << describe(filled);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        expectWholeOnScreen(w, "ENTERINGRESULTS");
        k.restore(w);
        const QRect back = settledArea(w, [&](const QRect& a) { return a == restored; });
        EXPECT_EQ(back, restored) << describe(back);
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        expectWholeOnScreen(w, "ENTERINGRESULTS restored");
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// The main window's own size has the room of its whole menu bar, as far as the screen is wide. Started
// maximised (as the upgrade program restarts it, or started on a screen narrower than its menu bar
// and frame), it fills the screen with the whole menu bar; restored, by the program or by a window
// manager, it takes that size, centred, not the screen's and not a smaller one that cuts the menu. A
// normal start on a screen with the room opens at that size.
TEST_F(RealDisplayTest, TheMainWindowHasTheRoomOfItsWholeMenuBarStartedMaximisedOrNot)
{
    const QRect screen = screenRect();
    for (const bool maximised : {true, false}) {
        for (const RestoreCase& k : kRestoreCases) {
            SCOPED_TRACE(std::string(maximised ? "started maximised, restored " : "started, restored ") +
                         k.how);
            Form1 main;
            if (maximised)
                main.setArguments({QString::fromLatin1(MaximizedArgument)});
            main.showMainWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&main, 5000));
            const int need = main.menuBar()->sizeHint().width();
            if (!maximised && windowsMustFit()) {
                // The normal start on a screen with the room: its own size, the whole menu bar.
                EXPECT_FALSE(main.windowState() & Qt::WindowMaximized);
                const QRect own = settledArea(&main, [&](const QRect& a) { return a.width() >= need; });
                EXPECT_EQ(own.size(), QSize(std::max(800, need), 560)) << describe(own);
                EXPECT_TRUE(screen.contains(own)) << describe(own);
                expectWholeMenuBar(main, "started");
                main.hide();
                break;
            }
            const QRect filled = settledArea(&main, [&](const QRect& a) { return a == screen; });
            EXPECT_EQ(filled, screen) << describe(filled);
            EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
            expectWholeMenuBar(main, "filling the screen");
            k.restore(&main);
            const int width = std::min(need, screen.width());
            const QRect back = settledArea(&main, [&](const QRect& a) { return a.width() == width; });
            EXPECT_EQ(back.size(), QSize(width, 560)) << describe(back);
            EXPECT_FALSE(main.windowState() & Qt::WindowMaximized);
            EXPECT_TRUE(screen.contains(back)) << describe(back);
            if (need <= screen.width())
                expectWholeMenuBar(main, "restored");
            main.hide();
        }
    }
}

// A window the program maximises while it is shown takes the screen too, and restored goes back to
// the size it had, centred.
TEST_F(RealDisplayTest, AWindowMaximisedWhileShownFillsTheScreenAndRestores)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    const QRect screen = screenRect();
    BaseWindow* w = WindowRegistry::get(QStringLiteral("eventlist"));
    ASSERT_NE(w, nullptr);
    showOnServer(w);
    const QRect own = serverArea(w);
    ASSERT_NE(own, screen);
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    const QRect filled = settledArea(w, [&](const QRect& a) { return a == screen; });
    EXPECT_EQ(filled, screen) << describe(filled);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
    const QRect centred = centredOnScreen(own.size());
    const QRect back = settledArea(w, [&](const QRect& a) { return a.size() == own.size(); });
    EXPECT_EQ(back.size(), own.size()) << describe(back);
    EXPECT_LE(std::abs(back.x() - centred.x()), 1) << describe(back);
    EXPECT_LE(std::abs(back.y() - centred.y()), 1) << describe(back);
    expectWholeOnScreen(w, "eventlist restored");
    w->hide();
}

// The relay entry screen with a relay of the widest names chosen: the grid of its names shows the
// four legs, each with its prelim and its final name, whole and without scrolling.
TEST_F(RealDisplayTest, TheRelayScreenShowsTheFourLegsOfTheChosenRelayWhole)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    Database& db = *meetState().MeetDatabase;
    // Event 998 a prelims/finals relay; team 901's relay A swims it with four legs in each round.
    db.execute(QStringLiteral("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM = 998"));
    db.execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, CLUB, IR) "
                              "SELECT 9100, 'A', NAMEE, 'F', 901, 'R' FROM teams WHERE TEAMID = 901"));
    db.execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME) "
                              "VALUES (91000, 9100, 998, 'R', '1079.99')"));
    for (int leg = 1; leg <= 4; ++leg)
        for (const char* round : {"P", "F"})
            db.execute(QStringLiteral(
                           "INSERT INTO relaynames (RELAYID, EVENT, TEAM, LETTER, NAMEE, POSITION, ROUND, "
                           "SEX) VALUES (91000, 998, 901, 'A', ?, ?, ?, 'F')"),
                       {9000 + (*round == 'P' ? leg : 7 - leg % 6), leg, QString::fromLatin1(round)});
    BaseWindow* w = WindowRegistry::get(QStringLiteral("EnterRelays"));
    ASSERT_NE(w, nullptr);
    showOnServer(w);
    Grid* events = grid(QStringLiteral("EventsGrid"));
    ASSERT_NE(events, nullptr);
    int row = 0;
    while (row < events->rowCount() && events->text(row, 0).trimmed() != QLatin1String("998"))
        ++row;
    ASSERT_LT(row, events->rowCount());
    events->scrollTo(events->gridModel()->index(row, 0));
    clickCell(QStringLiteral("EventsGrid"), row, 0);
    Grid* entries = grid(QStringLiteral("EntriesGrid"));
    ASSERT_NE(entries, nullptr);
    ASSERT_GE(entries->rowCount(), 1);
    clickCell(QStringLiteral("EntriesGrid"), 0, 1);

    Grid* legs = grid(QStringLiteral("RelayGrid"));
    ASSERT_NE(legs, nullptr);
    ASSERT_FALSE(legs->text(3, 1).trimmed().isEmpty()) << "the prelim name of leg 4";
    ASSERT_FALSE(legs->text(3, 3).trimmed().isEmpty()) << "the final name of leg 4";
    const QRect seen = legs->viewport()->rect();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < legs->colCount(); ++c) {
            if (legs->isColumnHidden(c))
                continue;
            const QRect cell = legs->visualRect(legs->gridModel()->index(r, c));
            EXPECT_TRUE(seen.contains(cell)) << "leg " << r + 1 << ", column " << c << " at "
                                             << describe(cell) << " in a view of " << describe(seen);
        }
    EXPECT_FALSE(legs->horizontalScrollBar()->isVisible());
    EXPECT_EQ(legs->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(legs->verticalScrollBar()->value(), 0);
    expectWholeOnScreen(w, "EnterRelays with a relay chosen");
    w->hide();
}

namespace
{

// The program's own message boxes, each answered by Enter once the X server shows it; their texts in
// order.
class EnterOnEveryBox
{
public:
    EnterOnEveryBox()
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            // One press a box: the next tick finds the next one.
            if (m_pressed == box)
                return;
            m_pressed = box;
            texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_pressed;
};

// The X server's input focus: the window that takes the keys.
xcb_window_t inputFocus()
{
    xcb_connection_t* c = xConnection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t w = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    free(r);
    return w;
}

} // namespace

// With no window manager to give it back, the window under a message box is active again once the box
// closes, with the X server's input focus: the athlete screen's boxes then take and lose the focus as
// the keys move it, so an entry typed by event number (F9) is entered when the time box is left.
TEST_F(RealDisplayTest, TheAthleteScreenIsActiveAgainOnceAMessageBoxCloses)
{
    Database& db = *meetState().MeetDatabase;
    meetState().MeetTypeCode = 1;
    meetState().MastersMeet = 0;
    // Cole has no registration id (her save reminds of it), Ames has one; event 7 is open to all.
    db.execute(
        QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, IR, BIRTHDATE, DOB, REG) "
                       "VALUES (9101, 'Bo', 'Cole', '10', 'F', 901, 'I', '03/04/2015', "
                       "'2015-03-04 00:00:00', NULL), (9102, 'Ann', 'Ames', '10', 'F', 901, 'I', "
                       "'03/04/2015', '2015-03-04 00:00:00', '030415ANNAME')"));
    db.execute(
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, EVENTDIST, STROKENAME, IR, LOW, HIGH, "
                       "\"DESC\", MultiAge, Sub, Course) VALUES (7, 'Mixed', 'X', 50, 'Free', 'I', '1', "
                       "'109', '1', 'NO', '', 'Y')"));
    QtPrompts real;
    installPrompts(&real);
    installModalRunner(&real);
    const QString noReg = promptText(QString::fromLatin1(athletemsg::NoReg));
    const struct {
        const char* how;
        std::function<void()> leaveCole; // the step whose message box closes
        QString message;
    } cases[] = {
        {"a name search's save",
         [this] {
             type(QStringLiteral("TextName"), QStringLiteral("Ames"));
             click(QStringLiteral("cmdNameSearch"));
         },
         noReg},
        {"a name search that finds nobody",
         [this] {
             // Cole's save reminds first; the search then finds nobody and Cole stays.
             type(QStringLiteral("TextName"), QStringLiteral("Nobody"));
             click(QStringLiteral("cmdNameSearch"));
         },
         promptText(QString::fromLatin1(athletemsg::NoSuchName).arg(QStringLiteral("NOBODY")))},
        {"Next", [this] { click(QStringLiteral("cmdnext")); }, noReg},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        db.execute(QStringLiteral("DELETE FROM entries WHERE EVENT = 7"));
        BaseWindow* w = WindowRegistry::get(QStringLiteral("FrmEntries"));
        ASSERT_NE(w, nullptr);
        showOnServer(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 3000));
        EnterOnEveryBox director;
        type(QStringLiteral("Text2"), QStringLiteral("9101"));
        press(QStringLiteral("Text2"), Qt::Key_Return);
        ASSERT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("9101"));
        director.texts.clear();
        k.leaveCole();
        EXPECT_TRUE(director.texts.contains(k.message))
            << director.texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 3000))
            << "the active window after the box: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                             : std::string("none"));
        EXPECT_EQ(inputFocus(), static_cast<xcb_window_t>(w->winId()));
        const qint32 id = textOf(QStringLiteral("txtcode")).toInt();
        QWindow* keys = w->windowHandle();
        for (const int key : {int(Qt::Key_F9), int(Qt::Key_7), int(Qt::Key_Return), int(Qt::Key_N),
                              int(Qt::Key_T), int(Qt::Key_Return)}) {
            QTest::keyClick(keys, Qt::Key(key));
            QTest::qWait(20);
        }
        // The screen unloads itself once it is left: wait on a pointer guarded before it goes.
        const QPointer<BaseWindow> left(w);
        click(QStringLiteral("cmdexit"));
        EXPECT_TRUE(QTest::qWaitFor([left] { return !left || !left->isVisible(); }, 3000));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ATHLETEID || ' ' || SEEDTIME) FROM entries "
                                           "WHERE EVENT = 7"))
                      .toString(),
                  QStringLiteral("%1 9999.55").arg(id))
            << "one entry of the athlete on the screen";
        WindowRegistry::unloadAll();
    }
    installPrompts(&m_answers);
    installModalRunner(&m_answers);
}

namespace
{
// Runs a modal window as the program shows it, on the server, and `measure` on it; then hides it.
class MeasuringRunner final : public ModalRunner
{
public:
    explicit MeasuringRunner(std::function<void(QWidget*)> measure) : m_measure(std::move(measure))
    {
        m_previous = installModalRunner(this);
    }
    ~MeasuringRunner() override { installModalRunner(m_previous); }
    MeasuringRunner(const MeasuringRunner&) = delete;
    MeasuringRunner& operator=(const MeasuringRunner&) = delete;
    int runModal(QWidget* w) override
    {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000)) << w->objectName().toStdString();
        QCoreApplication::processEvents();
        m_measure(w);
        w->hide();
        return 0;
    }

private:
    std::function<void(QWidget*)> m_measure;
    ModalRunner* m_previous = nullptr;
};

QRect inWindow(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}
} // namespace

// The backup window beside a grid of every lane count it shows (a row up to the last swimmer's
// lane), in both views: the total and average of the differences, which the BACKUP column uses, and
// the hint to calculate stand whole in the window, clear of the grid and of each other, and the
// window stands on the screen.
TEST_F(RealDisplayTest, TheBackupWindowShowsItsTotalsAndHintBesideEveryGrid)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    Database& db = *meetState().MeetDatabase;
    // A primary timer whose heats may be calculated as failed heats: both views are open.
    QString& timer = meetState().SetupValues[SetupTimerOptions];
    timer = timer.leftJustified(4, QLatin1Char('0'));
    timer[1] = QLatin1Char('1');
    for (int lanes = 6; lanes <= 12; ++lanes) {
        SCOPED_TRACE(lanes);
        db.execute(QStringLiteral("UPDATE entries SET FINALLANE = ?, FINALPADTIME = '1079.99', FINALWATCH1 = "
                                  "'1080.10' WHERE EID = 90006"),
                   {lanes});
        int measured = 0;
        MeasuringRunner runner([&](QWidget* w) {
            for (const bool failedHeat : {false, true}) {
                SCOPED_TRACE(failedHeat ? "Calculate Failed Heat" : "View Times/Add watch times");
                if (failedHeat) {
                    auto* option = w->findChild<QRadioButton*>(QStringLiteral("OptView(3)"));
                    ASSERT_TRUE(option && option->isEnabled());
                    option->click();
                    settle();
                    QCoreApplication::processEvents();
                }
                const QRect screen = screenRect();
                const QRect frame = serverFrame(static_cast<xcb_window_t>(w->winId()));
                EXPECT_TRUE(screen.contains(frame)) << "the window stands at " << describe(frame);
                auto* g = w->findChild<Grid*>(QStringLiteral("TDBbackupGrid"));
                ASSERT_NE(g, nullptr);
                expectWholeOnScreen(static_cast<BaseWindow*>(w), "FormBackup");
                EXPECT_EQ(g->rowCount(), lanes);
                const QRect gridRect = inWindow(g, w);
                QList<std::pair<QString, QRect>> labels;
                for (const char* name : {"Label1", "Label2", "Label11"}) {
                    auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
                    ASSERT_NE(label, nullptr) << name;
                    EXPECT_TRUE(label->isVisibleTo(w)) << name;
                    EXPECT_FALSE(label->text().isEmpty()) << name;
                    const QRect r = inWindow(label, w);
                    EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(r))
                        << name << " at " << describe(r) << " in a window of " << w->width() << " x " << w->height();
                    EXPECT_FALSE(r.intersects(gridRect))
                        << name << " at " << describe(r) << " on the grid at " << describe(gridRect);
                    // Its whole text shows.
                    const int needed = label->wordWrap() ? label->heightForWidth(r.width()) : label->sizeHint().height();
                    EXPECT_GE(r.height(), needed) << name << " is cut: " << describe(r);
                    EXPECT_GE(r.width(), label->wordWrap() ? label->minimumSizeHint().width() : label->sizeHint().width())
                        << name << " is cut: " << describe(r);
                    for (const auto& [other, rect] : labels)
                        EXPECT_FALSE(r.intersects(rect)) << name << " on " << other.toStdString();
                    labels.append({QString::fromLatin1(name), r});
                }
                ++measured;
            }
        });
        qint16 event = 997, heat = 1, laneCount = 12;
        QString round = QStringLiteral("F");
        QStringList laneArray, timeArray;
        auto* window = qobject_cast<FormBackup*>(WindowRegistry::get(QStringLiteral("FormBackup")));
        ASSERT_NE(window, nullptr);
        window->backup(event, heat, round, laneCount, laneArray, timeArray);
        EXPECT_EQ(measured, 2);
        WindowRegistry::unloadAll();
    }
}

namespace
{
// The timer type of setup element 14 (its second character) for the rest of the test.
void useTimerType(QChar type)
{
    QString& options = meetState().SetupValues[SetupTimerOptions];
    options = options.leftJustified(30, QLatin1Char('0'));
    options[1] = type;
    savesetup(meetState().SetupValues);
}

// Where the X server stacks the top-level window of `w` among the root's children, bottom first;
// -1 when it is not there.
int stackPosition(QWidget* w)
{
    xcb_connection_t* c = xConnection();
    xcb_window_t window = static_cast<xcb_window_t>(w->winId());
    xcb_window_t root = XCB_WINDOW_NONE;
    // The window's ancestor just below the root (its frame, where there is one).
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return -1;
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root || parent == xcb_window_t(XCB_WINDOW_NONE))
            break;
        window = parent;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    int position = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        if (children[i] == window)
            position = i;
    free(tree);
    return position;
}
} // namespace

// With a console that pushes its heats, the results screen shows the console's frame ("From file
// named for Event:", "Retrieve from File") without the button column being scrolled.
TEST_F(RealDisplayTest, APushingConsolesFrameShowsWithoutScrollingTheButtonColumn)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    const QRect screen = screenRect();
    for (const char type : {'2', '3', '4', '5'}) {
        SCOPED_TRACE(std::string("timer type ") + type);
        useTimerType(QLatin1Char(type));
        BaseWindow* w = WindowRegistry::get(QStringLiteral("ENTERINGRESULTS"));
        ASSERT_NE(w, nullptr);
        showOnServer(w);
        settledArea(w, [&](const QRect& a) { return a == screen; });
        auto* column = w->findChild<QScrollArea*>(QStringLiteral("PanelScroll"));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->verticalScrollBar()->value(), 0);
        for (const char* name : {"frmDak", "txtDAKeventer", "txtDAKheater", "cmdretrieveDAK"}) {
            auto* part = w->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(part->isVisibleTo(w)) << name;
            const QRect seen(part->mapTo(column->viewport(), QPoint(0, 0)), part->size());
            EXPECT_TRUE(column->viewport()->rect().contains(seen))
                << name << " at " << describe(seen) << " in a column of "
                << describe(column->viewport()->rect());
        }
        w->hide();
        WindowRegistry::unloadAll();
    }
}

// Without a window manager, the console's windows come up over the results screen, also the
// existing-file window shown again after the screen was opened anew (a window made earlier).
TEST_F(RealDisplayTest, TheConsolesWindowsComeUpOverTheResultsScreen)
{
    if (!windowsMustFit())
        GTEST_SKIP() << "a window wider than this screen is no fault";
    useTimerType(QLatin1Char('2'));
    registerTimingWindows();
    // The program's own modal runs and message boxes.
    installModalRunner(nullptr);
    QtPrompts real;
    installPrompts(&real);
    const QRect screen = screenRect();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening == 1 ? "first opening" : "the screen opened again");
        BaseWindow* w = WindowRegistry::get(QStringLiteral("ENTERINGRESULTS"));
        ASSERT_NE(w, nullptr);
        showOnServer(w);
        settledArea(w, [&](const QRect& a) { return a == screen; });
        ASSERT_GE(stackPosition(w), 0);
        {
            bool looked = false;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QWidget*>(WindowRegistry::find(QStringLiteral("frmnewname")));
                if (looked || !d || !d->isVisible())
                    return;
                looked = true;
                QTest::qWait(200);
                EXPECT_GT(stackPosition(d), stackPosition(w))
                    << "the existing-file window beneath the screen";
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdnosave")), Qt::LeftButton);
            });
            look.start(50);
            QString event = QStringLiteral("1"), heat = QStringLiteral("1");
            int choice = 1;
            existingFileDialog()(event, heat, choice, QStringLiteral("DKF"));
            EXPECT_TRUE(looked);
            EXPECT_EQ(choice, 0);
        }
        {
            bool looked = false;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (looked || !box || !box->isVisible())
                    return;
                looked = true;
                QTest::qWait(200);
                EXPECT_GT(stackPosition(box), stackPosition(w)) << "the stored notice beneath the screen";
                box->button(QMessageBox::Ok)->click();
            });
            look.start(50);
            MsgBox(QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 1  HEAT # 1"),
                   vb::OKOnly + vb::Exclamation);
            EXPECT_TRUE(looked);
        }
        // The screen is made anew at its next opening; the existing-file window is kept.
        w->hide();
        w->unloadWindow(vb::FormCode);
        QTest::qWait(50);
    }
    installPrompts(&m_answers);
    installModalRunner(&m_answers);
}
