#include "consoleonport.h"
#include "test_loadmeet.h"

#include "common/printreport.h"
#include "common/timerport.h"
#include "entries/ui/entrywindows.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/ui/grid.h"
#include "platform/ui/qtprompts.h"
#include "reports/meetresults.h"
#include "results/resultsgrid.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "results/ui/typingwatch.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/foreignlock.h"
#include "timing/pushedheats.h"
#include "timing/timerreceive.h"
#include "timing/ui/timingwindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A heat that a console pushes while the director types on the results screen: it is stored at
// once, but its message or question waits until the typing ends, so that every key typed reaches
// the cell it was meant for. The screen is open application-modal, as the program opens it; the
// console sends over a pseudo-terminal; the messages come in the program's own message box.
namespace
{
using pushedheats::Lane;
using racefiles::Family;
using ResultsCols::TimeCol;

constexpr int kQuietMs = 500;

const QList<Lane> kHeat1 = {{1, {"00:31.20", "01:05.43"}}, {2, {"00:32.00", "01:06.00"}}};
const QList<Lane> kHeat2 = {{1, {"00:35.00", "01:10.00"}}, {2, {"00:36.00", "01:11.00"}}};

QString stored(int event, int heat)
{
    return promptText(QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # %1  HEAT # %2")
                          .arg(event)
                          .arg(heat));
}

// The program's own message box while this lives: each box that comes up is noted with the time it
// came and answered at once (Yes where it asks).
class ProgramBoxes
{
public:
    struct Shown {
        QString text;
        qint64 at = 0;
    };
    ProgramBoxes(const QElapsedTimer& clock, std::function<void(const QString&)> onBox)
        : m_clock(clock), m_onBox(std::move(onBox))
    {
        m_scripted = installPrompts(&m_real);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(10);
    }
    ~ProgramBoxes()
    {
        m_poll.stop();
        installPrompts(m_scripted);
    }
    ProgramBoxes(const ProgramBoxes&) = delete;
    ProgramBoxes& operator=(const ProgramBoxes&) = delete;

    std::vector<Shown> shown;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        shown.push_back({box->text(), m_clock.elapsed()});
        if (m_onBox)
            m_onBox(box->text());
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(yes ? yes : box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    const QElapsedTimer& m_clock;
    std::function<void(const QString&)> m_onBox;
    QtPrompts m_real;
    Prompts* m_scripted = nullptr;
    QTimer m_poll;
};

enum class Typing { Cell, Splits, HeatBox, None };
enum class Prompt {
    Stored,
    Retransmit,
    ExistingFile,
    TimeTechQuestion,
    NotWritable,
    TwoHeats,
    TwoHeatsInABurst
};

struct Row {
    Prompt prompt;
    Family family;
    Typing typing;
};

std::string describe(const Row& r)
{
    static const char* prompts[] = {"the stored message",
                                    "re transmit",
                                    "the existing-file window",
                                    "TimeTech's question",
                                    "a race file that cannot be written",
                                    "two heats one after the other",
                                    "two heats in one burst"};
    static const char* typings[] = {"a time half-typed", "a split half-typed", "a heat box half-typed",
                                    "no cell open, no key"};
    return std::string(prompts[int(r.prompt)]) + ", " + pushedheats::nameOf(r.family) + ", " +
           typings[int(r.typing)];
}

// Event 1 (a timed final): Ann in lane 1 and Bea in lane 2 of heat 1, Dee in lane 1 and Eve in lane 2
// of heat 2; the real save; the console on timer port 7 with the timing windows registered.
class ScreenPushedHeatTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        addEvent({.number = 1});
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
        seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
        deeAthlete = addAthlete(QStringLiteral("Dee"), QStringLiteral("Hart"), QStringLiteral("12"));
        dee = seeded(deeAthlete, 1, 2, 1);
        eve =
            seeded(addAthlete(QStringLiteral("Eve"), QStringLiteral("Cole"), QStringLiteral("12")), 1, 2, 2);
        m_quiet = TypingWatch::setQuietMs(kQuietMs);
        link = std::make_unique<ConsoleOnTimerPort>();
        ASSERT_TRUE(link->started) << qPrintable(link->peer.error());
        registerTimingWindows(); // the collector on the timer port, the existing-file dialog
        meetState().PrelimAnswer = 0;
    }
    void TearDown() override
    {
        existingFileDialog() = nullptr;
        link.reset();
        TypingWatch::setQuietMs(m_quiet);
        ResultsMeetTest::TearDown();
    }

    void useTimer(Family family)
    {
        const char code = family == Family::Daktronic1000 ? '2' : family == Family::Omega ? '3' : '5';
        setup(SetupTimerOptions) = (QStringLiteral("0") + QLatin1Char(code) + QStringLiteral("7 "))
                                       .leftJustified(30, QLatin1Char('0'));
        savesetup(meetState().SetupValues);
        expectMsg(QStringLiteral("Port now active"),
                  QStringLiteral("Com Port 7 is now active.\rYou may send data at any time.\r\r"
                                 "No need to repeat this activation unless program is re-started."),
                  vb::OK);
        OpenTimerPort(link->port, 0);
        verifyPrompts();
        ASSERT_TRUE(link->port.portOpen());
    }
    int rowOf(Grid* g, int heat, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }
    QString raceFile(const QString& name) const { return QDir(meetFolderPath()).filePath(name); }
    // The race files in the meet folder (the meet's setup.qv apart).
    static QStringList raceFiles()
    {
        return QDir(meetFolderPath()).entryList({QStringLiteral("*.QV")}, QDir::Files | QDir::CaseSensitive);
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The stored place; "" for none (0 or Null).
    QString savedPlace(int eid)
    {
        const QString place =
            value(QStringLiteral("SELECT ifnull(finalplace, '') FROM entries WHERE EID = ?"), {eid}).toString().trimmed();
        return place == QLatin1String("0") ? QString() : place;
    }
    QString savedTime(int eid)
    {
        return value(QStringLiteral("SELECT ifnull(finaltime, '') FROM entries WHERE EID = ?"), {eid})
            .toString()
            .trimmed();
    }
    // Keys that the director types while the console's heat is collected: they wait in the window
    // system's queue until the program takes events again (at once where the collection lets events
    // run). Armed before the next heat arrives.
    void typeWhileCollected(const QString& keys)
    {
        timerCollector().attach(nullptr);
        auto armed = std::make_shared<bool>(true);
        QObject::connect(&link->port, &CommPort::OnComm, &link->port, [this, armed, keys](int) {
            if (!std::exchange(*armed, false))
                return;
            for (const QChar c : keys)
                QMetaObject::invokeMethod(
                    qApp, [this, c] { key(c); }, Qt::QueuedConnection);
        });
        timerCollector().attach(&link->port);
    }
    // One key to whatever has the focus, as the director types it.
    void key(QChar c)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        // The quiet time runs from the key's press.
        lastKeyAt = clock.elapsed();
        if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClicks(target, QString(c));
    }
    void keys(const QString& text)
    {
        for (const QChar c : text)
            key(c);
    }
    static bool runUntil(const std::function<bool()>& done, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // Events run for `ms` (the program waiting, the director not typing).
    static void idle(int ms)
    {
        runUntil([] { return false; }, ms);
    }

    // One row of the table: a prompt of the receive road, a family, what the director types.
    struct RowRun {
        Row r;
        QByteArray heat;   // heat 1 as the console sends it (refused for "re transmit")
        QByteArray second; // heat 2
        QByteArray earlier{"earlier heat 1\r\n"};
        std::vector<ProgramBoxes::Shown> shown;
        std::function<size_t()> boxesShown; // while the program's boxes are up
        qint64 askedAt = -1;                // when the question came
        qint64 collectedAt = -1;            // when the last heat's collection ended
        QString name(int heat) const;
        bool runsEvents() const { return r.family == Family::Daktronic1000; }
        QString after() const; // the keys typed once the heat came in
        size_t messages() const;
    };
    void runRow(const Row& r);
    void prepareRow(RowRun& run);
    void answerExisting(RowRun& run);
    void push(RowRun& run, const QByteArray& text);
    void heatsAndKeys(RowRun& run);
    void awaitMessages(RowRun& run);
    void typeOnScreen(RowRun& run, ENTERINGRESULTS* w);
    void expectMessages(const RowRun& run);
    void expectTypedAndStored(const RowRun& run);
    // Another computer's save of heat 1's lane 2 (Bea) through its own connection.
    void anotherComputerSavesHeat1();

    std::unique_ptr<ConsoleOnTimerPort> link;
    QElapsedTimer clock;
    qint64 lastKeyAt = -1;
    int deeAthlete = 0;
    int dee = 0;
    int eve = 0;

private:
    int m_quiet = 2000;
};

void ScreenPushedHeatTest::runRow(const Row& r)
{
    SCOPED_TRACE(describe(r));
    RowRun run;
    run.r = r;
    prepareRow(run);
    if (HasFatalFailure())
        return;
    openResultsScreen([&](ENTERINGRESULTS* w) {
        typeOnScreen(run, w);
        verifyPrompts();
        click(QStringLiteral("CMDEXIT"));
    });
    expectMessages(run);
    expectTypedAndStored(run);
}

QString ScreenPushedHeatTest::RowRun::name(int heat) const
{
    return racefiles::prefix(r.family) + QStringLiteral("F0010%1.QV").arg(heat);
}

QString ScreenPushedHeatTest::RowRun::after() const
{
    // The rest of the time and the next swimmer's, the second digit of the heat and Tab to the next
    // box (a box typed in holds the messages while it has the focus), or the rest of the split.
    return r.typing == Typing::Cell      ? QStringLiteral("3\r3112\r")
           : r.typing == Typing::HeatBox ? QStringLiteral("2\t")
                                         : QStringLiteral("20\r");
}

size_t ScreenPushedHeatTest::RowRun::messages() const
{
    const bool two = r.prompt == Prompt::TimeTechQuestion || r.prompt == Prompt::TwoHeats ||
                     r.prompt == Prompt::TwoHeatsInABurst;
    return two ? 2 : 1;
}

// The meet folder without race files, no time or split stored, the console's heats; an earlier file
// of heat 1 for the existing-file window.
void ScreenPushedHeatTest::prepareRow(RowRun& run)
{
    for (const QString& old : raceFiles())
        ASSERT_TRUE(QFile::remove(raceFile(old)));
    exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
    exec(QStringLiteral("DELETE FROM splits"));
    useTimer(run.r.family);
    run.heat = pushedheats::heatOf(run.r.family, 1, 1, kHeat1);
    run.second = pushedheats::heatOf(run.r.family, 1, 2, kHeat2);
    if (run.r.prompt == Prompt::Retransmit)
        run.heat.replace("LAP", "lap");
    if (run.r.prompt == Prompt::TimeTechQuestion)
        timerCollector().TimeTechNext = QStringLiteral("  1  1");
    if (run.r.prompt == Prompt::ExistingFile) {
        QFile f(raceFile(run.name(1)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(run.earlier);
    }
}

// The existing-file window, when it comes: nothing stored yet; the director names heat 5.
void ScreenPushedHeatTest::answerExisting(RowRun& run)
{
    onModal(QStringLiteral("frmnewname"), [this, &run](QWidget*) {
        run.askedAt = clock.elapsed();
        EXPECT_EQ(contents(raceFile(run.name(1))), run.earlier) << "nothing stored before the answer";
        EXPECT_FALSE(QFile::exists(raceFile(run.name(5))));
        type(QStringLiteral("Text3"), QStringLiteral("1"));
        type(QStringLiteral("Text4"), QStringLiteral("5"));
        click(QStringLiteral("cmdnewname"));
    });
}

// The console sends `text`; returns once its collection is over.
void ScreenPushedHeatTest::push(RowRun& run, const QByteArray& text)
{
    bool arrived = false;
    auto flag = std::make_shared<QMetaObject::Connection>();
    *flag = QObject::connect(&link->port, &CommPort::OnComm, &link->port, [&arrived, flag](int) {
        arrived = true;
        QObject::disconnect(*flag);
    });
    if (run.r.typing != Typing::None && !run.runsEvents() && run.collectedAt < 0)
        typeWhileCollected(run.after());
    ASSERT_TRUE(link->peer.write(text));
    ASSERT_TRUE(runUntil([&] { return arrived && link->port.rThreshold() == 1; }));
    run.collectedAt = clock.elapsed();
}

// The row's heats come in while the director types (or does not), then the messages are awaited.
void ScreenPushedHeatTest::heatsAndKeys(RowRun& run)
{
    const Row& r = run.r;
    if (r.typing == Typing::None)
        idle(kQuietMs + 200); // no key for the quiet time
    const QString folder = meetState().MeetFolder;
    if (r.prompt == Prompt::NotWritable)
        meetState().MeetFolder = QStringLiteral("gone");
    if (r.prompt == Prompt::TwoHeatsInABurst) {
        push(run, run.heat + run.second);
    } else {
        push(run, run.heat);
        if (r.prompt == Prompt::TwoHeats) {
            // The second heat a moment later, the director still typing.
            if (run.runsEvents())
                keys(QStringLiteral("3"));
            push(run, run.second);
        }
    }
    meetState().MeetFolder = folder;
    if (r.typing != Typing::None) {
        EXPECT_EQ(run.boxesShown(), 0u) << "nothing shown while the director types";
    }
    if (r.typing != Typing::None && run.runsEvents())
        keys(r.prompt == Prompt::TwoHeats && r.typing == Typing::Cell ? run.after().mid(1) : run.after());
    if (r.typing != Typing::Splits)
        awaitMessages(run);
}

// Waits for the messages, then a moment more: none comes twice.
void ScreenPushedHeatTest::awaitMessages(RowRun& run)
{
    runUntil([&] { return run.boxesShown() >= run.messages(); });
    idle(200);
}

// On the open screen: the typing begun, the heats pushed, the typing finished, the boxes answered.
void ScreenPushedHeatTest::typeOnScreen(RowRun& run, ENTERINGRESULTS* w)
{
    const Row& r = run.r;
    Grid* g = w->TDBGrid1;
    clock.start();
    lastKeyAt = -1;
    if (r.prompt == Prompt::ExistingFile && r.typing != Typing::Splits)
        answerExisting(run);
    const auto onBox = [&](const QString& text) {
        if (text.startsWith(QLatin1String("Importing times"))) {
            run.askedAt = clock.elapsed();
            EXPECT_FALSE(QFile::exists(raceFile(run.name(1)))) << "nothing stored before the answer";
        }
    };
    ProgramBoxes boxes(clock, onBox);
    run.boxesShown = [&boxes] { return boxes.shown.size(); };
    if (r.typing == Typing::Splits) {
        onModal(QStringLiteral("FRMSPLITT"), [&](QWidget*) {
            Grid* sg = grid(QStringLiteral("TDBGrid1"));
            sg->activateWindow();
            sg->setFocus();
            settle();
            sg->setCurrentCell(0, 1);
            typeKeys(sg, QStringLiteral("31"));
            lastKeyAt = clock.elapsed();
            ASSERT_TRUE(sg->editing());
            ASSERT_TRUE(sg->isAncestorOf(QApplication::focusWidget())) << "the split's editor has the focus";
            heatsAndKeys(run);
            EXPECT_EQ(sg->text(0, 1).trimmed(), QStringLiteral(":31.20")) << "the split whole";
            // Typing over or not, nothing comes while the splits window is open.
            idle(kQuietMs + 200);
            EXPECT_EQ(run.boxesShown(), 0u) << "nothing shown while the splits window is open";
            // The quiet time starts when the window closes.
            lastKeyAt = clock.elapsed();
            click(QStringLiteral("cmdOK"));
        });
        if (r.prompt == Prompt::ExistingFile)
            answerExisting(run);
        g->setFocus();
        g->setCurrentCell(rowOf(g, 2, 1), TimeCol);
        click(QStringLiteral("cmdSplits"));
        awaitMessages(run);
    } else {
        if (r.typing == Typing::Cell) {
            ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(g, 2, 1), TimeCol, QStringLiteral("1054")));
            lastKeyAt = clock.elapsed();
        }
        auto* heatBox = find<QLineEdit>(QStringLiteral("txtDAKheater"));
        if (r.typing == Typing::HeatBox) {
            // "1" of "12" typed into the file's heat box.
            heatBox->activateWindow();
            heatBox->setFocus();
            settle();
            heatBox->selectAll();
            keys(QStringLiteral("1"));
            ASSERT_EQ(heatBox->text(), QStringLiteral("1"));
        }
        heatsAndKeys(run);
        if (r.typing == Typing::HeatBox) {
            EXPECT_EQ(heatBox->text(), QStringLiteral("12")) << "the heat box whole";
        }
    }
    run.shown = boxes.shown;
    run.boxesShown = nullptr;
}

// Each message once, in the heats' order; while typing only once the typing ended, at once when
// nobody typed.
void ScreenPushedHeatTest::expectMessages(const RowRun& run)
{
    QStringList texts;
    for (const auto& s : run.shown)
        texts << s.text;
    QStringList expected;
    switch (run.r.prompt) {
    case Prompt::Stored:
        expected = {stored(1, 1)};
        break;
    case Prompt::Retransmit:
        expected = {QStringLiteral("Error in data file, re transmit!")};
        break;
    case Prompt::ExistingFile:
        expected = {stored(1, 5)};
        break;
    case Prompt::TimeTechQuestion:
        expected = {QStringLiteral("Importing times for EVENT # 1   HEAT # 1?"), stored(1, 1)};
        break;
    case Prompt::NotWritable:
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(
            QLatin1String("The heat from the timer (EVENT # 1  HEAT # 1) was not saved.")))
            << texts[0].toStdString();
        expected = texts;
        break;
    case Prompt::TwoHeats:
    case Prompt::TwoHeatsInABurst:
        expected = {stored(1, 1), stored(1, 2)};
        break;
    }
    EXPECT_EQ(texts, expected);
    const qint64 firstShown = run.askedAt >= 0 ? run.askedAt : run.shown.empty() ? -1 : run.shown.front().at;
    ASSERT_GE(firstShown, 0);
    if (run.r.typing == Typing::None)
        EXPECT_LT(firstShown - run.collectedAt, kQuietMs) << "shown at once";
    else
        EXPECT_GE(firstShown - lastKeyAt, kQuietMs * 8 / 10) << "shown once the typing ended";
}

// The typed values whole, and the heats' files as the console sent them.
void ScreenPushedHeatTest::expectTypedAndStored(const RowRun& run)
{
    if (run.r.typing == Typing::Cell) {
        EXPECT_EQ(savedTime(dee), QStringLiteral("65.43"));
        EXPECT_EQ(savedTime(eve), QStringLiteral("31.12"));
    } else if (run.r.typing == Typing::Splits) {
        EXPECT_EQ(value(QStringLiteral("SELECT trim(TIME) FROM splits WHERE ATHLETE = ? AND SPLITNUM = 1"),
                        {deeAthlete})
                      .toString(),
                  QStringLiteral(":31.20"));
    }
    switch (run.r.prompt) {
    case Prompt::Stored:
    case Prompt::TimeTechQuestion:
        EXPECT_EQ(contents(raceFile(run.name(1))), run.heat + "\r\n");
        break;
    case Prompt::ExistingFile:
        EXPECT_EQ(contents(raceFile(run.name(1))), run.earlier);
        EXPECT_EQ(contents(raceFile(run.name(5))), run.heat + "\r\n") << "under the answer's name";
        break;
    case Prompt::Retransmit:
    case Prompt::NotWritable:
        EXPECT_EQ(raceFiles(), QStringList());
        break;
    case Prompt::TwoHeats:
    case Prompt::TwoHeatsInABurst:
        EXPECT_EQ(contents(raceFile(run.name(1))), run.heat + "\r\n");
        EXPECT_EQ(contents(raceFile(run.name(2))), run.second + "\r\n");
        break;
    }
}
} // namespace

TEST_F(ScreenPushedHeatTest, TheStoredMessageWaitsUntilTheDirectorStopsTyping)
{
    for (const Family family : {Family::Daktronic1000, Family::Omega})
        for (const Typing typing : {Typing::Cell, Typing::Splits, Typing::HeatBox, Typing::None})
            runRow({Prompt::Stored, family, typing});
}

TEST_F(ScreenPushedHeatTest, ARefusedOrUnwrittenHeatIsToldOnceTheDirectorStopsTyping)
{
    for (const Typing typing : {Typing::Cell, Typing::Splits, Typing::None})
        runRow({Prompt::Retransmit, Family::Daktronic1000, typing});
    runRow({Prompt::NotWritable, Family::Daktronic1000, Typing::Cell});
    runRow({Prompt::NotWritable, Family::Omega, Typing::Cell});
    runRow({Prompt::NotWritable, Family::Omega, Typing::None});
}

TEST_F(ScreenPushedHeatTest, AQuestionsHeatWaitsWholeForItsAnswerUntilTheDirectorStopsTyping)
{
    for (const Typing typing : {Typing::Cell, Typing::None})
        runRow({Prompt::ExistingFile, Family::Daktronic1000, typing});
    runRow({Prompt::ExistingFile, Family::Omega, Typing::Splits});
    for (const Typing typing : {Typing::Cell, Typing::Splits, Typing::None})
        runRow({Prompt::TimeTechQuestion, Family::TimeTech, typing});
}

TEST_F(ScreenPushedHeatTest, TwoHeatsPushedWhileTheDirectorTypesGiveTwoMessagesInTheirOrder)
{
    for (const Family family : {Family::Daktronic1000, Family::Omega}) {
        runRow({Prompt::TwoHeats, family, Typing::Cell});
        runRow({Prompt::TwoHeatsInABurst, family, Typing::Cell});
    }
}

namespace
{
// The director's boxes and the console's as they come, on the program's own message box: the first
// box of the director's is read for `holdMs` (a heat is pushed when it comes) and closed with his
// Enter (Yes where it asks); the console's box is noted when it comes and answered with Enter on a
// later look, as a key pressed once it is there. Later boxes of the director's are answered at once.
class DirectorAndConsoleBoxes
{
public:
    struct Shown {
        QString text;
        qint64 at = 0;
        bool overDirectors = false; // a box of the director's was up when it came
    };
    DirectorAndConsoleBoxes(const QElapsedTimer& clock, std::function<bool(const QString&)> fromConsole,
                            std::function<void()> onDirectorsBox, int holdMs)
        : m_clock(clock), m_fromConsole(std::move(fromConsole)), m_onDirectorsBox(std::move(onDirectorsBox)),
          m_holdMs(holdMs)
    {
        m_scripted = installPrompts(&m_real);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(10);
    }
    ~DirectorAndConsoleBoxes()
    {
        m_poll.stop();
        installPrompts(m_scripted);
    }
    DirectorAndConsoleBoxes(const DirectorAndConsoleBoxes&) = delete;
    DirectorAndConsoleBoxes& operator=(const DirectorAndConsoleBoxes&) = delete;

    std::vector<Shown> console;
    qint64 directorsClosedAt = -1; // when the director closed his first box
    QString directorsFirst;        // its text
    std::function<void(const QString&)> onConsoleBox;

private:
    void look()
    {
        bool directorsUp = false;
        QList<QMessageBox*> boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                boxes << box;
                directorsUp = directorsUp || !m_fromConsole(box->text());
            }
        for (QMessageBox* box : boxes) {
            const bool first = !box->property("seen").toBool();
            box->setProperty("seen", true);
            if (m_fromConsole(box->text())) {
                if (first) {
                    console.push_back({box->text(), m_clock.elapsed(), directorsUp});
                    if (onConsoleBox)
                        onConsoleBox(box->text());
                } else if (QApplication::activeModalWidget() == box) {
                    QTest::keyClick(box, Qt::Key_Return);
                }
                return;
            }
            if (first && !m_directorsSeen) {
                m_directorsSeen = true;
                m_directorsAt = m_clock.elapsed();
                directorsFirst = box->text();
                box->setProperty("held", true);
                if (m_onDirectorsBox)
                    m_onDirectorsBox();
            }
            const bool held = box->property("held").toBool();
            if (QApplication::activeModalWidget() != box ||
                (held && m_clock.elapsed() - m_directorsAt < m_holdMs))
                continue;
            if (held)
                directorsClosedAt = m_clock.elapsed();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                QTest::mouseClick(yes, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
            return;
        }
    }

    const QElapsedTimer& m_clock;
    std::function<bool(const QString&)> m_fromConsole;
    std::function<void()> m_onDirectorsBox;
    int m_holdMs;
    bool m_directorsSeen = false;
    qint64 m_directorsAt = 0;
    QtPrompts m_real;
    Prompts* m_scripted = nullptr;
    QTimer m_poll;
};

const QString kTimeTechQuestion = QStringLiteral("Importing times for EVENT # 1   HEAT # 1?");

// The console's boxes of a heat: the stored notice, after TimeTech's question.
QStringList consoleBoxesOf(Prompt prompt)
{
    if (prompt == Prompt::TimeTechQuestion)
        return {kTimeTechQuestion, stored(1, 1)};
    return {stored(1, 1)};
}

bool fromConsole(const QString& text)
{
    return text == stored(1, 1) || text == kTimeTechQuestion;
}
} // namespace

void ScreenPushedHeatTest::anotherComputerSavesHeat1()
{
    ForeignLock other(meetState().MeetDatabase->path());
    ASSERT_TRUE(other.held());
    ASSERT_TRUE(other.execute("UPDATE entries SET FINALTIME = '70.00' WHERE EVENT = 1 AND FINALHEAT = 1 AND "
                              "FINALLANE = 2"));
    other.commit();
}

// A heat pushed while a time is typed, then a command that saves: the console's box comes only
// once the command has returned, never inside its write (another computer can write while it is up),
// and after the save's own question only once it is answered and the save is over.
TEST_F(ScreenPushedHeatTest, AConsolesBoxWaitsUntilTheSaveOfTheNextCommandIsOver)
{
    addEvent({.number = 2});
    seeded(addAthlete(QStringLiteral("Fay"), QStringLiteral("Dunn"), QStringLiteral("12")), 2, 1, 1);
    // Heats 3 to 40 full: a save long enough for the console's road to look in while it writes.
    for (int heat = 3; heat <= 40; ++heat)
        for (int lane = 1; lane <= 8; ++lane)
            seeded(addAthlete(QStringLiteral("Swimmer"), QStringLiteral("H%1L%2").arg(heat).arg(lane),
                              QStringLiteral("12")),
                   1, heat, lane);
    enum class Command { Exit, NextEvent, RoundOption, SaveWithQuestion };
    const char* const names[] = {"Exit", "Next Event", "the round option", "a save that asks first"};
    const QString question = promptText(QString::fromLatin1(savemsg::Change));
    const QString existing = QStringLiteral("the existing-file window");
    const qint16 level = meetState().NetworkUserLevel;
    for (const Command command :
         {Command::Exit, Command::NextEvent, Command::RoundOption, Command::SaveWithQuestion})
        for (const Prompt prompt : {Prompt::Stored, Prompt::ExistingFile, Prompt::TimeTechQuestion}) {
            RowRun run;
            run.r = {prompt, prompt == Prompt::TimeTechQuestion ? Family::TimeTech : Family::Daktronic1000,
                     Typing::None};
            SCOPED_TRACE(std::string(names[int(command)]) + ", " + describe(run.r));
            prepareRow(run);
            ASSERT_FALSE(HasFatalFailure());
            meetState().LastResultsEvent = 0; // the screen opens on event 1
            meetState().NetworkUserLevel = command == Command::SaveWithQuestion ? 2 : 1;
            struct Seen {
                QString text;
                qint64 at = 0;
                bool fileFree = false; // another computer's write could start
                bool saving = false;
            };
            std::vector<Seen> seen;
            const auto note = [&](const QString& text) {
                ForeignLock other(meetState().MeetDatabase->path());
                seen.push_back({text, clock.elapsed(), other.held(), saveeventRunning()});
            };
            const auto consoleBoxes = [&] {
                size_t n = 0;
                for (const Seen& x : seen)
                    n += x.text != question;
                return n;
            };
            const size_t expectedBoxes = prompt == Prompt::Stored ? 1 : 2;
            clock.start();
            ProgramBoxes boxes(clock, note);
            openResultsScreen([&](ENTERINGRESULTS* w) {
                Grid* g = w->TDBGrid1;
                if (prompt == Prompt::ExistingFile)
                    onModal(QStringLiteral("frmnewname"), [&](QWidget*) {
                        note(existing);
                        click(QStringLiteral("cmdoverwrite"));
                    });
                if (command == Command::SaveWithQuestion)
                    anotherComputerSavesHeat1();
                ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(g, 2, 1), TimeCol, QStringLiteral("1054")));
                push(run, run.heat);
                EXPECT_TRUE(seen.empty()) << "nothing shown while the director types";
                keys(QStringLiteral("3\r"));
                // The director's click, as the mouse gives it.
                const auto mouseOn = [&](const char* name) {
                    QTest::mouseClick(find<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
                    settle();
                };
                switch (command) {
                case Command::Exit:
                    mouseOn("CMDEXIT");
                    return;
                case Command::NextEvent:
                case Command::SaveWithQuestion:
                    mouseOn("cmdnext");
                    break;
                case Command::RoundOption:
                    QTest::mousePress(w->OptPF[1], Qt::LeftButton);
                    QTest::mouseRelease(w->OptPF[1], Qt::LeftButton);
                    break;
                }
                runUntil([&] { return consoleBoxes() >= expectedBoxes; });
                // A network operator's exit writes the setup in a meet folder this test has not.
                meetState().NetworkUserLevel = level;
                click(QStringLiteral("CMDEXIT"));
            });
            runUntil([&] { return consoleBoxes() >= expectedBoxes; });
            idle(200);
            meetState().NetworkUserLevel = level;

            QStringList texts;
            qint64 askedAt = -1;
            for (const Seen& x : seen) {
                if (x.text == question) {
                    askedAt = x.at;
                    continue;
                }
                texts << x.text;
                EXPECT_TRUE(x.fileFree) << "the meet file held while the box is up: " << x.text.toStdString();
                EXPECT_FALSE(x.saving) << x.text.toStdString();
            }
            const QStringList expected = prompt == Prompt::Stored ? QStringList{stored(1, 1)}
                                         : prompt == Prompt::ExistingFile
                                             ? QStringList{existing, stored(1, 1)}
                                             : QStringList{kTimeTechQuestion, stored(1, 1)};
            EXPECT_EQ(texts, expected);
            if (command == Command::SaveWithQuestion) {
                ASSERT_GE(askedAt, 0) << "the save asked";
                for (const Seen& x : seen)
                    if (x.text != question) {
                        EXPECT_GE(x.at - askedAt, kQuietMs * 8 / 10) << "after the answer and the quiet time";
                    }
            }
            EXPECT_EQ(savedTime(dee), QStringLiteral("65.43")) << "the typed time whole";
            EXPECT_EQ(contents(raceFile(run.name(1))), run.heat + "\r\n");
            verifyPrompts();
        }
}

// A box of the director's own, or a window he types in, holds the console's box back on any screen:
// it comes only once his box is closed and the quiet time passed, and takes only a key pressed
// after it came.
TEST_F(ScreenPushedHeatTest, AConsolesBoxNeverComesOverTheDirectorsOwnBox)
{
    enum class Before { Refusal, InvalidTime, SaveQuestion, SplitsWindow, AthleteScreenRefusal };
    const char* const names[] = {"the refusal of a typed time", "\"Invalid time\"", "the save's question",
                                 "the splits window, no key typed", "the athlete screen's refusal"};
    const int holdMs = kQuietMs * 4;
    const qint16 level = meetState().NetworkUserLevel;
    registerEntryWindows();
    for (const Before before : {Before::Refusal, Before::InvalidTime, Before::SaveQuestion,
                                Before::SplitsWindow, Before::AthleteScreenRefusal})
        for (const Prompt prompt : {Prompt::Stored, Prompt::TimeTechQuestion}) {
            RowRun run;
            run.r = {prompt, prompt == Prompt::TimeTechQuestion ? Family::TimeTech : Family::Daktronic1000,
                     Typing::None};
            SCOPED_TRACE(std::string(names[int(before)]) + ", " + describe(run.r));
            prepareRow(run);
            ASSERT_FALSE(HasFatalFailure());
            meetState().LastResultsEvent = 0; // the screen opens on event 1
            meetState().NetworkUserLevel = before == Before::SaveQuestion ? 2 : 1;
            clock.start();
            const auto pushNow = [&] { ASSERT_TRUE(link->peer.write(run.heat)); };
            DirectorAndConsoleBoxes boxes(clock, fromConsole, pushNow, holdMs);
            boxes.onConsoleBox = [&](const QString& text) {
                if (text == kTimeTechQuestion) {
                    EXPECT_FALSE(QFile::exists(raceFile(run.name(1)))) << "nothing stored before the answer";
                }
            };
            qint64 closedAt = -1;
            const auto awaitConsole = [&] {
                runUntil([&] { return boxes.console.size() >= run.messages(); });
            };
            if (before == Before::AthleteScreenRefusal) {
                onModal(QStringLiteral("FrmEntries"), [&](QWidget*) {
                    // A new swimmer named without an age: the exit is refused, the screen stays.
                    type(QStringLiteral("text1(0)"), QStringLiteral("Zoe"));
                    type(QStringLiteral("text1(1)"), QStringLiteral("Ray"));
                    find<QLineEdit>(QStringLiteral("text1(3)"))->clear();
                    click(QStringLiteral("cmdexit"));
                    closedAt = boxes.directorsClosedAt;
                    // The athlete screen by itself does not hold the console's box back.
                    awaitConsole();
                    for (const char* box : {"text1(0)", "text1(1)"})
                        find<QLineEdit>(QString::fromLatin1(box))->clear();
                    click(QStringLiteral("cmdexit"));
                });
                ASSERT_TRUE(
                    WindowRegistry::open(QStringLiteral("mnuentries"), QStringLiteral("&Athlete  Entries")));
            } else {
                openResultsScreen([&](ENTERINGRESULTS* w) {
                    Grid* g = w->TDBGrid1;
                    switch (before) {
                    case Before::Refusal:
                    case Before::InvalidTime:
                        ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(g, 2, 1), TimeCol,
                                                        before == Before::Refusal ? QStringLiteral("3q50")
                                                                                  : QStringLiteral("95")));
                        keys(QStringLiteral("\r")); // his box, read and closed
                        closedAt = boxes.directorsClosedAt;
                        // The refused text let go.
                        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g,
                                        Qt::Key_Escape);
                        break;
                    case Before::SaveQuestion:
                        anotherComputerSavesHeat1();
                        ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(g, 2, 1), TimeCol, QStringLiteral("10543")));
                        keys(QStringLiteral("\r"));
                        click(QStringLiteral("cmdnext"));
                        closedAt = boxes.directorsClosedAt;
                        break;
                    case Before::SplitsWindow:
                        onModal(QStringLiteral("FRMSPLITT"), [&](QWidget*) {
                            pushNow();
                            idle(holdMs);
                            EXPECT_TRUE(boxes.console.empty()) << "nothing over the splits window";
                            closedAt = clock.elapsed();
                            click(QStringLiteral("cmdOK"));
                        });
                        g->setFocus();
                        g->setCurrentCell(rowOf(g, 2, 1), TimeCol);
                        click(QStringLiteral("cmdSplits"));
                        break;
                    case Before::AthleteScreenRefusal:
                        break;
                    }
                    awaitConsole();
                    click(QStringLiteral("CMDEXIT"));
                });
            }
            awaitConsole();
            idle(200);
            meetState().NetworkUserLevel = level;
            ASSERT_GE(closedAt, 0) << "the director's box came and was closed";
            if (before == Before::AthleteScreenRefusal) {
                EXPECT_TRUE(boxes.directorsFirst.startsWith(QLatin1String("Must have a ")))
                    << "the athlete screen's refusal: " << boxes.directorsFirst.toStdString();
            }
            QStringList texts;
            for (const auto& shown : boxes.console) {
                texts << shown.text;
                EXPECT_FALSE(shown.overDirectors) << shown.text.toStdString();
                EXPECT_GE(shown.at - closedAt, kQuietMs * 8 / 10) << "the quiet time after his box closed";
            }
            EXPECT_EQ(texts, consoleBoxesOf(prompt));
            EXPECT_EQ(contents(raceFile(run.name(1))), run.heat + "\r\n") << "stored after the Yes";
            verifyPrompts();
        }
}

// Keys that put the focus in a box where a number or a time is typed, and the windows opened to
// type in, hold the console's box back: the keys land where they were typed, the box comes after
// the quiet time or once the window closed. Another command that opens no box ends the wait at once.
TEST_F(ScreenPushedHeatTest, KeysToTheEventBoxAndTheTypingWindowsAreTypingNotCommands)
{
    addEvent({.number = 2});
    seeded(addAthlete(QStringLiteral("Fay"), QStringLiteral("Dunn"), QStringLiteral("12")), 2, 1, 1);
    enum class Then { F9, AltE, HeatBox, InsertBox, EditSplits, F12, HeatOrder };
    const char* const names[] = {
        "F9, 2, Enter",      "Alt+E, 2, Enter",   "a click on the heat box, 12",
                                 "the insert panel's team box, a team chosen", "Edit Splits, 3120, Enter",
        "F12, a watch time", "Alt+H (Heat Order)"};
    for (const Then then : {Then::F9, Then::AltE, Then::HeatBox, Then::InsertBox, Then::EditSplits, Then::F12,
                            Then::HeatOrder})
        for (const Prompt prompt : {Prompt::Stored, Prompt::TimeTechQuestion}) {
            if (then == Then::HeatOrder && prompt == Prompt::TimeTechQuestion)
                continue;
            RowRun run;
            run.r = {prompt, prompt == Prompt::TimeTechQuestion ? Family::TimeTech : Family::Daktronic1000,
                     Typing::None};
            SCOPED_TRACE(std::string(names[int(then)]) + ", " + describe(run.r));
            prepareRow(run);
            ASSERT_FALSE(HasFatalFailure());
            meetState().LastResultsEvent = 0; // the screen opens on event 1
            exec(QStringLiteral("UPDATE entries SET finalwatch1 = NULL"));
            clock.start();
            ProgramBoxes boxes(clock, nullptr);
            run.boxesShown = [&boxes] { return boxes.shown.size(); };
            qint64 commandAt = -1;
            qint64 closedAt = -1;
            openResultsScreen([&](ENTERINGRESULTS* w) {
                Grid* g = w->TDBGrid1;
                if (then == Then::InsertBox)
                    click(QStringLiteral("cmdInsert"));
                ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(g, 2, 1), TimeCol, QStringLiteral("1054")));
                lastKeyAt = clock.elapsed();
                push(run, run.heat);
                keys(QStringLiteral("3\r"));
                switch (then) {
                case Then::F9:
                case Then::AltE:
                    if (then == Then::F9)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
                    else
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
                    // Read the box a moment, then the event number.
                    idle(kQuietMs * 7 / 10);
                    EXPECT_TRUE(boxes.shown.empty()) << "nothing before the event number";
                    keys(QStringLiteral("2\r"));
                    EXPECT_EQ(w->state().EventNumber, 2) << "event 2 opened";
                    break;
                case Then::HeatBox: {
                    // Just within the quiet time the director clicks the heat box, then types.
                    idle(kQuietMs * 7 / 10);
                    auto* heatBox = find<QLineEdit>(QStringLiteral("txtDAKheater"));
                    QTest::mouseClick(heatBox, Qt::LeftButton);
                    lastKeyAt = clock.elapsed();
                    idle(kQuietMs * 7 / 10);
                    EXPECT_TRUE(boxes.shown.empty()) << "nothing before the heat number";
                    heatBox->selectAll();
                    keys(QStringLiteral("12"));
                    idle(kQuietMs * 2);
                    EXPECT_TRUE(boxes.shown.empty()) << "nothing while the box typed in has the focus";
                    EXPECT_EQ(heatBox->text(), QStringLiteral("12"));
                    keys(QStringLiteral("\t"));
                    break;
                }
                case Then::InsertBox: {
                    // Just within the quiet time the director opens the insert panel's team box, then
                    // chooses the next team in its list.
                    idle(kQuietMs * 7 / 10);
                    auto* teams = find<QComboBox>(QStringLiteral("ComboTeams"));
                    QTest::mouseClick(teams, Qt::LeftButton);
                    lastKeyAt = clock.elapsed();
                    idle(kQuietMs * 7 / 10);
                    EXPECT_TRUE(boxes.shown.empty()) << "nothing while a team is chosen";
                    QAbstractItemView* list = teams->view();
                    ASSERT_TRUE(list->isVisible()) << "the list open";
                    QTest::keyClick(list, Qt::Key_Down);
                    QTest::keyClick(list, Qt::Key_Return);
                    lastKeyAt = clock.elapsed();
                    EXPECT_EQ(teams->currentIndex(), 1) << "the team chosen";
                    break;
                }
                case Then::EditSplits:
                    onModal(QStringLiteral("FRMSPLITT"), [&](QWidget*) {
                        Grid* sg = grid(QStringLiteral("TDBGrid1"));
                        sg->activateWindow();
                        sg->setFocus();
                        settle();
                        idle(kQuietMs * 2);
                        EXPECT_TRUE(boxes.shown.empty()) << "nothing over the splits window";
                        sg->setCurrentCell(0, 1);
                        typeKeys(sg, QStringLiteral("3120"));
                        keys(QStringLiteral("\r"));
                        closedAt = clock.elapsed();
                        click(QStringLiteral("cmdOK"));
                    });
                    g->setCurrentCell(rowOf(g, 2, 1), TimeCol);
                    click(QStringLiteral("cmdSplits"));
                    break;
                case Then::F12:
                    onModal(QStringLiteral("FormBackup"), [&](QWidget*) {
                        Grid* bg = grid(QStringLiteral("TDBbackupGrid"));
                        bg->activateWindow();
                        bg->setFocus();
                        settle();
                        idle(kQuietMs * 2);
                        EXPECT_TRUE(boxes.shown.empty()) << "nothing over the backup window";
                        EXPECT_TRUE(editCell(QStringLiteral("TDBbackupGrid"), 0, 1, QStringLiteral("4610")));
                        EXPECT_EQ(bg->text(0, 1).trimmed(), QStringLiteral(":46.10")) << "Dee's watch";
                        closedAt = clock.elapsed();
                        QTest::keyClick(bg, Qt::Key_Escape);
                    });
                    g->setCurrentCell(rowOf(g, 2, 1), TimeCol);
                    QTest::keyClick(g, Qt::Key_F12);
                    settle();
                    break;
                case Then::HeatOrder:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
                    commandAt = clock.elapsed();
                    break;
                }
                awaitMessages(run);
                click(QStringLiteral("CMDEXIT"));
            });
            ASSERT_FALSE(boxes.shown.empty());
            QStringList texts;
            for (const auto& shown : boxes.shown)
                texts << shown.text;
            EXPECT_EQ(texts, consoleBoxesOf(prompt));
            const qint64 firstAt = boxes.shown.front().at;
            if (then == Then::HeatOrder) {
                EXPECT_LT(firstAt - commandAt, kQuietMs / 2) << "the command ends the wait";
            } else if (closedAt >= 0) {
                EXPECT_GE(firstAt - closedAt, kQuietMs * 8 / 10) << "the quiet time after the window closed";
            } else {
                EXPECT_GE(firstAt - lastKeyAt, kQuietMs * 8 / 10) << "the quiet time after the last key";
            }
            if (then == Then::EditSplits) {
                EXPECT_EQ(
                    value(QStringLiteral("SELECT trim(TIME) FROM splits WHERE ATHLETE = ? AND SPLITNUM = 1"),
                          {deeAthlete})
                        .toString(),
                    QStringLiteral(":31.20"));
            }
            EXPECT_EQ(savedTime(dee), QStringLiteral("65.43"));
            verifyPrompts();
        }
}

namespace
{
// Event 1 (a timed final): Ann in lane 1, Bea in lane 2 and Cat in lane 3 of heat 1; the real save.
// A race file of a pushing console in the meet folder, read by "Retrieve from File".
class ScreenRaceFileTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        addEvent({.number = 1});
        annAthlete = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
        ann = seeded(annAthlete, 1, 1, 1);
        beaAthlete = addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12"));
        bea = seeded(beaAthlete, 1, 1, 2);
        catAthlete = addAthlete(QStringLiteral("Cat"), QStringLiteral("Park"), QStringLiteral("12"));
        cat = seeded(catAthlete, 1, 1, 3);
        meetState().PrelimAnswer = 0;
    }
    void useTimer(Family family)
    {
        const char code = family == Family::Daktronic1000 ? '2'
                          : family == Family::Omega       ? '3'
                          : family == Family::Kyrotech    ? '4'
                                                          : '5';
        setup(SetupTimerOptions).replace(1, 1, QLatin1Char(code));
        savesetup(meetState().SetupValues);
    }
    void writeRaceFile(Family family, const QByteArray& text)
    {
        QFile f(QDir(meetFolderPath()).filePath(racefiles::prefix(family) + QStringLiteral("F00101.QV")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text + "\r\n");
    }
    // "Retrieve from File" for event 1, heat 1.
    void retrieve()
    {
        type(QStringLiteral("txtDAKeventer"), QStringLiteral("1"));
        type(QStringLiteral("txtDAKheater"), QStringLiteral("1"));
        type(QStringLiteral("txtDAKheat"), QStringLiteral("1"));
        click(QStringLiteral("cmdretrieveDAK"));
        verifyPrompts();
    }
    QStringList splits(int athlete)
    {
        return column(QStringLiteral("SELECT SPLITNUM || '=' || trim(TIME) FROM splits WHERE EVENT = 1 AND "
                                     "ATHLETE = ? AND ROUND = 'F' ORDER BY SPLITNUM"),
                      {athlete});
    }
    // The stored place; "" for none (0 or Null).
    QString savedPlace(int eid)
    {
        const QString place =
            value(QStringLiteral("SELECT ifnull(finalplace, '') FROM entries WHERE EID = ?"), {eid}).toString().trimmed();
        return place == QLatin1String("0") ? QString() : place;
    }
    QString savedTime(int eid)
    {
        return value(QStringLiteral("SELECT ifnull(finaltime, '') FROM entries WHERE EID = ?"), {eid})
            .toString()
            .trimmed();
    }
    static int rowOf(Grid* g, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QLatin1String("1") &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }

    int annAthlete = 0;
    int ann = 0;
    int beaAthlete = 0;
    int bea = 0;
    int catAthlete = 0;
    int cat = 0;
};
} // namespace

// Every lap a console sent is stored as a split, the last also the final time: on the retrieve,
// again on a second retrieve, through the save and when the splits are shown again.
TEST_F(ScreenRaceFileTest, EveryLapOfARaceFileIsStoredAsASplit)
{
    struct Case {
        Family family;
        QList<Lane> lanes;
        QString annTime;       // as the grid shows it
        QStringList annSplits; // as stored
        QStringList catSplits;
    };
    const Case cases[] = {
        {Family::Daktronic1000,
         {{1, {"00:31.20", "01:05.43"}}, {2, {"00:00.00", "00:00.00"}}, {3, {"00:00.00", "01:09.99"}}},
         QStringLiteral("1:05.43"),
         {"1=:31.20", "2=1:05.43"},
         {"1=", "2=1:09.99"}},
        // Several Omega laps are stored in the form of a typed split.
        {Family::Omega,
         {{1, {"00:31.20", "01:05.43"}}, {3, {"00:33.00", "01:09.99"}}},
         QStringLiteral("1:05.43"),
         {"1=:31.20", "2=1:05.43"},
         {"1=:33.00", "2=1:09.99"}},
        {Family::Kyrotech,
         {{1, {"00:31.20", "01:05.43"}}, {3, {"00:30.12", "00:44.00", "00:58.40"}}},
         QStringLiteral("1:05.43"),
         {"1=:31.20", "2=1:05.43"},
         {"1=:30.12", "2=:44.00", "3=:58.40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pushedheats::nameOf(c.family));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
        exec(QStringLiteral("DELETE FROM splits"));
        useTimer(c.family);
        QByteArray text = pushedheats::heatOf(c.family, 1, 1, c.lanes);
        if (c.family == Family::Kyrotech)
            text += "0203  005900\r"; // a split that is not below Cat's final time
        writeRaceFile(c.family, text);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            Grid* g = w->TDBGrid1;
            retrieve();
            EXPECT_EQ(g->text(rowOf(g, 1), TimeCol).trimmed(), c.annTime);
            EXPECT_EQ(splits(annAthlete), c.annSplits);
            EXPECT_EQ(splits(catAthlete), c.catSplits);
            // Retrieved again: the splits replaced, not doubled.
            expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 1?"),
                      vb::Yes);
            retrieve();
            EXPECT_EQ(splits(annAthlete), c.annSplits);
            EXPECT_EQ(splits(catAthlete), c.catSplits);
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(savedTime(ann), QStringLiteral("65.43"));
        EXPECT_EQ(splits(annAthlete), c.annSplits) << "as the save leaves them";
        // The screen opened again shows Ann's splits in the splits window.
        openResultsScreen([&](ENTERINGRESULTS* w) {
            Grid* g = w->TDBGrid1;
            QStringList shown;
            onModal(QStringLiteral("FRMSPLITT"), [&](QWidget*) {
                Grid* sg = grid(QStringLiteral("TDBGrid1"));
                for (int r = 0; r < 2; ++r)
                    shown << sg->text(r, 1).trimmed();
                click(QStringLiteral("cmdOK"));
            });
            g->setFocus();
            g->setCurrentCell(rowOf(g, 1), TimeCol);
            click(QStringLiteral("cmdSplits"));
            QStringList stored;
            for (const QString& split : c.annSplits)
                stored << split.section(QLatin1Char('='), 1);
            EXPECT_EQ(shown, stored);
            click(QStringLiteral("CMDEXIT"));
        });
    }
}

// A race-file time for a lane without a swimmer brings the note the other console retrieves give;
// once the swimmer is in that lane, the retrieve places the time with no note and the save keeps it.
TEST_F(ScreenRaceFileTest, RetrieveFromFileNotesATimeForALaneWithoutASwimmer)
{
    useTimer(Family::Daktronic1000);
    // Bea swam in lane 4; the heat sheet had her in lane 2.
    writeRaceFile(
        Family::Daktronic1000,
        pushedheats::daktronic(1, 1, {{1, {"00:31.20", "01:05.43"}}, {4, {"00:35.00", "01:12.00"}}}));
    const QString note = QStringLiteral("Note a time came in for a missing athlete.\r\rPlace athlete in the "
                                        "correct lane and re-import times.");
    openResultsScreen([&](ENTERINGRESULTS* w) {
        Grid* g = w->TDBGrid1;
        expectMsg(QString(), note, vb::OK);
        retrieve();
        ASSERT_GE(rowOf(g, 4), 0);
        EXPECT_EQ(g->text(rowOf(g, 4), TimeCol).trimmed(), QStringLiteral("1:12.00"))
            << "shown in the empty row";
        click(QStringLiteral("CMDEXIT"));
    });
    exec(QStringLiteral("UPDATE entries SET finallane = 4 WHERE EID = ?"), {bea});
    openResultsScreen([&](ENTERINGRESULTS*) {
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 1?"),
                  vb::Yes);
        retrieve();
        click(QStringLiteral("CMDEXIT"));
    });
    EXPECT_EQ(savedTime(bea), QStringLiteral("72.00"));
    EXPECT_EQ(savedTime(ann), QStringLiteral("65.43"));
}

namespace
{
// A heat in which Ann's touch pad missed the finish, and what must be stored for her.
struct MissedFinish {
    const char* what;
    Family family;
    QByteArray text;
    int distance;
    QStringList annSplits; // as stored ("" for none), after the retrieve and after the save
    QString annTime;       // stored after the save ("" for no time)
};

const QList<Lane> kBeaCat = {{2, {"00:32.00", "01:07.10"}}, {3, {"00:33.00", "01:09.50"}}};

QList<Lane> withAnn(const Lane& annLane, const QList<Lane>& others = kBeaCat)
{
    QList<Lane> lanes = {annLane};
    lanes += others;
    return lanes;
}

QList<MissedFinish> missedFinishes()
{
    const QList<Lane> beaCat200 = {{2, {"00:32.00", "01:07.10", "01:42.00", "02:16.00"}},
                                   {3, {"00:33.00", "01:09.50", "01:45.00", "02:20.00"}}};
    return {
        {"Daktronic 1000, 00:00.00 in the last block", Family::Daktronic1000,
         pushedheats::daktronic(1, 1, withAnn({1, {"00:31.20", "00:00.00"}})), 100, {"1=:31.20"}, ""},
        {"Daktronic 1000, lane 1 absent from the last block", Family::Daktronic1000,
         pushedheats::daktronic(1, 1, withAnn({1, {"00:31.20"}})), 100, {"1=:31.20"}, ""},
        {"Omega, dashes in the last line", Family::Omega,
         pushedheats::omega(1, 1, withAnn({1, {"00:31.20", "--:--.--"}})), 100, {"1=:31.20"}, ""},
        {"Omega, lane 1 one line short", Family::Omega, pushedheats::omega(1, 1, withAnn({1, {"00:31.20"}})), 100,
         {"1=:31.20"}, ""},
        {"Daktronic 1000, a 200 with the fourth block missed", Family::Daktronic1000,
         pushedheats::daktronic(1, 1, withAnn({1, {"00:31.20", "01:05.00", "01:40.00", "00:00.00"}}, beaCat200)),
         200, {"1=:31.20", "2=1:05.00", "3=1:40.00"}, ""},
        // Guard rows.
        {"Kyrotech, a split but no result record", Family::Kyrotech,
         pushedheats::kyrotech(1, 1, kBeaCat) + "0201  003120\r", 100, {}, ""},
        {"TimeTech, lane 1 000000", Family::TimeTech, pushedheats::timeTech(withAnn({1, {"00:00.00"}})), 100, {},
         ""},
        {"Omega, dashes in the first line", Family::Omega,
         pushedheats::omega(1, 1, withAnn({1, {"--:--.--", "01:05.43"}})), 100, {"1=", "2=1:05.43"}, "65.43"},
    };
}
} // namespace

// A lane whose pad missed the finish gets no time and no place from a race file, keeps its timed
// laps as splits, and the other lanes are placed among themselves; the director then gives it its
// time, from the backup window or typed, and the save keeps its splits.
TEST_F(ScreenRaceFileTest, ALaneThatMissedTheFinishHasNoTimeUntilTheDirectorGivesIt)
{
    enum class Road { None, BackupWindow, Typed };
    for (const MissedFinish& c : missedFinishes()) {
        for (const Road road : {Road::None, Road::BackupWindow, Road::Typed}) {
            const bool missed = c.annTime.isEmpty();
            if (road != Road::None && (!missed || c.annSplits.isEmpty()))
                continue;
            SCOPED_TRACE(std::string(c.what) + (road == Road::BackupWindow ? ", backup window"
                                                : road == Road::Typed      ? ", typed"
                                                                           : ""));
            exec(QStringLiteral("UPDATE entries SET finaltime = NULL, finalplace = NULL, finalpadtime = NULL, "
                                "finalwatch1 = NULL, finalwatch2 = NULL, finalwatch3 = NULL"));
            exec(QStringLiteral("DELETE FROM splits"));
            exec(QStringLiteral("UPDATE events SET EVENTDIST = ? WHERE EVENTNUM = 1"), {c.distance});
            useTimer(c.family);
            writeRaceFile(c.family, c.text);
            openResultsScreen([&](ENTERINGRESULTS* w) {
                Grid* g = w->TDBGrid1;
                retrieve();
                EXPECT_EQ(g->text(rowOf(g, 1), TimeCol).trimmed(), missed ? QString() : QStringLiteral("1:05.43"));
                EXPECT_EQ(splits(annAthlete), c.annSplits) << "the retrieve";
                if (road == Road::BackupWindow) {
                    g->setCurrentCell(rowOf(g, 1), TimeCol);
                    onModal(QStringLiteral("FormBackup"), [&](QWidget*) {
                        Grid* b = grid(QStringLiteral("TDBbackupGrid"));
                        EXPECT_TRUE(editCell(QStringLiteral("TDBbackupGrid"), 0, 1, QStringLiteral("10720")));
                        settle();
                        EXPECT_EQ(b->text(0, 7).trimmed(), QStringLiteral("1:07.20")) << "the backup";
                        if (b->text(0, 8).trimmed() != QLatin1String("-1"))
                            toggleCell(QStringLiteral("TDBbackupGrid"), 0, 8);
                        click(QStringLiteral("CmDUSE"));
                    });
                    press(QStringLiteral("TDBGrid1"), Qt::Key_F12);
                    verifyPrompts();
                    EXPECT_EQ(g->text(rowOf(g, 1), TimeCol).trimmed(), QStringLiteral("1:07.20"));
                } else if (road == Road::Typed) {
                    EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), TimeCol, QStringLiteral("10500")));
                    verifyPrompts();
                }
                click(QStringLiteral("CMDEXIT"));
            });
            verifyPrompts();
            const bool twoHundred = c.distance == 200;
            const QString bea200 = twoHundred ? QStringLiteral("136.00") : QStringLiteral("67.10");
            EXPECT_EQ(savedTime(bea), bea200);
            switch (road) {
            case Road::None:
                EXPECT_EQ(savedTime(ann), c.annTime);
                EXPECT_EQ(savedPlace(ann), missed ? QString() : QStringLiteral("1")) << "no place without a time";
                EXPECT_EQ(savedPlace(bea), missed ? QStringLiteral("1") : QStringLiteral("2"));
                EXPECT_EQ(savedPlace(cat), missed ? QStringLiteral("2") : QStringLiteral("3"));
                break;
            case Road::BackupWindow:
                EXPECT_EQ(savedTime(ann), QStringLiteral("67.20"));
                EXPECT_EQ(savedPlace(ann), twoHundred ? QStringLiteral("1") : QStringLiteral("2"));
                break;
            case Road::Typed:
                EXPECT_EQ(savedTime(ann), QStringLiteral("65.00"));
                EXPECT_EQ(savedPlace(ann), QStringLiteral("1"));
                break;
            }
            // Her timed laps are kept as they came through the save.
            const QStringList stored = splits(annAthlete);
            EXPECT_EQ(stored.mid(0, c.annSplits.size()), c.annSplits) << "after the save";
        }
    }
}

// A heat of one lap stores no split for any lane, and Meet Results prints no split line under it.
TEST_F(ScreenRaceFileTest, AOneLapRaceFileStoresNoSplit)
{
    const QList<Lane> lanes = {{1, {"00:27.80"}}, {2, {"00:28.10"}}};
    for (const Family family : {Family::Daktronic1000, Family::Omega}) {
        SCOPED_TRACE(pushedheats::nameOf(family));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL, finalplace = NULL"));
        exec(QStringLiteral("DELETE FROM splits"));
        exec(QStringLiteral("UPDATE events SET EVENTDIST = 50 WHERE EVENTNUM = 1"));
        useTimer(family);
        writeRaceFile(family, pushedheats::heatOf(family, 1, 1, lanes));
        openResultsScreen([&](ENTERINGRESULTS*) {
            retrieve();
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(savedTime(ann), QStringLiteral("27.80"));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM splits")).toInt(), 0);
        // Complete Meet Results with cumulative splits: no split line under any swim.
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = 1;
        o.optcolumn = 1;
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QStringLiteral("1");
        o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
        o.combosplits = 2;
        const ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
        MeetResultsState state;
        meetResultsOpeningValues(state);
        printMeetResults(o, state, {});
        installReportPreview(old);
        verifyPrompts();
        const QVariant swims = meetState().ReportDatabase->scalar(
            QStringLiteral("SELECT count(*) FROM hstable WHERE trim(ifnull(NAMEE, '')) <> ''"));
        EXPECT_GE(swims.toInt(), 2) << "the swims are printed";
        const QVariant splitLines = meetState().ReportDatabase->scalar(
            QStringLiteral("SELECT count(*) FROM hstable WHERE trim(ifnull(splits1, '')) <> '' OR "
                           "trim(ifnull(splits2, '')) <> ''"));
        EXPECT_EQ(splitLines.toInt(), 0);
    }
}
