/*
 * Runs the SD3 and merge exports on a small fixture meet and reads the written fixed-width records
 * back column by column. A test changes the meet's tables or the settings, queues replies for the
 * dialogs in `said`, starts the export, and then cuts fields out of the records with mid(). The
 * replies have to be queued first because the export asks its questions while it runs. Positions
 * in mid() count from 0 while the column numbers in the comments count from 1, so columns 139-142
 * are mid(138, 4). The settings object is passed by reference and can come back changed, which is
 * why most runs take a fresh settings().
 */
#include "exportfixture.h"

#include "platform/textfile.h"
#include "results/points.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// A file that cannot be opened gives the same empty array as an empty file. The test that compares
// bytes before and after a run therefore first asserts that its reference bytes are not empty.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes names relative to exchange/export/ below CORVALEN_FIXTURES. The path is only put together
// here; whether the file exists shows up when bytesOf() reads it.
QString golden(const QString& name)
{
    return QDir(QString::fromUtf8(CORVALEN_FIXTURES)).filePath(QStringLiteral("exchange/export/") + name);
}
} // namespace

// The byte comparison catches changes in padding, line ends and record order alike. The record
// codes and counts after it describe the same file in a form that is easier to read when something
// fails.
TEST_F(ExportTest, TheSmallMeetGivesTheGoldenRecordsByteForByte)
{
    SdifExportSettings s = settings();
    const QString file = path(QStringLiteral("Spring-RES.SD3"));
    const SdifExportOutcome out = run(s, file);
    ASSERT_TRUE(out.written) << texts().join('\n').toStdString();
    const QByteArray written = bytesOf(file);
    const QByteArray expected = bytesOf(golden(QStringLiteral("spring_splash.sd3")));
    // On a mismatch the written bytes are kept outside the test's own folder so they can be
    // compared with the golden file. If the dump cannot be opened, the result of the test stays
    // the same.
    if (written != expected) {
        QFile dump(QStringLiteral("/tmp/spring_splash.sd3"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(written);
    }
    EXPECT_EQ(written, expected);
    QStringList codes;
    for (const QString& r : records(file))
        codes << r.left(2);
    // The one individual swim gives D0, D3 and G0. The relay gives E0 and then a pair of F0 and G0
    // for each of its four legs, and Z0 closes the file.
    EXPECT_EQ(codes.join(' '), QStringLiteral("A0 B1 B2 C1 C2 D0 D3 G0 E0 F0 G0 F0 G0 F0 G0 F0 G0 Z0"));
    // Amy is the one swimmer counted. The other three relay legs belong to swimmers without an
    // individual entry, and they do not add to this number.
    EXPECT_EQ(out.swimmers, 1);
    EXPECT_EQ(out.entries, 1);
    EXPECT_EQ(out.relays, 1);
    // The archive takes the file's base name with ZIP in place of SD3 and lies in the same folder.
    EXPECT_EQ(out.zipPath, path(QStringLiteral("Spring-RES.ZIP")));
    EXPECT_TRUE(QFileInfo::exists(out.zipPath));
}

// One set of entries is exported under four file types, so the differences between the lists come
// from the row selection of each type alone.
TEST_F(ExportTest, FileTypesTakeTheirRows)
{
    // Amy: a scratched entry in event 3; an OVC entry in event 4; event 5 without any result.
    addEvent(3, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEvent(4, QStringLiteral("GIRLS"), 50, QStringLiteral("BUTTERFLY"));
    addEvent(5, QStringLiteral("GIRLS"), 50, QStringLiteral("BREASTSTROKE"));
    // A set flag is stored as -1. This entry has a final time as well, so it is the scratch, not a
    // lacking result, that keeps event 3 out of the lists below.
    addEntry(amy, 3, {{"SEEDTIME", "35.00"}, {"FINALTIME", "34.00"}, {"scr", -1}});
    addEntry(amy, 4, {{"SEEDTIME", "40.00"}, {"FINALTIME", "39.00"}, {"ovc", -1}});
    addEntry(amy, 5, {{"SEEDTIME", "45.00"}});
    // Eve has the same kind of OVC entry as Amy, but her registration has 5 characters. She
    // therefore appears under type 02 and drops out under type 03.
    const qint32 shortReg = addAthlete("Eve", "Ng", sharks, "F", {{"REG", "12345"}});
    addEntry(shortReg, 4, {{"SEEDTIME", "41.00"}, {"FINALTIME", "40.00"}, {"ovc", -1}});

    // Exports one type to a file of its own and returns "name/event" for each D0 record. A record
    // without event data leaves nothing after the slash, as in "Kim, Bea/".
    const auto events = [&](int type) {
        SdifExportSettings s = settings();
        // The index and the text describe the same choice, so both are taken from the same row of
        // FileTypes.
        s.fileTypeIndex = type;
        s.fileType = QString::fromLatin1(sdiflists::FileTypes[type]);
        const QString file = path(QStringLiteral("t%1.sd3").arg(type));
        said.answerTitled(QStringLiteral("NOT MEET RESULTS"), vb::Yes);
        run(s, file);
        QStringList out;
        for (const QString& r : recordsStartingWith(file, QStringLiteral("D0")))
            out << r.mid(11, 10).trimmed() + QLatin1Char('/') + r.mid(72, 4).trimmed();
        return out.join(' ');
    };
    // 02: entries with a result; the unscratched ones.
    EXPECT_EQ(events(1), QStringLiteral("Lee, Amy B/1 Lee, Amy B/4 Ng, Eve/4"));
    // 03: OVC entries of swimmers whose registration is longer than 8.
    EXPECT_EQ(events(2), QStringLiteral("Lee, Amy B/4"));
    // 09: every unscratched entry, with or without a result.
    EXPECT_EQ(events(3), QStringLiteral("Lee, Amy B/1 Lee, Amy B/4 Lee, Amy B/5 Ng, Eve/4"));
    // 01: each swimmer's first row without event data, then the team's swimmers without entries.
    EXPECT_EQ(events(0), QStringLiteral("Lee, Amy B/ Ng, Eve/ Kim, Bea/ Day, Cyd/ Fox, Dee/"));
    // This file was left behind by the events(0) call above. Bea, Cyd and Dee swim in the relay
    // but have no entries of their own, which puts them in the second group of that list.
    const QString file01 = path(QStringLiteral("t0.sd3"));
    EXPECT_TRUE(recordsStartingWith(file01, QStringLiteral("E0")).isEmpty());
    EXPECT_TRUE(recordsStartingWith(file01, QStringLiteral("G0")).isEmpty());
    // From column 67 on a D0 holds the swim: distance, stroke, event, date, times, places and
    // points. All of it has to be blank in a registration row.
    EXPECT_EQ(recordsStartingWith(file01, QStringLiteral("D0")).first().mid(66).trimmed(), QString());
    // Five swimmers are listed once each, and each D0 has its D3.
    EXPECT_EQ(recordsStartingWith(file01, QStringLiteral("D3")).size(), 5);
}

// Checks how the header fields are padded, trimmed and cut, and that the export writes a replaced
// value back into the settings it was given.
TEST_F(ExportTest, HeaderValuesFromTheScreensBoxes)
{
    SdifExportSettings s = settings();
    // This number is replaced by 222-222-2222 in both A0 and B2. The replacement also lands in
    // s.phone, so the check below has to look at the same object that went into run().
    s.phone = QStringLiteral("111-111-1111");
    // Month and day are padded to two digits and joined as month, day, year: 1, 2 and 2024 give
    // 01022024. The same eight characters also stand in each swim's D0 as its date.
    s.startMonth = QStringLiteral("1");
    s.startDay = QStringLiteral("2");
    s.startYear = QStringLiteral("2024");
    s.endMonth = QString();
    // The blanks around the name go before the cut to 30 characters. Cutting first would spend two
    // columns on the leading blanks and end the name earlier than "That Run".
    s.meetName = QStringLiteral("  A Very Long Meet Name That Runs Past Thirty  ");
    // The same name is cut to 20 characters in A0, where the phone number follows directly, and to
    // 30 characters in B2.
    s.hostName = QStringLiteral("Host Name Longer Than Twenty Characters");
    said.answerTitled(QStringLiteral("NON STANDARD SD3 DATA"), vb::Yes);
    const QString file = path(QStringLiteral("h.sd3"));
    run(s, file);
    const QStringList r = records(file);
    // The lines below index r[0] to r[2] directly, so a shorter file has to end the test here.
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[0].mid(93, 12), QStringLiteral("222-222-2222"));
    EXPECT_EQ(r[2].mid(120, 12), QStringLiteral("222-222-2222"));
    EXPECT_EQ(s.phone, QStringLiteral("222-222-2222"));
    EXPECT_EQ(r[1].mid(121, 8), QStringLiteral("01022024"));
    EXPECT_EQ(r[1].mid(129, 4), QStringLiteral("0017")); // an empty month box gives 00
    EXPECT_EQ(r[1].mid(11, 30), QStringLiteral("A Very Long Meet Name That Run"));
    EXPECT_EQ(r[0].mid(73, 20), QStringLiteral("Host Name Longer Tha"));
    EXPECT_EQ(r[2].mid(11, 30), QStringLiteral("Host Name Longer Than Twenty C"));
    EXPECT_EQ(recordsStartingWith(file, QStringLiteral("D0")).first().mid(80, 8), QStringLiteral("01022024"));
}

// Of the formats 1, 4 and 7, only 4 fills the prelim heat, lane and place columns and adds a G0
// for the prelim splits. The prelim time itself is written for all three.
TEST_F(ExportTest, PrelimFieldsOnlyForPrelimFinalFormatsAndLongRegistrations)
{
    exec(QStringLiteral("UPDATE athletes SET REG = '0315140123456789' WHERE ID = ?"), {amy});
    for (const char* format : {"1", "4", "7"}) {
        exec(QStringLiteral("UPDATE events SET DESC = ? WHERE EVENTNUM = 1"), {QString::fromLatin1(format)});
        // The same prelim values are stored on each pass, so a difference between the files can
        // only come from the event's DESC.
        exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 3, PRELIMLANE = 5, PRELIMPLACE = 2, PRELIMTIME = '79.00' "
                            "WHERE ATHLETEID = ?"),
             {amy});
        addSplits(amy, 1, QStringLiteral("P"), {"19.00"});
        SdifExportSettings s = settings();
        const QString file = path(QStringLiteral("f%1.sd3").arg(QLatin1String(format)));
        run(s, file);
        // value(0) gives an empty string when there is no D0 record, so the checks below fail with
        // a message where first() would not be allowed.
        const QString d0 = recordsStartingWith(file, QStringLiteral("D0")).value(0);
        const bool prelims = QLatin1String(format) == QLatin1String("4");
        // Heat and lane take two columns each, right-justified, so heat 3 and lane 5 read " 3 5".
        EXPECT_EQ(d0.mid(124, 4), prelims ? QStringLiteral(" 3 5") : QStringLiteral("    ")) << format;
        EXPECT_EQ(d0.mid(132, 3), prelims ? QStringLiteral("  2") : QStringLiteral("   ")) << format;
        // Seconds are turned into minutes and seconds in eight columns: 79.00 becomes " 1:19.00".
        EXPECT_EQ(d0.mid(97, 8), QStringLiteral(" 1:19.00")) << format;
        QStringList rounds;
        for (const QString& g : recordsStartingWith(file, QStringLiteral("G0")))
            if (g.mid(15, 8) == QLatin1String("Lee, Amy") && g.mid(56, 2) != QLatin1String(" 8")) // not her relay leg
                rounds << g.mid(143, 1) + QLatin1Char(':') + g.mid(15, 28).trimmed();
        // The final's row comes first and carries the middle initial, while the prelim row has the
        // name without it. The expected strings differ on purpose.
        EXPECT_EQ(rounds.join('|'), prelims ? QStringLiteral("F:Lee, Amy B|P:Lee, Amy") : QStringLiteral("F:Lee, Amy B"))
            << format;
        // Without this the next format would start with the prelim splits of this pass still
        // stored.
        exec(QStringLiteral("DELETE FROM splits WHERE ROUND = 'P'"));
        // A 16-character registration: 12 in D0, 14 in D3, 12 and the whole number in F0.
        EXPECT_EQ(d0.mid(39, 12), QStringLiteral("031514012345"));
        EXPECT_EQ(recordsStartingWith(file, QStringLiteral("D3")).value(0).mid(2, 14), QStringLiteral("03151401234567"));
        // The second F0 is Amy's, because Bea swims the first leg of the fixture's relay.
        const QString f0 = recordsStartingWith(file, QStringLiteral("F0")).value(1);
        EXPECT_EQ(f0.mid(50, 12), QStringLiteral("031514012345"));
        EXPECT_EQ(f0.mid(92, 16), QStringLiteral("0315140123456789"));
    }
}

// Unattached swimmers leave their team's block and are gathered by the LSC of that team, so
// swimmers of different teams can share one block.
TEST_F(ExportTest, UnattachedSwimmersOfOneLscFormOneBlock)
{
    const qint32 otters = addTeam(QStringLiteral("Ottawa Otters"), QStringLiteral("OTT"), QStringLiteral("IL"));
    const qint32 eagles = addTeam(QStringLiteral("Elgin Eagles"), QStringLiteral("EEG"), QStringLiteral("IL"));
    const qint32 rays = addTeam(QStringLiteral("Racine Rays"), QStringLiteral("RAY"), QStringLiteral("WI"));
    const qint32 teams[] = {sharks, otters, eagles, rays};
    // Names and teams are paired by position: Una with the Sharks, Ona with the Otters, Ena with
    // the Eagles and Rae with the Rays.
    const char* names[] = {"Una", "Ona", "Ena", "Rae"};
    for (int i = 0; i < 4; ++i) {
        const qint32 a = addAthlete(QString::fromLatin1(names[i]), QStringLiteral("Solo"), teams[i], "F", {{"UNAT", -1}});
        addEntry(a, 1, {{"SEEDTIME", "90.00"}, {"FINALTIME", "88.00"}});
    }
    // The settings come in by value, so changes the export makes to them stay inside the call.
    // Each C1 is shortened to LSC plus team code and each D0 to the first nine characters of the
    // name.
    const auto blocks = [&](SdifExportSettings s, const QString& name) {
        const QString file = path(name);
        run(s, file);
        QStringList out;
        for (const QString& r : records(file))
            if (r.startsWith(QLatin1String("C1")) || r.startsWith(QLatin1String("D0")))
                out << r.left(2) + QLatin1Char(' ') + (r.startsWith(QLatin1String("C1")) ? r.mid(11, 6) : r.mid(11, 9).trimmed());
        return out.join(" | ");
    };
    // Una, Ona and Ena come from three teams of IL and share the one ILUN block. Rae's team
    // belongs to WI, so she gets a block of her own.
    EXPECT_EQ(blocks(settings(), QStringLiteral("all.sd3")),
              QStringLiteral("C1 ILSPSH | D0 Lee, Amy | C1 ILUN   | D0 Solo, Una | D0 Solo, Ona | D0 Solo, Ena | "
                             "C1 WIUN   | D0 Solo, Rae"));
    // One team: that team's block and its own unattached swimmers alone.
    SdifExportSettings one = settings();
    one.oneTeam = true;
    // This is an index into the team list, which settings() must have filled after the teams above
    // were added. The list runs by name, so another team added to this test could shift it; the
    // assertion that follows catches that.
    one.currentTeam = 3; // Springfield Sharks, after Elgin, Ottawa and Racine
    ASSERT_EQ(one.teams.value(3).name, QStringLiteral("Springfield Sharks"));
    // Ona and Ena are also unattached in IL, but they belong to other teams and must not come
    // along in a one-team file.
    EXPECT_EQ(blocks(one, QStringLiteral("one.sd3")), QStringLiteral("C1 ILSPSH | D0 Lee, Amy | C1 ILUN   | D0 Solo, Una"));
    // The unattached D0 carries the attach code U and the block name "Unattached".
    const QStringList r = recordsStartingWith(path(QStringLiteral("one.sd3")), QStringLiteral("D0"));
    // Index 1 is Una, since Amy's record in the team block comes first.
    EXPECT_EQ(r.value(1).mid(51, 1), QStringLiteral("U"));
    EXPECT_EQ(recordsStartingWith(path(QStringLiteral("one.sd3")), QStringLiteral("C1")).value(1).mid(17, 10),
              QStringLiteral("Unattached"));
}

// Checks the range and stride of a merge export, its refusals, and that Una stays in the Sharks'
// block although she is unattached.
TEST_F(ExportTest, AMergeKeepsUnattachedSwimmersInTheirTeamAndTakesTheStride)
{
    addEvent(3, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEvent(4, QStringLiteral("GIRLS"), 50, QStringLiteral("BUTTERFLY"));
    const qint32 una = addAthlete("Una", "Solo", sharks, "F", {{"UNAT", -1}});
    // Event 3 is scratched on purpose. A merge still carries the entry, as the cases with a 3 in
    // their event list show, while the results file leaves such entries out.
    for (qint16 e : {1, 3, 4})
        addEntry(una, e, {{"SEEDTIME", "40.00"}, {"FINALTIME", "39.00"}, {"scr", e == 3 ? -1 : 0}});
    // Option 0 takes all events of the range, 1 the even and 2 the odd ones. Both ends must fit
    // the option, so 2 to 9 is refused for even numbers. Zero, an empty box and a start above the
    // end are refused too. In the range 1 to 4, event 1 appears twice because both Amy and Una
    // swim it, and event 2 is the relay.
    const struct {
        const char* start;
        const char* end;
        int option;
        const char* refusal;
        const char* file;
        const char* events;
    } cases[] = {
        {"3", "3", 2, nullptr, "MERGEev3-3.CVF", "3"},
        {"2", "9", 1, "Enter EVEN numbers.", nullptr, nullptr},
        {"0", "4", 0, "Enter correct numbers.", nullptr, nullptr},
        {"", "4", 0, "Enter correct numbers.", nullptr, nullptr},
        {"12", "5", 0, "Enter correct numbers.", nullptr, nullptr},
        {"2", "3", 2, "Enter ODD numbers.", nullptr, nullptr},
        {"1", "4", 0, nullptr, "MERGEev1-4.CVF", "1 1 2 3 4"},
        {"2", "4", 1, nullptr, "MERGEev2-4.CVF", "2 4"},
    };
    setupValue(SetupMergeFolder) = home() + QStringLiteral("/");
    for (const auto& c : cases) {
        // The checks below count the messages and look at the first and last, so those of the
        // previous case have to go.
        said.messages().clear();
        // Replies are queued just for the cases that reach the save dialog. A refused case should
        // stop after its one reminder.
        if (c.file) {
            said.answerSaveFile(home() + QLatin1Char('/') + QLatin1String(c.file));
            said.answerTitled(QStringLiteral("Verify"), vb::Yes);
        }
        const bool ran = mergeExportAsked(QString::fromLatin1(c.start), QString::fromLatin1(c.end), c.option);
        EXPECT_EQ(ran, c.refusal == nullptr) << c.start << "-" << c.end;
        if (c.refusal) {
            // This has to be fatal, because front() on an empty list is undefined.
            ASSERT_EQ(said.messages().size(), 1u);
            EXPECT_EQ(said.messages().front().text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(said.messages().front().title, QStringLiteral("Reminder"));
            continue;
        }
        const QString file = home() + QLatin1Char('/') + QLatin1String(c.file);
        QStringList events;
        // The event number stands in columns 73-76 of a D0 but in columns 27-30 of an E0.
        for (const QString& r : records(file))
            if (r.startsWith(QLatin1String("D0")) || r.startsWith(QLatin1String("E0")))
                events << (r.startsWith(QLatin1String("D0")) ? r.mid(72, 4) : r.mid(26, 4)).trimmed();
        // Sorting leaves the order of the records out of this check. Comparing as text is enough
        // here because the event numbers have one digit.
        events.sort();
        EXPECT_EQ(events.join(' '), QString::fromLatin1(c.events)) << c.file;
        // An unattached block would show its code as "UN" padded with blanks, as in "ILUN  " of
        // the results file.
        EXPECT_FALSE(records(file).join('\n').contains(QLatin1String("UN  "))) << "no unattached block in a merge";
        EXPECT_TRUE(said.messages().back().text.startsWith(QLatin1String("Saved "))) << c.file;
        // Dropping the last three characters removes "CVF" and keeps the period for "ZIP".
        EXPECT_TRUE(QFileInfo::exists(file.left(file.size() - 3) + QStringLiteral("ZIP")));
    }
}

// Stops the export in four ways after a good file and archive exist. In each case both must keep
// their bytes, and no partly written file may stay beside them.
TEST_F(ExportTest, EndsBeforeZ0LeaveTheEarlierFileAndArchiveAsTheyWere)
{
    const QString file = path(QStringLiteral("Spring-RES.SD3"));
    const QString zip = path(QStringLiteral("Spring-RES.ZIP"));
    {
        SdifExportSettings s = settings();
        run(s, file);
    }
    const QByteArray before = bytesOf(file);
    const QByteArray zipBefore = bytesOf(zip);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(zipBefore.isEmpty());
    // From here on a new export would differ from the first one. Without the change, an
    // overwritten file could still match the old bytes and go unnoticed.
    exec(QStringLiteral("UPDATE athletes SET FIRST = 'Changed' WHERE ID = ?"), {amy});

    // Each case prepares its own obstacle, in the settings, the tables, the queued replies or the
    // text writer, and names the message that must appear.
    const struct {
        const char* name;
        std::function<void(SdifExportSettings&)> arrange;
        const char* message;
    } cases[] = {
        {"registration check answered No",
         [&](SdifExportSettings&) {
             exec(QStringLiteral("UPDATE athletes SET REG = '001514AMYBLEE' WHERE ID = ?"), {amy});
             said.answerTitled(QStringLiteral("Data Error"), vb::No);
         },
         "Export cancelled!"},
        {"a sequence without events",
         [&](SdifExportSettings& s) {
             // A sequence item is a name padded to 40 characters followed by the sequence number.
             // No event belongs to sequence 7, and the new item is selected by its place at the
             // end of the list.
             s.sequenceItems << QStringLiteral("Empty session").leftJustified(40) + QStringLiteral("7");
             s.sequenceIndex = int(s.sequenceItems.size()) - 1;
         },
         "no events in this sequence."},
        {"no split length", [&](SdifExportSettings& s) { s.splitLength = QString(); },
         "You MUST specify the length for which splits are taken on the Export screen.\r\rFor example every 25 or "
         "every 50 yards or meters."},
        {"a full disk",
         [&](SdifExportSettings&) { setTextWriteFault([](const QString&) { return true; }); },
         "Disk or File Name problem!\r\rUse a different disk or simpler file name."},
    };
    for (const auto& c : cases) {
        said.messages().clear();
        // Settings are taken anew because the arrange functions for the sequence and the split
        // length alter them.
        SdifExportSettings s = settings();
        c.arrange(s);
        // Agreeing to overwrite rules out that the old file survived just because the question was
        // declined.
        said.answerTitled(QStringLiteral("Overwrite?"), vb::Yes);
        const SdifExportOutcome out = run(s, file);
        // The write fault and the registration outlive the run, so both are put back before the
        // checks. The checks do not end the test, so the next case starts from the same state even
        // after a failure.
        setTextWriteFault({});
        exec(QStringLiteral("UPDATE athletes SET REG = '031514AMYBLEE' WHERE ID = ?"), {amy});
        EXPECT_FALSE(out.written) << c.name;
        EXPECT_TRUE(texts().join('\n').contains(QString::fromLatin1(c.message))) << c.name << texts().join('\n').toStdString();
        EXPECT_EQ(bytesOf(file), before) << c.name;
        EXPECT_EQ(bytesOf(zip), zipBefore) << c.name;
        // The trailing star in the patterns also finds a leftover with something added after the
        // extension. Only the finished file from the first run may be listed.
        EXPECT_EQ(QDir(home()).entryList({QStringLiteral("*.SD3*"), QStringLiteral("*.sd3*")}, QDir::Files),
                  QStringList{QStringLiteral("Spring-RES.SD3")})
            << c.name;
    }
}

// Declining to overwrite concerns the archive alone: the SD3 file is still written, and the
// outcome reports that by an empty zipPath.
TEST_F(ExportTest, AnExistingArchiveIsAskedAboutAndNoKeepsIt)
{
    const QString file = path(QStringLiteral("Spring-RES.SD3"));
    const QString zip = path(QStringLiteral("Spring-RES.ZIP"));
    QFile old(zip);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Plain text that is no real archive makes any rewrite visible in the byte comparison.
    old.write("old archive");
    // Closing flushes the text to disk before the export looks at the file.
    old.close();
    said.answerTitled(QStringLiteral("Overwrite?"), vb::No);
    SdifExportSettings s = settings();
    const SdifExportOutcome out = run(s, file);
    EXPECT_TRUE(out.written);
    EXPECT_TRUE(out.zipPath.isEmpty());
    EXPECT_EQ(bytesOf(zip), QByteArray("old archive"));
    ASSERT_FALSE(said.messages().empty());
    // The question comes first among the messages and the final report last. That report must not
    // mention a ZIP version, as none was made.
    EXPECT_EQ(said.messages().front().text, QStringLiteral("Overwrite existing file: ") + zip + QStringLiteral(" ?"));
    const QString report = said.messages().back().text;
    EXPECT_EQ(said.messages().back().title, QStringLiteral("Export data"));
    EXPECT_FALSE(report.contains(QLatin1String("ZIP version")));
    EXPECT_TRUE(report.contains(QLatin1String("Number of swimmers: 1\r\rNumber of entries: 1\r\rNumber of relays: 1")));
}

// Split times are trimmed, lose a leading colon and are right-justified in eight columns: ":18.50"
// becomes "   18.50" and "1:02.10" becomes " 1:02.10". Both spellings in the table must give the
// same records.
TEST_F(ExportTest, SplitsUnderAMinuteAreWrittenWithoutTheirColon)
{
    const struct {
        const char* what;
        QStringList individual;
        QStringList relay;
    } cases[] = {
        {"as the splits editor stores them",
         {":18.50", ":38.20", "  :58.30", "1:02.10", "1:18.45"},
         {":19.10", ":40.05", ":58.90", "1:15.30", "1:32.00", "1:50.40", "2:08.00", "2:28.20"}},
        // A trailing blank would shift the time out of its slot.
        {"with trailing blanks",
         {"18.50 ", ":38.20 ", "58.30", "1:02.10 ", "1:18.45"},
         {"19.10 ", "40.05  ", ":58.90 ", "1:15.30 ", "1:32.00", "1:50.40 ", "2:08.00", "2:28.20 "}},
    };
    for (const auto& c : cases) {
        // Clears the fixture's splits and those of the previous case, so each file holds just the
        // times of its own case.
        exec(QStringLiteral("DELETE FROM splits"));
        addSplits(amy, 1, QStringLiteral("F"), c.individual);
        addSplits(relayA, 2, QStringLiteral("F"), c.relay);
        SdifExportSettings s = settings();
        const QString file = path(QStringLiteral("colons.sd3"));
        // Both cases use one file name. Removing the file and its archive keeps the second run
        // from meeting an overwrite question for which no reply is queued.
        QFile::remove(file);
        QFile::remove(path(QStringLiteral("colons.ZIP")));
        ASSERT_TRUE(run(s, file).written) << c.what;
        QStringList written;
        for (const QString& g : recordsStartingWith(file, QStringLiteral("G0"))) {
            QStringList times;
            // Ten slots of eight characters start at column 64 and end just before column 144,
            // where the round letter stands. The first blank slot ends the list.
            for (int k = 0; k < 10 && !g.mid(63 + 8 * k, 8).trimmed().isEmpty(); ++k)
                times << g.mid(63 + 8 * k, 8);
            written << g.mid(15, 8).trimmed() + QLatin1Char('=') + times.join(QLatin1Char('|'));
        }
        // The relay's eight running times are dealt out two to a leg, in the order Bea, Amy, Cyd,
        // Dee. They stay cumulative and do not start again at each leg.
        EXPECT_EQ(written, (QStringList{QStringLiteral("Lee, Amy=   18.50|   38.20|   58.30| 1:02.10| 1:18.45"),
                                      QStringLiteral("Kim, Bea=   19.10|   40.05"),
                                      QStringLiteral("Lee, Amy=   58.90| 1:15.30"),
                                      QStringLiteral("Day, Cyd= 1:32.00| 1:50.40"),
                                      QStringLiteral("Fox, Dee= 2:08.00| 2:28.20")}))
            << c.what;
    }
}

// A disqualified, no-show or exhibition swim can have a place and points stored. The SD3 file
// writes both as 0, while the merge file passes on what is stored.
TEST_F(ExportTest, SwimsWithoutAPlaceOfTheirOwnArePlacedZeroInTheSd3FileOnly)
{
    const auto idOf = [&](const char* first) {
        return value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = ?"), {QString::fromLatin1(first)}).toInt();
    };
    // Event 1: Bea disqualified (the save gave her place 6), Cyd an exhibition swim (place 7).
    addEntry(idOf("Bea"), 1,
             {{"SEEDTIME", "85.00"}, {"FINALTIME", "9999.66"}, {"FINALHEAT", 2}, {"FINALLANE", 5}, {"FINALPLACE", 6},
              {"FINALPOINTS", "5"}});
    addEntry(idOf("Cyd"), 1,
             {{"SEEDTIME", "86.00"}, {"FINALTIME", "79.10"}, {"FINALHEAT", 2}, {"FINALLANE", 6}, {"FINALPLACE", 7},
              {"FINALPOINTS", "4"}, {"EXHIBITION", -1}});
    // Event 3, prelims and finals: Dee disqualified in the prelims; Amy placed 3rd there and a no-show
    // in the final.
    addEvent(3, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("I"), QStringLiteral("4"));
    addEntry(idOf("Dee"), 3,
             {{"SEEDTIME", "36.00"}, {"PRELIMTIME", "9999.66"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 2},
              {"PRELIMPLACE", 5}, {"FINALPLACE", 5}});
    addEntry(amy, 3,
             {{"SEEDTIME", "35.00"}, {"PRELIMTIME", "34.50"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 4},
              {"PRELIMPLACE", 3}, {"FINALTIME", "9999.88"}, {"FINALHEAT", 1}, {"FINALLANE", 4}, {"FINALPLACE", 8},
              {"FINALPOINTS", "1"}});
    // Relay B disqualified, with no place stored.
    const qint32 relayB = addAthlete(QStringLiteral("B"), QStringLiteral("Springfield Sharks"), sharks,
                                     QStringLiteral("F"), {{"IR", "R"}});
    // With no place stored, this relay separates the two files: the SD3 file gives 0 for place and
    // points, the merge file leaves those columns blank.
    addEntry(relayB, 2, {{"SEEDTIME", "155.00"}, {"FINALTIME", "9999.66"}, {"FINALHEAT", 1}, {"FINALLANE", 5}});

    // Per swim: event, name, prelim place (D0 133-135, E0 90-92), final place (136-138, 93-95) and
    // points (139-142, 96-99).
    const auto places = [&](const QString& file) {
        QStringList out;
        for (const QString& r : records(file)) {
            if (r.startsWith(QLatin1String("D0")))
                out << r.mid(72, 4).trimmed() + QLatin1Char(' ') + r.mid(11, 8).trimmed() + QLatin1Char('|') +
                           r.mid(132, 3) + QLatin1Char('|') + r.mid(135, 3) + QLatin1Char('|') + r.mid(138, 4);
            else if (r.startsWith(QLatin1String("E0")))
                out << r.mid(26, 4).trimmed() + QStringLiteral(" relay ") + r.mid(11, 1) + QLatin1Char('|') +
                           r.mid(89, 3) + QLatin1Char('|') + r.mid(92, 3) + QLatin1Char('|') + r.mid(95, 4);
        }
        // Sorted by event and name, so the expected lists do not depend on the order in which
        // teams and relays are written.
        out.sort();
        return out;
    };
    SdifExportSettings s = settings();
    const QString file = path(QStringLiteral("places.sd3"));
    ASSERT_TRUE(run(s, file).written);
    // Each round is judged by itself. Amy keeps her prelim place 3 in event 3 while her no-show in
    // the final turns place 8 and 1 point into 0. Dee was disqualified in the prelims, so both of
    // her places become 0. Event 1 has no prelims and leaves that column blank.
    EXPECT_EQ(places(file), (QStringList{QStringLiteral("1 Day, Cyd|   |  0|   0"),
                                         QStringLiteral("1 Kim, Bea|   |  0|   0"),
                                         QStringLiteral("1 Lee, Amy|   |  1|  20"),
                                         QStringLiteral("2 relay A|   |  2|  16"),
                                         QStringLiteral("2 relay B|   |  0|   0"),
                                         QStringLiteral("3 Fox, Dee|  0|  0|   0"),
                                         QStringLiteral("3 Lee, Amy|  3|  0|   0")}));

    // The merge file keeps the stored places: the other computer stores what it reads.
    setupValue(SetupMergeFolder) = home() + QStringLiteral("/");
    said.answerSaveFile(path(QStringLiteral("MERGEev1-3.CVF")));
    ASSERT_TRUE(mergeExportAsked(QStringLiteral("1"), QStringLiteral("3"), 0));
    EXPECT_EQ(places(path(QStringLiteral("MERGEev1-3.CVF"))),
              (QStringList{QStringLiteral("1 Day, Cyd|   |  7|   4"), QStringLiteral("1 Kim, Bea|   |  6|   5"),
                           QStringLiteral("1 Lee, Amy|   |  1|  20"), QStringLiteral("2 relay A|   |  2|  16"),
                           QStringLiteral("2 relay B|   |   |    "), QStringLiteral("3 Fox, Dee|  5|  5|    "),
                           QStringLiteral("3 Lee, Amy|  3|  8|   1")}));
}

// Follows the file name from the meet's name or the typed text to the two files on disk, for the
// results file and for the merge.
TEST_F(ExportTest, TheSaveDialogAddsTheSd3Extension)
{
    // A suggested name is the first 15 characters of the meet's name plus "-RES", so "Spring
    // Splash Invitational" gives "Spring Splash I-RES". Characters Windows does not allow become
    // hyphens one for one, which leaves the length alone. In "Smith Jr." the final period serves
    // as the one before the extension.
    const struct {
        const char* meet;
        bool merge;
        const char* typed; // nullptr: the suggested name accepted
        const char* written;
        const char* zip;
    } cases[] = {
        {"Spring Splash Invitational", false, nullptr, "Spring Splash I-RES.SD3", "Spring Splash I-RES.ZIP"},
        // A period in the meet's name is no extension.
        {"St. Mary's Invitational", false, nullptr, "St. Mary's Invi-RES.SD3", "St. Mary's Invi-RES.ZIP"},
        {"U.S. Open", false, nullptr, "U.S. Open-RES.SD3", "U.S. Open-RES.ZIP"},
        {"St. Mary's Invitational", false, "Winter", "Winter.SD3", "Winter.ZIP"},
        {"St. Mary's Invitational", false, "Winter.sd3", "Winter.sd3", "Winter.ZIP"},
        // a name typed with an extension keeps it
        {"St. Mary's Invitational", false, "Winter.txt", "Winter.txt", "Winter.ZIP"},
        // a name typed without one gets the extension, and the archive takes the whole name
        {"St. Mary's Invitational", false, "St. Mary's", "St. Mary's.SD3", "St. Mary's.ZIP"},
        {"St. Mary's Invitational", false, "Smith Jr.", "Smith Jr.SD3", "Smith Jr.ZIP"},
        {"St. Mary's Invitational", true, nullptr, "MERGEev1-2.CVF", "MERGEev1-2.ZIP"},
        // A name typed as the archive's gives the file its own extension: the two never share a name.
        {"St. Mary's Invitational", false, "Winter.ZIP", "Winter.SD3", "Winter.ZIP"},
        {"St. Mary's Invitational", false, "Winter.zip", "Winter.SD3", "Winter.ZIP"},
        {"St. Mary's Invitational", false, "Results.SD3.ZIP", "Results.SD3", "Results.ZIP"},
        {"St. Mary's Invitational", true, "Merge.zip", "Merge.CVF", "Merge.ZIP"},
        // A meet's name suggests no character a Windows file name may not hold.
        {"Spring/Summer Splash", false, nullptr, "Spring-Summer S-RES.SD3", "Spring-Summer S-RES.ZIP"},
        {"Meet: Finals Day", false, nullptr, "Meet- Finals Da-RES.SD3", "Meet- Finals Da-RES.ZIP"},
        {"Who*? Swim|Meet", false, nullptr, "Who-- Swim-Meet-RES.SD3", "Who-- Swim-Meet-RES.ZIP"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The name has to be in the table before settings() is called and the dialog makes its
        // suggestion.
        exec(QStringLiteral("UPDATE meet SET NAMEE = ?"), {QString::fromLatin1(c.meet)});
        // A folder of its own for each case, proposed as the backup folder (the merge folder for the merge).
        const QDir folder(path(QStringLiteral("exports%1").arg(++n)));
        // An empty folder for each case avoids overwrite questions between cases that give the
        // same name, and lets the listing below prove that exactly two files were written.
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        setupValue(c.merge ? SetupMergeFolder : SetupBackupFolder) = folder.path();
        if (c.typed)
            said.answerSaveFile(folder.filePath(QString::fromLatin1(c.typed)));
        else
            said.acceptSaveFile();
        SdifExportSettings s = settings();
        // ExportNow() is called directly because the file name has to come from the save dialog;
        // run() would be given a finished path. The range 1 to 2 also appears in the suggested
        // merge name.
        const SdifExportOutcome out = c.merge ? ExportNow(s, QStringLiteral("1"), QStringLiteral("2"), 1, true)
                                              : ExportNow(s, s.txtStart, s.txtEnd, 1, false);
        ASSERT_TRUE(out.written) << c.written;
        EXPECT_EQ(out.path, folder.filePath(QString::fromLatin1(c.written)));
        EXPECT_EQ(out.zipPath, folder.filePath(QString::fromLatin1(c.zip)));
        // Ignoring case matters for the order: compared by character code, "Winter.ZIP" would come
        // before "Winter.sd3" and the list would not match.
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                  (QStringList{QString::fromLatin1(c.written), QString::fromLatin1(c.zip)}))
            << c.written;
    }
}

// Points are right-justified in four columns and keep as many decimals as fit.
TEST_F(ExportTest, PointsKeepTheirValueInTheirFourColumns)
{
    // Trailing zeros go, so 5.000 becomes 5. What is too long is rounded: 7.333 fits as 7.33, but
    // 16.667 has room for one decimal and becomes 16.7. 99.996 rounds up to 100 and loses its
    // decimals altogether. A bare .500 gets its leading zero, text that is no number keeps its
    // last four characters, and an empty value stays blank.
    const struct {
        const char* stored;
        const char* field; // D0 139-142 and E0 96-99
    } cases[] = {
        {"5.000", "   5"},  {"2.500", " 2.5"}, {"16.500", "16.5"}, {"7.333", "7.33"}, {"18", "  18"},
        {"7.5", " 7.5"},    {"16.667", "16.7"}, {".500", " 0.5"},  {"0", "   0"},     {"99.996", " 100"},
        {"PTS-X", "TS-X"},  {"", "    "},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        // There is no WHERE clause, so Amy's swim and the relay both take the value and one run
        // checks D0 and E0.
        exec(QStringLiteral("UPDATE entries SET FINALPOINTS = ?"), {stored});
        SdifExportSettings s = settings();
        const QString file = path(QStringLiteral("points%1.sd3").arg(++n));
        ASSERT_TRUE(run(s, file).written) << c.stored;
        EXPECT_EQ(recordsStartingWith(file, QStringLiteral("D0")).value(0).mid(138, 4), QString::fromLatin1(c.field))
            << c.stored;
        EXPECT_EQ(recordsStartingWith(file, QStringLiteral("E0")).value(0).mid(95, 4), QString::fromLatin1(c.field))
            << c.stored;
    }
}

// A high-school dual meet: the save stores a tie's average points with three decimals, and the
// other team's program totals the 4 columns, so the tie must arrive whole.
TEST_F(ExportTest, ADualMeetTieArrivesWithItsPoints)
{
    // The meet type is set before settings() and the export, so both work on a dual meet.
    meetState().MeetTypeCode = 2;
    // Fills the school year of the fixture's athletes in one go. The swimmers added afterwards
    // bring their own.
    exec(QStringLiteral("UPDATE athletes SET SCHOOLYR = '10'"));
    const qint32 rays = addTeam(QStringLiteral("Riverton Rays"), QStringLiteral("RIVR"), QStringLiteral("IL"));
    const qint32 ria = addAthlete(QStringLiteral("Ria"), QStringLiteral("Ortiz"), rays, QStringLiteral("F"),
                                  {{"REG", "020214RIAXORT"}, {"SCHOOLYR", "11"}});
    const qint32 una = addAthlete(QStringLiteral("Una"), QStringLiteral("Park"), rays, QStringLiteral("F"),
                                  {{"REG", "040414UNAXPAR"}, {"SCHOOLYR", "12"}});
    const qint32 bea = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Bea'")).toInt();
    // Event 1 (6-4-3-2-1): Amy and Ria tie for first, (6 + 4) / 2 each; Bea and Una tie for third,
    // (3 + 2) / 2 each.
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '78.45', FINALPLACE = 1, FINALPOINTS = ? WHERE ATHLETEID = ?"),
         {tieAverageText((6 + 4) / 2.0f), amy});
    addEntry(ria, 1,
             {{"SEEDTIME", "80.50"}, {"FINALTIME", "78.45"}, {"FINALHEAT", 2}, {"FINALLANE", 5}, {"FINALPLACE", 1},
              {"FINALPOINTS", tieAverageText((6 + 4) / 2.0f)}});
    // The division by 2.0f keeps the half point: (3 + 2) / 2 in whole numbers would be 2. As a
    // float it is 2.5 and reaches the record as " 2.5".
    addEntry(bea, 1,
             {{"SEEDTIME", "82.00"}, {"FINALTIME", "81.00"}, {"FINALHEAT", 2}, {"FINALLANE", 3}, {"FINALPLACE", 3},
              {"FINALPOINTS", tieAverageText((3 + 2) / 2.0f)}});
    addEntry(una, 1,
             {{"SEEDTIME", "82.10"}, {"FINALTIME", "81.00"}, {"FINALHEAT", 2}, {"FINALLANE", 6}, {"FINALPLACE", 3},
              {"FINALPOINTS", tieAverageText((3 + 2) / 2.0f)}});
    // Event 2 (8-4-2): the two A relays tie for first, (8 + 4) / 2 each.
    exec(QStringLiteral("UPDATE entries SET FINALPLACE = 1, FINALPOINTS = ? WHERE ATHLETEID = ?"),
         {tieAverageText((8 + 4) / 2.0f), relayA});
    // A relay is stored as an athlete marked with IR = R, with the relay letter as its first name
    // and the team as its last name.
    const qint32 raysA = addAthlete(QStringLiteral("A"), QStringLiteral("Riverton Rays"), rays, QStringLiteral("F"),
                                    {{"IR", "R"}});
    addEntry(raysA, 2,
             {{"SEEDTIME", "151.00"}, {"FINALTIME", "148.20"}, {"FINALHEAT", 1}, {"FINALLANE", 4},
              {"FINALPLACE", 1}, {"FINALPOINTS", tieAverageText((8 + 4) / 2.0f)}});

    SdifExportSettings s = settings();
    const QString file = path(QStringLiteral("dual.sd3"));
    ASSERT_TRUE(run(s, file).written) << texts().join('\n').toStdString();
    QStringList swims;
    // Both teams have a relay A, so a relay is identified by its LSC and team code as well as its
    // letter. Swimmers are shown by the first nine characters of their name, hence "Ortiz, Ri".
    for (const QString& r : records(file)) {
        if (r.startsWith(QLatin1String("D0")))
            swims << r.mid(11, 9).trimmed() + QLatin1Char('|') + r.mid(135, 3) + QLatin1Char('|') + r.mid(138, 4);
        else if (r.startsWith(QLatin1String("E0")))
            swims << r.mid(12, 6).trimmed() + QLatin1Char(' ') + r.mid(11, 1) + QLatin1Char('|') + r.mid(92, 3) +
                         QLatin1Char('|') + r.mid(95, 4);
    }
    swims.sort();
    // Both sides of a tie carry the same place and the same average: place 1 with 5 points, place
    // 3 with 2.5, and place 1 with 6 for the relays.
    EXPECT_EQ(swims, (QStringList{QStringLiteral("ILRIVR A|  1|   6"), QStringLiteral("ILSPSH A|  1|   6"),
                                  QStringLiteral("Kim, Bea|  3| 2.5"), QStringLiteral("Lee, Amy|  1|   5"),
                                  QStringLiteral("Ortiz, Ri|  1|   5"), QStringLiteral("Park, Una|  3| 2.5")}));
}

// The merge file carries what the other computer of the meet stores: a diving event's divers (stroke
// "H", the board as the event line gives it, scores as stored and the codes as text) and the final
// scratch of each prelims/finals entry in column 146. The SD3 file for teams leaves diving out and
// that column blank.
TEST_F(ExportTest, TheMergeFileCarriesDiversAndFinalScratchesTheSd3FileLeavesThemOut)
{
    const auto idOf = [&](const char* first) {
        return value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = ?"), {QString::fromLatin1(first)}).toInt();
    };
    addEvent(3, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("I"), QStringLiteral("4"));
    // For a diving event the distance is the height of the board, so 1 is written as " 1 M" where
    // a swim has its length.
    addEvent(5, QStringLiteral("GIRLS"), 1, QStringLiteral("DIVING"));
    addEvent(6, QStringLiteral("GIRLS"), 3, QStringLiteral("DIVING"), QStringLiteral("I"), QStringLiteral("4"));
    addEntry(amy, 3,
             {{"SEEDTIME", "35.00"}, {"PRELIMTIME", "34.50"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 4},
              {"PRELIMPLACE", 8}, {"FINALSCR", "Y"}});
    addEntry(idOf("Bea"), 3,
             {{"SEEDTIME", "36.00"}, {"PRELIMTIME", "35.10"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 5},
              {"PRELIMPLACE", 1}, {"FINALSCR", "N"}, {"FINALHEAT", 1}, {"FINALLANE", 4}});
    // The codes are stored as small decimals: .95 is written as NS and .96 as DQ, left-justified.
    // The score 1250.55 keeps its form and is not turned into minutes as a time would be.
    addEntry(amy, 5,
             {{"SEEDTIME", ".95"}, {"FINALTIME", "1250.55"}, {"FINALHEAT", 1}, {"FINALPLACE", 1}, {"FINALPOINTS", "20"}});
    addEntry(idOf("Bea"), 5, {{"SEEDTIME", "210.00"}, {"FINALTIME", ".96"}, {"FINALHEAT", 2}, {"FINALPLACE", 2}});
    addEntry(idOf("Cyd"), 6,
             {{"SEEDTIME", "300.00"}, {"PRELIMTIME", "305.25"}, {"PRELIMHEAT", 1}, {"PRELIMPLACE", 1},
              {"FINALTIME", ".95"}, {"FINALHEAT", 3}, {"FINALPLACE", 3}, {"FINALSCR", "N"}});
    // Per D0: event, name, stroke and distance, seed, prelims, final, heats and lanes, places, points and
    // column 146.
    const auto d0s = [&](const QString& file) {
        QStringList out;
        // Taking events from 3 on leaves out the fixture's own swims in events 1 and 2. A blank
        // event column converts to 0 and is skipped too.
        for (const QString& r : records(file))
            if (r.startsWith(QLatin1String("D0")) && r.mid(72, 4).trimmed().toInt() >= 3)
                out << r.mid(72, 4).trimmed() + QLatin1Char(' ') + r.mid(11, 8).trimmed() + QLatin1Char('|') +
                           r.mid(71, 1) + r.mid(67, 4) + QLatin1Char('|') + r.mid(88, 8) + QLatin1Char('|') +
                           r.mid(97, 8) + QLatin1Char('|') + r.mid(115, 8) + QLatin1Char('|') + r.mid(124, 8) +
                           QLatin1Char('|') + r.mid(132, 6) + QLatin1Char('|') + r.mid(138, 4) + QLatin1Char('|') +
                           r.mid(145, 1);
        out.sort();
        return out;
    };
    setupValue(SetupMergeFolder) = home() + QStringLiteral("/");
    said.answerSaveFile(path(QStringLiteral("MERGEev3-6.CVF")));
    ASSERT_TRUE(mergeExportAsked(QStringLiteral("3"), QStringLiteral("6"), 0));
    // Heats and lanes are four fields of two columns, prelims before finals. Divers have no lane,
    // so Cyd's heats 1 and 3 read " 1   3  ". Column 146 is filled for events 3 and 6, which have
    // prelims and finals, and stays blank for event 5.
    EXPECT_EQ(d0s(path(QStringLiteral("MERGEev3-6.CVF"))),
              (QStringList{QStringLiteral("3 Kim, Bea|1  50|   36.00|   35.10|        | 1 5 1 4|  1   |    |N"),
                           QStringLiteral("3 Lee, Amy|1  50|   35.00|   34.50|        | 1 4    |  8   |    |Y"),
                           QStringLiteral("5 Kim, Bea|H 1 M|  210.00|        |DQ      |     2  |     2|    | "),
                           QStringLiteral("5 Lee, Amy|H 1 M|NS      |        | 1250.55|     1  |     1|  20| "),
                           QStringLiteral("6 Day, Cyd|H 3 M|  300.00|  305.25|NS      | 1   3  |  1  3|    |N")}));
    // Amy, Bea and Cyd make three. Cyd has only a diving entry, so she would be lacking if divers
    // were not counted.
    EXPECT_TRUE(said.messages().back().text.startsWith(QLatin1String("Saved 3 Swimmers"))) << "the divers count";

    // The SD3 file for teams: no diving record, no final scratch column.
    SdifExportSettings s = settings();
    const QString file = path(QStringLiteral("teams.sd3"));
    ASSERT_TRUE(run(s, file).written);
    // The swims of event 3 match the merge file except for column 146, and none of the records of
    // events 5 and 6 is left.
    EXPECT_EQ(d0s(file), (QStringList{QStringLiteral("3 Kim, Bea|1  50|   36.00|   35.10|        | 1 5 1 4|  1   |    | "),
                                      QStringLiteral("3 Lee, Amy|1  50|   35.00|   34.50|        | 1 4    |  8   |    | ")}));
}
