#include "cataloguetest.h"

#include "meet/catalogue.h"
#include "meet/cataloguelist.h"
#include "meet/newmeet.h"
#include "meet/ui/showmeets.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>

namespace
{
QStringList column0(Grid* g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->text(r, 0);
    return out;
}

void clickHeading(Grid* g, int col)
{
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
    QCoreApplication::processEvents();
}
} // namespace

using NewMeetTest = CatalogueTest;

TEST_F(NewMeetTest, NewMeetsTakeTheNextFoldersWithTheirDefaults)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    createMeet(QStringLiteral("Autumn Cup"), QStringLiteral("10/2/2025"), QStringLiteral("25 METERS"));

    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data2/data2.mdb"))).isFile());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data3/data3.mdb"))).isFile());
    const QStringList root = rootSetup();
    EXPECT_EQ(root.value(SetupMeetFolder), QStringLiteral("data3"));
    EXPECT_EQ(root.value(SetupHeaderMarker), QStringLiteral("YY"));
    EXPECT_EQ(root.value(SetupScoringOptions), QStringLiteral("100011110000000000000000010A   "));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data3"));
    EXPECT_EQ(meetSetup(QStringLiteral("data2")).value(SetupMeetName), QStringLiteral("Spring Open"));
    EXPECT_EQ(m_setupFlags, (QList<qint16>{-1, -1}));
    EXPECT_EQ(m_numentries, 2);
    EXPECT_FALSE(meetState().SyncOn);
    EXPECT_EQ(meetState().LastResultsEvent, 1);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data3.mdb")));
}

TEST_F(NewMeetTest, CancelledNewMeetLeavesNothingAndThePreviousMeetCurrent)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    m_setupAnswer = -1;
    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::Yes);
    expectMsg(QString(), QString::fromLatin1(DataBaseCreatedText), vb::OK);
    mnuNewMeet_Click();

    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data3"))));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data2"));
    EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), QStringLiteral("data2"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
    EXPECT_EQ(rootSetup().value(SetupMeetName), QStringLiteral("Spring Open"));
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT namee FROM meet")).toString(), QStringLiteral("Spring Open"));
}

TEST_F(NewMeetTest, AnswerNoMakesNothing)
{
    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::No);
    mnuNewMeet_Click();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data2"))));
    EXPECT_EQ(m_numentries, 1);
    EXPECT_TRUE(m_setupFlags.isEmpty());
}

TEST_F(NewMeetTest, AnEmptyFolderLeftBehindIsReused)
{
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("DATA2")));
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    // One spelling on disk: the existing folder took the database, no second folder was made.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("DATA2/data2.mdb"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data2"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data3"))));
}

using SelectMeetTest = CatalogueTest;

TEST_F(SelectMeetTest, ListsSortsAndSelectsAMeet)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    createMeet(QStringLiteral("Autumn Cup"), QStringLiteral("10/2/2025"), QStringLiteral("25 METERS"));
    // data1 still holds the first-run date "YOUR DATE": it is no date, so the meet is not listed.
    onModal(QStringLiteral("showmeets"), [this](QWidget*) {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_EQ(column0(g), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
        EXPECT_EQ(g->text(0, 1), QStringLiteral("10/02/2025"));
        EXPECT_EQ(g->text(0, 2), QStringLiteral("Autumn Cup"));
        EXPECT_EQ(g->text(0, 3), QStringLiteral("25 METERS"));
        clickHeading(g, 0);
        EXPECT_EQ(column0(g), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        clickHeading(g, 1); // by date, descending again
        EXPECT_EQ(column0(g), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        clickHeading(g, 2); // by name, ascending
        EXPECT_EQ(column0(g), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
        clickCell(QStringLiteral("TDBGrid1"), 1, 2);
        click(QStringLiteral("Command1"));
    });
    mnuSelectMeet_Click([](qint16& mode) {
        form<showmeets>()->selectmeet(mode);
        EXPECT_EQ(mode, 2);
    });

    MeetState& s = meetState();
    EXPECT_EQ(s.MeetFolder, QStringLiteral("DATA2"));
    EXPECT_EQ(s.SetupValues.value(SetupMeetFolder), QStringLiteral("DATA2"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("DATA2"));
    EXPECT_EQ(rootSetup().value(SetupMeetListSort), QStringLiteral("3    0    "));
    ASSERT_TRUE(s.MeetDatabase);
    EXPECT_TRUE(s.MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
    EXPECT_EQ(m_setupFlags.last(), 0);
    EXPECT_EQ(m_numentries, 3);
    EXPECT_EQ(s.EntriesWarningCount, 0);

    // The list opens again with the sort last used; Cancel keeps the meet.
    onModal(QStringLiteral("showmeets"), [this](QWidget*) {
        EXPECT_EQ(column0(grid(QStringLiteral("TDBGrid1"))),
                  (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
        click(QStringLiteral("Command2"));
    });
    mnuSelectMeet_Click([](qint16& mode) {
        form<showmeets>()->selectmeet(mode);
        EXPECT_EQ(mode, -1);
    });
    EXPECT_EQ(meetState().MeetFolder.toLower(), QStringLiteral("data2"));
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
}

TEST_F(SelectMeetTest, ADayFirstMeetIsListedAndBroughtUpToDateInItsOwnDateOrder)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    createMeet(QStringLiteral("Autumn Cup"), QStringLiteral("10/2/2025")); // current, month first
    // DATA2 is a day-first meet of an older layout, its date typed in the setup with a two-digit year.
    QStringList setup = meetSetup(QStringLiteral("data2"));
    setup[SetupDateFormat] = QStringLiteral("1");
    setup[SetupMeetDate] = QStringLiteral("15/06/26");
    ASSERT_TRUE(writeSetupCopy(path(QStringLiteral("data2/setup.qv")), setup));
    {
        auto d = Database::open(path(QStringLiteral("data2/data2.mdb")));
        d->dropField(QStringLiteral("meet"), QStringLiteral("START"));
        d->dropField(QStringLiteral("meet"), QStringLiteral("END"));
        d->appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("start"), 10));
        d->appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("End"), 10));
        d->execute(QStringLiteral("UPDATE meet SET \"start\" = '15/06/2026', \"End\" = '05/07/2026'"));
        d->execute(QStringLiteral("INSERT INTO athletes (FIRST, BIRTHDATE) VALUES ('A', '03/04/2010')"));
        d->close();
    }
    ASSERT_EQ(meetState().DateFormat, QStringLiteral("mm/dd/yyyy"));

    onModal(QStringLiteral("showmeets"), [this](QWidget*) {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        ASSERT_EQ(column0(g), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
        EXPECT_EQ(g->text(1, 1), QStringLiteral("06/15/2026"));
        clickCell(QStringLiteral("TDBGrid1"), 1, 2);
        click(QStringLiteral("Command1"));
    });
    mnuSelectMeet_Click([](qint16& mode) { form<showmeets>()->selectmeet(mode); });

    ASSERT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"start\" FROM meet")).toDateTime().date(), QDate(2026, 6, 15));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"End\" FROM meet")).toDateTime().date(), QDate(2026, 7, 5));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DOB FROM athletes")).toDateTime().date(), QDate(2010, 4, 3));
}

TEST_F(SelectMeetTest, OkOnAnEmptyListDoesNothing)
{
    onModal(QStringLiteral("showmeets"), [this](QWidget*) {
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 0);
        click(QStringLiteral("Command1"));
        EXPECT_TRUE(window(QStringLiteral("showmeets"))->isVisible());
        click(QStringLiteral("Command2"));
    });
    qint16 mode = 1;
    form<showmeets>()->selectmeet(mode);
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), QStringLiteral("data1"));
}

TEST(MeetListSort, ElementSixtyEightRoundTrip)
{
    EXPECT_EQ(meetListSortElement(MeetListSort{1, 1}), QStringLiteral("1    1    "));
    MeetListSort s;
    EXPECT_TRUE(readMeetListSort(QStringLiteral("4    0    "), s));
    EXPECT_EQ(s.column, 4);
    EXPECT_EQ(s.order, 0);
    for (const char* bad : {"", "4    0", "5    0    ", "1    2    ", "x    0    "})
        EXPECT_FALSE(readMeetListSort(QString::fromLatin1(bad), s)) << bad;
}

TEST_F(NewMeetTest, WithEveryFolderTakenOnlyTooManyMeetsIsShown)
{
    meetState().MaxMeets = 1;
    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::Yes);
    expectMsg(QString::fromLatin1(TooManyMeetsTitle),
              QStringLiteral("You already have 1 meets. Choose to delete a meet, then add a new one."),
              vb::OK);
    mnuNewMeet_Click();
    EXPECT_EQ(m_numentries, 0);
    EXPECT_TRUE(m_setupFlags.isEmpty());
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data1"));
}
