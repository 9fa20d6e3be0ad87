/*
 * Checks the older lane cards in three stages: the text lines read from a legacy athlete file, the
 * cards drawn on a page printer, and the cards sent to a printer port. The fixture writes a
 * fixed-width swdata.qv and replaces the direct-print handler with one that records each document
 * and renders it to a numbered PDF. Tests either call getathletes with a hand-filled builder state
 * or go through runSheetBuilder, then inspect the recorded documents, the PDF text or the file
 * standing in for LPT1. The builder state lives as long as one test, so a second call starts from
 * what the first one left unless the test resets it.
 */
#include "common/directprint.h"
#include "common/ui/directprintservice.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "sheets/heatsheetscreen.h"
#include "sheets/legacycards.h"
#include "sheets/sheetbuild.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

// The older lane cards: the card lines read from the legacy athlete file swdata.qv, the cards drawn
// on the page printer (a PDF) and the continuous cards sent to a recording port, and the one-across
// cards of the scratch table.

namespace
{

// One record of swdata.qv before it is laid out in columns. For a relay entry, first holds the
// relay letter and last the team's relay name, as in "A", "SHARKS".
struct Swimmer {
    const char* first;
    const char* last;
    const char* team;
    const char* age;
    const char* sex;
    int event;
    const char* seed;
    int heat;
    int lane;
};

// Gives each test its own three events, a six-lane pool and a page printer that keeps what it is
// asked to draw. A test needing swimmers from the file must call writeSwData itself; SetUp creates
// none, which the missing-file checks rely on.
class LegacyCardsTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        MeetState& m = meetState();
        // Six lanes set the size of a heat in the card grid: three heats make 18 places.
        m.LaneCount = 6;
        m.HeatLaneEntry = 0;
        m.MeetName = QStringLiteral("Harbor Invitational");
        m.DateFormat = QStringLiteral("mm/dd/yyyy");
        // The seeded rows go first, so that events 1 to 3 below are the events the cards see.
        for (const char* t : {"events", "meet", "allsequences", "sequences"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec(QStringLiteral("INSERT INTO meet (NAMEE, START, LANES) VALUES (?, ?, 6)"),
             {m.MeetName, QDateTime(QDate(2026, 3, 7), QTime())});
        addEvent(1, "GIRLS", 100, "FREESTYLE", "I");
        addEvent(2, "GIRLS", 200, "FREE RELAY", "R");
        addEvent(3, "BOYS", 200, "INDIVIDUAL MEDLEY", "I");
        // The document is added before the PDF is named, so the numbering starts at 1: the first
        // document is cards1.pdf, which pdfText(1) reads. The handler that was in place is kept
        // for TearDown.
        m_direct = installDirectPrint([this](const DirectDocument& doc, const QString& printer, QString& error) {
            m_docs << doc;
            m_printers << printer;
            QPdfWriter pdf(path(QStringLiteral("cards%1.pdf").arg(m_docs.size())));
            return drawDirectDocument(doc, pdf, error);
        });
    }
    void TearDown() override
    {
        // The recording handler captures this fixture, so it has to be replaced before the fixture
        // is gone.
        installDirectPrint(m_direct);
        MeetTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {}) { meetDatabase().execute(sql, params); }
    // Only what the tests vary is a parameter. The short stroke is the first four letters of the
    // name, so "FREESTYLE" is stored as "FREE".
    void addEvent(int number, const char* sex, int distance, const char* stroke, const char* ir)
    {
        exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
                            "COURSE, IR, DESC, finals, Prelims, lanes, SUB, multiage, PRESEED) "
                            "VALUES (?, ?, '9-10', ?, ?, ?, 'Y', ?, '1', 'F->S', 'F->S', '6', '', 'NO', '2')"),
             {number, sex, distance, stroke, QString::fromLatin1(stroke).left(4), ir});
    }
    QString swdata() { return path(QStringLiteral("data1/swdata.qv")); }
    // swdata.qv with a header and one record per swimmer, each with one entry slot.
    void writeSwData(const std::vector<Swimmer>& swimmers)
    {
        // The header takes a full 790 bytes like the records, so swimmer n starts at byte 790 * n.
        // It opens with the record length and the number of swimmers, each left-justified in five
        // columns.
        QByteArray file;
        QByteArray head(790, ' ');
        head.replace(0, 5, "790  ");
        head.replace(5, 5, QByteArray::number(qint64(swimmers.size())).leftJustified(5, ' '));
        file += head;
        for (const Swimmer& s : swimmers) {
            QByteArray r(790, ' ');
            // Columns count from 1, so the team at column 33 starts at byte 32. Text is padded or
            // cut to the exact width; otherwise replace would change the record's length and shift
            // what follows.
            const auto put = [&](int column, const QByteArray& text, int width) {
                r.replace(column - 1, width, text.leftJustified(width, ' ', true));
            };
            put(3, s.first, 10);
            put(13, s.last, 20);
            put(33, s.team, 20);
            put(53, s.age, 4);
            put(57, s.sex, 1);
            // The single entry slot starts here. Its numbers and seed are right-justified:
            // "1:05.20" is stored as " 1:05.20" in columns 94 to 101, and heat 1 as "  1" in
            // columns 104 to 106.
            put(91, QByteArray::number(s.event).rightJustified(3, ' '), 3);
            put(94, QByteArray(s.seed).rightJustified(8, ' '), 8);
            put(104, QByteArray::number(s.heat).rightJustified(3, ' '), 3);
            put(107, QByteArray::number(s.lane).rightJustified(2, ' '), 2);
            file += r;
        }
        QFile f(swdata());
        // A failed ASSERT leaves just this helper; the calling test carries on. The file is
        // closed, and so flushed, when f goes out of scope at the end.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QStringList eventLines()
    {
        QStringList lines;
        qint16 n = 0;
        LoadEventLines(lines, n, 0);
        return lines;
    }
    // Lane card options for event 1 alone. The designs used in these tests are 0 for the 2x4
    // sheet, 1 for 2x2, 2 for continuous cards and 3 for 1x3.
    SheetChoices choices(qint16 design) const
    {
        SheetChoices c;
        c.options.opt = sheetdoc::LaneCards;
        c.options.optdesign = design;
        c.options.txtstartnum = QStringLiteral("1");
        c.options.txtendnum = QStringLiteral("1");
        c.options.chkemptylanes = true;
        c.options.chkseedtimes = true;
        c.options.chkages = true;
        c.options.chkgender = true;
        return c;
    }
    // Hands the fixture's own state to the named builder, so the builder's results can be examined
    // through it afterwards.
    void run(const char* name, const SheetChoices& c)
    {
        SheetContext context{state, {}, {}, {}};
        ASSERT_TRUE(runSheetBuilder(QString::fromLatin1(name), c, context));
    }
    // The corners (x, y in twips) of the cards of each page: the first line of each card sets y.
    QStringList corners(const DirectDocument& doc)
    {
        // Lines with a negative y are passed over: they continue below the line before them and
        // start no card. The number of corners is therefore the number of cards.
        QStringList out;
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const DirectLine& l : doc.pages.at(p).lines)
                if (l.y >= 0)
                    out << QStringLiteral("p%1 %2,%3").arg(p + 1).arg(l.segments.value(0).x).arg(l.y);
        return out;
    }
    int cardCount(const DirectDocument& doc) { return static_cast<int>(corners(doc).size()); }
    // Needs the pdftotext program on the search path. If it cannot be started the text is empty
    // and the contains checks fail.
    QString pdfText(int n)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path(QStringLiteral("cards%1.pdf").arg(n)),
                                              QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromLatin1(p.readAllStandardOutput());
    }

    HeatSheetBuilder state;
    // Documents in the order they were printed; clearing the list also restarts the PDF numbering
    // at 1.
    QList<DirectDocument> m_docs;
    QStringList m_printers;
    DirectPrintHandler m_direct;
};

// Five swimmers are one more than a 2x2 page holds and two more than a 1x3 page holds, so both
// designs have to begin a second page.
std::vector<Swimmer> fiveGirls()
{
    return {{"Ann", "Lee", "Aqua Club", "10", "F", 1, "1:05.20", 1, 1}, {"Bea", "Kim", "Bears Swim", "9", "F", 1, "1:06.00", 1, 2},
            {"Cyd", "Day", "Aqua Club", "10", "F", 1, "1:08.10", 1, 3}, {"Dee", "Fox", "Bears Swim", "9", "F", 1, "1:10.00", 1, 4},
            {"Eve", "Ray", "Aqua Club", "10", "F", 1, "1:06.00", 1, 5}};
}

// Calls getathletes directly with differing counts, flags and document types. CardLines and
// EntrantIndex are used from place 1 on; place 0 is a filler, which is why the lists below start
// with 0 and the first check skips one line.
TEST_F(LegacyCardsTest, CardLinesComeFromTheAthleteFileByPath)
{
    HeatSheetOptions o = choices(1).options;
    const QStringList lines = eventLines();
    // No entrants: one line, the file never opened or made.
    state.EventNum = 1;
    state.CardCount = 0;
    state.PreseedFlag = 2;
    getathletes(o, state, lines);
    EXPECT_EQ(state.CardLines.mid(1), QStringList{QStringLiteral("     NO ENTRIES")});
    EXPECT_EQ(state.CardCount, 1);
    EXPECT_EQ(state.PreseedFlag, 1);
    EXPECT_FALSE(QFile::exists(swdata()));
    // The heat grid of a missing file: no lines, and still no file.
    state.CardCount = 2;
    state.EntrantIndex = {0, 1, 2};
    state.PreseedFlag = 1;
    getathletes(o, state, lines);
    EXPECT_EQ(state.CardCount, 0);
    EXPECT_FALSE(QFile::exists(swdata()));

    // Record numbers follow this order: Ann 1, Bob 2, Cyd 3, the relay 4. Bob is entered in event
    // 3 alone, and the relay in event 2.
    writeSwData({{"Ann", "Lee", "Aqua Club", "10", "F", 1, "1:05.20", 1, 3},
                 {"Bob", "Orr", "Aqua Club", "11", "M", 3, "2:30.00", 1, 1},
                 {"Cyd", "Day", "Bears Swim", "9", "F", 1, "1:08.10", 3, 2},
                 {"A", "SHARKS", "Sharks", "10", "F", 2, "2:10.00", 1, 4}});
    // Entry list: the second entrant has no slot for the event.
    state.CardCount = 3;
    state.EntrantIndex = {0, 1, 2, 3};
    state.PreseedFlag = 2;
    getathletes(o, state, lines);
    // Bob drops out and Cyd moves up to place 2, leaving place 3 empty.
    ASSERT_EQ(state.CardCount, 2);
    const auto field = [](const char* text, int width) { return QString::fromLatin1(text).leftJustified(width); };
    // Five blanks stand where the grid puts heat and lane, then come first name 10, last name 20,
    // team 20, age 4 and sex 1. That is 60 characters, so the eight-wide seed starts at index 60.
    EXPECT_EQ(state.CardLines.at(1), QString(5, QLatin1Char(' ')) + field("Ann", 10) + field("Lee", 20) +
                                         field("Aqua Club", 20) + field("10", 4) + QStringLiteral("F 1:05.20"));
    EXPECT_EQ(state.CardLines.at(2).mid(5, 30), QStringLiteral("Cyd       Day                 "));
    EXPECT_EQ(state.CardLines.at(3), QString());
    // Psych sheets slow to fast turn the lines round; seed times off print underscores there.
    o.opt = sheetdoc::PsychSheets;
    o.chkslowfast = true;
    o.chkseedtimes = false;
    // The count must be set again before each call, because getathletes lowers it to the number of
    // lines it found.
    state.CardCount = 3;
    getathletes(o, state, lines);
    EXPECT_EQ(state.CardLines.at(1).mid(5, 3), QStringLiteral("Cyd"));
    EXPECT_EQ(state.CardLines.at(1).mid(60, 8), QStringLiteral("________"));
    // "Entries per Team" keeps them.
    o.opt = sheetdoc::EntriesPerTeam;
    state.CardCount = 3;
    state.PreseedFlag = 2;
    getathletes(o, state, lines);
    // ... on the card path's heat grid now (Entries per Team): heats 1..3 by 6 lanes.
    EXPECT_EQ(state.CardCount, 18);
    // Cyd's heat 3 is the highest, so the grid has 3 * 6 = 18 places, and the filler at place 0
    // makes 19.
    EXPECT_EQ(state.EntrantIndex.size(), 19);
    // A swimmer's place is (heat - 1) * 6 + lane. Ann in heat 1 lane 3 is at place 3, Cyd in heat
    // 3 lane 2 at 2 * 6 + 2 = 14. The heat takes three columns and the lane two.
    EXPECT_EQ(state.CardLines.at(3).left(41), QStringLiteral("  1 3") + field("Ann", 10) + field("Lee", 20) + QStringLiteral("Aqua C"));
    EXPECT_EQ(state.CardLines.at(3).mid(60, 8), QStringLiteral(" 1:05.20"));
    EXPECT_EQ(state.CardLines.at(14).left(8), QStringLiteral("  3 2Cyd"));
    // A lane without a swimmer keeps its heat and lane, with the name and team columns blank.
    EXPECT_EQ(state.CardLines.at(4).left(5), QStringLiteral("  1 4"));
    EXPECT_TRUE(state.CardLines.at(4).mid(5, 50).trimmed().isEmpty());
    // Without entry by heat and lane the grid holds at least one line per entrant.
    state.CardCount = 20;
    // Twenty entrants all point to Ann's record in heat 1, which needs a grid of six; the entrant
    // count is larger and wins.
    state.EntrantIndex = QVector<qint32>(21, 1);
    getathletes(o, state, lines);
    EXPECT_EQ(state.CardCount, 20);
    // -1 is how this setting says yes. With it on, the highest heat alone decides the size, so the
    // same twenty entrants give six places.
    meetState().HeatLaneEntry = -1;
    state.CardCount = 20;
    getathletes(o, state, lines);
    EXPECT_EQ(state.CardCount, 6); // Ann's heat 1 alone: one heat of six lanes

    // A relay: the team field first, the letter in column 26.
    o = choices(1).options;
    state.EventNum = 2;
    state.CardCount = 1;
    // Record 4 is the relay written above.
    state.EntrantIndex = {0, 4};
    state.PreseedFlag = 2;
    getathletes(o, state, lines);
    ASSERT_EQ(state.CardCount, 1);
    // The relay name fills the 20 columns after the five blanks, which puts the letter at index
    // 25, the reverse of the order in the record.
    EXPECT_EQ(state.CardLines.at(1).mid(5, 21), QStringLiteral("SHARKS") + QString(14, QLatin1Char(' ')) + QLatin1Char('A'));
}

TEST_F(LegacyCardsTest, SheetCardsFillTheirPlacesPageByPage)
{
    writeSwData(fiveGirls());
    run(sheetbuilder::printcards, choices(1));
    ASSERT_EQ(m_docs.size(), 1);
    // The 2x2 corners are 4320 twips (3 inches) apart across and 7200 twips (5 inches) apart down.
    // The fifth card goes back to the first corner, on page 2.
    EXPECT_EQ(corners(m_docs.at(0)),
              (QStringList{QStringLiteral("p1 1800,1008"), QStringLiteral("p1 6120,1008"), QStringLiteral("p1 1800,8208"),
                           QStringLiteral("p1 6120,8208"), QStringLiteral("p2 1800,1008")}));
    EXPECT_EQ(m_docs.at(0).fontName, QStringLiteral("Courier New"));
    const QString text = pdfText(1);
    EXPECT_TRUE(text.contains(QStringLiteral("(5)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ray"))) << text.toStdString();
    // The card line pads the first name to ten columns but not the last name, then adds sex and a
    // four-wide age.
    EXPECT_EQ(m_docs.at(0).pages.at(1).lines.at(8).segments.at(0).text, QStringLiteral("Eve       Ray F 10  "));

    // 1x3: a quarter inch below each corner, three to a page.
    run(sheetbuilder::printcards, choices(3));
    ASSERT_EQ(m_docs.size(), 2);
    // 1368 is the 1008 of the 2x2 cards plus 360 twips, a quarter inch. The cards follow every
    // 4320 twips, so five cards split into three and two.
    EXPECT_EQ(corners(m_docs.at(1)),
              (QStringList{QStringLiteral("p1 2376,1368"), QStringLiteral("p1 2376,5688"), QStringLiteral("p1 2376,10008"),
                           QStringLiteral("p2 2376,1368"), QStringLiteral("p2 2376,5688")}));
    // "2x4 Sheet cards" prints nothing here.
    run(sheetbuilder::printcards, choices(0));
    // The count is still 2, because the recorded list is kept between runs.
    EXPECT_EQ(m_docs.size(), 2);
}

// No athlete file is written: blank cards need none. Five cards are asked for, and the number is
// rounded up to full pages: two pages of four make 8, two pages of three make 6.
TEST_F(LegacyCardsTest, BlankCardsFillWholePagesAndACountBelowOneIsRefused)
{
    struct Case {
        qint16 design;
        int cards;
    } cases[] = {{1, 8}, {3, 6}};
    for (const Case& c : cases) {
        SheetChoices ch = choices(c.design);
        ch.options.chkblanks = true;
        ch.options.txtblanks = QStringLiteral("5");
        m_docs.clear();
        run(sheetbuilder::printcards, ch);
        ASSERT_EQ(m_docs.size(), 1);
        EXPECT_EQ(cardCount(m_docs.at(0)), c.cards) << c.design;
    }
    SheetChoices ch = choices(1);
    ch.options.chkblanks = true;
    ch.options.txtblanks = QStringLiteral("0");
    m_docs.clear();
    // The message has to be expected before the run that shows it.
    expectMsg(QString(), QString::fromLatin1(heatsheetmsg::BlankCards), vb::OK);
    run(sheetbuilder::printcards, ch);
    EXPECT_TRUE(m_docs.isEmpty());
}

TEST_F(LegacyCardsTest, ContinuousCardsAreEighteenLinesToThePortChosen)
{
    writeSwData({{"Ann", "Lee", "Aqua Club", "10", "F", 1, "1:05.20", 1, 1}});
    const QString out = path(QStringLiteral("lpt1.out"));
    {
        // The settings object is closed by the end of this block, so the port is on disk before
        // the card code looks it up.
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT1"), out);
    }
    {
        // The answer holds for this block only; the next one then picks LPT1.
        ScopedAnswer<QString()> port(notifier().choosePrinterPort, [] { return QString(); });
        run(sheetbuilder::printcards, choices(2));
        EXPECT_FALSE(QFile::exists(out)); // Cancel writes nothing
    }
    ScopedAnswer<QString()> port(notifier().choosePrinterPort, [] { return QStringLiteral("LPT1"); });
    SheetChoices ch = choices(2);
    run(sheetbuilder::printcards, ch);
    ch.options.chkblanks = true;
    ch.options.txtblanks = QStringLiteral("1");
    // The second run adds its card to the same output, so both cards can be checked in one file.
    run(sheetbuilder::printcards, ch);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The cards are kept in step by their line count alone, with no form feed between them.
    EXPECT_FALSE(bytes.contains('\f'));
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 37); // two cards of 18 lines, and the end of the last line
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("EVENT # 1 ")));
    EXPECT_EQ(lines.at(4), QStringLiteral("        HEAT          LANE   ")); // the entry list has no heats
    EXPECT_EQ(lines.at(9), QStringLiteral("(1)  SEED  1:05.20"));
    // The official time's box: its bars in columns 35 and 47.
    EXPECT_EQ(lines.at(14), QString(35, QLatin1Char(' ')) + QString(11, QLatin1Char('_')));
    // Columns count from 1 and indexes from 0, so columns 35 and 47 are indexes 34 and 46, on
    // either side of the eleven underscores above.
    for (int i : {15, 16}) {
        EXPECT_EQ(lines.at(i).at(34), QLatin1Char('|')) << i;
        EXPECT_EQ(lines.at(i).at(46), QLatin1Char('|')) << i;
    }
    // The blank card: no number, no heat or lane, " SEED " and blanks.
    EXPECT_EQ(lines.at(18 + 2), QStringLiteral("EVENT # "));
    EXPECT_EQ(lines.at(18 + 4), QStringLiteral("        HEAT          LANE "));
    EXPECT_EQ(lines.at(18 + 9), QStringLiteral(" SEED         "));
}

// Prints one relay twice, first to the port with a failure on the first send, then on a sheet
// card, to show that both draw the same swimmer lines.
TEST_F(LegacyCardsTest, RelayCardsNameTheirSwimmersAndAPrinterErrorIsAskedAbout)
{
    writeSwData({{"A", "SHARKS", "Sharks", "10", "F", 2, "2:10.00", 1, 4}});
    // The relay file: the header (team code, the letter in column 21) and ten swimmers.
    QStringList relay{QStringLiteral("Shar") + QString(16, QLatin1Char(' ')) + QStringLiteral("A")};
    for (const char* n : {"Jo Smith", "Mary Ann Smith Jonesy", "Kim Lee", "Ann Brown", "Eve Ray", "Bo Day", "Cy Orr",
                          "Di Fox", "Al Kim", "Ed Poe"})
        relay << QString::fromLatin1(n);
    QFile f(path(QStringLiteral("data1/RELAY2.QV")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((relay.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    f.close();
    const QString out = path(QStringLiteral("lpt1.out"));
    {
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT1"), out);
    }
    ScopedAnswer<QString()> port(notifier().choosePrinterPort, [] { return QStringLiteral("LPT1"); });
    int failures = 1;
    // The first send fails and later ones succeed, since failures is 1 when first tested and 0
    // after that. Answering Yes below lets the card go out.
    const PortSendFault old = setPortSendFault([&](const QString&, const QByteArray&) { return failures-- > 0; });
    expectMsg(QStringLiteral("Continue Printing?"),
              QStringLiteral("There has been a printer error, please fix.\r\rDo you wish to continue printing?"), vb::Yes);
    SheetChoices ch = choices(2);
    ch.options.txtstartnum = QStringLiteral("2");
    ch.options.txtendnum = QStringLiteral("2");
    ch.options.chkrelaynames = true;
    ch.options.chkcapital = true;
    run(sheetbuilder::printcards, ch);
    // The fault function refers to the local counter, so it must be taken out before the test
    // ends.
    setPortSendFault(old);
    QFile printed(out);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(printed.readAll()).split(QStringLiteral("\r\n"));
    // Eighteen lines and the end of the last one: the failed send left no part of a card behind.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.at(7).left(30), QStringLiteral("SHARKS") + QString(14, QLatin1Char(' ')) + QStringLiteral("A         "));
    // The ten names stand in two columns of five, name n beside name n + 5, so the first line
    // pairs Jo Smith with Bo Day.
    EXPECT_EQ(lines.at(13), QStringLiteral("JO SMITH             BO DAY"));
    // "Mary Ann Smith Jonesy" has 21 letters and blanks, the whole width of the left column. With
    // the first name cut to "M." it takes 19, which leaves a gap before the next name.
    EXPECT_EQ(lines.at(14), QStringLiteral("M. ANN SMITH JONESY  CY ORR"));
    EXPECT_EQ(lines.at(17), QStringLiteral("EVE RAY              ED POE"));

    // The same relay on a 2x2 card: the names at size 8 after the ruled lines, no DQ/SCR line.
    ch.options.optdesign = 1;
    run(sheetbuilder::printcards, ch);
    // The continuous card went to the port and was not recorded here, so this is the first
    // document.
    ASSERT_EQ(m_docs.size(), 1);
    const QList<DirectLine>& card = m_docs.at(0).pages.at(0).lines;
    // Index 24 is the first of the five name lines that follow the card's own 24.
    ASSERT_EQ(card.size(), 24 + 5);
    EXPECT_EQ(card.at(24).fontSize, 8);
    EXPECT_EQ(card.at(24).segments.at(0).text, QStringLiteral("JO SMITH             BO DAY"));
}

// These cards are built from the rows of hstable, not from the athlete file, so the test fills
// that table itself.
TEST_F(LegacyCardsTest, OneAcrossCardsStartEachGroupOfThreeOnAFreshPage)
{
    Database& report = *meetState().ReportDatabase;
    report.execute(QStringLiteral("DELETE FROM hstable"));
    // SEQUENCE runs against the order of insertion: swimmer 1 gets 4 and swimmer 4 gets 1. Cards
    // printed in insertion order would fail the checks below.
    for (int i = 1; i <= 4; ++i)
        report.execute(QStringLiteral("INSERT INTO hstable (SEQUENCE, EVNUM, EVENT, EXHIB, NAMEE, TEAM, AGE, POINTS, TIME) "
                                      "VALUES (?, '1', 'GIRLS 9-10 100 FREE', ?, ?, 'Aqua Club', '10', ?, ?)"),
                       {5 - i, i == 2 ? QVariant(-1) : QVariant(0), QStringLiteral("Swimmer %1").arg(i),
                        i == 1 ? QVariant(QStringLiteral("3")) : QVariant(), i == 1 ? QVariant() : QVariant(QStringLiteral(" 1:05.20"))});
    meetState().Printer1Name = QStringLiteral("Office Laser");
    run(sheetbuilder::ONEACROSSCARDS, choices(1));
    ASSERT_EQ(m_docs.size(), 1);
    const DirectDocument& doc = m_docs.at(0);
    // 12960 twips are 9 inches, three cards of 4320 twips each.
    EXPECT_EQ(doc.paperTwips.height(), 12960);
    EXPECT_EQ(corners(doc), (QStringList{QStringLiteral("p1 2376,1368"), QStringLiteral("p1 2376,5688"),
                                          QStringLiteral("p1 2376,10008"), QStringLiteral("p2 2376,1368")}));
    // By SEQUENCE: swimmer 4 first; swimmer 1 last, with points and no time.
    const QList<DirectLine>& last = doc.pages.at(1).lines;
    ASSERT_GE(last.size(), 16);
    EXPECT_EQ(last.at(7).segments.at(0).text, QStringLiteral("SWIMMER 1 Aqua Club 10"));
    // A row without a time prints "NT", and points of 3 are right-justified in two columns at the
    // start of the line.
    EXPECT_EQ(last.at(9).segments.at(0).text,
              QStringLiteral(" 3") + QString(6, QLatin1Char(' ')) + QStringLiteral(" SEED ") + QStringLiteral("  NT  ") +
                  QString(10, QLatin1Char(' ')));
    EXPECT_EQ(last.at(4).segments.at(0).text, QStringLiteral("        HEAT     ") + QStringLiteral("      LANE     "));
    // Swimmer 2 swims exhibition: the short labels.
    EXPECT_EQ(doc.pages.at(0).lines.at(32 + 4).segments.at(0).text,
              QStringLiteral("   HEAT     ") + QStringLiteral("    LANE     "));
    EXPECT_TRUE(pdfText(1).contains(QStringLiteral("SWIMMER 4 Aqua Club 10")));
}

} // namespace
