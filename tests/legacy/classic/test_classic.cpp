/*
 * Tests the run that merges swimmers of several source meets into the current meet's swdata.qv and
 * E<event> files. A test writes source folders through `sourceMeet`, starts the run through
 * `combine`, and reads the result back with `currentData` and `currentLists`, comparing fixed
 * character columns. The later tests stop or block the writing and check that the swimmer file and
 * the event list go back together. Expected message boxes are announced with `expectMsg` before
 * the action that raises them and settled by `verifyPrompts` after it. The last test drives the
 * window itself.
 */
#include "legacy/classiccombine.h"
#include "legacy/classicfiles.h"
#include "legacy/ui/frmclassic.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testmeet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

// A swimmer record of swdata.qv: name in 3-32, sex mark in 57, then slots of 50 characters.
QByteArray swimmer(const QString& name, char sex, const QList<QByteArray>& parts)
{
    // Starts as blanks at full length, and every field is laid over it. The name must fit 30
    // characters and each part its own width, or the columns behind it shift.
    QByteArray r(ClassicRecordLength, ' ');
    r.replace(2, 30, name.toLatin1().leftJustified(30, ' '));
    r[56] = sex;
    // Slots begin at offset 90 and lie 50 apart: the second one starts at 140.
    for (int k = 0; k < parts.size(); ++k)
        r.replace(90 + 50 * k, parts.at(k).size(), parts.at(k));
    return r;
}

// A slot: event, seed time, prelim time (as the legacy files hold them).
QByteArray slot(int event, const QByteArray& seed, const QByteArray& prelim = "        ")
{
    // Gives 33 characters. Counted from the slot's start: event at 0-2, seed time at 3-10, its
    // heat at 13-15 and lane at 16-17, prelim time at 18-25, its heat at 28-30 and lane at 31-32.
    // Heat and lane are both 1 here, so a test can tell when the run has assigned others.
    return QByteArray::number(event).rightJustified(3, ' ') + seed.leftJustified(8, ' ') + "  " +
           "  1 1" + prelim.leftJustified(8, ' ') + "  " + "  1 1";
}

class ClassicTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // The heat and lane numbers expected below rest on eight lanes.
        meetState().LaneCount = 8;
        setupValue(SetupEventLimits) = S("5");
        auto& db = *meetState().MeetDatabase;
        db.execute(S("DELETE FROM events"));
        // Thirty events, which makes 31 the first number above the meet's last. Event 9 alone is
        // diving, for the test that ranks scores instead of times.
        for (int e = 1; e <= 30; ++e)
            db.execute(S("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, LOW, HIGH, SUB, IR) "
                         "VALUES (?, 'GIRLS', 100, ?, '11', '12', '', 'I')"),
                       {e, e == 9 ? S("DIVING") : S("FREESTYLE")});
        current = QDir(meetState().BasePath).filePath(setupValue(SetupMeetFolder).trimmed());
    }

    // Writes a source meet folder: its swimmers and the lists of E<event>.
    void sourceMeet(const QString& folder, const QList<QByteArray>& swimmers, int event, const QVector<int>& seedList,
                    const QVector<int>& prelimList)
    {
        const QString dir = QDir(meetState().BasePath).filePath(folder);
        QDir().mkpath(dir);
        // Parsing empty input yields a data set without swimmers, to which the given records are
        // added.
        ClassicSwData d = parseClassicSwData({});
        for (const QByteArray& s : swimmers)
            d.swimmers.append(s);
        write(dir + S("/swdata.qv"), classicSwDataBytes(d));
        ClassicEventLists l;
        // List entries are swimmer numbers counted from 1 in the order of `swimmers`, so {1, 2}
        // names the first two records.
        l.lists[0] = seedList;
        l.lists[1] = prelimList;
        write(dir + S("/E%1").arg(event), classicEventFileBytes(l));
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // ASSERT_TRUE leaves only this helper, and needs it to return void; the calling test
        // carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // A missing file reads as empty bytes, so tests that care about existence ask for it
        // separately.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QString entry(const char* folder) { return QString(90, QLatin1Char(' ')) + S(folder).leftJustified(7); }

    bool combine(const QStringList& folders, int start, int finish, int number, bool seed)
    {
        // Goes through the same text fields the run takes from its caller: numbers as strings, and
        // each meet as 90 blanks followed by its folder name padded to seven characters.
        ClassicRun run;
        for (const QString& f : folders)
            run.meets << QString(90, QLatin1Char(' ')) + f.leftJustified(7);
        run.start = QString::number(start);
        run.finish = QString::number(finish);
        run.number = QString::number(number);
        run.seedTimes = seed;
        // Collects the non-empty status texts as "line:text". The list is not cleared between runs
        // of one test, so an entry may stem from an earlier run.
        run.status = [this](int k, const QString& text) {
            if (!text.isEmpty())
                shown << QStringLiteral("%1:%2").arg(k).arg(text);
        };
        return runClassicCombine(run);
    }

    ClassicSwData currentData() { return parseClassicSwData(bytes(current + S("/swdata.qv"))); }
    ClassicEventLists currentLists(int event)
    {
        return parseClassicEventFile(bytes(current + S("/E%1").arg(event)));
    }

    QString current;
    QStringList shown;
};

QString slotOf(const QByteArray& record, int k = 1)
{
    // Slots count from 1 here, while `swimmer` places them from 0: k = 2 reads from offset 140.
    return QString::fromLatin1(record.mid(90 + 50 * (k - 1), 33));
}

TEST_F(ClassicTest, QualifiersFillHeatsInTimeOrderAsRecordsAndLists)
{
    // Twelve swimmers of event 5 with prelim times, listed out of order.
    const char* times[] = {" 1:04.00", "   50.10", " 1:01.00", "   59.87", " 1:02.00", "   51.00",
                           " 1:03.00", " 1:05.00", " 1:06.00", " 1:07.00", " 1:08.00", " 1:09.00"};
    QList<QByteArray> swimmers;
    QVector<int> list;
    for (int i = 0; i < 12; ++i) {
        // All seed times are equal and the event 3 slot comes first, so the right order can come
        // only from the prelim time in the event 5 slot.
        swimmers << swimmer(S("Swimmer %1").arg(i + 1), 'F', {slot(3, "   40.00"), slot(5, "   55.00", times[i])});
        list << i + 1;
    }
    sourceMeet(S("data2"), swimmers, 5, list, list);
    // With the last argument false the run ranks by prelim times.
    ASSERT_TRUE(combine({S("data2")}, 5, 5, 18, false));
    const ClassicSwData d = currentData();
    ASSERT_EQ(d.swimmers.size(), 12);
    EXPECT_EQ(d.header.mid(5, 5), QByteArray("   12"));
    // Swimmer 4 with 59.87 is third behind 50.10 and 51.00, hence heat 1, place 3. The chosen time
    // is written as both seed and prelim time, and event 5 now stands in the first slot.
    EXPECT_EQ(slotOf(d.swimmers.at(2)), S("  5   59.87    1 3   59.87    1 3"));
    // Eight to a heat: the ninth time, 1:06.00, opens heat 2. Qualifiers are numbered straight
    // through a heat, not from the centre lanes out.
    EXPECT_EQ(slotOf(d.swimmers.at(8)), S("  5 1:06.00    2 1 1:06.00    2 1"));
    EXPECT_EQ(slotOf(d.swimmers.at(9)), S("  5 1:07.00    2 2 1:07.00    2 2"));
    // The part before the slots comes over unchanged from the source record; position 2 here is
    // source position 3.
    EXPECT_EQ(d.swimmers.at(2).left(90), swimmers.at(3).left(90));
    const ClassicEventLists l = currentLists(5);
    // The numbers refer to the new file, where the records already stand in time order, and no
    // longer to the source meet.
    EXPECT_EQ(l.lists[1], QVector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(l.lists[0], l.lists[1]);
    EXPECT_TRUE(shown.contains(S("3:    FINISHED!")));

    // Again: every swimmer is found and keeps one record.
    ASSERT_TRUE(combine({S("data2")}, 5, 5, 18, false));
    EXPECT_EQ(currentData().swimmers.size(), 12);
}

TEST_F(ClassicTest, ChecksComeBeforeAnythingIsReadOrWritten)
{
    sourceMeet(S("data2"), {swimmer(S("A"), 'F', {slot(5, "   50.00", "   50.00")})}, 5, {1}, {1});
    struct Case {
        QStringList meets;
        int start, finish, number;
        const char* title;
        const char* text;
    } cases[] = {
        {{S("data2")}, 5, 5, 1, "Warning:", classicmsg::EventNumbers},
        {{S("data2")}, 0, 5, 18, "Warning:", classicmsg::EventNumbers},
        {{S("data2")}, 6, 5, 18, "Warning:", classicmsg::EventNumbers},
        {{S("data2")}, 5, 31, 18, "Warning:", classicmsg::EventNumbers}, // above the meet's last event
        {{}, 5, 5, 18, "Warning", classicmsg::NothingToCombine},
        {{S("data2"), setupValue(SetupMeetFolder).trimmed()}, 5, 5, 18, "Warning", classicmsg::WrongMeet},
    };
    for (const Case& c : cases) {
        // Announced anew for each case, so every rejected run must show its own message.
        expectMsg(S(c.title), S(c.text), vb::OK);
        EXPECT_FALSE(combine(c.meets, c.start, c.finish, c.number, false));
        verifyPrompts();
        // The rejected run must leave no trace in the current meet.
        EXPECT_FALSE(QFile::exists(current + S("/E5")));
    }
}

TEST_F(ClassicTest, ClassicsEventsAreSeededCentreOutWithTheFastestHeatLast)
{
    QList<QByteArray> a, b;
    QVector<int> la, lb;
    for (int i = 0; i < 9; ++i) {
        // meet data2 holds the odd places, data3 the even ones
        a << swimmer(S("Alpha %1").arg(i), 'F', {slot(7, QByteArray(" 1:%1.00").replace(3, 2, QByteArray::number(10 + 2 * i)))});
        b << swimmer(S("Bravo %1").arg(i), 'F', {slot(7, QByteArray(" 1:%1.00").replace(3, 2, QByteArray::number(11 + 2 * i)))});
        la << i + 1;
        lb << i + 1;
    }
    sourceMeet(S("data2"), a, 7, la, {});
    sourceMeet(S("data3"), b, 7, lb, {});
    ASSERT_TRUE(combine({S("data2"), S("data3")}, 7, 7, 18, true));
    const ClassicSwData d = currentData();
    ASSERT_EQ(d.swimmers.size(), 18);
    EXPECT_EQ(d.header.mid(5, 5), QByteArray("   18"));
    QStringList heats, lanes;
    for (const QByteArray& r : d.swimmers) {
        heats << QString::fromLatin1(r.mid(90 + 13, 3)).trimmed();
        lanes << QString::fromLatin1(r.mid(90 + 16, 2)).trimmed();
    }
    // Records stand fastest first. Eighteen swimmers fill two heats of eight: the fastest eight
    // get heat 2, the next eight heat 1, and the two left over carry heat 0.
    EXPECT_EQ(heats.join(u' '), S("2 2 2 2 2 2 2 2 1 1 1 1 1 1 1 1 0 0"));
    // Each group of eight runs from the centre lanes outwards, and the leftover pair starts at
    // lanes 4 and 5 again.
    EXPECT_EQ(lanes.join(u' '), S("4 5 3 6 2 7 1 8 4 5 3 6 2 7 1 8 4 5"));
    // Event 7 is stored under number 43, in the slot as in the name of its list file, so no E7 may
    // appear.
    EXPECT_EQ(QString::fromLatin1(d.swimmers.at(0).mid(90, 33)), S(" 43 1:10.00    2 4 1:10.00    2 4"));
    EXPECT_EQ(d.swimmers.at(0).left(90), a.at(0).left(90));
    const QByteArray e43 = bytes(current + S("/E43"));
    // Both list counts come first, each padded to five characters.
    EXPECT_EQ(e43.left(10), QByteArray("18   18   "));
    EXPECT_FALSE(QFile::exists(current + S("/E7")));

    // Four swimmers still get a heat of their own.
    QFile::remove(current + S("/swdata.qv"));
    ASSERT_TRUE(combine({S("data2")}, 7, 7, 4, true));
    EXPECT_EQ(QString::fromLatin1(currentData().swimmers.at(0).mid(90 + 13, 3)).trimmed(), S("1"));
}

TEST(ClassicLanes, CentreOutForThreeToTwelveLanes)
{
    // Indexed by lanes - 3. An even count starts at the lower middle lane and steps up first (8
    // lanes: 4 5 3 6), an odd one starts at the middle and steps down first (7 lanes: 4 3 5 2).
    const char* orders[] = {"2 1 3", "2 3 1 4", "3 2 4 1 5", "3 4 2 5 1 6", "4 3 5 2 6 1 7", "4 5 3 6 2 7 1 8",
                            "5 4 6 3 7 2 8 1 9", "5 6 4 7 3 8 2 9 1 10", "6 5 7 4 8 3 9 2 10 1 11",
                            "6 7 5 8 4 9 3 10 2 11 1 12"};
    for (int lanes = 3; lanes <= 12; ++lanes) {
        QStringList got;
        for (int l : classicLaneOrder(lanes))
            got << QString::number(l);
        EXPECT_EQ(got.join(u' '), S(orders[lanes - 3])) << lanes;
    }
}

TEST_F(ClassicTest, DiversAreChosenBestScoreFirstAndSwimmersFromTheWholeList)
{
    sourceMeet(S("data2"),
               {swimmer(S("Diver A"), 'F', {slot(9, "  180.50")}), swimmer(S("Diver B"), 'F', {slot(9, "  240.10")}),
                swimmer(S("Diver C"), 'F', {slot(9, "  150.00")})},
               9, {1, 2, 3}, {});
    sourceMeet(S("data3"),
               {swimmer(S("Diver D"), 'F', {slot(9, "  260.00")}), swimmer(S("Diver E"), 'F', {slot(9, "  199.90")})}, 9,
               {1, 2}, {});
    ASSERT_TRUE(combine({S("data2"), S("data3")}, 9, 9, 3, true));
    ClassicSwData d = currentData();
    QStringList names;
    for (const QByteArray& r : d.swimmers)
        names << QString::fromLatin1(r.mid(2, 30)).trimmed();
    // Higher is better for diving: 260.00, 240.10 and 199.90 make the three places, while 180.50
    // and 150.00 drop out. Ranking them as times would pick the wrong end.
    EXPECT_EQ(names, QStringList({S("Diver D"), S("Diver B"), S("Diver E")}));
    EXPECT_EQ(currentLists(9).lists[1], QVector<int>({1, 2, 3}));

    // A faster swimmer listed late in a meet's list is not missed.
    QList<QByteArray> many;
    QVector<int> list;
    for (int i = 0; i < 20; ++i) {
        // Only the twentieth swimmer is fast, and the run asks for two, so reading just the first
        // entries of the list would lose him.
        many << swimmer(S("Late %1").arg(i), 'F', {slot(10, i == 19 ? "   40.00" : "   55.00")});
        list << i + 1;
    }
    sourceMeet(S("data4"), many, 10, list, {});
    ASSERT_TRUE(combine({S("data4")}, 10, 10, 2, true));
    d = currentData();
    // The divers of the first run are still in the file, so the record is found through the event
    // list, whose numbers start at 1.
    EXPECT_EQ(QString::fromLatin1(d.swimmers.at(currentLists(10).lists[0].at(0) - 1).mid(2, 30)).trimmed(),
              S("Late 19"));
}

TEST_F(ClassicTest, TiesAreToldAndUnreadableMeetsNamed)
{
    QList<QByteArray> s;
    QVector<int> list;
    for (int i = 0; i < 10; ++i) {
        // Seven swimmers have 50.00, the eighth and ninth both 58.00 and the tenth 59.00. The
        // equal times fall on either side of the last place in an eight-lane heat.
        s << swimmer(S("Tie %1").arg(i), 'F', {slot(5, "   55.00", i == 7 || i == 8 ? "   58.00" : i < 7 ? "   50.00" : "   59.00")});
        list << i + 1;
    }
    sourceMeet(S("data2"), s, 5, list, list);
    expectMsg(S("Tie"), S(classicmsg::TieNote), vb::OK);
    // data7 is never created. It is named in a note, yet the run still succeeds with the swimmers
    // of data2.
    expectMsg(S("Note:"), S("These meets could not be read and gave no swimmers:\rdata7"), vb::OK);
    ASSERT_TRUE(combine({S("data2"), S("data7")}, 5, 5, 18, false));
    verifyPrompts();
    EXPECT_TRUE(shown.contains(S("2:There is a tie for place 8")));
    EXPECT_EQ(currentData().swimmers.size(), 10);
}

TEST_F(ClassicTest, AWriteFailureLeavesTheFailedEventAsItWas)
{
    sourceMeet(S("data2"), {swimmer(S("One"), 'F', {slot(5, "   55.00", "   50.00")})}, 5, {1}, {1});
    // Gives the source meet a list for event 6 as well, so that the run has something to write for
    // the second event.
    ClassicEventLists six;
    six.lists[0] = {1};
    six.lists[1] = {1};
    write(QDir(meetState().BasePath).filePath(S("data2/E6")), classicEventFileBytes(six));
    // A folder under the file's name makes opening it for writing fail.
    QDir().mkpath(current + S("/E6")); // the second event's list cannot be written
    expectMsg(QString(), S(classicmsg::WriteFailed).arg(6).arg(S("E6")), vb::OK);
    combine({S("data2")}, 5, 6, 18, false);
    verifyPrompts();
    const ClassicSwData d = currentData();
    ASSERT_EQ(d.swimmers.size(), 1);
    // Event 5 was finished before the failure and must stay; only the changes for event 6 are
    // undone, in the swimmer file too.
    EXPECT_EQ(slotOf(d.swimmers.at(0)).left(3), S("  5"));
    EXPECT_EQ(slotOf(d.swimmers.at(0), 2).trimmed(), QString()); // event 6 not written
    EXPECT_EQ(currentLists(5).lists[1], QVector<int>({1}));
}

TEST_F(ClassicTest, AnUpdateAnEarlierRunLeftHalfWayIsPutBackBeforeTheRun)
{
    sourceMeet(S("data2"), {swimmer(S("One"), 'F', {slot(5, "   55.00", "   50.00")})}, 5, {1}, {1});
    // This meet's file holds one swimmer; an earlier update added a second and stopped half way.
    const QString path = current + S("/swdata.qv");
    ClassicSwData before = parseClassicSwData({});
    before.swimmers = {swimmer(S("Kept"), 'M', {slot(3, "   40.00")})};
    write(path, classicSwDataBytes(before));
    ClassicSwData half = before;
    half.swimmers.append(swimmer(S("Half Written"), 'F', {}));
    {
        // The inner scope ends the update object right after `apply`. Its journal stays on disk,
        // as the check below confirms, which is the state an interrupted run leaves.
        ClassicSwDataUpdate cut;
        ASSERT_TRUE(cut.apply(path, before, half, {}));
    }
    ASSERT_TRUE(QFile::exists(path + S(".journal")));
    ASSERT_TRUE(combine({S("data2")}, 5, 5, 18, false));
    EXPECT_FALSE(QFile::exists(path + S(".journal")));
    const ClassicSwData d = currentData();
    // Two, not three: "Half Written" must be gone before "One" is added, and "Kept" must be byte
    // for byte what it was.
    ASSERT_EQ(d.swimmers.size(), 2);
    EXPECT_EQ(d.swimmers.at(0), before.swimmers.at(0));
    EXPECT_EQ(d.swimmers.at(1).mid(2, 30).trimmed(), QByteArray("One"));
    EXPECT_EQ(slotOf(d.swimmers.at(1)), S("  5   50.00    1 1   50.00    1 1"));
}

// The swimmer file and the event's list change together: a run stopped at any of its changes to
// them (the journal, the swimmers, the list, the journal's removal) leaves both as they were once
// the next run has put them back, and that run ends as a run never stopped does, byte for byte.
TEST_F(ClassicTest, ARunStoppedBetweenTheSwimmersAndTheEventListPutsBothBack)
{
    sourceMeet(S("data2"),
               {swimmer(S("One"), 'F', {slot(5, "   55.00", "   50.00")}),
                swimmer(S("Two"), 'F', {slot(5, "   56.00", "   51.00")})},
               5, {1, 2}, {1, 2});
    const QString swdata = current + S("/swdata.qv");
    const QString e5 = current + S("/E5");
    ClassicSwData before = parseClassicSwData({});
    before.swimmers = {swimmer(S("Kept"), 'M', {slot(3, "   40.00")})};
    ClassicEventLists old;
    old.lists[0] = {1};
    old.lists[1] = {1};
    old.lists[2] = {1};
    // Every pass needs the same start, including no journal, since a leftover one would be played
    // back by the next run.
    const auto reset = [&] {
        write(swdata, classicSwDataBytes(before));
        write(e5, classicEventFileBytes(old));
        QFile::remove(swdata + S(".journal"));
    };
    reset();
    const QByteArray swdataBefore = bytes(swdata);
    const QByteArray e5Before = bytes(e5);
    // An undisturbed run supplies the bytes that each recovered run has to reproduce.
    ASSERT_TRUE(combine({S("data2")}, 5, 5, 18, false));
    const QByteArray swdataClean = bytes(swdata);
    const QByteArray e5Clean = bytes(e5);
    // If the run changed nothing, the comparisons with the earlier bytes would pass without
    // showing a rollback.
    ASSERT_NE(swdataClean, swdataBefore);
    ASSERT_NE(e5Clean, e5Before);

    // A type of its own, so that EXPECT_THROW cannot accept some other exception in its place.
    struct Stopped {
    };
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        SCOPED_TRACE(stopAt);
        reset();
        QStringList changes;
        // The hook is called with the path at each change. It notes the file name, throws at
        // number `stopAt`, and otherwise returns false so that the run goes on.
        const ClassicWriteFault previous = setClassicWriteFault([&](const QString& path) -> bool {
            changes << QFileInfo(path).fileName();
            if (changes.size() == stopAt)
                throw Stopped{};
            return false;
        });
        EXPECT_THROW(combine({S("data2")}, 5, 5, 18, false), Stopped);
        // Must be put back before the pass ends, because the hook refers to `changes` and
        // `stopAt`, which live only that long.
        setClassicWriteFault(previous);
        // Pins the order of the changes. The journal comes first and last, so passes 1 and 4
        // expect the same name.
        EXPECT_EQ(changes.last(),
                  QStringList({S("swdata.qv.journal"), S("swdata.qv"), S("E5"), S("swdata.qv.journal")})
                      .at(stopAt - 1));
        // The next run's first step: both files as before the stopped run.
        ASSERT_TRUE(recoverClassicSwData(swdata));
        // Holds for pass 4 too, where swimmers and list have already been changed: while the
        // journal is still there, the update counts as unfinished and is undone.
        EXPECT_EQ(bytes(swdata), swdataBefore);
        EXPECT_EQ(bytes(e5), e5Before);
        EXPECT_FALSE(QFile::exists(swdata + S(".journal")));
        // And the run ends as a clean one.
        ASSERT_TRUE(combine({S("data2")}, 5, 5, 18, false));
        EXPECT_EQ(bytes(swdata), swdataClean);
        EXPECT_EQ(bytes(e5), e5Clean);
    }
}

TEST_F(ClassicTest, TheWindowRemembersTheChosenMeets)
{
    registerClassicWindows();
    // Adds a second meet, so that the list has a row 1 to choose.
    copyTestMeet(home(), S("data2"));
    BaseWindow* w = open(S("frmclassic"));
    ASSERT_TRUE(w);
    auto* all = find<QListWidget>(S("comboallmeets"));
    ASSERT_TRUE(all);
    ASSERT_GE(all->count(), 2);
    EXPECT_TRUE(find<QRadioButton>(S("opttimes(2)"))->isChecked());
    all->setCurrentRow(1);
    click(S("cmdADD"));
    // The first click adds the meet silently; only the second, with the same row still chosen, may
    // warn, and the list must keep one entry.
    expectMsg(S("Warning:"), S(classicmsg::Twice), vb::OK);
    click(S("cmdADD"));
    verifyPrompts();
    EXPECT_EQ(find<QListWidget>(S("lstmeets"))->count(), 1);
    // Taken before the window is cancelled, while its list can still be read.
    const QString folder = classicEntryFolder(all->item(1)->text());
    click(S("cmdcancel"));
    // Cancelling still saves the choice: one folder name per line, ended by carriage return and
    // line feed.
    EXPECT_EQ(bytes(current + S("/combine.qv")), folder.toLatin1() + "\r\n");
}

} // namespace
