#include "networkfixture.h"

#include "app/maintenancechords.h"
#include "app/ui/appwindows.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/updatedatabase.h"

#include <set>

namespace
{
constexpr auto CtrlShiftAlt = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
constexpr auto CtrlAlt = Qt::ControlModifier | Qt::AltModifier;

QString t(const char* s)
{
    return QString::fromLatin1(s);
}
} // namespace

using MaintenanceChords = NetworkTest;

TEST_F(MaintenanceChords, F1GivesBriefHelpAndIsConsumedWhateverIsHeld)
{
    for (Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(CtrlShiftAlt)}) {
        expectMsg(t(chordtext::HelpTitle), chordtext::helpText(), vb::OK);
        EXPECT_TRUE(runMainKeyChord(Qt::Key_F1, m));
        verifyPrompts();
    }
}

TEST_F(MaintenanceChords, TheSyncEndpointChordsSetTheirModeOnlyWithAllThreeModifiers)
{
    MeetState& s = meetState();
    // One modifier too few, one too many: nothing.
    EXPECT_FALSE(runMainKeyChord(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(runMainKeyChord(Qt::Key_S, CtrlShiftAlt | Qt::MetaModifier));
    EXPECT_EQ(s.SyncTestMode, QStringLiteral("L"));

    int checks = 0;
    const ScopedAnswer check(notifier().checkForUpgrade, [&] {
        ++checks;
        EXPECT_TRUE(meetState().UseTestUpgradeSource);
    });
    expectMsg(QString(), t(chordtext::TestOn), vb::OK);
    expectMsg(QString(), t(chordtext::AskTestUpgrade), vb::No);
    runMainKeyChord(Qt::Key_T, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(s.SyncTestMode, QStringLiteral("T"));
    EXPECT_EQ(checks, 0);

    expectMsg(QString(), t(chordtext::TestOn), vb::OK);
    expectMsg(QString(), t(chordtext::AskTestUpgrade), vb::Yes);
    runMainKeyChord(Qt::Key_T, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(s.UseTestUpgradeSource);

    expectMsg(QString(), t(chordtext::StagingOn), vb::OK);
    runMainKeyChord(Qt::Key_S, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(s.SyncTestMode, QStringLiteral("S"));

    expectMsg(QString(), t(chordtext::LiveOn), vb::OK);
    expectMsg(QString(), t(chordtext::LiveWarning1), vb::OK);
    expectMsg(QString(), t(chordtext::LiveWarning2), vb::OK);
    runMainKeyChord(Qt::Key_L, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(s.SyncTestMode, QStringLiteral("L"));
}

TEST_F(MaintenanceChords, TheCountryChordSwitchesBackAndForth)
{
    QString label;
    QObject listener;
    QObject::connect(&notifier(), &Notifier::countryVersionChanged, &listener,
                     [&](const QString& l) { label = l; });
    expectMsg(QString(), t(chordtext::AskAustralia), vb::Yes);
    expectMsg(QString(), chordtext::countryDone(), vb::OK);
    runMainKeyChord(Qt::Key_A, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(label, QStringLiteral("AUS Version"));
    EXPECT_EQ(meetState().CountryVersion, QStringLiteral("1"));

    expectMsg(QString(), t(chordtext::AskUsa), vb::No);
    runMainKeyChord(Qt::Key_A, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(meetState().CountryVersion, QStringLiteral("1"));

    expectMsg(QString(), t(chordtext::AskUsa), vb::Yes);
    expectMsg(QString(), chordtext::countryDone(), vb::OK);
    runMainKeyChord(Qt::Key_A, CtrlShiftAlt);
    EXPECT_EQ(label, QStringLiteral("USA Version"));
    EXPECT_EQ(meetState().CountryVersion, QStringLiteral("0"));
}

TEST_F(MaintenanceChords, SyncChordsAreRefusedToOperatorsAndIgnoredDuringStartUp)
{
    MeetState& s = meetState();
    s.MeetDatabase->execute(QStringLiteral("UPDATE meet SET lastSync = 5"));
    for (int key : {Qt::Key_T, Qt::Key_L, Qt::Key_S, Qt::Key_A, Qt::Key_D}) {
        s.NetworkUserLevel = 3;
        s.StartupBusy = false;
        expectMsg(t(NotAllowedTitle), t(NotAllowedText), vb::OK);
        runMainKeyChord(key, CtrlShiftAlt);
        verifyPrompts();
        s.NetworkUserLevel = 1;
        s.StartupBusy = true;
        runMainKeyChord(key, CtrlShiftAlt);
        verifyPrompts(); // nothing shown at all
    }
    EXPECT_EQ(s.SyncTestMode, QStringLiteral("L"));
    EXPECT_EQ(s.CountryVersion, QStringLiteral("0"));
    EXPECT_EQ(s.MeetDatabase->scalar(QStringLiteral("SELECT lastSync FROM meet")).toDouble(), 5.0);

    // The manual upgrade is the upgrade check's own: refused to an operator.
    s.StartupBusy = false;
    s.NetworkUserLevel = 2;
    expectMsg(t(NotAllowedTitle), t(NotAllowedText), vb::OK);
    runMainKeyChord(Qt::Key_U, CtrlShiftAlt);
}

TEST_F(MaintenanceChords, TheLeagueChordSetsTheLabelChoiceAndSavesTheSetup)
{
    MeetState& s = meetState();
    s.SetupValues[SetupAwardLabelOptions] = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    // Shift held too, or the keypad's 7: no question.
    EXPECT_FALSE(runMainKeyChord(Qt::Key_7, CtrlAlt | Qt::ShiftModifier));
    EXPECT_FALSE(runMainKeyChord(Qt::Key_7, CtrlAlt | Qt::KeypadModifier));
    verifyPrompts();

    expectMsg(t(chordtext::LeagueTitle), chordtext::leagueQuestion(), vb::Yes);
    expectMsg(t(chordtext::SpecialTitle), t(chordtext::SpecialText), vb::OK);
    runMainKeyChord(Qt::Key_7, CtrlAlt);
    verifyPrompts();
    EXPECT_EQ(s.SetupValues[SetupAwardLabelOptions],
              QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV2XYZ1234          "));
    EXPECT_EQ(s.SetupValues[SetupLeagueLabels], QStringLiteral("Y"));
    const QStringList saved =
        readLines1252(home() + QStringLiteral("/data1/setup.qv")).value_or(QStringList());
    ASSERT_GT(saved.size(), SetupLeagueLabels);
    EXPECT_EQ(saved.at(SetupLeagueLabels), QStringLiteral("Y"));

    expectMsg(t(chordtext::LeagueTitle), chordtext::leagueQuestion(), vb::No);
    runMainKeyChord(Qt::Key_7, CtrlAlt);
    EXPECT_EQ(s.SetupValues[SetupLeagueLabels], QStringLiteral("N"));
    EXPECT_EQ(s.SetupValues[SetupAwardLabelOptions].at(22), QLatin1Char('2'));
}

TEST_F(MaintenanceChords, CheckSpecialFeaturesTidiesTheFlagsAndAsksTheLeagueAgain)
{
    QStringList& v = meetState().SetupValues;
    v[SetupLeagueLabels] = QStringLiteral("Y");
    v[SetupFeatureFlagT] = QStringLiteral("X");
    v[SetupFeatureFlagP] = QStringLiteral("Y");
    expectMsg(t(chordtext::LeagueTitle), chordtext::leagueQuestion(), vb::No);
    CheckSpecialFeatures();
    EXPECT_EQ(v[SetupLeagueLabels], QStringLiteral("N"));
    EXPECT_EQ(v[SetupFeatureFlagT], QStringLiteral("N"));
    EXPECT_EQ(v[SetupFeatureFlagP], QStringLiteral("Y"));
    verifyPrompts();

    // Start-up's normalisation replays the league chord.
    v[SetupLeagueLabels] = QStringLiteral("Y");
    expectMsg(t(chordtext::LeagueTitle), chordtext::leagueQuestion(), vb::No);
    replayFeatureChord(SetupLeagueLabels);
    EXPECT_EQ(v[SetupLeagueLabels], QStringLiteral("N"));
}

TEST_F(MaintenanceChords, TheSyncIdResetAsksGroupByGroup)
{
    UpdateDatabase(); // the sync fields
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("UPDATE meet SET dbid = 4711, lastSync = 99"));
    for (int n = 1; n <= 3; ++n) {
        db.execute(QStringLiteral("INSERT INTO events (eventnum, dbid, haschanged) VALUES (?, ?, 0)"),
                   {n, n == 2 ? -7 : 500 + n});
        db.execute(QStringLiteral("INSERT INTO entries (EID, event, dbid, haschanged, prelimresultdbid, "
                                  "finalresultdbid, prelimresulthaschanged, finalresulthaschanged) "
                                  "VALUES (?, 1, ?, 0, ?, 0, 0, 0)"),
                   {n, 800 + n, n == 3 ? 0 : 900 + n});
    }
    auto meetValues = [&] {
        return std::make_pair(db.scalar(QStringLiteral("SELECT dbid FROM meet")).toInt(),
                              db.scalar(QStringLiteral("SELECT lastSync FROM meet")).toDouble());
    };

    expectMsg(t(chordtext::ResetTitle), t(chordtext::ResetAsk), vb::No);
    runMainKeyChord(Qt::Key_D, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(meetValues(), std::make_pair(4711, 99.0));

    // Yes at the start, No everywhere else: only lastSync.
    expectMsg(t(chordtext::ResetTitle), t(chordtext::ResetAsk), vb::Yes);
    expectMsg(QString(), t(chordtext::ResetMeet), vb::No);
    for (const char* g : {"EVENTS", "RESULTS", "ENTRIES", "SWIMMERS", "TEAMS", "RESULTS"})
        expectMsg(QString(), QStringLiteral("Re Set ") + t(g), vb::No);
    expectMsg(QString(), t(chordtext::Done), vb::OK);
    runMainKeyChord(Qt::Key_D, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(meetValues(), std::make_pair(4711, 0.0));

    // Everything: a new meet, new provisional ids row by row, every result marked.
    expectMsg(t(chordtext::ResetTitle), t(chordtext::ResetAsk), vb::Yes);
    expectMsg(QString(), t(chordtext::ResetMeet), vb::Yes);
    expectMsg(QString(), t(chordtext::ResetMeetSure), vb::Yes);
    for (const char* g : {"EVENTS", "RESULTS", "ENTRIES", "SWIMMERS", "TEAMS", "RESULTS"}) {
        expectMsg(QString(), QStringLiteral("Re Set ") + t(g), vb::Yes);
        expectMsg(QString(), QStringLiteral("Are you sure you want to Re Set ") + t(g), vb::Yes);
    }
    expectMsg(QString(), t(chordtext::Done), vb::OK);
    runMainKeyChord(Qt::Key_D, CtrlShiftAlt);
    verifyPrompts();
    EXPECT_EQ(meetValues(), std::make_pair(-1, 0.0));

    Recordset ev = db.openRecordset(QStringLiteral("SELECT dbid, haschanged FROM events ORDER BY rowid"));
    std::set<int> ids;
    while (!ev.eof()) {
        const int id = ev.field(0).toInt();
        EXPECT_LT(id, -7);
        ids.insert(id);
        EXPECT_EQ(ev.field(1).toInt(), -1);
        ev.moveNext();
    }
    EXPECT_EQ(ids.size(), 3u);

    Recordset en =
        db.openRecordset(QStringLiteral("SELECT dbid, prelimresultdbid, finalresultdbid, "
                                        "prelimresulthaschanged, finalresulthaschanged, haschanged "
                                        "FROM entries ORDER BY rowid"));
    std::set<int> entryIds;
    int row = 0;
    while (!en.eof()) {
        ++row;
        entryIds.insert(en.field(0).toInt());
        EXPECT_LT(en.field(0).toInt(), 0);
        // A result with a sync id gets a provisional one; none stays none.
        if (row == 3) {
            EXPECT_EQ(en.field(1).toInt(), 0);
        } else {
            EXPECT_LT(en.field(1).toInt(), 0);
        }
        EXPECT_EQ(en.field(2).toInt(), 0);
        EXPECT_EQ(en.field(3).toInt(), -1);
        EXPECT_EQ(en.field(4).toInt(), -1);
        EXPECT_EQ(en.field(5).toInt(), -1);
        en.moveNext();
    }
    EXPECT_EQ(entryIds.size(), 3u);
}
