#pragma once

#include "mergefixture.h"

#include "app/ui/areawindows.h"
#include "entries/relays.h"
#include "exchange/merge.h"
#include "exchange/sdifexport.h"
#include "exchange/sdifimport.h"
#include "platform/db/database.h"
#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "reports/meetresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

// Rows as one text a line, so a failure shows them.
inline std::string lines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

// The results-entry screen as the relay entries screen reads it: which round a double click fills.
struct ResultsRound final : ResultsScreenView {
    bool finals = true;
    bool OptPF(int index) const override { return index == 2 ? finals : !finals; }
    int Width() const override { return 15000; }
};

// The meet both computers of a meet hold: teams typed as the director typed them, relays entered
// through the relay entries screen, then swum. Event 3 is a timed-final relay, event 5 a prelims and
// finals relay, event 1 a prelims and finals swim.
class MergeRelaysTest : public MergeTest
{
protected:
    static QString S(const char* t) { return QString::fromLatin1(t); }

    void SetUp() override
    {
        MergeTest::SetUp();
        registerAreaWindows();
        m_previousView = installResultsScreenView(&m_round);
        relayScreenMemory() = RelayScreenMemory();
        exec(S("DELETE FROM meet"));
        exec(
            S("INSERT INTO meet (NAMEE, COURSE, MEETTYPE, TIMEHEAT, AGEUP, START, ADDRESS, CITY, STATE, ZIP) "
              "VALUES ('Relays', 'Y', 1, '1', '2024-12-31 00:00:00', '2024-06-01 00:00:00', '1 Pool Road', "
              "'Springfield', 'OR', '97477')"));
        addEvent(5, S("GIRLS"), 200, S("MEDLEY RELAY"), S("R"));
        exec(S("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM IN (1, 5)"));
        exec(S("UPDATE teams SET LSC = 'OH' WHERE TEAMID = 1"));
        exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC, DBID) VALUES (2, 'Hudson Penguins', 'HUDP', "
               "'OH', 6)"));
        const char* hudson[] = {"Ada Ames", "Bea Bond", "Cam Cruz", "Dee Diaz",
                                "Eve Eng",  "Flo Fox",  "Gia Gray", "Hal Hunt"};
        for (int k = 0; k < 8; ++k) {
            const QStringList name = S(hudson[k]).split(QLatin1Char(' '));
            addAthlete(name.at(0), name.at(1), S("F"), k % 2 ? S("12") : S("11"),
                       QStringLiteral("0%1/1%2/2012").arg(k + 1).arg(k), 2);
        }
        for (const char* n : {"Ivy Ito", "Jo Jones", "Kay Kent", "Liz Long"}) {
            const QStringList name = S(n).split(QLatin1Char(' '));
            addAthlete(name.at(0), name.at(1), S("F"), S("12"), S("03/03/2012"), 1);
        }
    }
    void TearDown() override
    {
        installResultsScreenView(m_previousView);
        MergeTest::TearDown();
    }

    int rowOf(const QString& gridName, int column, const QString& text)
    {
        Grid* g = grid(gridName);
        for (int r = 0; g && r < g->rowCount(); ++r)
            if (g->text(r, column).trimmed() == text)
                return r;
        ADD_FAILURE() << "no " << text.toStdString() << " in " << gridName.toStdString();
        return 0;
    }

    // On the relay entries screen: the event's relay of the team, added with the letter proposed.
    void addRelay(const QString& event, const QString& team)
    {
        clickCell(S("EventsGrid"), rowOf(S("EventsGrid"), 0, event), 0);
        clickCell(S("TeamsGrid"), rowOf(S("TeamsGrid"), 0, team), 0);
        onModal(S("frmGetLetter"), [this](QWidget*) { click(S("cmdOK")); });
        click(S("cmdAddEntry"));
    }
    // The legs of the current relay in one round: the athletes of those rows of the list, placed by
    // a double click (it fills the prelims of a prelims and finals event), or for the finals of such
    // an event by their codes typed.
    void placeLegs(bool finals, const QStringList& names)
    {
        m_round.finals = finals;
        for (const QString& n : names) {
            const int row = rowOf(S("AthletesGrid"), 0, n);
            if (finals && currentEventHasPrelims()) {
                // The screen is the active window again, as the desktop makes it after a dialog.
                QWidget* screen = find<QWidget>(S("txtCode"))->window();
                screen->activateWindow();
                QApplication::setActiveWindow(screen);
                type(S("txtCode"), grid(S("AthletesGrid"))->text(row, AthCodeColumn));
                press(S("txtCode"), Qt::Key_Return);
            } else {
                doubleClickCell(S("AthletesGrid"), row, 0);
            }
        }
    }

    // The relays of both computers' meet, entered on the screen.
    void enterRelays()
    {
        onModal(S("EnterRelays"), [this](QWidget*) {
            addRelay(S("3"), S("Hudson Penguins"));
            placeLegs(true, {S("Ames, Ada"), S("Bond, Bea"), S("Cruz, Cam"), S("Diaz, Dee")});
            addRelay(S("3"), S("Marlins"));
            placeLegs(true, {S("Ito, Ivy"), S("Jones, Jo"), S("Kent, Kay"), S("Long, Liz")});
            addRelay(S("5"), S("Hudson Penguins"));
            placeLegs(false, {S("Eng, Eve"), S("Fox, Flo"), S("Gray, Gia"), S("Hunt, Hal")});
            placeLegs(true, {S("Ames, Ada"), S("Bond, Bea"), S("Cruz, Cam"), S("Diaz, Dee")});
            addRelay(S("5"), S("Marlins"));
            placeLegs(false, {S("Ito, Ivy"), S("Jones, Jo"), S("Kent, Kay"), S("Long, Liz")});
            click(S("cmdExit"));
        });
        ASSERT_TRUE(WindowRegistry::open(S("mnurelayentries"), S("Rela&y Entries")));
        verifyPrompts();
        ASSERT_EQ(value(S("SELECT COUNT(*) FROM entries WHERE RI = 'R'")).toInt(), 4);
        ASSERT_EQ(value(S("SELECT COUNT(*) FROM relaynames")).toInt(), 20);
    }

    qint64 relayOf(int event, int team)
    {
        return value(S("SELECT e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = ? "
                       "AND "
                       "a.CLUB = ? AND a.IR = 'R'"),
                     {event, team})
            .toLongLong();
    }
    qint64 relayTeamOf(qint64 eid)
    {
        return value(S("SELECT ATHLETEID FROM entries WHERE EID = ?"), {eid}).toLongLong();
    }

    // The swims as the results screen stores them: times, places and the relays' splits.
    void swim()
    {
        auto result = [this](qint64 eid, const char* prelim, int prelimPlace, const char* finals,
                             int finalPlace) {
            exec(S("UPDATE entries SET PRELIMTIME = ?, PRELIMPLACE = ?, FINALTIME = ?, FINALPLACE = ?, "
                   "PRELIMHEAT = 1, PRELIMLANE = ?, FINALHEAT = 1, FINALLANE = ? WHERE EID = ?"),
                 {S(prelim), prelimPlace, S(finals), finalPlace, int(eid % 6) + 1, int(eid % 6) + 1, eid});
        };
        auto splits = [this](int event, qint64 eid, const char* round, double first) {
            for (int n = 1; n <= 4; ++n)
                exec(S("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
                     {event, relayTeamOf(eid), n, splitText(first * n), S(round),
                      QString::number(first * n, 'f', 2)});
        };
        result(relayOf(3, 2), "", 0, "115.20", 1);
        result(relayOf(3, 1), "", 0, "118.40", 2);
        splits(3, relayOf(3, 2), "F", 28.80);
        result(relayOf(5, 2), "130.10", 1, "128.55", 1);
        result(relayOf(5, 1), "131.00", 2, " ", 0);
        splits(5, relayOf(5, 2), "P", 32.52);
        splits(5, relayOf(5, 2), "F", 32.13);
        splits(5, relayOf(5, 1), "P", 32.75);
        // A prelims and finals swim of every Hudson girl.
        exec(
            S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMTIME, PRELIMPLACE, "
              "FINALTIME, FINALPLACE, EXHIBITION, OVC, DBID) SELECT ID, 1, 'I', '70.00', 'Y', "
              "printf('%.2f', 60 + ID % 10), 1 + ID % 10, printf('%.2f', 59 + ID % 10), 1 + ID % 10, 0, 0, 0 "
              "FROM athletes WHERE CLUB = 2 AND IR = 'I'"));
    }

    static QString splitText(double seconds)
    {
        const int minutes = int(seconds / 60);
        return (minutes ? QString::number(minutes) : QString()).rightJustified(2) + QLatin1Char(':') +
               QStringLiteral("%1").arg(seconds - minutes * 60, 5, 'f', 2, QLatin1Char('0'));
    }

    // The meet as the merge must leave it; the SD3 import gives relays no places.
    QStringList relayEntries(bool places = true)
    {
        return rows(S("SELECT e.EID, e.ATHLETEID, e.EVENT, e.SEEDTIME, trim(coalesce(e.PRELIMTIME, '')), "
                      "trim(coalesce(e.FINALTIME, '')), %1 FROM entries e ORDER BY e.EID")
                        .arg(places
                                 ? S("coalesce(e.PRELIMPLACE, 0), coalesce(e.FINALPLACE, 0)")
                                 : S("CASE WHEN e.RI = 'R' THEN 0 ELSE e.PRELIMPLACE || e.FINALPLACE END")));
    }
    QStringList relayTeams()
    {
        return rows(S("SELECT ID, FIRST, CLUB, SEX, AGE FROM athletes WHERE IR = 'R' ORDER BY ID"));
    }
    QStringList legs()
    {
        return rows(S("SELECT RELAYID, \"ROUND\", POSITION, NAMEE, EVENT, TEAM, LETTER FROM relaynames "
                      "ORDER BY RELAYID, \"ROUND\", POSITION"));
    }
    QStringList splitRows()
    {
        return rows(
            S("SELECT EVENT, ATHLETE, \"ROUND\", SPLITNUM, dectime FROM splits ORDER BY EVENT, ATHLETE, "
              "\"ROUND\", SPLITNUM"));
    }
    int athletes() { return value(S("SELECT COUNT(*) FROM athletes")).toInt(); }

    // Computer B's "Export for Merge" of events `first` to `last`.
    QString mergeFileOfB(const char* first = "1", const char* last = "5")
    {
        const QString file = folder + QStringLiteral("/MERGE%1.CVF").arg(++m_files);
        exportForMerge(S(first), S(last), file);
        return file;
    }
    // A relay as the relay entries screen adds it (one relay team row and its entry) and its final
    // legs as the screen saves them; returns the entry's EID.
    qint64 screenRelay(int event, int team, const QString& letter, const QString& age, const QString& sub,
                       const QList<qint64>& swimmers, const char* finals)
    {
        const bool masters = meetState().MastersMeet != 0;
        exec(S("INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR, HASCHANGED, DBID, AGE, SUB) "
               "VALUES (?, (SELECT NAMEE FROM teams WHERE TEAMID = ?), 'F', ?, 'R', -1, 0, ?, ?)"),
             {letter, team, team, age.isEmpty() ? QVariant() : QVariant(age),
              sub.isEmpty() ? QVariant() : QVariant(sub)});
        const qint64 relayTeam = meetState().MeetDatabase->lastInsertRowId();
        exec(S("INSERT INTO entries (ATHLETEID, SEEDTIME, RI, EXHIBITION, EVENT, SUBB, MULTI, HASCHANGED, "
               "OVC, "
               "SEEDCOURSE, SCR, DBID, FINALTIME, FINALPLACE) VALUES (?, '9999.55', 'R', 0, ?, ?, ?, -1, 0, "
               "'Y', 0, 0, ?, 1)"),
             {relayTeam, event, sub.isEmpty() ? QVariant() : QVariant(sub),
              sub.isEmpty() ? QVariant() : QVariant(sub.at(0).unicode() - 64), S(finals)});
        const qint64 eid = meetState().MeetDatabase->lastInsertRowId();
        GridArray grid;
        grid.redim(1, 8, 0, 6);
        for (int k = 0; k < swimmers.size(); ++k)
            setLeg(grid, k + 1, LegSide::Finals, QString(), letter, qint32(swimmers.at(k)));
        RelayIdentity relay{qint16(event),
                            qint32(team),
                            letter,
                            sub,
                            qint32(eid),
                            masters ? age : QString(),
                            masters ? S("F") : QString()};
        EXPECT_TRUE(saveRelayLegs(relay, grid, LegSaver::Screen));
        return eid;
    }
    QList<qint64> swimmersOf(int team, int first, int count)
    {
        QList<qint64> ids;
        for (const QString& id :
             rows(S("SELECT ID FROM athletes WHERE CLUB = ? AND IR = 'I' ORDER BY ID LIMIT ? OFFSET ?"),
                  {team, count, first}))
            ids << id.toLongLong();
        return ids;
    }
    // The records of a file by their type, in file order: "E0 F0 F0 ..." as one text.
    static QString recordTypes(const QString& path, const QStringList& types)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (types.contains(QString::fromLatin1(line.left(2))))
                out << QString::fromLatin1(line.left(2));
        return out.join(QLatin1Char(' '));
    }
    // Each relay entry's final legs: "EID:count AGEE GENDER SUB".
    QStringList legsByEntry()
    {
        return rows(S(
            "SELECT e.EID, e.FINALTIME, count(r.NAMEE), group_concat(DISTINCT coalesce(r.AGEE, '') || '/' || "
            "coalesce(r.GENDER, '') || '/' || coalesce(r.SUB, '')) FROM entries e LEFT JOIN relaynames r "
            "ON r.RELAYID = e.EID AND r.\"ROUND\" = 'F' WHERE e.RI = 'R' GROUP BY e.EID ORDER BY e.EID"));
    }

    // Complete Meet Results of the event with the relays' swimmers: the last names each relay row lists.
    QStringList meetResultsLegs(int event = 3)
    {
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = 1;
        o.txtstartnum = QString::number(event);
        o.txtendnum = QString::number(event);
        o.chkrelaynames = true;
        o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
        MeetResultsState state;
        meetResultsOpeningValues(state);
        printMeetResults(o, state);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(S("SELECT * FROM hstable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList names;
            for (int c = 0; c < rs.fieldCount(); ++c)
                for (const QString& last :
                     {S("Ames"), S("Bond"), S("Cruz"), S("Diaz"), S("Eng"), S("Fox"), S("Gray"), S("Hunt")})
                    if (rs.field(c).toString().contains(last))
                        names << last;
            if (!names.isEmpty())
                out << names.join(QLatin1Char('|'));
        }
        return out;
    }

    ResultsRound m_round;
    ResultsScreenView* m_previousView = nullptr;
    int m_files = 0;
};
