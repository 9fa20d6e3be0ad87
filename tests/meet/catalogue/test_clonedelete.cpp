#include "cataloguetest.h"

#include "meet/catalogue.h"
#include "meet/clonemeet.h"
#include "meet/deletemeet.h"
#include "meet/ui/frmdeletemeetwarn.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QChar CR(13);

QString cloneQuestion()
{
    return QStringLiteral(
               "Cloning this meet will produce a meet with all the same events, sequences, records etc "
               "but without the current ENTRIES in this meet.") +
           CR + CR +
           QStringLiteral(
               "This may be useful when running a very similar meet without having to enter the basic data "
               "again.") +
           CR + CR + QStringLiteral(" Ready to create a clone of this meet?");
}

QString clonedText(const QString& number)
{
    return QStringLiteral(
               "MEET: CLONED MEET has been cleared of entries and teams but events/records/cuts/sponsors "
               "have been preserved.") +
           CR + CR + QStringLiteral("This meet will sync as a NEW MEET on Brellwick Halvorsite.") + CR + CR +
           QStringLiteral("The meet from which was cloned is meet #") + number +
           QStringLiteral(" whch may be selected under FILE, CHOOSE MEET") + CR + CR +
           QStringLiteral(
               "This meet may now be used as a NEW MEET that has all the characteristics as had previously.");
}

QString confirmText(const QString& name)
{
    return QStringLiteral("MEET: ") + name + CR + CR +
           QStringLiteral("Are you sure you want to delete this meet completely?") + CR + CR +
           QStringLiteral(
               "Any linkage to this meet (Entries, Results etc) on Brellwick Halvorsite will be LOST.");
}

QString removedText(const QString& name)
{
    return QStringLiteral("MEET: ") + name + CR + CR + QStringLiteral(" has been completely removed.") + CR +
           CR + QStringLiteral("The new CURRENT meet is shown at the top of the main screen.");
}

void fillMeet(Database& db)
{
    db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Sharks')"));
    db.execute(QStringLiteral("INSERT INTO athletes (CLUB, LAST) VALUES (1, 'Smith')"));
    db.execute(QStringLiteral("INSERT INTO entries (EVENT, ATHLETEID) VALUES (1, 1)"));
    db.execute(QStringLiteral("INSERT INTO deletions (did, Entity) VALUES (5, 'Event')"));
    for (int ev = 1; ev <= 3; ++ev)
        db.execute(QStringLiteral("INSERT INTO events (EVENTNUM, DBID) VALUES (?, ?)"), {ev, 100 + ev});
    db.execute(QStringLiteral("INSERT INTO sequences (DBID) VALUES (77)"));
    db.execute(QStringLiteral("INSERT INTO sequences (DBID) VALUES (78)"));
    db.execute(QStringLiteral("UPDATE meet SET dbid = 55"));
}
} // namespace

using CloneMeetTest = CatalogueTest;

TEST_F(CloneMeetTest, TheCopyKeepsEventsAndSessionsWithoutCompetitors)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    fillMeet(*meetState().MeetDatabase);

    expectMsg(QString::fromLatin1(CloneQuestionTitle), cloneQuestion(), vb::Yes);
    expectMsg(QString::fromLatin1(ClonedTitle), clonedText(QStringLiteral("2")), vb::OK);
    mnudeleteentries_Click();

    EXPECT_EQ(m_zipBackups, 1);
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data3"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data3"));
    const QString e18 = rootSetup().value(SetupScoringOptions);
    EXPECT_EQ(e18.size(), 30);
    EXPECT_EQ(e18.mid(6, 1), QStringLiteral("1"));
    EXPECT_FALSE(meetState().SyncOn);
    EXPECT_EQ(m_setupFlags.last(), 0);
    for (const char* t : {"teams", "athletes", "entries", "deletions"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT group_concat(dbid) FROM (SELECT dbid FROM events ORDER BY rowid)"))
            .toString(),
        QStringLiteral("-2,-4,-6"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT group_concat(dbid) FROM (SELECT dbid FROM sequences ORDER BY rowid)"))
            .toString(),
        QStringLiteral("-2,-4"));
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT namee || '|' || dbid || '|' || lastsync || '|' || checkindbid FROM meet"))
                  .toString(),
              QStringLiteral("Cloned Meet|-2|0.0|-1"));
    // The source is untouched.
    EXPECT_EQ(scalarIn(QStringLiteral("data2"), QStringLiteral("SELECT count(*) FROM entries")).toInt(), 1);
    EXPECT_EQ(scalarIn(QStringLiteral("data2"), QStringLiteral("SELECT namee FROM meet")).toString(),
              QStringLiteral("Spring Open"));
}

TEST_F(CloneMeetTest, AFailedCopyClearsNothing)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    fillMeet(*meetState().MeetDatabase);
    // A file where the database copy would go makes the copy fail.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("data3")));
    ASSERT_TRUE(QDir(path(QStringLiteral("data3"))).mkdir(QStringLiteral("data3.mdb")));

    expectMsg(QString::fromLatin1(CloneQuestionTitle), cloneQuestion(), vb::Yes);
    mnudeleteentries_Click();
    const QStringList shown = script().shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QString::fromLatin1(CloneFailedText))) << shown.last().toStdString();
    script().reset();

    EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), QStringLiteral("data2"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM entries")).toInt(), 1);
}

using DeleteMeetTest = CatalogueTest;

TEST_F(DeleteMeetTest, DeletingTheCurrentMeetMakesTheFirstOtherOneCurrent)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    createMeet(QStringLiteral("Autumn Cup"), QStringLiteral("10/2/2025"));
    // data1 has a setup file of 85 elements too: it counts and is the first other meet.
    meetState().MeetName = QStringLiteral("Autumn Cup");
    expectMsg(QString::fromLatin1(ConfirmDeleteTitle), confirmText(QStringLiteral("Autumn Cup")), vb::Yes);
    onModal(QStringLiteral("FrmDeleteMeetWarn"), [this](QWidget*) {
        EXPECT_TRUE(textOf(QStringLiteral("LblLink")).contains(QStringLiteral("you may permanently")));
        click(QStringLiteral("CmdYes"));
    });
    expectMsg(QString::fromLatin1(SuccessfulRemovalTitle), removedText(QStringLiteral("Autumn Cup")), vb::OK);
    mnudeletmeet_Click([](qint32& a) { form<FrmDeleteMeetWarn>()->Loader(a); });

    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data3"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("data2/data2.mdb"))));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("DATA1"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("DATA1"));
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data1.mdb")));
}

TEST_F(DeleteMeetTest, AnotherMeetCanBeDeletedOnceCurrentAndLeftoversAreReported)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    createMeet(QStringLiteral("Autumn Cup"), QStringLiteral("10/2/2025"));
    meetState().SetupValues[SetupMeetFolder] = QStringLiteral("data2");
    meetState().MeetFolder = QStringLiteral("data2");
    OpenDB();
    meetState().MeetName = QStringLiteral("Spring Open");
    scalar(QStringLiteral("UPDATE meet SET dbid = 12"));
    // A subfolder is not removed (the deletion is not recursive), so the folder stays and is reported.
    ASSERT_TRUE(QDir(path(QStringLiteral("data2"))).mkdir(QStringLiteral("keep")));

    expectMsg(QString::fromLatin1(ConfirmDeleteTitle), confirmText(QStringLiteral("Spring Open")), vb::Yes);
    onModal(QStringLiteral("FrmDeleteMeetWarn"), [this](QWidget*) {
        EXPECT_TRUE(textOf(QStringLiteral("LblLink")).contains(QStringLiteral("you will permanently")));
        click(QStringLiteral("CmdYes"));
    });
    const QString left = QStringLiteral("MEET: Spring Open") + CR + CR +
                         QStringLiteral("The folder data2 could not be removed completely. These remain:") +
                         CR + QStringLiteral("keep/") + CR + QStringLiteral("data2") + CR + CR +
                         QStringLiteral("The new CURRENT meet is shown at the top of the main screen.");
    expectMsg(QString::fromLatin1(IncompleteRemovalTitle), left, vb::OK);
    mnudeletmeet_Click([](qint32& a) { form<FrmDeleteMeetWarn>()->Loader(a); });

    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data2/data2.mdb"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("data2/keep"))));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("DATA1"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("data3/data3.mdb"))));
}

TEST_F(DeleteMeetTest, NoAnswersKeepEverything)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    meetState().MeetName = QStringLiteral("Spring Open");
    expectMsg(QString::fromLatin1(ConfirmDeleteTitle), confirmText(QStringLiteral("Spring Open")), vb::Yes);
    onModal(QStringLiteral("FrmDeleteMeetWarn"), [this](QWidget*) { click(QStringLiteral("CmdNo")); });
    mnudeletmeet_Click([](qint32& a) { form<FrmDeleteMeetWarn>()->Loader(a); });
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("data2/data2.mdb"))));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data2"));
}

TEST_F(DeleteMeetTest, TheOnlyMeetCannotBeDeleted)
{
    expectMsg(QString::fromLatin1(MustCreateAnotherTitle), QString::fromLatin1(MustCreateAnotherText),
              vb::OK);
    mnudeletmeet_Click([](qint32&) { ADD_FAILURE() << "no warning expected"; });
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("data1/data1.mdb"))));
}
