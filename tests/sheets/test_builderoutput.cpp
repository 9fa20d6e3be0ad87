/*
 * Runs the sheet builder on the fixture's small meet and checks what comes out for lane cards,
 * card labels and heat sheets. A test fills a HeatSheetOptions, calls build(), and then reads the
 * table rows, the printed template name or the bytes in lpt. Layout checks go one step further:
 * layOut() turns the rows of the last build into pages, which are compared as text or written to a
 * PDF. Tests of the continuous forms must hold a PortAnswer while build() runs. One options object
 * often serves several builds, so earlier settings stay in force until the test changes them.
 */
#include "builderfixture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpaint.h"
#include "sheets/sheetbuild.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

namespace
{

// The expected message texts break their lines with a bare carriage return, so two in a row leave
// an empty line before the question.
const QString Cr = QStringLiteral("\r");

// Answers the port question of the line-printer forms for the life of the object.
class PortAnswer
{
public:
    explicit PortAnswer(const QString& port)
    {
        // answer() hands back the answer it replaces, and the destructor installs that one again.
        // The lambda holds this, so the object must stay alive during every build() that may ask,
        // and nested objects must end in reverse order.
        m_old = notifier().choosePrinterPort.answer([this, port] {
            ++asked;
            return port;
        });
    }
    ~PortAnswer() { notifier().choosePrinterPort.answer(m_old); }
    // Lets a test prove that one build asks once, not once for each label.
    int asked = 0;

private:
    Seam<QString()>::Answer m_old;
};

} // namespace

TEST_F(BuilderTest, CardLabelsSkipUsedLabelsAndNumberThePrintOrder)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LabelsForCards;
    o.chklabel = 1;
    // Starting on label row 4 skips three rows of used labels. Nine filler rows come out for them,
    // which is three labels to a row.
    o.txtLabelRow = QStringLiteral("4");
    o.optteam = 2; // labels show initials all the same
    build(o);
    const auto rows = sheet({"HEAT", "LANE", "TEAM", "ID", "SEQUENCE"});
    // 9 fillers and the 5 swimmers of event 1.
    ASSERT_EQ(rows.size(), 14u);
    // A filler has heat 9999 and no SEQUENCE but still takes an ID, so the numbering runs through:
    // fillers 1 to 9, real labels 10 to 14.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rows[i].value("HEAT"), QStringLiteral("9999"));
        EXPECT_EQ(rows[i].value("SEQUENCE"), QString());
        EXPECT_EQ(rows[i].value("ID"), QString::number(i + 1));
    }
    EXPECT_EQ(rows[9].value("TEAM"), QStringLiteral("BRS"));
    EXPECT_EQ(rows[13].value("ID"), QStringLiteral("14"));
    EXPECT_EQ(printed, QStringLiteral("zarncardlabels"));
    EXPECT_EQ(printedDestination, 0);

    // The label printer takes the other forms; a masters meet prints the registration number.
    meetState().MastersMeet = -1;
    // Builds a number that names its swimmer, so the cut1 column shows whose registration was
    // taken: Cyd gives R-Cyd.
    exec(QStringLiteral("UPDATE athletes SET REG = 'R-' || FIRST"));
    o.chklabel = 3;
    o.chkheatlane = true;
    build(o);
    EXPECT_EQ(printed, QStringLiteral("zarncardlabelsdymo"));
    EXPECT_EQ(printedDestination, 100);
    // The heat is hidden as -1 while lane 3 stays. The first row is already a swimmer although
    // txtLabelRow is still 4, so this form gets no fillers.
    EXPECT_EQ(lines({"HEAT", "LANE", "cut1"}).first(), QStringLiteral("-1|3|R-Cyd"));
}

TEST_F(BuilderTest, LaneCardsSortedByLaneEventAndHeat)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LaneCards;
    o.optdesign = 1;
    o.txtendnum = QStringLiteral("2");
    o.ChkLaneOrder = true;
    build(o);
    EXPECT_EQ(printed, QStringLiteral("zarncards22"));
    // Each entry reads ID:LANE/EVNUM/HEAT. The ID is padded to two digits because the list is
    // sorted as text, where "10" would otherwise come before "2".
    QStringList byId;
    for (const auto& r : sheet({"ID", "LANE", "EVNUM", "HEAT"}))
        byId << r.value("ID").rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + r.value("LANE") +
                    QLatin1Char('/') + r.value("EVNUM") + QLatin1Char('/') + r.value("HEAT");
    byId.sort();
    // Lane comes first, then event, then heat. Lane 1 holds only event 2, so its two heats take
    // IDs 1 and 2 before lane 2 begins with event 1. The 15 cards are 5 of event 1 and 10 of event
    // 2.
    EXPECT_EQ(byId, QStringList({"01:1/2/1", "02:1/2/2", "03:2/1/2", "04:2/2/1", "05:2/2/2", "06:3/1/1",
                                 "07:3/1/2", "08:3/2/1", "09:3/2/2", "10:4/1/1", "11:4/1/2", "12:4/2/1",
                                 "13:4/2/2", "14:5/2/1", "15:5/2/2"}));

    // Each design has its template; without a design nothing is printed.
    for (const auto& [design, name] : std::vector<std::pair<qint16, QString>>{
             {0, "zarncards24"}, {3, "zarncards31"}, {4, "zarncards35"}, {-1, QString()}}) {
        // The last pass has no design and expects an empty name straight after a printed one, so
        // build() must not leave the name of the build before.
        o.optdesign = design;
        build(o);
        EXPECT_EQ(printed, name) << design;
    }
}

TEST_F(BuilderTest, LaneCardsStartWithHeatAndHideHeatsAndLanes)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LaneCards;
    o.txtendnum = QStringLiteral("2");
    // The starting heat holds for the first event only: event 1 begins at heat 2, while event 2
    // still has its heat 1.
    o.txtHeatStart = QStringLiteral("2");
    build(o);
    QStringList heats;
    for (const auto& r : sheet({"EVNUM", "HEAT"}))
        heats << r.value("EVNUM") + QLatin1Char('/') + r.value("HEAT");
    heats.removeDuplicates();
    EXPECT_EQ(heats, QStringList({"1/2", "2/1", "2/2"}));

    o.txtHeatStart.clear();
    o.txtendnum = QStringLiteral("1");
    o.chkheatlane = true;
    // With empty lanes on, event 1 gives a card for each lane of its heats: 2 heats of 6 lanes
    // make 12 rows, all with heat and lane 0.
    o.chkemptylanes = true;
    build(o);
    QStringList codes = lines({"HEAT", "LANE"});
    codes.removeDuplicates();
    EXPECT_EQ(codes, QStringList({"0|0"}));
    EXPECT_EQ(column(QStringLiteral("HEAT")).size(), 12);

    // The same setting works differently on labels: only the heat is hidden, as -1, and the lane
    // is kept.
    o.opt = sheetdoc::LabelsForCards;
    o.chkemptylanes = false;
    build(o);
    EXPECT_EQ(lines({"HEAT", "LANE"}), QStringList({"-1|3", "-1|4", "-1|2", "-1|3", "-1|4"}));
}

TEST_F(BuilderTest, BlankCardsAreTheWholeDocument)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LaneCards;
    o.optdesign = 1;
    o.chkblanks = true;
    o.txtblanks = QStringLiteral("5");
    build(o);
    QStringList cards;
    // The placeholders sit in the table itself: event number 999, heat and lane 0, ruled lines for
    // name and team. Only the ID differs from card to card.
    for (int i = 1; i <= 5; ++i)
        cards << QStringLiteral(" |999|0|0|NAME:_____________________ |  |TEAM ______________________ | ||%1")
                     .arg(i);
    EXPECT_EQ(lines({"EVENT", "EVNUM", "HEAT", "LANE", "NAMEE", "AGE", "TEAM", "TIME", "SEQUENCE", "ID"}),
              cards);
    EXPECT_EQ(printed, QStringLiteral("zarncards22"));

    // On paper every card design leaves the event, heat and lane to be written in: the blank-card
    // code 999 is no event number.
    for (const char* name : {"zarncards22", "zarncards24", "zarncards31", "zarncards35"}) {
        QString error;
        // The rows of the one blank build above are laid out with every card template in turn, so
        // the loop needs no new build.
        const auto model = layOut(QString::fromLatin1(name), error);
        ASSERT_TRUE(model.has_value()) << name << error.toStdString();
        const QStringList page = model->pages.value(0).lines();
        // A first page may hold fewer than five cards, so the expected count comes from the NAME:
        // lines of that same page, with five as the upper limit.
        EXPECT_EQ(page.filter(QStringLiteral("Event ______")).size(),
                  std::min(5, int(page.filter(QStringLiteral("NAME:")).size())))
            << name;
        EXPECT_EQ(page.filter(QStringLiteral("999")).size(), 0)
            << name << ": " << page.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page.filter(QStringLiteral("Heat ______")).size(),
                  page.filter(QStringLiteral("Event ______")).size())
            << name;
    }

    // On the line printer too: the third line of a continuous blank card is "EVENT # " alone.
    o.optdesign = 2;
    o.txtblanks = QStringLiteral("2");
    {
        PortAnswer port(QStringLiteral("LPT1"));
        build(o);
    }
    const QList<QByteArray> l = lpt.split('\n');
    // Two cards of 18 lines, and the empty piece that split() leaves behind the last line feed,
    // make 37. The carriage return stays on each line because only the line feed is split away.
    ASSERT_EQ(l.size(), 2 * 18 + 1);
    EXPECT_EQ(l.at(2), QByteArray("EVENT # \r"));
    EXPECT_EQ(l.at(18 + 2), QByteArray("EVENT # \r"));
    EXPECT_FALSE(lpt.contains("999"));
}

TEST_F(BuilderTest, ContinuousLabelsGoToThePortAsSixLinesEach)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LabelsForCards;
    o.chklabel = 2;
    o.chkrelaynames = true;
    o.txtendnum = QStringLiteral("3");
    // Marks one swimmer, Dee with 70.00, as exhibition. Her label alone must then show EXHIB and
    // the X before the time.
    exec(QStringLiteral("UPDATE entries SET exhibition = -1 WHERE EVENT = 1 AND SEEDTIME = '70.00'"));
    o.ChkEXH = true;
    {
        PortAnswer port(QStringLiteral("LPT1"));
        build(o);
        EXPECT_EQ(port.asked, 1);
    }
    // The continuous form goes straight to the port, so no report template is printed.
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_FALSE(lpt.isEmpty());
    // One control byte comes before the first label. It belongs to no line, so mid(1) drops it
    // before the lines are counted.
    EXPECT_EQ(lpt.at(0), '\x0F');
    const QList<QByteArray> l = lpt.mid(1).split('\n');
    // 16 labels of 6 lines, each ended by CR LF.
    ASSERT_EQ(l.size(), 16 * 6 + 1);
    EXPECT_TRUE(l.last().isEmpty());
    const QByteArray head = " Harbor Invitational  03/07/2026\r";
    // Cyd's 68.10 seconds are written as 1:08.10. The two blank lines at the end keep the label at
    // six lines.
    EXPECT_EQ(l.mid(0, 6),
              QList<QByteArray>({head, "EVENT # 1 GIRLS 9-10 100Y FREE\r", "  ***  HEAT 1 *** LANE 3\r",
                                 "CYD DAY BRS    1:08.10 \r", " \r", " \r"}));
    EXPECT_EQ(l.mid(6, 4),
              QList<QByteArray>({head, "EVENT # 1 GIRLS 9-10 100Y FREE\r", "***  HEAT 1 *** LANE 4 EXHIB\r",
                                 "DEE FOX UNAT   X 1:10.00 \r"}));
    // Event 3 is the last label: the relay's swimmers, cut to 10.
    EXPECT_EQ(l.at(15 * 6 + 4), QByteArray("Lee,Ann Kim,Bea Ray,Eve Day,Cyd\r"));

    // "NO Heats/Lanes Shown": the heat is left out.
    o.chkheatlane = true;
    o.txtendnum = QStringLiteral("1");
    {
        PortAnswer port(QStringLiteral("LPT1"));
        build(o);
    }
    EXPECT_EQ(lpt.mid(1).split('\n').at(2), QByteArray("  ***  LANE 3\r"));

    // Cancelled: nothing is sent.
    {
        PortAnswer port{QString()};
        build(o);
    }
    // The build before left bytes in lpt, so this also shows that a cancelled build does not leave
    // the old capture standing.
    EXPECT_TRUE(lpt.isEmpty());
}

TEST_F(BuilderTest, ContinuousCardsGoToThePortAsEighteenLinesEach)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LaneCards;
    o.optdesign = 2;
    o.chkrelaynames = true;
    o.txtendnum = QStringLiteral("4");
    {
        PortAnswer port(QStringLiteral("LPT1"));
        build(o);
    }
    // Cards start without the control byte that labels have, so the stream is split as it is.
    EXPECT_NE(lpt.at(0), '\x0F');
    const QList<QByteArray> l = lpt.split('\n');
    // 19 cards: 5 of event 1, 10 of event 2, the relay, and 3 of the diving event.
    ASSERT_EQ(l.size(), 19 * 18 + 1);
    const QByteArray stars = "     ******************************\r";
    const QByteArray blank = "          TIME ___:___.___\r";
    EXPECT_EQ(l.mid(0, 18),
              QList<QByteArray>({" \r", " Harbor Invitational  03/07/2026\r",
                                 "EVENT # 1 GIRLS 9-10 100Y FREE\r", stars, "        HEAT 1      LANE 3\r",
                                 stars, "CYD DAY BRS  \r", " SEED  1:08.10 \r", " \r", blank, " \r", blank,
                                 " \r", blank, " \r", " \r", " \r", " \r"}));
    // The relay card of event 3 is decided by its own event, not by the last one built (diving).
    const QList<QByteArray> relay = l.mid(15 * 18, 18);
    EXPECT_EQ(relay.at(8), QByteArray("TIME ___:___.___   TIME ___:___.___\r"));
    EXPECT_EQ(relay.at(11), QByteArray("1 Lee,Ann \r"));
    EXPECT_EQ(l.at(16 * 18 + 8), QByteArray(" \r"));

    // "NO Heats/Lanes Shown": the blank form.
    o.chkheatlane = true;
    o.txtendnum = QStringLiteral("1");
    {
        PortAnswer port(QStringLiteral("LPT1"));
        build(o);
    }
    // Unlike the label, the card drops the lane as well and leaves room to write both in.
    EXPECT_EQ(lpt.split('\n').at(4), QByteArray("        HEAT           LANE     \r"));
}

TEST_F(BuilderTest, AFailedSendAsksWhetherToContinue)
{
    // Points the port at a file in a folder that this test does not create, so the send fails. The
    // temporary QSettings writes its value when it is destroyed at the end of the statement,
    // before build() runs.
    QSettings(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Printing/LPT1"), path(QStringLiteral("missing/folder/lpt1")));
    HeatSheetOptions o = options();
    o.opt = sheetdoc::LaneCards;
    o.optdesign = 2;
    const QString question = QStringLiteral("There has been a printer error, please fix.") + Cr + Cr +
                             QStringLiteral("Do you wish to continue printing?");
    // Yes goes on and fails again, so the question comes a second time. No then ends the run, and
    // a third question would not be expected.
    expectMsg(QStringLiteral("Continue Printing?"), question, vb::Yes);
    expectMsg(QStringLiteral("Continue Printing?"), question, vb::No);
    PortAnswer port(QStringLiteral("LPT1"));
    build(o);
}

TEST_F(BuilderTest, ContinuingAfterAFailedLabelSendsOnFromThatLabelOnly)
{
    const QString question = QStringLiteral("There has been a printer error, please fix.") + Cr + Cr +
                             QStringLiteral("Do you wish to continue printing?");
    struct Case {
        const char* what;
        std::function<void(HeatSheetOptions&)> set;
        QByteArray mark; // a line every label or card holds once
    };
    const std::vector<Case> cases = {
        {"labels", [](HeatSheetOptions& o) { o.opt = sheetdoc::LabelsForCards, o.chklabel = 2; }, "EVENT # "},
        {"cards", [](HeatSheetOptions& o) { o.opt = sheetdoc::LaneCards, o.optdesign = 2; }, "EVENT # "},
    };
    for (const Case& c : cases) {
        HeatSheetOptions o = options();
        o.txtendnum = QStringLiteral("2");
        c.set(o);
        // Every piece reaches the device once; the third label fails once (the printer off line).
        {
            PortAnswer port(QStringLiteral("LPT1"));
            build(o);
        }
        // The run without a fault gives the reference stream for both faulty runs below.
        const QByteArray whole = lpt;
        const int labels = int(whole.count(c.mark));
        // The third label fails, so at least one more must follow it to show whether sending goes
        // on or stops.
        ASSERT_GE(labels, 4) << c.what;

        int sent = 0;
        // Returning true makes the send fail. Only pieces with the mark are counted, so the
        // control byte before the labels does not shift the count. The repeat of the third label
        // is the fourth try and passes.
        const PortSendFault previous = setPortSendFault(
            [&](const QString&, const QByteArray& piece) { return piece.contains(c.mark) && ++sent == 3; });
        expectMsg(QStringLiteral("Continue Printing?"), question, vb::Yes);
        {
            PortAnswer port(QStringLiteral("LPT1"));
            build(o);
        }
        EXPECT_EQ(lpt, whole) << c.what << ": every label once, in order";

        // No: the labels sent stay, nothing after the failed one is sent.
        sent = 0;
        // The counter is back at 0, so the third label of this new run fails and exactly two
        // remain sent.
        expectMsg(QStringLiteral("Continue Printing?"), question, vb::No);
        {
            PortAnswer port(QStringLiteral("LPT1"));
            build(o);
        }
        EXPECT_EQ(int(lpt.count(c.mark)), 2) << c.what;
        EXPECT_TRUE(whole.startsWith(lpt)) << c.what;
        // The fault holds references to sent and c, which end with this pass, so it must be taken
        // out here. The checks since it was installed are EXPECTs, which never leave the test
        // early.
        setPortSendFault(previous);
    }
}

TEST_F(BuilderTest, HeatSheetPagesOfTheOneColumnTemplate)
{
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("2");
    o.Opttimedfinal = 2;
    exec(QStringLiteral("UPDATE events SET DESC = '2' WHERE EVENTNUM = 1"));
    o.chkMessages = o.chkrecords = true;
    o.ChkNewPage = true;
    build(o);
    QString error;
    const auto model = layOut(QStringLiteral("zarnhs1"), error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    ASSERT_EQ(model->pages.size(), 2);
    // Event 1 in its finals (format 2: heat 1 swims in the finals), then a new page for event 2.
    EXPECT_EQ(model->pages[0].lines(),
              QStringList({"Harbor Invitational", "03/07/2026", "Heat Sheet Page 1 of 2",
                           "Event 1   GIRLS 9-10 100Y FREE", "Warm up in lanes 1-3",
                           "POOL      Mary Smith                    Dolphins               1:02.3406/15/09",
                           "Heat 1 of 1", "3 Cyd Day  BRS 1:08.10", "4 Dee Fox  UNAT 1:10.00"}));
    // The first two lines repeat the meet name and date already checked on page 1. The final is
    // laned by prelim time from the middle outward: 34.00 in lane 3, 34.50 in lane 4, 35.00 in
    // lane 2, and so on to 36.50 in lane 6.
    EXPECT_EQ(model->pages[1].lines().mid(2),
              QStringList({"Heat Sheet Page 2 of 2", "Event 2   GIRLS 9-10 50Y BACK", "Heat 1 of 1   A Final",
                           "1 Dee Fox  UNAT 36.00", "2 Eve Ray  AQA 35.00", "3 Ann Lee  AQA 34.00",
                           "4 Bea Kim  BRS 34.50", "5 Cyd Day  BRS 35.50", "6 Fay Orr  AQA 36.50",
                           "Alternates", "ALT Gil Poe  BRS 40.10", "ALT Hal Roe  AQA 40.50"}));

    // The same pages in a PDF.
    const QString pdf = path(QStringLiteral("heats.pdf"));
    ASSERT_TRUE(writeReportPdf(*model, pdf, error)) << error.toStdString();
    QProcess p;
    // Needs the pdftotext program on the search path. If it cannot start, waitForFinished()
    // returns false and the test ends there.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Heat Sheet", "Event 1", "GIRLS 9-10 100Y FREE", "Cyd Day", "Heat 1 of 1",
                          "A Final", "Alternates", "Hal Roe", "Page 2 of 2"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    // pdftotext ends each page with a form feed, so the count is the number of pages.
    EXPECT_EQ(text.count(QChar('\f')), 2);
}

TEST_F(BuilderTest, EveryTemplatePrintsTheFixture)
{
    struct Case {
        std::function<void(HeatSheetOptions&)> set;
        const char* name;
    };
    const std::vector<Case> cases = {
        {[](HeatSheetOptions&) {}, "zarnhs1"},
        {[](HeatSheetOptions& o) { o.optcolumn = 2; }, "zarnhs2"},
        {[](HeatSheetOptions& o) { o.optcolumn = 2, o.optteam = 2; }, "zarnhs2full"},
        {[](HeatSheetOptions& o) { o.optcolumn = 3; }, "zarnhs3"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::PsychSheets; }, "zarnhs1"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::FinishJudge, o.optcolumn = 2; }, "zarnfinishsheets"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::FinishJudge; }, "zarnfinishsheets1"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LaneCards, o.optdesign = 1; }, "zarncards22"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LaneCards, o.optdesign = 0; }, "zarncards24"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LaneCards, o.optdesign = 3; }, "zarncards31"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LaneCards, o.optdesign = 4; }, "zarncards35"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LabelsForCards, o.txtLabelRow = QStringLiteral("2"); },
         "zarncardlabels"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::LabelsForCards, o.chklabel = 3; }, "zarncardlabelsdymo"},
    };
    for (const Case& c : cases) {
        HeatSheetOptions o = options();
        // Events 1 to 7 bring a timed final, prelims and finals, a relay, diving and the
        // alternating pair 5 and 7 into each template.
        o.txtendnum = QStringLiteral("7");
        o.chkrelaynames = o.chkMessages = o.chkrecords = o.chkCuts = o.chkemptylanes = true;
        // Runs after the common settings, so a case can override them.
        c.set(o);
        build(o);
        // Must hold before going on, since the name just printed chooses the template that is laid
        // out next.
        ASSERT_EQ(printed, QString::fromLatin1(c.name));
        QString error;
        const auto model = layOut(printed, error);
        ASSERT_TRUE(model.has_value()) << c.name << error.toStdString();
        const QString text = textOf(*model);
        EXPECT_TRUE(text.contains(QStringLiteral("Cyd Day"), Qt::CaseInsensitive)) << c.name;
        const QString pdf = path(QStringLiteral("%1.pdf").arg(c.name));
        EXPECT_TRUE(writeReportPdf(*model, pdf, error)) << c.name << error.toStdString();
    }
}
