// Entries made on the entry screens as the heat sheets, psych sheets and lane cards then print them.

#include "builderfixture.h"

#include "app/ui/areawindows.h"
#include "entries/athletes.h"
#include "entries/teams.h"
#include "entries/ui/frmchteam.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "seeding/seeding.h"
#include "store/meetstate.h"
#include "support/entryscreens.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

class SheetEntriesTest : public BuilderTest
{
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        registerAreaWindows();
        meetState().SyncReminderStop = true; // the swimmers lack what a sync needs; no sync here
    }

    // The grid row of an event, -1 when it has none.
    static int rowOf(Grid* g, int event)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, 0).toInt() == event)
                return r;
        return -1;
    }

    // Opens the athlete entry screen from its menu command and runs `script` on it.
    void openEntries(const std::function<void()>& script)
    {
        onModal(QStringLiteral("FrmEntries"), [&](QWidget*) { script(); });
        ASSERT_TRUE(WindowRegistry::open(QStringLiteral("mnuentries"), QStringLiteral("&Athlete  Entries")));
    }

    // The pick list's line of the athlete of this last name, chosen as the director does.
    void showAthlete(const QString& last)
    {
        choose(QStringLiteral("comboname"),
               pickListLineOf(find<QComboBox>(QStringLiteral("comboname")), last));
    }

    QString rounds(const QString& last, int event)
    {
        return value(QStringLiteral("SELECT PRELIMHEAT || '/' || PRELIMLANE || ' ' || FINALHEAT || '/' || "
                                    "FINALLANE FROM entries INNER JOIN athletes ON ATHLETEID = ID "
                                    "WHERE LAST = ? AND EVENT = ?"),
                     {last, event})
            .toString();
    }
};

// A late entry goes straight into an open lane of a seeded event: typed into "HT" and "LN" with the
// late-entry box ticked, tested against the lanes others hold in the round the grid shows and the
// meet's lane count, and printed there; nothing else moves.
TEST_F(SheetEntriesTest, ALateEntryTypedIntoAnOpenLanePrintsThereOnTheHeatSheet)
{
    // The events as the entry grid lists them; every swimmer with a date of birth and an id.
    exec(QStringLiteral("UPDATE events SET SX = 'F', LOW = '9', HIGH = '10'"));
    const qint32 kay = athlete(QStringLiteral("Kay"), QStringLiteral("Vo"), 1); // the list's last
    exec(QStringLiteral("UPDATE athletes SET IR = CASE WHEN FIRST = 'A' THEN 'R' ELSE 'I' END"));
    exec(QStringLiteral("UPDATE athletes SET BIRTHDATE = '01/02/2016', DOB = '2016-01-02 00:00:00', "
                        "REG = 'R' || ID WHERE IR = 'I'"));
    exec(QStringLiteral("UPDATE athletes SET BIRTHDATE = '05/05/2015', DOB = '2015-05-05 00:00:00', "
                        "REG = 'R' || ID WHERE ID = ?"),
         {kay});
    build(options());
    const QStringList timedFinal = lines({"HEAT", "LANE", "NAMEE"});
    HeatSheetOptions prelims = options();
    prelims.txtstartnum = prelims.txtendnum = QStringLiteral("2");
    build(prelims);
    const QStringList prelimHeats = lines({"HEAT", "LANE", "NAMEE"});
    const QStringList before = {rounds(QStringLiteral("Lee"), 1), rounds(QStringLiteral("Lee"), 2)};

    openEntries([&] {
        EXPECT_EQ(WindowTest::textOf(QStringLiteral("text1(0)")), QStringLiteral("Kay"));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_TRUE(g->isColumnHidden(12));
        EXPECT_FALSE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), 12, QStringLiteral("2")));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();
        EXPECT_FALSE(g->isColumnHidden(12));
        EXPECT_FALSE(g->isColumnHidden(13));
        const QString lanes = QString::fromLatin1(athletemsg::LaneCount).arg(6);
        struct Cell {
            int event, col;
            const char* typed;
            QString message; // empty: taken
            const char* shown;
        };
        const Cell cells[] = {
            {1, 9, "11000", QString(), " 1:10.00"},
            {1, 12, "2", QString(), "2"},
            {1, 13, "3", QStringLiteral("Athlete: Ann Lee is already in HEAT: 2 LANE: 3"), ""},
            {1, 13, "0", lanes, ""},
            {1, 13, "7", lanes, ""},
            {1, 13, "6x", QString::fromLatin1(athletemsg::LateDigits), ""},
            {1, 13, "6", QString(), "6"},
            // Event 2 swims prelims and finals: the grid shows, and tests, the prelims.
            {2, 9, "4000", QString(), "  :40.00"},
            {2, 12, "1", QString(), "1"},
            {2, 13, "3", QStringLiteral("Athlete: Ann Lee is already in HEAT: 1 LANE: 3"), ""},
            {2, 13, "6", QString(), "6"}, // Fay Orr's lane of the final
        };
        for (const Cell& c : cells) {
            SCOPED_TRACE(std::to_string(c.event) + " " + c.typed);
            if (!c.message.isEmpty())
                expectMsg(QString(), c.message, vb::OK);
            EXPECT_TRUE(
                editCell(QStringLiteral("TDBGrid1"), rowOf(g, c.event), c.col, QString::fromLatin1(c.typed)));
            verifyPrompts();
            EXPECT_EQ(g->text(rowOf(g, c.event), c.col), QString::fromLatin1(c.shown));
        }
        // Clearing the box saves the cells it then hides.
        click(QStringLiteral("chkheatlane"));
        EXPECT_EQ(rounds(QStringLiteral("Vo"), 1), QStringLiteral("0/0 2/6"));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        // Ann, shown with the box ticked and left untyped, keeps her heats and lanes.
        showAthlete(QStringLiteral("Lee"));
        EXPECT_EQ(g->text(rowOf(g, 1), 12), QStringLiteral("2"));
        EXPECT_EQ(g->text(rowOf(g, 2), 13), QStringLiteral("3"));
        showAthlete(QStringLiteral("Vo"));
        click(QStringLiteral("chkheatlane")); // cleared: the cells are neither shown nor typed
        EXPECT_TRUE(g->isColumnHidden(12));
        EXPECT_FALSE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), 13, QStringLiteral("5")));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_EQ(rounds(QStringLiteral("Vo"), 1), QStringLiteral("0/0 2/6"));
    EXPECT_EQ(rounds(QStringLiteral("Vo"), 2), QStringLiteral("1/6 0/0"));
    EXPECT_EQ(QStringList({rounds(QStringLiteral("Lee"), 1), rounds(QStringLiteral("Lee"), 2)}), before);

    build(options());
    QStringList expected = timedFinal;
    expected << QStringLiteral("2|6|Kay Vo");
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}), expected);
    build(prelims);
    expected = prelimHeats;
    expected.insert(5, QStringLiteral("1|6|Kay Vo"));
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}), expected);
    prelims.Opttimedfinal = 2; // her final fields stay 0: not in the final
    build(prelims);
    EXPECT_FALSE(column(QStringLiteral("NAMEE")).contains(QStringLiteral("Kay Vo")));
}

// A late entry prints in the heat and the lane typed for it, or not at all: a heat without its lane
// (or a lane without its heat) refuses the save, so nothing prints in lane 0 or stops the sheet at
// heat 0; both typed print there, also in a heat the event did not have.
TEST_F(SheetEntriesTest, ALateEntryNeedsBothItsHeatAndItsLane)
{
    exec(QStringLiteral("UPDATE events SET SX = 'F', LOW = '9', HIGH = '10'"));
    addEvent(9, "GIRLS", "9-10", 50, "BUTTERFLY", "1"); // one heat
    exec(QStringLiteral("UPDATE events SET SX = 'F', LOW = '9', HIGH = '10' WHERE EVENTNUM = 9"));
    entry(value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Fay'")).toInt(), 9, "40.00", 1, 3);
    const qint32 kay = athlete(QStringLiteral("Kay"), QStringLiteral("Zed"), 1); // the list's last
    exec(QStringLiteral("UPDATE athletes SET IR = CASE WHEN FIRST = 'A' THEN 'R' ELSE 'I' END"));
    exec(QStringLiteral("UPDATE athletes SET BIRTHDATE = '01/02/2016', DOB = '2016-01-02 00:00:00', "
                        "REG = 'R' || ID WHERE IR = 'I'"));
    build(options());
    const QStringList timedFinal = lines({"HEAT", "LANE", "NAMEE"});
    const auto kays = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = ?"), {kay}).toInt();
    };

    openEntries([&] {
        EXPECT_EQ(WindowTest::textOf(QStringLiteral("text1(0)")), QStringLiteral("Kay"));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();
        const auto cell = [&](int event, int col, const char* typed) {
            EXPECT_TRUE(
                editCell(QStringLiteral("TDBGrid1"), rowOf(g, event), col, QString::fromLatin1(typed)));
        };
        cell(9, 9, "4500");
        cell(9, 12, "5");
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHalfOne).arg(9), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkheatlane"))->isChecked());
        cell(1, 9, "11500");
        cell(1, 13, "5");
        expectMsg(QStringLiteral("Reminder"),
                  QString::fromLatin1(athletemsg::LateHalfMany).arg(QStringLiteral("1, 9")), vb::OK);
        click(QStringLiteral("cmdexit"));
        verifyPrompts();
        EXPECT_EQ(kays(), 0);
        cell(9, 13, "2");
        cell(1, 12, "1");
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_EQ(rounds(QStringLiteral("Zed"), 9), QStringLiteral("0/0 5/2"));
    EXPECT_EQ(rounds(QStringLiteral("Zed"), 1), QStringLiteral("0/0 1/5"));

    build(options());
    QStringList expected = timedFinal;
    expected.insert(2, QStringLiteral("1|5|Kay Zed"));
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}), expected);
    HeatSheetOptions nine = options();
    nine.txtstartnum = nine.txtendnum = QStringLiteral("9");
    build(nine);
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}), (QStringList{"1|3|Fay Orr", "5|2|Kay Zed"}));
}

// A relay of a prelims-and-finals event prints the legs of the document's round; a relay whose legs
// are all of one round prints those on both, and a timed final prints its legs with the alternates.
TEST_F(SheetEntriesTest, ARelayPrintsTheSwimmersOfTheDocumentsRound)
{
    addEvent(8, "GIRLS", "10&UN", 200, "MEDLEY RELAY", "4", "R");
    const qint32 bears = athlete(QStringLiteral("A"), QStringLiteral("Bears Swim"), 2, "10", "F");
    const qint32 bearsEntry = entry(bears, 8, "150.00", 1, 4, 1, 3, "149.00");
    const qint32 aqua = athlete(QStringLiteral("A"), QStringLiteral("Aqua Club"), 1, "10", "F");
    const qint32 aquaEntry = entry(aqua, 8, "151.00", 1, 5, 1, 4, "150.00");
    const auto leg = [this](qint32 relay, const QString& last, const QString& first, int position,
                            const char* round) {
        const qint32 swimmer = athlete(first, last, 2);
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND, TEAM, LETTER) "
                            "VALUES (?, ?, ?, 8, ?, 2, 'A')"),
             {relay, swimmer, position, round ? QVariant(QString::fromLatin1(round)) : QVariant()});
    };
    // As the relay screen writes them: both rounds under the one relay entry.
    const char* prelimLegs[][2] = {{"Mid", "Mo"}, {"Cole", "Cy"}, {"Adams", "Al"}, {"Brown", "Bea"}};
    const char* finalLegs[][2] = {{"Sub", "Su"}, {"Long", "Lu"}, {"Zed", "Zo"}, {"Able", "Ab"}};
    for (int p = 1; p <= 4; ++p) {
        leg(bearsEntry, QString::fromLatin1(finalLegs[p - 1][0]), QString::fromLatin1(finalLegs[p - 1][1]), p,
            "F");
        leg(bearsEntry, QString::fromLatin1(prelimLegs[p - 1][0]), QString::fromLatin1(prelimLegs[p - 1][1]),
            p, "P");
    }
    // A final leg order only, as an import writes it.
    leg(aquaEntry, QStringLiteral("Orr"), QStringLiteral("Ola"), 1, "F");
    leg(aquaEntry, QStringLiteral("Pym"), QStringLiteral("Pia"), 2, "F");

    const auto legLine = [](const char* const(*legs)[2]) {
        QStringList cells;
        for (int i = 0; i < 4; ++i)
            cells << (QString::fromLatin1(legs[i][0]) + QLatin1Char(',') + QString::fromLatin1(legs[i][1]))
                         .leftJustified(15);
        return cells.join(QLatin1Char('|'));
    };
    const QString prelimLine = legLine(prelimLegs);
    const QString finalLine = legLine(finalLegs);
    const QString aquaLine = QStringLiteral("Orr,Ola        |Pym,Pia        ||");

    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("8");
    o.chkrelaynames = true;
    struct Document {
        const char* what;
        std::function<void(HeatSheetOptions&)> set;
        QStringList rows; // RELAY1-RELAY4 of the relays' rows, in order
    };
    const std::vector<Document> documents = {
        {"prelims heat sheet", [](HeatSheetOptions&) {}, {prelimLine, aquaLine}},
        {"finals heat sheet", [](HeatSheetOptions& d) { d.Opttimedfinal = 2; }, {finalLine, aquaLine}},
        {"prelims psych sheet",
         [](HeatSheetOptions& d) { d.opt = sheetdoc::PsychSheets; },
         {prelimLine, aquaLine}},
        {"finals psych sheet",
         [](HeatSheetOptions& d) {
             d.opt = sheetdoc::PsychSheets;
             d.Opttimedfinal = 2;
         },
         {finalLine, aquaLine}},
    };
    for (const Document& d : documents) {
        SCOPED_TRACE(d.what);
        HeatSheetOptions doc = o;
        d.set(doc);
        build(doc);
        QStringList shown;
        for (const QString& l : lines({"NAMEE", "RELAY1", "RELAY2", "RELAY3", "RELAY4", "RELAY5"}))
            if (l.startsWith(QLatin1String("BRS")) || l.startsWith(QLatin1String("AQA")))
                shown << l.section(QLatin1Char('|'), 1, 4);
        EXPECT_EQ(shown, d.rows);
        for (const QString& l : lines({"RELAY5"}))
            EXPECT_TRUE(l.isEmpty()); // never the other round's legs after these
    }
    // Lane cards number the legs of their round.
    for (int timedFinal : {1, 2}) {
        HeatSheetOptions cards = o;
        cards.opt = sheetdoc::LaneCards;
        cards.Opttimedfinal = timedFinal;
        build(cards);
        const QStringList first = column(QStringLiteral("RELAY1"));
        EXPECT_TRUE(first.contains(timedFinal == 1 ? QStringLiteral("1 Mid,Mo         ")
                                                   : QStringLiteral("1 Sub,Su         ")))
            << first.join(QLatin1Char('/')).toStdString();
        EXPECT_FALSE(first.contains(timedFinal == 1 ? QStringLiteral("1 Sub,Su         ")
                                                    : QStringLiteral("1 Mid,Mo         ")));
    }

    // A timed-final relay with alternates on legs 5 to 8 prints all eight, whatever their round mark.
    const qint32 relay3 =
        value(QStringLiteral("SELECT RELAYID FROM relaynames WHERE EVENT = 3 LIMIT 1")).toInt();
    exec(QStringLiteral("UPDATE relaynames SET ROUND = 'F' WHERE EVENT = 3 AND POSITION <= 2"));
    int position = 4;
    for (const char* last : {"Fox", "Orr", "Poe", "Roe"}) {
        const qint32 swimmer =
            value(QStringLiteral("SELECT ID FROM athletes WHERE LAST = ?"), {QString::fromLatin1(last)})
                .toInt();
        exec(QStringLiteral(
                 "INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 3, 'F')"),
             {relay3, swimmer, ++position});
    }
    o.txtstartnum = o.txtendnum = QStringLiteral("3");
    build(o);
    EXPECT_EQ(lines({"RELAY1", "RELAY4", "RELAY5", "RELAY8"}),
              QStringList({"Lee,Ann        |Day,Cyd        |Fox,Dee        |Roe,Hal        "}));
}

// Two teams with an "A" relay in one event, combined: the moved relay is re-lettered, each relay keeps
// its own four swimmers on the heat sheet, and seeding places both.
TEST_F(SheetEntriesTest, CombinedTeamsKeepOneRelayPerLetterWithItsOwnSwimmers)
{
    exec(QStringLiteral("UPDATE relaynames SET TEAM = 1, LETTER = 'A'"));
    exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE FIRST = 'A'"));
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = 3"));
    const qint32 bears = athlete(QStringLiteral("A"), QStringLiteral("Bears Swim"), 2, "10", "F");
    exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {bears});
    const qint32 bearsEntry = entry(bears, 3, "139.00", 0, 0);
    int position = 0;
    for (const char* last : {"Orr", "Poe", "Roe", "Sue"}) {
        const QVariant swimmer =
            value(QStringLiteral("SELECT ID FROM athletes WHERE LAST = ?"), {QString::fromLatin1(last)});
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, TEAM, LETTER) "
                            "VALUES (?, ?, ?, 3, 2, 'A')"),
             {bearsEntry, swimmer, ++position});
    }

    onModal(QStringLiteral("frmchteam"), [&](QWidget*) {
        type(QStringLiteral("txtFromTeam"), QStringLiteral("1"));
        type(QStringLiteral("txtToTeam"), QStringLiteral("2"));
        expectCombineAsked(script(), QStringLiteral("Aqua Club"), QStringLiteral("Bears Swim"));
        expectMsg(QStringLiteral("Combined"),
                  QString::fromLatin1(teammsg::CombineRelettered)
                      .arg(QStringLiteral("Bears Swim"), QString::fromLatin1(teammsg::CombineReletteredLine)
                                                             .arg(3)
                                                             .arg(QStringLiteral("A"), QStringLiteral("B"))),
                  vb::OK);
        click(QStringLiteral("CmdCombine"));
        verifyPrompts();
        click(QStringLiteral("CmdOK"));
    });
    QString name = QStringLiteral(" ");
    QString initial;
    qint32 team = 0;
    qint16 mode = 3;
    teamdata(name, initial, team, mode);
    settle();
    // The legs as an export reads them, by event, team and letter: four to each relay.
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(k, ' ') FROM (SELECT LETTER || TEAM || ':' || COUNT(*) "
                             "AS k FROM relaynames WHERE EVENT = 3 GROUP BY LETTER, TEAM ORDER BY LETTER)"))
            .toString(),
        QStringLiteral("A2:4 B2:4"));

    SeedRun run;
    run.Text1 = run.Text2 = QStringLiteral("3");
    expectMsg(QString(), QString::fromLatin1(seedmsg::Complete).arg(run.Text1, run.Text2), vb::OK);
    SEEDNOW(run);
    verifyPrompts();

    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("3");
    o.chkrelaynames = true;
    build(o);
    QStringList rows;
    for (const QString& l : lines({"HEAT", "LANE", "NAMEE", "RELAY1", "RELAY4"})) {
        QStringList cells = l.split(QLatin1Char('|'));
        for (QString& c : cells)
            c = c.trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    EXPECT_EQ(rows, QStringList({"1|3|BRS A|Orr,Fay|Sue,Ivy", "1|4|BRS B|Lee,Ann|Day,Cyd"}));
}

} // namespace
