/*
 * Builds the lines of the IST and Take Your Mark lists from the meet database and writes each list
 * to its file. The line builders return plain text lines and let a DbError pass up; the save
 * functions check the folder or the rows, catch the error and hand the result of the write to one
 * reporting helper. GetEventData replaces the shared current event, which roundOf and the diving
 * check read, so an event has to be loaded before its format is asked for. The saves that walk
 * over several events load the screen's event again after their loops.
 */
#include "results/startlists.h"

#include "common/namesdates.h"
#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/currentevent.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMap>

#include <cmath>

Q_LOGGING_CATEGORY(lcStartLists, "corvalen.results.startlists")

namespace startlists
{
namespace
{
// The engine's reason for the director; the refused statement goes to the log only.
QString reasonOf(const DbError& e)
{
    // The full message goes out through a "%s" format, so a percent sign inside it is not read as
    // a format.
    qCWarning(lcStartLists, "%s", qUtf8Printable(e.message()));
    return e.reason();
}

QString text(const Recordset& rs, const char* field)
{
    return rs.field(QString::fromLatin1(field)).toString();
}

int whole(const Recordset& rs, const char* field)
{
    return ValInt(text(rs, field));
}

// A ";" moves the fields the timing software reads; a line break splits the record.
bool unsafe(const QString& value)
{
    return value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('\r')) ||
           value.contains(QLatin1Char('\n'));
}

// Diving is told by the title alone, in either case. An event number missing from the title list
// has an empty title and so counts as swimming.
bool isDiving(const QString& title)
{
    return title.contains(QLatin1String("DIVING"), Qt::CaseInsensitive);
}

// Event number -> title of the main event list (the number field and the blank after it cut off).
QHash<int, QString> mainEventTitles()
{
    QStringList lines;
    FillEventList(lines, false, MainEventsOnly);
    QHash<int, QString> titles;
    // Entry 0 is passed over; the events start at 1.
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int event = ValInt(line.left(3));
        // The first line of an event number wins, and later lines with the same number are
        // ignored. A line of ten characters or fewer stays whole, number included.
        if (!titles.contains(event))
            titles.insert(event, line.size() <= 10 ? line : line.mid(6));
    }
    return titles;
}

// One pass over the entries: which kind of entry to take, which two columns hold its heat and
// lane, and the round letter for the header lines. The column names go into the SQL text itself,
// so they must stay fixed names from the table below and not come from data.
struct Section {
    const char* ri;
    const char* heat;
    const char* lane;
    const char* round;
    bool lanes; // lane above 0 (swimmers), else lane 0 (divers)
    int events; // 0 all, 1 not diving, 2 diving prelims-and-finals, 3 diving
};

// Reports the outcome of a write. The success text, style and title count only when `ok` is true;
// a failed write goes to reportNotSaved with the path in it.
void done(bool ok, const QString& path, const QString& success, int style, const QString& title)
{
    if (ok)
        MsgBox(success, style, title);
    else
        reportNotSaved(QStringLiteral("The file ") + QDir::toNativeSeparators(path),
                       QString::fromLatin1(FileNotWrittenReason).arg(QDir::toNativeSeparators(path)));
}

// An empty result means that no folder has been set, and both IST saves then stop with "Set Path
// first!". The path they write to comes from TimerFileFolderPath().
QString timerFolder()
{
    return meetState().SetupValues.value(SetupTimerFileFolder).trimmed();
}
} // namespace

// ---- IST start list

QStringList istStartListLines(int diverGroup, QString& problem)
{
    // A refused list and a meet without heats both come back without lines; `problem` is what
    // tells them apart, so it must start empty.
    problem.clear();
    const QHash<int, QString> titles = mainEventTitles();
    // An entry without its own kind takes its event's.
    QHash<int, bool> prelimFinal;
    // Answers from a cache because a miss loads the event over the shared current event. Each
    // diving event is loaded once at most, however many divers it has, and the caller has to load
    // its own event again afterwards.
    const auto isPrelimFinal = [&prelimFinal](int event) {
        auto it = prelimFinal.find(event);
        if (it == prelimFinal.end()) {
            GetEventData(static_cast<qint16>(event));
            it = prelimFinal.insert(event, isPrelimFinalFormat(currentEvent().CurEventFormat));
        }
        return *it;
    };
    // The order here is the order in the file: prelims of swimmers and relays, then their finals,
    // then the divers of both rounds. Divers are stored with lane 0, so they need passes of their
    // own.
    static const Section sections[] = {
        {"I", "PRELIMHEAT", "PRELIMLANE", "P", true, 1},  {"R", "PRELIMHEAT", "PRELIMLANE", "P", true, 0},
        {"I", "FINALHEAT", "FINALLANE", "F", true, 1},    {"R", "FINALHEAT", "FINALLANE", "F", true, 0},
        {"I", "PRELIMHEAT", "PRELIMLANE", "P", false, 2}, {"I", "FINALHEAT", "FINALLANE", "F", false, 3},
    };
    QStringList out;
    Database& db = meetDatabase();
    // A count below 1 is raised to 1, which gives each diver a group of his own.
    const int group = qMax(1, diverGroup);
    for (const Section& sec : sections) {
        const QString heat = QString::fromLatin1(sec.heat);
        const QString lane = QString::fromLatin1(sec.lane);
        // An entry with a blank RI takes the IR of its event. The joins drop an entry whose
        // athlete or team row is missing. The order by event, heat and lane is what lets the loop
        // below find a new event or heat by comparing with the row before.
        const QString sql =
            QStringLiteral(
                "SELECT e.EVENT AS EVENT, ifnull(e.%1, 0) AS HEAT, ifnull(e.%2, 0) AS LANE, "
                "e.EXHIBITION AS EXHIBITION, a.LAST AS LAST, a.FIRST AS FIRST, t.INITIALS AS INITIALS, "
                "t.NAMEE AS TEAMNAME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t "
                "ON t.TEAMID = a.CLUB WHERE upper(trim(CASE WHEN trim(ifnull(e.RI, '')) = '' THEN (SELECT IR "
                "FROM events WHERE EVENTNUM = e.EVENT LIMIT 1) ELSE e.RI END)) = ? AND e.EVENT <> 0 AND "
                "ifnull(e.%1, 0) > 0 AND ifnull(e.%2, 0) %3 ORDER BY e.EVENT, ifnull(e.%1, 0), "
                "ifnull(e.%2, 0)")
                .arg(heat, lane, sec.lanes ? QStringLiteral("> 0") : QStringLiteral("= 0"));
        Recordset rs = db.openRecordset(sql, {QString::fromLatin1(sec.ri)});
        // Heats in the result are above 0, so -1 makes the first row count as a new heat.
        int previousEvent = -1;
        int previousHeat = -1;
        int groupNumber = 0;
        int place = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int event = whole(rs, "EVENT");
            const int rowHeat = whole(rs, "HEAT");
            const QString title = titles.value(event);
            // Whether a row is taken depends on its event alone. An event is therefore taken or
            // passed over whole, and a heat cannot lose its header line to a skipped first row.
            bool take = true;
            if (sec.events == 1)
                take = !isDiving(title);
            else if (sec.events == 2)
                take = isDiving(title) && isPrelimFinal(event);
            else if (sec.events == 3)
                take = isDiving(title);
            const bool newEvent = event != previousEvent;
            const bool newHeat = newEvent || rowHeat != previousHeat;
            previousEvent = event;
            previousHeat = rowHeat;
            // Divers are numbered afresh for each event but run on across its stored heats, as the
            // groups in the file replace those heats.
            if (!sec.lanes && newEvent) {
                groupNumber = 0;
                place = 0;
            }
            if (!take)
                continue;
            const QString last = text(rs, "LAST").trimmed();
            const QString first = text(rs, "FIRST").trimmed();
            const QString initials = text(rs, "INITIALS").trimmed();
            const QString team = text(rs, "TEAMNAME").trimmed();
            // One bad name gives up the whole list, including the sections already built, so a
            // timer does not get a part of it.
            if (unsafe(last) || unsafe(first)) {
                // Both names go in through one arg call, so a name that itself holds "%2" is not
                // taken for a place to fill.
                problem = QStringLiteral("The name of %1 %2 holds a \";\" or a line break.").arg(first, last);
                return {};
            }
            if (unsafe(initials) || unsafe(team)) {
                problem =
                    QStringLiteral("The team %1 (%2) holds a \";\" or a line break in its name or initials.")
                        .arg(team, initials);
                return {};
            }
            const QString round = QString::fromLatin1(sec.round);
            int position = whole(rs, "LANE");
            if (sec.lanes) {
                if (newHeat)
                    out << QStringLiteral("%1;%2;%3;%4").arg(event).arg(rowHeat).arg(round, title);
            } else {
                // Opens a group at the first diver and whenever the last one is full. With a group
                // of 8 and 10 divers, header 1 is followed by positions 1 to 8 and header 2 by
                // positions 1 and 2.
                if (place == 0 || place >= group) {
                    ++groupNumber;
                    place = 0;
                    out << QStringLiteral("%1;%2;%3;%4").arg(event).arg(groupNumber).arg(round, title);
                }
                // The stored lane of a diver is 0, so the place in the group is written in its
                // stead.
                position = ++place;
            }
            QString line = QStringLiteral("; ;") + QString::number(position) + QLatin1Char(';');
            // An individual row carries last name, first name, initials and team. A relay row has
            // one field fewer: with first name "A", initials "SHK", team "Sharks" and lane 4 it
            // reads "; ;4;SHK A;SHK;Sharks".
            if (QString::fromLatin1(sec.ri) == QLatin1String("R"))
                line += initials + QLatin1Char(' ') + first + QLatin1Char(';') + initials + QLatin1Char(';') +
                        team;
            else
                line +=
                    last + QLatin1Char(';') + first + QLatin1Char(';') + initials + QLatin1Char(';') + team;
            // A set flag is stored as -1. The extra field comes last, so the fields before it keep
            // their places.
            if (whole(rs, "EXHIBITION") == -1)
                line += QStringLiteral(";X");
            out << line;
        }
    }
    return out;
}

void saveIstStartList(const ResultsScreenState& s)
{
    // A busy screen is ignored without a message.
    if (s.ScreenBusy)
        return;
    if (timerFolder().isEmpty()) {
        MsgBox(QStringLiteral("Set Path first!"));
        return;
    }
    const QString path = QDir(TimerFileFolderPath()).filePath(QStringLiteral("STARTLIST.SLX"));
    QString problem;
    QStringList lines;
    {
        // The block ends before any message box opens, and the life of the pointer object ends
        // with it.
        BusyPointer busy;
        try {
            // The lane count of the round decides the size of the diving groups; the meet's lane
            // count stands in when the round has none.
            lines = istStartListLines(s.RoundLanes > 0 ? s.RoundLanes : meetState().LaneCount, problem);
        } catch (const DbError& e) {
            // A database error takes the same way out as a bad name: a text in `problem`, and no
            // file is touched.
            problem = QStringLiteral("The start list could not be read from the meet: ") + reasonOf(e);
        }
        // The section of divers loaded other events; the screen's event comes back.
        try {
            // An error here is let go. The lines or the problem text are already at hand and do
            // not depend on this load.
            GetEventData(s.EventNumber);
        } catch (const DbError&) {
        }
    }
    // `problem` decides, not the number of lines: a list that is empty without a problem is still
    // written.
    if (!problem.isEmpty()) {
        MsgBox(problem + QStringLiteral("\rCorrect it and save the start list again; nothing was written."),
               vb::Exclamation + vb::OKOnly, QStringLiteral("Not Saved"));
        return;
    }
    done(writeLines1252(path, lines), path,
         QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" saved."), vb::OKOnly,
         QStringLiteral("Corvalen"));
}

// ---- IST event list

int doubleLengths(double distance, int pool)
{
    // Half the number of pool lengths, with halves going to the even number. In a 25 pool, 200
    // gives 200 / 50 = 4, 75 gives 1.5 and so 2, and 25 gives 0.5 and so 0. A pool length of 0 or
    // less counts as 25, which also keeps the division valid.
    return RoundHalfEven(distance / (2.0 * (pool > 0 ? pool : 25)));
}

QStringList istEventListLines(const QString& round)
{
    Database& db = meetDatabase();
    // The length is read as a number and rounded; one that comes out at 0 or below is replaced by
    // 25.
    int pool = RoundHalfEven(Val(db.scalar(QStringLiteral("SELECT POOLLENGTH FROM meet")).toString()));
    if (pool <= 0)
        pool = 25;
    QStringList titles;
    // Titles are matched to the query rows by position, not by event number. The ORDER BY below
    // must therefore give the same order as this list, or events get each other's titles.
    FillEventList(titles, false, 0);
    QStringList out;
    Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT EVENTNUM, SX, LOW, HIGH, EVENTDIST, strokecode, IR FROM events ORDER BY EVENTNUM, "
        "ifnull(trim(SUB), '') COLLATE NOCASE"));
    // Counting starts at 1 because entry 0 of the title list is not an event. A row past the end
    // of the list gets an empty title.
    for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
        const double distance = Val(text(rs, "EVENTDIST"));
        // The position of each field is its meaning to the reader of the file, so an empty value
        // still keeps its place between the semicolons.
        out << QStringList{QString::number(whole(rs, "EVENTNUM")),
                           titles.value(row).mid(5).trimmed(),
                           QString::number(doubleLengths(distance, pool)),
                           text(rs, "SX"),
                           text(rs, "LOW"),
                           text(rs, "HIGH"),
                           QString::number(ValInt(text(rs, "EVENTDIST"))),
                           text(rs, "strokecode"),
                           text(rs, "IR"),
                           round}
                   .join(QLatin1Char(';'));
    }
    return out;
}

void saveIstEventList(const ResultsScreenState& s)
{
    if (s.ScreenBusy)
        return;
    if (timerFolder().isEmpty()) {
        MsgBox(QStringLiteral("Set Path first!"));
        return;
    }
    const QString path = QDir(TimerFileFolderPath()).filePath(QStringLiteral("generic.sch"));
    // "No" is the default button, and anything but a clear Yes leaves the earlier file alone.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("Over-write existing event file?"), vb::YesNo + vb::DefaultButton2,
               QStringLiteral("File Exists")) != vb::Yes)
        return;
    // One pass answers two questions: whether there are events at all, and whether any of them has
    // prelims, which decides if the round has to be asked for.
    bool anyEvent = false;
    bool prelims = false;
    try {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT DESC FROM events"));
        for (; !rs.eof(); rs.moveNext()) {
            anyEvent = true;
            prelims = prelims || isPrelimFinalFormat(text(rs, "DESC"));
        }
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The events could not be read: ") + reasonOf(e), vb::Exclamation + vb::OKOnly);
        return;
    }
    if (!anyEvent) {
        MsgBox(QStringLiteral("No events entered yet!"));
        return;
    }
    // Finals unless the meet has a prelims event and the director does not answer Yes. The one
    // letter goes on every line of the list, timed finals included.
    QString round = QStringLiteral("F");
    if (prelims &&
        MsgBox(
            QStringLiteral("This meet has some events that are PRELIMS and FINALS.\r\rDo you want the event "
                           "list for FINALS at this time?\r\r   Answer YES for FINALS,  NO for PRELIMS."),
            vb::YesNo, QStringLiteral("Prelims or Finals?")) != vb::Yes)
        round = QStringLiteral("P");
    QStringList lines;
    {
        BusyPointer busy;
        try {
            lines = istEventListLines(round);
        } catch (const DbError& e) {
            MsgBox(QStringLiteral("The events could not be read: ") + reasonOf(e),
                   vb::Exclamation + vb::OKOnly);
            return;
        }
    }
    done(writeLines1252(path, lines), path,
         QStringLiteral("Event list savid in ") + QDir::toNativeSeparators(path) + QLatin1Char('.'),
         vb::Information + vb::OKOnly, QStringLiteral("SAVED"));
}

// ---- Take Your Mark

QString tymLaneLine(const QString& lane, const QString& name, const QString& age, const QString& team)
{
    // The widths are 2 + 30 + 4 + 20 = 56. Longer texts are cut to their width, since a line that
    // grew would push the later columns out of place. The lane keeps its last two characters, so
    // "3" becomes " 3".
    return lane.trimmed().rightJustified(2).right(2) + name.leftJustified(30, QLatin1Char(' '), true) +
           age.trimmed().leftJustified(4, QLatin1Char(' '), true) +
           team.trimmed().leftJustified(20, QLatin1Char(' '), true);
}

namespace
{
QString emptyLane(int lane)
{
    return tymLaneLine(QString::number(lane), QString(), QString(), QString());
}

// Right-aligned in three places, keeping the last three: "7" gives two blanks and 7, "1234" gives
// "234".
QString three(const QString& number)
{
    return number.trimmed().rightJustified(3).right(3);
}

// Event 7 in the finals gives EV007F.QV. The number is held to three digits, so the name keeps its
// length; a negative number counts as 0.
QString tymPath(int event, const QString& round)
{
    const QString folder =
        QDir::fromNativeSeparators(meetState().SetupValues.value(SetupTymFolder).trimmed());
    return QDir(folder).filePath(QStringLiteral("EV") +
                                 QString::number(qMax(0, event) % 1000).rightJustified(3, QLatin1Char('0')) +
                                 round + QStringLiteral(".QV"));
}
} // namespace

QStringList tymEventLines(int event, const QString& round, const QString& description, int laneCount)
{
    // Any round other than "F" reads the prelim columns. The column names are chosen from these
    // fixed words, while the event number is bound as a parameter.
    const bool finals = round == QLatin1String("F");
    const QString heat = finals ? QStringLiteral("FINALHEAT") : QStringLiteral("PRELIMHEAT");
    const QString lane = finals ? QStringLiteral("FINALLANE") : QStringLiteral("PRELIMLANE");
    // Entries without a heat or lane of the round have no place in a start list.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT ifnull(e.%1, 0) AS HEAT, ifnull(e.%2, 0) AS LANE, a.FIRST AS FIRST, a.LAST AS LAST, "
            "a.AGE AS AGE, t.NAMEE AS TEAMNAME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
            "JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT = ? AND ifnull(e.scr, 0) <> -1 AND "
            "ifnull(e.Bonus, 0) <> -1 AND ifnull(e.%1, 0) > 0 AND ifnull(e.%2, 0) > 0 ORDER BY "
            "ifnull(e.%1, 0), ifnull(e.%2, 0)")
            .arg(heat, lane),
        {event});
    // No header lines either, so that the caller can tell by an empty list that there is no file
    // to write.
    if (rs.eof())
        return {};
    QStringList out{three(QString::number(event)), description};
    int previousHeat = 0;
    // `c` is the next lane due in the current heat. With six lanes and entries in 2 and 4, lane 1
    // is filled before the first entry, lane 3 before the second, and 5 and 6 when the heat
    // closes.
    int c = 1;
    while (!rs.eof()) {
        const int rowHeat = whole(rs, "HEAT");
        const int rowLane = whole(rs, "LANE");
        if (rowHeat != previousHeat) {
            // Fills the heat just ended up to the lane count before the next header. The stored
            // heats are above 0, so a previous heat of 0 means that none is open yet.
            if (previousHeat != 0)
                for (; c <= laneCount; ++c)
                    out << emptyLane(c);
            out << three(QString::number(rowHeat));
            c = 1;
        }
        for (; rowLane > c; ++c)
            out << emptyLane(c);
        QString first = text(rs, "FIRST");
        QString last = text(rs, "LAST");
        ProperName(first, last);
        out << tymLaneLine(QString::number(rowLane), last + QStringLiteral(", ") + first, text(rs, "AGE"),
                           text(rs, "TEAMNAME"));
        previousHeat = rowHeat;
        ++c;
        rs.moveNext();
    }
    // The last heat has no row after it to close it, so its remaining lanes are filled here.
    for (; c <= laneCount; ++c)
        out << emptyLane(c);
    return out;
}

namespace
{
// "P" needs both the screen's choice and an event that has prelims; a timed final gives "F"
// whatever is chosen. The format is that of the current event, which must be loaded before this is
// called.
QString roundOf(const ResultsScreenState& s)
{
    return s.RoundOption == 1 && isPrelimFinalFormat(currentEvent().CurEventFormat) ? QStringLiteral("P")
                                                                                    : QStringLiteral("F");
}

void saveThisEvent(const ResultsScreenState& s)
{
    const QString path = tymPath(s.EventNumber, roundOf(s));
    QStringList lines{three(QString::number(s.EventNumber)), s.EventTitle};
    Database& work = *meetState().ReportDatabase;
    // The columns go through val() so that they sort as numbers: lane 10 comes after lane 9, not
    // after lane 1.
    const QString order =
        s.LaneOrderMode ? QStringLiteral("val(LANE), val(HEAT)") : QStringLiteral("val(HEAT), val(LANE)");
    Recordset rs =
        work.openRecordset(QStringLiteral("SELECT HEAT, LANE, NAMEE, AGE, TEAM FROM \"%1\" ORDER BY %2")
                               .arg(s.WorkTableName, order));
    // Checked before any file is touched: an event without rows leaves an earlier start list alone.
    if (rs.eof()) {
        MsgBox(QStringLiteral("No Entries in this event."), vb::Critical + vb::OKOnly,
               QStringLiteral("Note"));
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString lane = text(rs, "LANE");
        // Lane 1 opens a heat, so the line with the heat number goes ahead of it.
        if (ValInt(lane) == 1)
            lines << three(text(rs, "HEAT"));
        // A null name marks a lane without a swimmer, which still gets its line.
        if (rs.field(QStringLiteral("NAMEE")).isNull())
            lines << emptyLane(ValInt(lane));
        else
            lines << tymLaneLine(lane, text(rs, "NAMEE"), text(rs, "AGE"), text(rs, "TEAM"));
    }
    // Character 26 is the old DOS mark for the end of a text file.
    lines << QString(QChar(26));
    done(writeLines1252(path, lines), path, QStringLiteral("Event file for TYM saved!"),
         vb::Information + vb::OKOnly, QStringLiteral("Finshed"));
}

void saveAllEvents(ResultsScreenState& s)
{
    const ResultsScreenHooks& hooks = resultsScreenHooks();
    // The hooks belong to one screen at a time, so they are called just when they are this
    // screen's. The save comes before the entries are read.
    if (hooks.state == &s && hooks.saveevent)
        hooks.saveevent();
    s.SaveRefused = 0;
    QList<int> events;
    // Events that share a number have one file between them, hence DISTINCT.
    Recordset list = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT EVENTNUM FROM events WHERE EVENTNUM > 0 ORDER BY EVENTNUM"));
    for (; !list.eof(); list.moveNext())
        events << ValInt(list.field(0).toString());
    if (events.isEmpty())
        return;
    QString failed;
    for (int event : events) {
        // Must come before roundOf, which reads the format of the event loaded here.
        GetEventData(static_cast<qint16>(event));
        const QString round = roundOf(s);
        QString description, line;
        bool found = false;
        GetEventName(static_cast<qint16>(event), true, description, found, line);
        const QStringList lines = tymEventLines(event, round, description, meetState().LaneCount);
        // An event without seeded entries gets no file, and one written earlier is left as it is.
        if (lines.isEmpty())
            continue;
        const QString path = tymPath(event, round);
        // The first failed write ends the run and is the one reported. Files written before it
        // stay.
        if (!writeLines1252(path, lines)) {
            failed = path;
            break;
        }
    }
    // The loop left another event loaded. The screen's own comes back before the messages and
    // before the reload hook runs.
    GetEventData(s.EventNumber);
    if (failed.isEmpty())
        MsgBox(QStringLiteral("Event files for Take Your Mark saved!"));
    else
        done(false, failed, QString(), 0, QString());
    if (hooks.state == &s && hooks.reload)
        hooks.reload();
}
} // namespace

TymDialogs& tymDialogs()
{
    // Made at the first call and kept until the program ends. Callers get a reference, so they all
    // read and change the same answers.
    static TymDialogs answers;
    return answers;
}

void takeyourmark(ResultsScreenState& s, const QString& choice)
{
    // "1" is the event on the screen; any other text that is not empty means all events.
    if (choice.isEmpty())
        return;
    try {
        if (choice == QLatin1String("1"))
            saveThisEvent(s);
        else
            saveAllEvents(s);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The start lists could not be read from the meet: ") + reasonOf(e),
               vb::Exclamation + vb::OKOnly, QStringLiteral("Not Saved"));
    }
}
} // namespace startlists
