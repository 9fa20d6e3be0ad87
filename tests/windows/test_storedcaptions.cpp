#include "app/ui/areawindows.h"
#include "entries/ui/frmrnames.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

// Stored text on captions: an "&" of an event's age group or of a team's name is shown as it is
// stored, never taken for an access key; the program's own captions keep theirs.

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

class StoredCaptionTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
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
            if (auto* c = find<QWidget>(control))
                shown = shownText(c);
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        const QString shown =
            shownWhileOpen(QString::fromLatin1(c.window), QString::fromLatin1(c.control), c.open, c.before);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.stored))) << shown.toStdString();
        WindowRegistry::unloadAll();
        verifyPrompts();
    }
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
