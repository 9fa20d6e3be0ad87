#include "app/ui/areawindows.h"
#include "entries/ui/frmrnames.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "reference/ui/frmtimestandard.h"
#include "results/splits.h"
#include "results/ui/frmsplitt.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testmeet.h"
#include "support/testpaths.h"
#include "timing/colorado.h"
#include "timing/frameconsole.h"
#include "timing/timerportfixture.h"
#include "timing/ui/frmwtsview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

// Stored text on captions: an "&" of an event's age group, of a team's, meet's or time standard's name
// is shown as it is stored, never taken for an access key; the program's own captions keep theirs.

namespace
{

// What a caption shows the director: a button, a frame's title and a label with a buddy read "&&" as
// one "&" and drop a lone "&" (it underlines the next letter); any other label shows its text as it is.
QString shownText(const QWidget* w)
{
    QString text;
    bool accessKeys = true;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        text = l->text();
        accessKeys = l->buddy() != nullptr;
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        text = g->title();
    }
    if (!accessKeys)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            shown += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            shown += text.at(++i);
    }
    return shown;
}

// The timer's port is there for the Colorado dialog, whose meet names come from the console.
class StoredCaptionTest : public TimerPortTest
{
protected:
    void SetUp() override
    {
        TimerPortTest::SetUp();
        if (HasFatalFailure())
            return;
        registerAreaWindows();
        for (const char* table : {"teams", "athletes", "entries", "events", "relaynames"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        exec(QStringLiteral(
            "INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (1, 'Smith & Sons SC', 'S&S', "
            "'AD')"));
        exec(QStringLiteral(
            "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, SCHOOLYR, CLUB, IR, BIRTHDATE, DOB, "
            "REG) VALUES (1, 'Ivy', 'Irwin', 'F', '10', '', 1, 'I', '03/04/2015', "
            "'2015-03-04 00:00:00', '030415IVYIRW')"));
        // The relay team's own row: its letter, the team's name, the age of its event.
        exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (2, 'A', "
                            "'Smith & Sons SC', 'F', '0', 1, 'R')"));
        const QString event = QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, "
                                             "AGEGROUP, EVENTDIST, STROKENAME, SHORTSTROKE, "
                                             "SUB, \"DESC\", LANES, MULTIAGE) VALUES (?, 'GIRLS', 'F', ?, "
                                             "'0', '14', '14&UN', ?, ?, ?, '', '1', '6', "
                                             "'NO')");
        exec(event, {1, QStringLiteral("I"), 100, QStringLiteral("FREESTYLE"), QStringLiteral("FREE")});
        exec(event,
             {2, QStringLiteral("R"), 200, QStringLiteral("FREESTYLE RELAY"), QStringLiteral("FREE R")});
        const QString entry =
            QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, FINALHEAT, "
                           "FINALLANE) VALUES (?, ?, ?, ?, '70.00', 1, ?)");
        exec(entry, {11, 1, 1, QStringLiteral("I"), 3});
        exec(entry, {12, 2, 2, QStringLiteral("R"), 4});
    }

    void exec(const QString& sql, const QVariantList& params = {}) { meetDatabase().execute(sql, params); }

    // Runs `open`, which shows `window` modally, and reads what `control` shows while it is up.
    QString shownWhileOpen(const QString& window, const QString& control, const std::function<void()>& open,
                           const std::function<void()>& before = {})
    {
        QString shown;
        onModal(window, [&](QWidget* w) {
            if (before)
                before();
            if (auto* c = find<QWidget>(control)) {
                // Shown again, as when its window is restored: a label given its text after the window
                // showed takes its access key only then.
                c->hide();
                c->show();
                shown = shownText(c);
            }
            w->hide();
        });
        open();
        return shown;
    }
};

} // namespace

TEST_F(StoredCaptionTest, EventDescriptionsAndNamesShowTheirAmpersands)
{
    const auto openByName = [](const char* name) {
        return [name] { WindowRegistry::open(QString::fromLatin1(name), QString()); };
    };
    const auto relayNames = [] {
        qint32 team = 1;
        qint16 event = 2;
        QString letter = QStringLiteral("A");
        QString sex = QStringLiteral("F");
        QString description = QStringLiteral("GIRLS 14&UN 200 FREESTYLE RELAY");
        QVariant teamName = QStringLiteral("Smith & Sons SC");
        qint32 id = 2;
        QString round = QStringLiteral("F");
        QString age;
        QString mastersSex;
        qint16 prevNext = 0;
        qint16 heat = 1;
        qint16 lane = 4;
        qint32 eid = 12;
        qint16 fl = 0;
        form<frmRnames>()->relays(team, event, letter, sex, description, teamName, id, round, prevNext, age,
                                  mastersSex, heat, lane, eid, fl);
    };
    // The splits of the relay, as the results screen opens them: its name cell, age, sex and team.
    const auto splits = [] {
        qint32 athlete = 2;
        QString round = QStringLiteral("F");
        qint16 event = 2;
        QString title = splitsTitle(QStringLiteral("A Smith & Sons SC"), QStringLiteral("0"),
                                    QStringLiteral("F"), QStringLiteral("Smith & Sons SC"), true);
        QString resultTime;
        qint16 totalSplit = 4;
        qint16 choice = 0;
        form<FRMSPLITT>()->Loader(athlete, round, event, title, resultTime, totalSplit, choice);
    };
    const auto editStandard = [this] {
        exec(QStringLiteral(
            "INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (1, '65.23', '1', 'JO & SECTION')"));
        QString name = QStringLiteral("JO & SECTION");
        form<FrmEditCut>()->Loader(name);
    };
    // A Wireless Timing race file viewed before its import; the race box takes any three characters.
    const auto watchFile = [this] {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/F005030012.WTS"),
                                path(QStringLiteral("Timer/F005030012.WTS"))));
        setupValue(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
        QString round = QStringLiteral("F");
        QString event = QStringLiteral("5");
        QString heat = QStringLiteral("3");
        QString race = QStringLiteral("12&");
        qint16 lanes = 10;
        QStringList times;
        bool none = false;
        qint16 kind = 1;
        QString session = QStringLiteral("1");
        QList<bool> use;
        QList<qint64> entryIds;
        form<FrmWTSView>()->Loader(round, event, heat, race, lanes, times, none, kind, session, use,
                                   entryIds);
    };
    const struct {
        const char* window;
        const char* control;
        const char* stored; // what the control shows, in part
        std::function<void()> open;
        std::function<void()> before;
    } cases[] = {
        {"FrmMultiEvent",
         "Label1",
         "# 1 GIRLS 14&UN 100 FREESTYLE",
         [] {
             qint16 event = 1;
             qint16 low = 0;
             qint16 high = 14;
             OpenMultiEvent(event, low, high);
         },
         {}},
        {"FrmEditEntries", "LabelEvent", "14&UN", openByName("FrmEditEntries"), {}},
        {"frmEditEntriesbyAthlete", "LabelTeam", "Smith & Sons SC", openByName("frmEditEntriesbyAthlete"),
         [this] {
             auto* teams = find<QComboBox>(QStringLiteral("ComboTeam"));
             for (int i = 0; teams && i < teams->count(); ++i)
                 if (teams->itemText(i).contains(QLatin1String("Smith & Sons SC")))
                     choose(QStringLiteral("ComboTeam"), teams->itemText(i));
         }},
        {"frmRnames", "Label3", "GIRLS 14&UN 200 FREESTYLE RELAY", relayNames, {}},
        {"frmRnames", "Label4", "Smith & Sons SC A", relayNames, {}},
        {"FrmEntries", "lblLast", "SMITH & SONS SC", openByName("mnuentries"),
         [this] { click(QStringLiteral("cmdNew")); }},
        {"sponsors", "lblevent", "GIRLS 14&UN 100Y FREE", openByName("sponsors"), {}},
        {"FRMSPLITT", "lblTitle", "Smith & Sons SC A", splits, {}},
        {"FRMSPLITT", "lbltitle1", "Smith & Sons SC", splits, {}},
        {"FrmEditCut", "LblCurrentName", "JO & SECTION", editStandard, {}},
        {"FrmWTSView", "Label2", "Race 12&", watchFile, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        const QString shown =
            shownWhileOpen(QString::fromLatin1(c.window), QString::fromLatin1(c.control), c.open, c.before);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.stored))) << shown.toStdString();
        WindowRegistry::unloadAll();
        verifyPrompts();
    }

    // The Colorado dialog tells its reminder before it shows; the console names the meet of each of its
    // eight slots (twenty characters at most).
    attachCollector();
    setupValue(SetupTimerOptions) = QStringLiteral("067 ").leftJustified(30, QLatin1Char(' '));
    const QByteArray meet = "Smith & Sons Classic";
    FrameConsole console(m_peer, FrameConsole::lengthFrame, [&](const QByteArray&, int) {
        return colorado::frame("X" + meet + QByteArray(21 - meet.size(), '\0'));
    });
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Before continuing, be sure that the timer is NOT in SETUP mode.\r\r"
                             "Be sure you have REMOTE SETUPS ENABLED (under SETUP/HARDWARE on timer).\r\r"
                             "Be sure that the timer has been RESET.\r\r"
                             "And, be sure you have a Colorado System 5 or 6 Timer."),
              vb::OK);
    const QString slot = shownWhileOpen(QStringLiteral("frmmeetsintimer"), QStringLiteral("optmeet(8)"), [] {
        WindowRegistry::open(QStringLiteral("frmmeetsintimer"), QStringLiteral("To COLORADO TIMER"));
    });
    EXPECT_EQ(slot.toStdString(), meet.toStdString());
}

// The program's own captions written with "&&" still show one "&".
TEST_F(StoredCaptionTest, TheProgramsOwnDoubledAmpersandsShowOne)
{
    const struct {
        const char* window;
        const char* control;
        const char* shown;
    } cases[] = {
        {"eventlist", "optage(1)", " 6&UN"},
        {"frmscoring", "optIndivTeam(2)", "Teams & Individuals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        BaseWindow* w = WindowRegistry::get(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(shownText(control), QString::fromLatin1(c.shown));
        WindowRegistry::unloadAll();
    }
}

// Beside a label of stored text, a caption's access key still moves to its control, and the stored
// label, shown again, takes none.
TEST_F(StoredCaptionTest, AnAccessKeyStillWorksBesideStoredText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QLabel* stored = ctl::label(&window, QStringLiteral("LabelTeam"), QString());
    QLabel* caption = ctl::label(&window, QStringLiteral("LabelName"), QStringLiteral("&Name:"));
    auto* name = ctl::textBox(&window, QStringLiteral("TxtName"));
    auto* other = ctl::textBox(&window, QStringLiteral("TxtOther"));
    for (QWidget* w : std::initializer_list<QWidget*>{stored, caption, name, other})
        layout->addWidget(w);
    ctl::showStored(stored, QStringLiteral("Smith & Sons SC"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(caption->buddy(), name);
    EXPECT_EQ(shownText(stored), QStringLiteral("Smith & Sons SC"));
    EXPECT_EQ(stored->buddy(), nullptr);
    // The same text shown again, and on a label that has a buddy, still reads as stored.
    stored->hide();
    stored->show();
    EXPECT_EQ(shownText(stored), QStringLiteral("Smith & Sons SC"));
    stored->setBuddy(name);
    ctl::showStored(stored, QStringLiteral("Smith & Sons SC"));
    EXPECT_EQ(shownText(stored), QStringLiteral("Smith & Sons SC"));
    QPushButton button;
    ctl::showStored(&button, QStringLiteral("14&UN"));
    EXPECT_EQ(shownText(&button), QStringLiteral("14&UN"));
    QGroupBox frame;
    ctl::showStoredTitle(&frame, QStringLiteral("Smith & Sons SC"));
    EXPECT_EQ(shownText(&frame), QStringLiteral("Smith & Sons SC"));
}
