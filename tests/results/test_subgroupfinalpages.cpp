/*
 * Posts five rounds from one results screen as web pages, then reads the written files back and
 * checks their names, swimmers and headings. The fixture builds the meet in a fixed order: events
 * first, then swimmers entered in them with finished finals. For each case the test calls show to
 * pick the round and post to press F10 and accept the dialog. The pages land in a temporary folder
 * that the fixture owns, so the file checks after the screen closes see this test's output alone.
 */
#include "test_loadmeet.h"

#include "common/printreport.h"
#include "platform/textfile.h"
#include "results/resultsevents.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Web pages posted with F10 from the results screen: event 2, girls 50 free prelims and finals of
// two sub groups (A 9-10, B 11-12), each sub group with a final of its own (six and two finalists);
// event 3, a single-age prelims and finals event.
class SubGroupFinalPages : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        // The HTML folder is set before savesetup receives the values, because the test later
        // looks for its pages in this temporary directory.
        setup(SetupHtmlFolder) = pages.path();
        savesetup(meetState().SetupValues);
        registerResultsSave();
        // Empty handlers stand in for preview and printing while the test runs. Each install call
        // hands back the previous handler, which TearDown needs in order to restore it.
        oldPreview = installReportPreview([](const QString&, qint16, qint16) {});
        oldPrinter = installReportPrinter([](const QString&, qint16, qint16, const QString&, const QString&) {});
        Event e{.number = 2, .format = "4", .ageGroup = "9-12", .distance = 50, .multiAge = "YES"};
        e.sub = "A", e.subAgeGroup = "9-10", e.subLow = "9", e.subHigh = "10";
        addEvent(e);
        // The same Event is reused, so all four sub group fields are overwritten here; one left
        // out would carry over from sub group A.
        e.sub = "B", e.subAgeGroup = "11-12", e.subLow = "11", e.subHigh = "12";
        addEvent(e);
        addEvent({.number = 3, .format = "4", .distance = 50});
        const char* younger[] = {"Ada", "Bea", "Cam", "Dot", "Eva", "Fae"};
        for (int i = 0; i < 6; ++i)
            finalist(younger[i], "10", 2, i + 1, 1);
        finalist("Gia", "12", 2, 4, 2);
        finalist("Hal", "11", 2, 5, 2);
        finalist("Ivy", "12", 3, 4, 0);
    }
    void TearDown() override
    {
        installReportPreview(oldPreview);
        installReportPrinter(oldPrinter);
        ResultsMeetTest::TearDown();
    }
    // A swimmer of the prelims with her final lane (in heat 1) and final result.
    void finalist(const char* first, const char* age, int event, int lane, int multi)
    {
        // Times and place all follow from the lane: lane 4 gives a prelim time of 34.00, a final
        // time of 34.50 and place 4. A lower lane therefore means a faster swimmer.
        QVariantMap more{{"prelimtime", QStringLiteral("%1.00").arg(30 + lane)},
                         {"finalheat", 1},
                         {"finallane", lane},
                         {"finaltime", QStringLiteral("%1.50").arg(30 + lane)},
                         {"finalplace", lane}};
        // Multi 1 becomes "A" (character 65) and 2 becomes "B". With 0 neither key is set, as for
        // the single-age event.
        if (multi > 0) {
            more.insert(QStringLiteral("multi"), multi);
            more.insert(QStringLiteral("subb"), QString(QChar(64 + multi)));
        }
        seeded(addAthlete(QString::fromLatin1(first), QStringLiteral("Swim"), QString::fromLatin1(age)), event, 1,
               lane, true, more);
    }
    void show(ENTERINGRESULTS* w, int event, const QString& round, const QString& sub)
    {
        const QStringList& lines = w->state().EventLines;
        int line = -1;
        // Stops at the first matching line. An empty sub accepts any sub group letter, which is
        // how the prelims and the single-age event are chosen.
        for (int i = 0; i < lines.size() && line < 0; ++i)
            if (eventOfLine(lines.at(i)) == event && roundMarkOf(lines.at(i)) == round &&
                (sub.isEmpty() || subLetterOf(lines.at(i)) == sub))
                line = i;
        // A failed assertion here returns from show only; the calling loop still goes on to post.
        ASSERT_GE(line, 0) << event << round.toStdString() << sub.toStdString();
        choose("comboevents", lines.at(line));
        if (round == QLatin1String("F") && !find<QAbstractButton>("OptPF(2)")->isChecked())
            click("OptPF(2)");
        if (round == QLatin1String("P") && !find<QAbstractButton>("OptPF(1)")->isChecked())
            click("OptPF(1)");
    }
    // F10, with the proposed page name taken as it is; the name proposed.
    QString post()
    {
        QString proposed;
        // The dialog handler is registered before the key press that opens the dialog. It reads
        // the proposed name before the click accepts it; if the dialog never appeared, the
        // returned name would be empty and the caller's comparison would fail.
        onModal(QStringLiteral("FrmHTML"), [&](QWidget*) {
            proposed = textOf(QStringLiteral("txtfilename"));
            click(QStringLiteral("backup"));
        });
        press(QStringLiteral("TDBGrid1"), Qt::Key_F10);
        verifyPrompts();
        return proposed;
    }
    QString page(const QString& name) const
    {
        // An unreadable page gives an empty string, so a check that a name is absent proves
        // something only beside one that another name is present.
        return readLines1252(pages.filePath(name)).value_or(QStringList()).join(QLatin1Char('\n'));
    }

    // A new directory for each test, deleted with the fixture, which lets the test count the files
    // in it exactly.
    QTemporaryDir pages;
    ReportPreviewHandler oldPreview;
    ReportPrinter oldPrinter;
};

} // namespace

TEST_F(SubGroupFinalPages, EachSubGroupsFinalIsPostedUnderItsOwnPageAndASingleAgeEventAsBefore)
{
    // Sub group A's final is posted before B's, so a shared file name would let the second
    // overwrite the first. The rounds also alternate on one open screen, which makes show switch
    // the option buttons in both directions.
    const struct {
        const char* what;
        int event;
        const char* round;
        const char* sub;
        const char* page;
    } cases[] = {
        {"the 9-10 final", 2, "F", "A", "ev2fA.htm"},
        {"the 11-12 final", 2, "F", "B", "ev2fB.htm"},
        {"the prelims of both sub groups", 2, "P", "", "ev2p.htm"},
        {"a single-age final", 3, "F", "", "ev3f.htm"},
        {"a single-age event's prelims", 3, "P", "", "ev3p.htm"},
    };
    openResultsScreen([&](ENTERINGRESULTS* w) {
        for (const auto& c : cases) {
            show(w, c.event, QString::fromLatin1(c.round), QString::fromLatin1(c.sub));
            EXPECT_EQ(post(), QString::fromLatin1(c.page)) << c.what;
            EXPECT_TRUE(QFile::exists(pages.filePath(QString::fromLatin1(c.page)))) << c.what;
        }
        click("CMDEXIT");
    });
    // The 9-10 page still holds its six finalists after the 11-12 final was posted, under its label.
    const QString younger = page(QStringLiteral("ev2fA.htm"));
    for (const char* name : {"ADA SWIM", "BEA SWIM", "CAM SWIM", "DOT SWIM", "EVA SWIM", "FAE SWIM"})
        EXPECT_TRUE(younger.contains(QLatin1String(name), Qt::CaseInsensitive)) << name << "\n" << younger.toStdString();
    EXPECT_FALSE(younger.contains(QLatin1String("GIA"), Qt::CaseInsensitive));
    const QString older = page(QStringLiteral("ev2fB.htm"));
    EXPECT_TRUE(older.contains(QLatin1String("GIA SWIM"), Qt::CaseInsensitive)) << older.toStdString();
    EXPECT_FALSE(older.contains(QLatin1String("ADA"), Qt::CaseInsensitive));
    // One file per case: an extra page fails here even if the five expected names exist.
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files).size(), 5);

    // Each sub group's list is headed by its age label, as on paper; a single-age event's is not.
    const auto lines = [&](const char* name) {
        return readLines1252(pages.filePath(QString::fromLatin1(name))).value_or(QStringList());
    };
    const QStringList prelims = lines("ev2p.htm");
    // indexOf compares whole lines, so the five leading spaces count, and it gives -1 when the
    // heading is missing.
    const qsizetype nine = prelims.indexOf(QStringLiteral("     GIRLS 9-10 50Y FREE"));
    const qsizetype eleven = prelims.indexOf(QStringLiteral("     GIRLS 11-12 50Y FREE"));
    ASSERT_GE(nine, 0) << prelims.join(QLatin1Char('\n')).toStdString();
    // Also catches a missing second heading, since -1 can't exceed an index already known to be at
    // least 0. Both positions must hold before they are used as offsets below.
    ASSERT_GT(eleven, nine);
    EXPECT_EQ(prelims.at(nine + 1), QStringLiteral("     FINALISTS"));
    // The fastest prelim swimmer comes directly under the heading: Ada with 31.00 here, Gia with
    // 34.00 ahead of Hal's 35.00 in the older group.
    EXPECT_TRUE(prelims.at(nine + 2).contains(QLatin1String("Ada Swim")));
    EXPECT_EQ(prelims.at(eleven + 1), QStringLiteral("     FINALISTS"));
    EXPECT_TRUE(prelims.at(eleven + 2).contains(QLatin1String("Gia Swim")));
    // filter keeps every line containing the text, so a size of 1 means the label is there and
    // isn't repeated.
    EXPECT_EQ(lines("ev2fA.htm").filter(QStringLiteral("     GIRLS 9-10 50Y FREE")).size(), 1);
    EXPECT_EQ(lines("ev2fB.htm").filter(QStringLiteral("     GIRLS 11-12 50Y FREE")).size(), 1);
    const QStringList single = lines("ev3p.htm");
    const qsizetype finalists = single.indexOf(QStringLiteral("     FINALISTS"));
    // At least 1 rather than 0, because the next check reads the line before this one.
    ASSERT_GE(finalists, 1);
    EXPECT_EQ(single.at(finalists - 1), QStringLiteral(" ")) << "no sub group line";
}
