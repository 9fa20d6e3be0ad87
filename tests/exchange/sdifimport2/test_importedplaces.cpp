#include "exchange/sdifexport.h"
#include "resultcodesfile.h"
#include "results/importedplaces.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "sdifimportfixture.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "support/roundsave.h"

// Result codes of an SD3 results file come without a place (other programs write 0 for them): the
// import gives each the place the results screen's save gives such a swim, so that every reader
// lists it after the swims with a time, inside its own final heat.

namespace
{
using namespace sdifin;
using resultcodes::resultCodesFile;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class ImportedPlacesTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
        // Event 7 a prelims/finals event with one final heat of 4, event 13 with two of 3.
        db().execute(S("UPDATE events SET DESC = '4', lanes = '8/4' WHERE EVENTNUM = 7"));
        db().execute(S("UPDATE events SET DESC = '5', lanes = '8/3' WHERE EVENTNUM = 13"));
    }

    // Each swim: name, event, prelim place, final place.
    QStringList places()
    {
        QStringList out;
        for (const QStringList& r :
             rows(S("SELECT CASE a.IR WHEN 'R' THEN trim(a.FIRST) ELSE trim(a.LAST) END, e.EVENT, "
                    "coalesce(e.PRELIMPLACE, 0), coalesce(e.FINALPLACE, 0) "
                    "FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EVENT, a.IR, a.FIRST, "
                    "a.LAST")))
            out << r.join(QLatin1Char('|'));
        return out;
    }
    // Every column of the entries but the two places.
    QStringList otherColumns()
    {
        QStringList out;
        Recordset rs = db().openRecordset(S("SELECT * FROM entries ORDER BY EID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString name = rs.fieldName(i).toUpper();
                if (name != QLatin1String("PRELIMPLACE") && name != QLatin1String("FINALPLACE"))
                    cells << rs.fieldName(i) + QLatin1Char('=') + rs.field(i).toString();
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(ImportedPlacesTest, ResultCodesTakeTheSavesPlacesAndSwimsWithATimeKeepTheFiles)
{
    // The import's write as it stands just before the places and just after, in its transaction.
    QStringList filePlaces, before, after;
    const auto placing = notifier().placeImportedCodes.answer([&](Database& d, const QSet<int>& events) {
        filePlaces = places();
        before = otherColumns();
        placeImportedCodes(d, events);
        after = otherColumns();
    });
    ASSERT_TRUE(import(resultCodesFile()));
    notifier().placeImportedCodes.answer(placing);
    const QStringList placed = places();
    EXPECT_EQ(placed,
              (QStringList{// Timed final: Dot's time keeps the file's 0; each code its own position.
                           S("Ann|1|0|1"), S("Bea|1|0|2"), S("Cat|1|0|4"), S("Dot|1|0|0"), S("Eve|1|0|5"),
                           // The prelim DQs share place 5, NS is 7; Bea's final DQ is 4th.
                           S("Ann|7|1|1"), S("Bea|7|2|4"), S("Cat|7|3|2"), S("Dot|7|4|3"), S("Eve|7|5|0"),
                           S("Fay|7|5|0"), S("Gil|7|7|0"),
                           // Bea, DQ'd in the A final (heat 2), is 3rd: the B final starts at 4.
                           S("Ann|13|1|1"), S("Bea|13|2|3"), S("Cat|13|3|2"), S("Dot|13|4|4"),
                           S("Eve|13|5|5"), S("Fay|13|6|6"), S("Gil|13|7|0"),
                           // The relay DQ after the two times.
                           S("A|19|0|1"), S("B|19|0|3"), S("C|19|0|2")}));
    // Only the code swims' places changed; every other column (scoring place, points, the time
    // places, heats and lanes) stays as the import wrote it.
    QStringList changed;
    ASSERT_EQ(filePlaces.size(), placed.size());
    for (int i = 0; i < placed.size(); ++i)
        if (filePlaces.at(i) != placed.at(i))
            changed << placed.at(i).section(QLatin1Char('|'), 0, 1);
    EXPECT_EQ(changed, (QStringList{S("Cat|1"), S("Eve|1"), S("Bea|7"), S("Eve|7"), S("Fay|7"), S("Gil|7"),
                                    S("Bea|13"), S("Gil|13"), S("B|19")}));
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);

    // The same file again, answered Yes: the places stand as they are.
    ASSERT_TRUE(import(resultCodesFile(), 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(places(), placed);
}

// The rule beside its neighbours, on rows as an import stores them: a diving final is one order of
// scores (best first); a multi-age event places each sub group on its own; a code that came with a
// place keeps it; a masters meet's timed final is left as it came. The divers come through the
// import itself, with the codes other programs write.
TEST_F(ImportedPlacesTest, DivingMultiAgeAPlacedCodeAndAMastersTimedFinal)
{
    db().execute(S("INSERT INTO events (EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, IR, SUB, DESC, "
                   "multiage) VALUES (41, 'GIRLS', '9', '10', 1, 'DIVING', 'I', '', '4', 'NO'), "
                   "(42, 'GIRLS', '9', '12', 50, 'FREESTYLE', 'I', 'A', '1', 'YES'), "
                   "(42, 'GIRLS', '9', '12', 50, 'FREESTYLE', 'I', 'B', '1', 'YES'), "
                   "(43, 'GIRLS', '9', '10', 50, 'FREESTYLE', 'I', '', '1', 'NO')"));
    const auto dive = [](const char* name, const char* prelim, const char* finals, const char* finalHeat,
                         const char* places) {
        Swim s;
        s.name = name;
        s.event = "  41";
        s.distance = "   1";
        s.stroke = "H";
        s.seed = "  200.00";
        s.prelim = prelim;
        s.finals = finals;
        s.prelimHeatLane = "0100";
        s.finalHeatLane = finalHeat;
        s.places = places;
        return d0(s);
    };
    // Diving prelims: NS and DQ after the scores, each its own; the final one order by dive.
    QByteArray divers = sdifLines({a0(), b1(), c1("IL", "HARB", "Harbor")});
    for (const QByteArray& l :
         {dive("X, Dia", "  310.00", "  300.00", "0100", "001001"),
          dive("X, Dib", "  280.00", "      DQ", "0200", "002000"),
          dive("X, Dic", "  270.00", "  250.00", "0300", "003002"),
          dive("X, Did", "      NS", "", "", "000000"), dive("X, Die", "      DQ", "", "", "000000")})
        divers += l + "\r\n";
    ASSERT_TRUE(import(divers + z0() + "\r\n"));
    EXPECT_EQ(
        rows(S("SELECT trim(a.FIRST), e.PRELIMTIME, e.FINALTIME FROM entries e JOIN athletes a ON a.ID = "
               "e.ATHLETEID ORDER BY e.EID")),
        (QList<QStringList>{{S("Dia"), S("310.00"), S("300.00")},
                            {S("Dib"), S("280.00"), S(".96")},
                            {S("Dic"), S("270.00"), S("250.00")},
                            {S("Did"), S(".95"), S(" ")},
                            {S("Die"), S(".96"), S(" ")}}));
    db().execute(S("UPDATE athletes SET LAST = FIRST, FIRST = 'X'"));
    const qint64 team = db().scalar(S("SELECT MAX(TEAMID) FROM teams")).toLongLong();
    struct Row {
        int event;
        const char* name;
        const char* prelim;
        const char* finals;
        int finalHeat;
        int multi;
        int prelimPlace;
        int finalPlace;
    };
    const Row stored[] = {
        // Two sub groups: each code after its own group's time.
        {42, "Mua", "", "30.00", 1, 1, 0, 1},
        {42, "Mub", "", "9999.66", 1, 1, 0, 0},
        {42, "Muc", "", "31.00", 1, 2, 0, 1},
        {42, "Mud", "", "9999.66", 1, 2, 0, 0},
        // A code the file placed keeps its place.
        {43, "Pla", "", "30.00", 1, 0, 0, 1},
        {43, "Plb", "", "9999.66", 1, 0, 0, 5},
        {43, "Plc", "", "9999.88", 1, 0, 0, 0},
    };
    QSet<int> events{41};
    for (const Row& r : stored) {
        db().execute(
            S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES ('X', ?, 'F', '10', ?, 'I')"),
            {S(r.name), team});
        const qint64 athlete = db().scalar(S("SELECT MAX(ID) FROM athletes")).toLongLong();
        db().execute(
            S("INSERT INTO entries (ATHLETEID, EVENT, RI, scr, bonus, EXHIBITION, PRELIMTIME, FINALTIME, "
              "PRELIMHEAT, FINALHEAT, FINALLANE, MULTI, PRELIMPLACE, FINALPLACE) VALUES (?, ?, 'I', 0, 0, 0, "
              "?, ?, 1, ?, ?, ?, ?, ?)"),
            {athlete, r.event, S(r.prelim), S(r.finals), r.finalHeat, r.event == 41 ? 0 : 1,
             r.multi ? QVariant(r.multi) : QVariant(), r.prelimPlace, r.finalPlace});
        events.insert(r.event);
    }
    const QString query =
        S("SELECT trim(a.LAST), e.PRELIMPLACE, e.FINALPLACE FROM entries e JOIN athletes a ON "
          "a.ID = e.ATHLETEID ORDER BY e.EID");
    meetState().MastersMeet = -1;
    placeImportedCodes(db(), {43});
    EXPECT_EQ(rows(query).mid(11), (QList<QStringList>{{S("Plc"), S("0"), S("0")}})) << "masters timed final";
    meetState().MastersMeet = 0;
    placeImportedCodes(db(), events);
    EXPECT_EQ(rows(query), (QList<QStringList>{{S("Dia"), S("1"), S("1")},
                                               {S("Dib"), S("2"), S("3")},
                                               {S("Dic"), S("3"), S("2")},
                                               {S("Did"), S("5"), S("0")},
                                               {S("Die"), S("4"), S("0")},
                                               {S("Mua"), S("0"), S("1")},
                                               {S("Mub"), S("0"), S("2")},
                                               {S("Muc"), S("0"), S("1")},
                                               {S("Mud"), S("0"), S("2")},
                                               {S("Pla"), S("0"), S("1")},
                                               {S("Plb"), S("0"), S("5")},
                                               {S("Plc"), S("0"), S("3")}}));
}

// A file may skip a place among its timed swims (1, 2, 4 without a swim of place 3): its codes follow
// the last place a timed swim of their division holds, never share it; each sub group of a multi-age
// event counts on its own, and a file that skips nothing places its codes as before.
TEST_F(ImportedPlacesTest, ACodeFollowsTheLastPlaceATimedSwimOfItsDivisionHolds)
{
    db().execute(S("INSERT INTO teams (NAMEE, INITIALS) VALUES ('Harbor', 'HARB')"));
    const qint64 team = db().scalar(S("SELECT MAX(TEAMID) FROM teams")).toLongLong();
    db().execute(S("INSERT INTO events (EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, IR, SUB, DESC, "
                   "multiage) VALUES (42, 'GIRLS', '9', '12', 50, 'FREESTYLE', 'I', 'A', '1', 'YES'), "
                   "(42, 'GIRLS', '9', '12', 50, 'FREESTYLE', 'I', 'B', '1', 'YES'), "
                   "(43, 'GIRLS', '9', '10', 50, 'FREESTYLE', 'I', '', '1', 'NO'), "
                   "(44, 'GIRLS', '9', '10', 50, 'FREESTYLE', 'I', '', '1', 'NO')"));
    struct Row {
        int event;
        const char* name;
        const char* finals;
        int multi;
        int place;  // as the file gave it
        int placed; // after the import's placing
    };
    const Row cases[] = {
        // Places 1, 2, 4: the DQ and the NS take 5 and 6.
        {43, "Ska", "30.00", 0, 1, 1},
        {43, "Skb", "31.00", 0, 2, 2},
        {43, "Skc", "32.00", 0, 4, 4},
        {43, "Skd", "9999.66", 0, 0, 5},
        {43, "Ske", "9999.88", 0, 0, 6},
        // Sub group A skips a place, sub group B does not: each code after its own group's last.
        {42, "Mua", "30.00", 1, 1, 1},
        {42, "Mub", "31.00", 1, 3, 3},
        {42, "Muc", "9999.66", 1, 0, 4},
        {42, "Mud", "31.50", 2, 1, 1},
        {42, "Mue", "9999.66", 2, 0, 2},
        // Nothing skipped: the codes after the times, as before.
        {44, "Nsa", "30.00", 0, 1, 1},
        {44, "Nsb", "31.00", 0, 2, 2},
        {44, "Nsc", "9999.66", 0, 0, 3},
    };
    for (const Row& r : cases) {
        db().execute(
            S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES ('X', ?, 'F', '10', ?, 'I')"),
            {S(r.name), team});
        const qint64 athlete = db().scalar(S("SELECT MAX(ID) FROM athletes")).toLongLong();
        db().execute(
            S("INSERT INTO entries (ATHLETEID, EVENT, RI, scr, bonus, EXHIBITION, PRELIMTIME, FINALTIME, "
              "PRELIMHEAT, FINALHEAT, FINALLANE, MULTI, PRELIMPLACE, FINALPLACE) VALUES (?, ?, 'I', 0, 0, "
              "0, '', ?, 1, 1, ?, ?, 0, ?)"),
            {athlete, r.event, S(r.finals), r.multi + 1, r.multi ? QVariant(r.multi) : QVariant(), r.place});
    }
    placeImportedCodes(db(), {42, 43, 44});
    QList<QStringList> expected;
    for (const Row& r : cases)
        expected << QStringList{S(r.name), QString::number(r.placed)};
    EXPECT_EQ(rows(S("SELECT trim(a.LAST), e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                     "ORDER BY e.EID")),
              expected);
}

// Another program's results file imported into a meet that holds its events, then a second time: the
// events are marked as the rows stand, and none is named as placed on two computers (every result of
// each scoring round, relays too, is the import's own).
TEST_F(ImportedPlacesTest, AResultsFileImportedTwiceNamesNoEventAsPlacedApart)
{
    const QString complete =
        S("SELECT EVENTNUM || ' ' || ifnull(CompleteRes, '') FROM events WHERE EVENTNUM IN "
          "(1, 7, 13, 19) AND trim(ifnull(SUB, '')) = '' ORDER BY EVENTNUM");
    const QList<QStringList> marked{{S("1 Y")}, {S("7 Y")}, {S("13 Y")}, {S("19 Y")}};
    ASSERT_TRUE(import(resultCodesFile()));
    EXPECT_EQ(rows(complete), marked);
    EXPECT_EQ(textTitled(S("Reminder")), QString()) << "no event named";
    ASSERT_TRUE(import(resultCodesFile(), 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(rows(complete), marked);
    EXPECT_EQ(textTitled(S("Reminder")), QString()) << "no event named";
}

// A meet whose rounds the results screen loaded and saved, exported as SD3 and imported into the
// same meet emptied of its teams, swimmers and entries: every place comes back as the save gave it.
class SavedMeetPlacesTest : public ImportedPlacesTest
{
protected:
    void SetUp() override
    {
        ImportedPlacesTest::SetUp();
        meetState().LaneCount = 8;
        meetState().NetworkUserLevel = 1;
        db().execute(S("INSERT INTO teams (NAMEE, INITIALS, LSC) VALUES ('Riverside Rays', 'RAYS', 'IL')"));
        m_team = db().scalar(S("SELECT MAX(TEAMID) FROM teams")).toLongLong();
        for (const char* name : {"Ann", "Bea", "Cat", "Dot", "Eve", "Fay", "Gil"})
            m_swimmers << addSwimmer(name, "I");
        for (const char* letter : {"A", "B", "C"})
            m_relays << addSwimmer(letter, "R");
    }
    qint64 addSwimmer(const char* name, const char* ir)
    {
        db().execute(
            S("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, IR, BIRTHDATE) VALUES (?, ?, '10', 'F', "
              "?, ?, '06/15/2014')"),
            {S(name), S(*ir == 'R' ? "Riverside Rays" : name), m_team, S(ir)});
        return db().scalar(S("SELECT MAX(ID) FROM athletes")).toLongLong();
    }
    // Entries of the round as the results screen shows them after the times were typed.
    void typed(int event, bool prelims, const QList<QPair<qint64, const char*>>& swims)
    {
        int lane = 0;
        for (const auto& [athlete, time] : swims) {
            ++lane;
            const QVariant found =
                db().scalar(S("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ?"), {athlete, event});
            if (found.isNull())
                db().execute(
                    S("INSERT INTO entries (ATHLETEID, EVENT, RI, scr, bonus, ovc, EXHIBITION, SEEDTIME, "
                      "PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE) VALUES (?, ?, ?, 0, 0, 0, 0, "
                      "'70.00', 1, ?, 1, ?)"),
                    {athlete, event, S(event == 19 ? "R" : "I"), lane, lane});
            db().execute(S("UPDATE entries SET %1 = ? WHERE ATHLETEID = ? AND EVENT = ?")
                             .arg(prelims ? S("PRELIMTIME") : S("FINALTIME")),
                         {S(time), athlete, event});
        }
    }
    // The results screen's load and save of one round.
    void saveRound(int event, int roundOption) { saveRoundAsTheScreenDoes(event, roundOption); }
    QByteArray exported()
    {
        SdifExportSettings s;
        loadSdifScreen(s, false);
        s.fileTypeIndex = 1;
        s.fileType = S(sdiflists::FileTypes[1]);
        const QString path = folder() + S("/out.sd3");
        QFile::remove(path);
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        said.install();
        said.answerTitled(S("NOT MEET RESULTS"), vb::Yes);
        said.answerSaveFile(path);
        EXPECT_TRUE(ExportNow(s, s.txtStart, s.txtEnd, 1, false).written);
        said.uninstall();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void emptyMeet()
    {
        for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    }

    qint64 m_team = 0;
    QList<qint64> m_swimmers, m_relays;
};

TEST_F(SavedMeetPlacesTest, TheSavedMeetsPlacesComeBackFromItsOwnExport)
{
    const auto& a = m_swimmers;
    typed(1, false,
          {{a[0], "65.00"}, {a[1], "66.00"}, {a[2], "9999.66"}, {a[3], "67.00"}, {a[4], "9999.88"}});
    saveRound(1, 1);
    typed(7, true,
          {{a[0], "61.00"},
           {a[1], "62.00"},
           {a[2], "63.00"},
           {a[3], "64.00"},
           {a[4], "9999.66"},
           {a[5], "9999.66"},
           {a[6], "9999.88"}});
    saveRound(7, 1);
    typed(7, false, {{a[0], "60.50"}, {a[1], "9999.66"}, {a[2], "61.50"}, {a[3], "62.00"}});
    saveRound(7, 2);
    typed(13, true,
          {{a[0], "61.00"},
           {a[1], "62.00"},
           {a[2], "63.00"},
           {a[3], "64.00"},
           {a[4], "65.00"},
           {a[5], "66.00"},
           {a[6], "9999.66"}});
    saveRound(13, 1);
    typed(13, false,
          {{a[0], "60.00"},
           {a[1], "9999.66"},
           {a[2], "61.00"},
           {a[3], "62.00"},
           {a[4], "63.00"},
           {a[5], "64.00"}});
    saveRound(13, 2);
    typed(19, false, {{m_relays[0], "130.00"}, {m_relays[1], "9999.66"}, {m_relays[2], "132.00"}});
    saveRound(19, 1);
    const QStringList saved = places();
    // The save's places: the DQ'd A finalist (event 13, heat 2) at the end of its heat.
    EXPECT_EQ(saved, (QStringList{S("Ann|1|0|1"),  S("Bea|1|0|2"),  S("Cat|1|0|4"),  S("Dot|1|0|3"),
                                  S("Eve|1|0|5"),  S("Ann|7|1|1"),  S("Bea|7|2|4"),  S("Cat|7|3|2"),
                                  S("Dot|7|4|3"),  S("Eve|7|5|0"),  S("Fay|7|5|0"),  S("Gil|7|7|0"),
                                  S("Ann|13|1|1"), S("Bea|13|2|3"), S("Cat|13|3|2"), S("Dot|13|4|4"),
                                  S("Eve|13|5|5"), S("Fay|13|6|6"), S("Gil|13|7|0"), S("A|19|0|1"),
                                  S("B|19|0|3"),   S("C|19|0|2")}));
    const QByteArray file = exported();
    ASSERT_FALSE(file.isEmpty());

    // Read back without the places the results area gives: the codes come back placed 0.
    const auto placing = notifier().placeImportedCodes.answer(nullptr);
    emptyMeet();
    ASSERT_TRUE(import(file));
    QStringList differing;
    const QStringList unplaced = places();
    for (int i = 0; i < std::min(unplaced.size(), saved.size()); ++i)
        if (unplaced.at(i) != saved.at(i))
            differing << unplaced.at(i);
    EXPECT_EQ(differing,
              (QStringList{S("Cat|1|0|0"), S("Eve|1|0|0"), S("Bea|7|2|0"), S("Eve|7|0|0"), S("Fay|7|0|0"),
                           S("Gil|7|0|0"), S("Bea|13|2|0"), S("Gil|13|0|0"), S("B|19|0|0")}));
    const QByteArray exportedBefore = exported();
    notifier().placeImportedCodes.answer(placing);

    emptyMeet();
    ASSERT_TRUE(import(file));
    EXPECT_EQ(places(), saved);
    // The SD3 export of the imported meet is as it was: the file writes no place for a code.
    EXPECT_EQ(exported(), exportedBefore);
}

} // namespace
