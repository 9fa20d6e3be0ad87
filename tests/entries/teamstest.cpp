#include "teamstest.h"

#include "common/printreport.h"
#include "entries/ui/frmchteam.h"
#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QFile>

namespace
{
ReportPreviewHandler g_previousPreview;
} // namespace

void TeamsTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.NetworkUserLevel = 1;
    g_previousPreview = installReportPreview([this](const QString&, qint16, qint16) { ++m_printed; });

    for (const char* table : {"teams", "athletes", "entries", "relaynames", "deletedteams", "deletedathletes",
                              "deletedentries", "deletions"})
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    const char* insertTeam = "INSERT INTO teams (TeamID, namee, INITIALS, LSC, City, State, dbid) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)";
    exec(QString::fromLatin1(insertTeam), {1, "Aqua Club", "AQC", "AD", "Reno", "NV", -1});
    exec(QString::fromLatin1(insertTeam), {2, "Sharks", "SHK", "AD", "Elko", "NV", 501});
    exec(QString::fromLatin1(insertTeam), {3, "UNATTACHED", "UNAT", QVariant(), " ", QVariant(), -2});
    const char* insertAthlete =
        "INSERT INTO athletes (ID, first, last, sex, age, club, IR, dbid) VALUES (?, ?, ?, ?, ?, 2, ?, ?)";
    exec(QString::fromLatin1(insertAthlete), {10, "Ann", "Lee", "F", "12", "I", 601});
    exec(QString::fromLatin1(insertAthlete), {11, "Bea", "Moss", "F", "11", "I", 0});
    exec(QString::fromLatin1(insertAthlete), {12, "A", "Sharks", "F", "11-12", "R", 0});
    const char* insertEntry = "INSERT INTO entries (EID, athleteid, event, ri, seedtime, dbid) "
                              "VALUES (?, ?, ?, ?, ?, ?)";
    exec(QString::fromLatin1(insertEntry), {100, 10, 1, "I", "31.20", 701});
    exec(QString::fromLatin1(insertEntry), {101, 10, 3, "I", "70.05", -3});
    exec(QString::fromLatin1(insertEntry), {102, 11, 1, "I", "33.00", 0});
    exec(QString::fromLatin1(insertEntry), {103, 11, 3, "I", "75.10", 0});
    exec(QString::fromLatin1(insertEntry), {104, 12, 5, "R", "140.00", 702});
    for (int leg = 1; leg <= 4; ++leg)
        exec(QStringLiteral("INSERT INTO relaynames (RelayID, Team, namee, position, event) "
                            "VALUES (104, 2, ?, ?, 5)"),
             {leg % 2 ? 10 : 11, leg});
    exec(QStringLiteral("INSERT INTO deletedteams (TeamID, namee, INITIALS, LSC, City, State) "
                        "VALUES (40, 'Dolphins', 'DOL', 'AD', 'Ely', 'NV')"));
}

void TeamsTest::TearDown()
{
    installReportPreview(g_previousPreview);
    MeetTest::TearDown();
}

QVariant TeamsTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void TeamsTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QByteArray TeamsTest::databaseBytes()
{
    QFile f(meetState().MeetDatabase->path());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TeamsTest::HandBack TeamsTest::runTeamdata(qint16 mode, const std::function<void()>& script,
                                           const QString& initial)
{
    if (mode == 1 || mode == 2)
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter new team data and click ADD THIS TEAM"),
                  vb::OK);
    onModal(QStringLiteral("frmchteam"), [&](QWidget*) { script(); });
    HandBack back{initial, 0};
    QString name = QStringLiteral(" ");
    teamdata(name, back.initial, back.team, mode);
    settle();
    EXPECT_EQ(name, QStringLiteral(" "));
    return back;
}

void TeamsTest::typeTeam(const QString& name, const QString& initials, const QString& city,
                         const QString& state, const QString& lsc)
{
    type(QStringLiteral("txtName"), name);
    type(QStringLiteral("txtInitials"), initials);
    type(QStringLiteral("txtCity"), city);
    if (!state.isEmpty())
        choose(QStringLiteral("ComboState"), state);
    choose(QStringLiteral("ComboLSC"), lsc);
}
