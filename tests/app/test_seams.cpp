#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "mainwindowtest.h"

#include "app/ui/appwindows.h"
#include "app/ui/areawindows.h"
#include "support/testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

using SeamTest = MainWindowTest;

namespace
{

// Every announcement of the logic has a listener and every request an answer once the program has
// wired itself up as main() does; a seam left unfilled shows here by name.
TEST_F(SeamTest, TheProgramsWiringHearsEveryAnnouncementAndAnswersEveryRequest)
{
    start();
    const Unanswered afterwards(notifier().checkForUpgrade, notifier().readCredentials, notifier().signIn);
    const ReportPreviewHandler previewBefore = installReportPreview(nullptr);
    const PrinterLister printersBefore = installPrinterLister(nullptr);
    registerAreaWindows();
    installReportServices();
    installAppServices();
    const QStringList unheard = notifier().unheard();
    EXPECT_TRUE(unheard.isEmpty()) << unheard.join(QStringLiteral(", ")).toStdString();

    // A meet read anew brings its title, its counts and its report printers along.
    db().execute(
        QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('Gone Printer', 'Old Labels')"));
    db().execute(QStringLiteral("INSERT INTO teams (NAMEE) VALUES ('Westside Waves')"));
    meetState().MeetName = QStringLiteral("Harbor Invitational");
    notifier().announce(&Notifier::currentMeetChanged);
    EXPECT_EQ(meetState().Printer1Name, QStringLiteral("Gone Printer"));
    EXPECT_EQ(meetState().Printer2Name, QStringLiteral("Old Labels"));
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(5)")), QStringLiteral("1"));
    EXPECT_TRUE(m_window->windowTitle().contains(meetState().MeetName));
    installReportPreview(previewBefore);
    installPrinterLister(printersBefore);
}


// ---- every window name the code opens is registered

// A source file with its comments blanked out (string literals kept), and its path under src/.
struct Source {
    QString path;
    QString code;
};

QString withoutComments(const QString& text)
{
    QString out;
    out.reserve(text.size());
    enum class State { Code, Line, Block, String, Char } state = State::Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        switch (state) {
        case State::Code:
            if (c == u'/' && next == u'/') {
                state = State::Line;
                continue;
            }
            if (c == u'/' && next == u'*') {
                state = State::Block;
                ++i;
                continue;
            }
            if (c == u'"')
                state = State::String;
            else if (c == u'\'')
                state = State::Char;
            break;
        case State::Line:
            if (c != u'\n')
                continue;
            state = State::Code;
            break;
        case State::Block:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                ++i;
            }
            if (c != u'\n')
                continue;
            break;
        case State::String:
        case State::Char:
            if (c == u'\\') {
                out += c;
                out += next;
                ++i;
                continue;
            }
            if ((state == State::String && c == u'"') || (state == State::Char && c == u'\''))
                state = State::Code;
            break;
        }
        out += c;
    }
    return out;
}

QList<Source> programSources()
{
    QList<Source> sources;
    const QDir root(QStringLiteral(CORVALEN_SOURCE_DIR));
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            sources.append({root.relativeFilePath(f.fileName()), withoutComments(QString::fromUtf8(f.readAll()))});
    }
    return sources;
}

// The text of a call's first argument: from `from` (just after the opening parenthesis) to the first
// comma or closing parenthesis outside nested brackets.
QString firstArgument(const QString& code, qsizetype from)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (inString) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"')
            inString = true;
        else if (c == u'(' || c == u'{' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u'}' || c == u']') && depth > 0)
            --depth;
        else if ((c == u',' || c == u')') && depth == 0)
            return code.mid(from, i - from).simplified();
    }
    return QString();
}

int lineOf(const QString& code, qsizetype at)
{
    return int(code.left(at).count(u'\n')) + 1;
}

struct Opened {
    QString name;
    QString where; // file:line of the call
};

// Reads the names the program opens by name. A call whose name the reading cannot work out is
// returned in `unread`, so that a new way of passing a name fails the test until it is taught here.
class WindowNameReader
{
public:
    explicit WindowNameReader(QList<Source> sources) : m_sources(std::move(sources))
    {
        // Named texts: `kName = "x"`, `Name = "x"` (constexpr), `name = QStringLiteral("x")`.
        static const QRegularExpression named(
            QStringLiteral(R"re(\b(\w+)\s*=\s*(?:QStringLiteral\(|QLatin1String\()?\s*"([^"\\]*)")re"));
        for (const Source& s : std::as_const(m_sources)) {
            auto m = named.globalMatch(s.code);
            while (m.hasNext()) {
                const auto hit = m.next();
                m_named[hit.captured(1)].insert(hit.captured(2));
                m_namedIn[s.path + u'#' + hit.captured(1)].insert(hit.captured(2));
            }
        }
    }

    QList<Opened> opened, unread;

    void read()
    {
        for (const Source& s : std::as_const(m_sources)) {
            callsOf(s, QStringLiteral(R"(WindowRegistry::open\()"), [&](const QString& arg, const QString& where) {
                if (arg.startsWith(QLatin1String("const "))) // its own definition
                    return;
                if (!forwarded(s, arg, where))
                    add(s, arg, where);
            });
        }
    }

private:
    template <class F> void callsOf(const Source& s, const QString& pattern, F each)
    {
        const QRegularExpression call(pattern);
        auto m = call.globalMatch(s.code);
        while (m.hasNext()) {
            const auto hit = m.next();
            each(firstArgument(s.code, hit.capturedEnd()), s.path + u':' + QString::number(lineOf(s.code, hit.capturedStart())));
        }
    }

    const Source* file(const QString& path) const
    {
        for (const Source& s : m_sources)
            if (s.path == path)
                return &s;
        return nullptr;
    }

    // A literal, or a named text (in its file first, else anywhere when it has one value).
    std::optional<QString> resolve(const Source& s, const QString& arg) const
    {
        static const QRegularExpression literal(QStringLiteral(R"re(^(?:QStringLiteral\(|QLatin1String\()?"([^"\\]*)"\)?$)re"));
        static const QRegularExpression ident(
            QStringLiteral(R"(^(?:(?:QString::fromLatin1|QString::fromUtf8|QLatin1String|S|L)\()?(?:\w+::)*(\w+)\)?$)"));
        if (const auto m = literal.match(arg); m.hasMatch())
            return m.captured(1);
        if (const auto m = ident.match(arg); m.hasMatch()) {
            const QSet<QString> here = m_namedIn.value(s.path + u'#' + m.captured(1));
            const QSet<QString> values = here.isEmpty() ? m_named.value(m.captured(1)) : here;
            if (values.size() == 1)
                return *values.begin();
        }
        return std::nullopt;
    }

    void add(const Source& s, const QString& arg, const QString& where)
    {
        if (const auto name = resolve(s, arg))
            opened.append({*name, where});
        else
            unread.append({arg, where});
    }

    // The calls that open a name they were handed: each is followed to where the names come from.
    bool forwarded(const Source& s, const QString& arg, const QString& where)
    {
        if (s.path == QLatin1String("app/ui/form1.cpp") && arg == QLatin1String("name")) {
            mainWindowCommands(s, where);
            return true;
        }
        if (s.path == QLatin1String("events/ui/eventlist.cpp") && arg == QLatin1String("S(windowName)")) {
            // the event data editors' table: {button, caption, window, refusal}
            static const QRegularExpression row(QStringLiteral(R"re(\{\s*"\w+",\s*"[^"]*",\s*"(\w+)",\s*m::\w+\s*\})re"));
            auto m = row.globalMatch(s.code);
            while (m.hasNext())
                opened.append({m.next().captured(1), where});
            return true;
        }
        if (s.path == QLatin1String("results/ui/enteringresults.cpp") && arg == QLatin1String("name")) {
            for (const Source& other : std::as_const(m_sources))
                callsOf(other, QStringLiteral(R"(\bopenByName\()"), [&](const QString& a, const QString& w) {
                    if (!a.startsWith(QLatin1String("const ")))
                        add(other, a, w);
                });
            return true;
        }
        if (s.path == QLatin1String("results/ui/enteringresults.cpp") && arg == QLatin1String("b->objectName()")) {
            // the buttons handed to byName(), each by the name its control was made with
            static const QRegularExpression list(QStringLiteral(R"(\{([\w,\s]+)\}\)\s*byName\(b\))"));
            auto m = list.globalMatch(s.code);
            while (m.hasNext()) {
                for (const QString& control : m.next().captured(1).split(u',')) {
                    // a button whose opening by name its screen replaced with a command of its own
                    const QRegularExpression replaced(
                        QStringLiteral(R"(\bdisconnect\(\s*%1\s*,\s*&QPushButton::clicked)").arg(control.trimmed()));
                    if (std::any_of(m_sources.cbegin(), m_sources.cend(), [&](const Source& other) {
                            return other.path.startsWith(QLatin1String("results/ui/")) &&
                                   replaced.match(other.code).hasMatch();
                        }))
                        continue;
                    const QRegularExpression made(QStringLiteral(R"re(\b%1\s*=\s*ctl::\w+\(\s*\w+,\s*QStringLiteral\("(\w+)"\))re")
                                                      .arg(control.trimmed()));
                    const auto hit = made.match(s.code);
                    if (hit.hasMatch())
                        opened.append({hit.captured(1), where});
                    else
                        unread.append({control.trimmed(), where});
                }
            }
            return true;
        }
        return false;
    }

    // The main window's menu items and buttons run their own handler, else open by their name; the
    // handlers open further names through callHandler.
    void mainWindowCommands(const Source& s, const QString& where)
    {
        QSet<QString> own;
        static const QRegularExpression ownItem(QStringLiteral(R"re(\bown\("(\w+)")re"));
        for (auto m = ownItem.globalMatch(s.code); m.hasNext();)
            own.insert(m.next().captured(1).toLower());
        static const QRegularExpression item(QStringLiteral(R"re(\baddItem\(\s*\w+,\s*"(\w+)(?:\(\d+\))?")re"));
        static const QRegularExpression command(
            QStringLiteral(R"re(\b(?:runCommand|callHandler)\(QStringLiteral\("(\w+)"\)\))re"));
        for (const QRegularExpression* re : {&item, &command}) {
            for (auto m = re->globalMatch(s.code); m.hasNext();) {
                const auto hit = m.next();
                const bool direct = hit.captured(0).startsWith(QLatin1String("callHandler"));
                if (direct || !own.contains(hit.captured(1).toLower()))
                    opened.append({hit.captured(1), s.path + u':' + QString::number(lineOf(s.code, hit.capturedStart()))});
            }
        }
        (void)where;
    }

    QList<Source> m_sources;
    QHash<QString, QSet<QString>> m_named;   // by name, anywhere
    QHash<QString, QSet<QString>> m_namedIn; // by "file#name"
};

// Windows of subsystems not built yet: opening one says "<caption> is not available yet.". A name
// leaves this list when its window or command is registered.
const char* const kNotBuiltYet[] = {
    // import, export and merge
    "mnuexport0",
};

// Every name the code opens through the registry (WindowRegistry::open, the main window's menu items
// and buttons) has a window or a command registered once the program has wired itself up, except the
// placeholders above.
TEST_F(SeamTest, EveryWindowTheProgramOpensByNameIsRegistered)
{
    start();
    registerAreaWindows();
    WindowNameReader reader(programSources());
    reader.read();
    for (const Opened& u : std::as_const(reader.unread))
        ADD_FAILURE() << "the window name " << u.name.toStdString() << " opened at " << u.where.toStdString()
                      << " cannot be read: teach WindowNameReader where it comes from";
    QSet<QString> names;
    for (const Opened& o : std::as_const(reader.opened))
        names.insert(o.name);
    // the reading finds the names of each way of opening
    for (const char* known : {"frmCheckList", "frmtimestandard", "cmdprint", "FrmSetSequences", "mnuimport0",
                              "FrmBackupReminder", "frmdakdetails"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;

    QSet<QString> placeholders;
    for (const char* p : kNotBuiltYet)
        placeholders.insert(QString::fromLatin1(p));
    const QStringList registered = WindowRegistry::registered();
    QSet<QString> told;
    for (const Opened& o : std::as_const(reader.opened)) {
        const bool answered = registered.contains(o.name) || WindowRegistry::command(o.name);
        if (placeholders.contains(o.name)) {
            if (answered && !told.contains(o.name))
                ADD_FAILURE() << o.name.toStdString() << " is registered now: take it off kNotBuiltYet";
            told.insert(o.name);
        } else if (!answered && !told.contains(o.name)) {
            ADD_FAILURE() << o.name.toStdString() << " (opened at " << o.where.toStdString()
                          << ") has no window or command registered";
            told.insert(o.name);
        }
    }
    for (const QString& p : std::as_const(placeholders))
        EXPECT_TRUE(names.contains(p)) << p.toStdString() << " is no longer opened: take it off kNotBuiltYet";
}

} // namespace
