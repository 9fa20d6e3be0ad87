/*
 * Gives the catalogue tests a program folder with an open test meet and answers the notifier's
 * requests in place of the windows behind them. createMeet leaves the wanted name, date and course
 * in members; the setup answer installed by SetUp reads them when the command asks for the setup,
 * and writes them to the setup file and the meet table. The query and setup helpers then read the
 * result back from the open database or from the files on disk.
 */
#include "cataloguetest.h"

#include "meet/catalogue.h"
#include "meet/newmeet.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>

void CatalogueTest::SetUp()
{
    WindowTest::SetUp();
    m_unanswered = std::make_unique<Unanswered>();
    m_listener = std::make_unique<QObject>();
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, m_listener.get(),
                     [this] { ++m_numentries; });
    Notifier& n = notifier();
    n.zipMeetBackup.answer([this] { ++m_zipBackups; });
    // One answer serves both setup requests. It records the incoming flag before overwriting it,
    // and stores nothing when the answer is not 0 or no name is waiting.
    const auto meetSetup = [this](qint16& flag) {
        m_setupFlags.append(flag);
        flag = m_setupAnswer;
        if (m_setupAnswer != 0 || m_name.isEmpty())
            return;
        MeetState& s = meetState();
        s.SetupValues[SetupMeetName] = m_name;
        s.SetupValues[SetupMeetDate] = m_date;
        s.SetupValues[SetupCourseText] = m_course;
        savesetup(s.SetupValues);
        s.MeetDatabase->execute(QStringLiteral("DELETE FROM meet"));
        s.MeetDatabase->execute(QStringLiteral("INSERT INTO meet (namee, dbid) VALUES (?, -1)"), {m_name});
        s.MeetName = m_name;
    };
    n.openMeetSetup.answer(meetSetup);
    n.openNewMeetSetup.answer(meetSetup);
    copyTestMeet(home());
    openTestMeet(home());
    // Cleared after the test meet is open, so that a test counts just what it causes itself.
    m_setupFlags.clear();
    m_numentries = 0;
    ASSERT_TRUE(meetState().MeetDatabase);
}

void CatalogueTest::TearDown()
{
    closeMeetHandles();
    // Destroying the listener ends the connection whose lambda captures this fixture.
    m_listener.reset();
    m_unanswered.reset();
    WindowTest::TearDown();
}

void CatalogueTest::createMeet(const QString& name, const QString& date, const QString& course)
{
    m_name = name;
    m_date = date;
    m_course = course;
    m_setupAnswer = 0;
    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::Yes);
    expectMsg(QString(), QString::fromLatin1(DataBaseCreatedText), vb::OK);
    mnuNewMeet_Click();
    verifyPrompts();
    // With the name empty again, a later setup request stores nothing, so a restored meet keeps
    // the name its archive brought.
    m_name.clear();
}

QVariant CatalogueTest::scalar(const QString& sql, const QVariantList& params)
{
    // A closed meet gives a marker text, so a comparison fails with a readable value instead of a
    // null pointer being followed.
    if (!meetState().MeetDatabase)
        return QVariant(QStringLiteral("<closed>"));
    return meetState().MeetDatabase->scalar(sql, params);
}

QVariant CatalogueTest::scalarIn(const QString& folder, const QString& sql, const QVariantList& params)
{
    // The database carries its folder's name: data2 leads to data2/data2.mdb.
    auto db = Database::open(path(folder + QLatin1Char('/') + folder + QStringLiteral(".mdb")));
    const QVariant v = db->scalar(sql, params);
    db->close();
    return v;
}

QStringList CatalogueTest::rootSetup()
{
    QStringList v(SetupElementCount + 1);
    readSetupCopy(path(QStringLiteral("setup.qv")), v);
    return v;
}

QStringList CatalogueTest::meetSetup(const QString& folder)
{
    QStringList v(SetupElementCount + 1);
    readSetupCopy(path(folder + QStringLiteral("/setup.qv")), v);
    return v;
}
