/*
 * Edits lists of cut times per event in a grid and keeps them in the meet database. Stored rows in
 * cuts1, one per event, sub event and list, are turned into one hstable row per event with up to
 * five list columns, and a save turns them back. The button methods save the grid first, change
 * cuts1, and then reload, because the next save rewrites the shown lists from hstable. The meet
 * type, chosen lists, awards and scoring travel as a five-character text shared through
 * meetState().CutType and stored in TYPE. Adding and renaming take two clicks, with m_pending
 * remembering which one was begun.
 */
#include "reference/cutscreen.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "reference/eventmessages.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace cutmsg
{
QString notTimedFinals()
{
    return QStringLiteral("You have some events that are NOT Timed Final Events.\r\r"
                          "The options for A meet and A-B Meets are only intended for "
                          "Timed Final events, events that are contested ONCE rather than "
                          "having two rounds (prelims and then finals).\r\r"
                          "DO NOT use these features for other than TIMED FINAL EVENTS.");
}

QString help()
{
    return QStringLiteral(
        "  NOTES FOR USING CUTS.  SEE HELP SCREENS FOR MORE DETAILS.\r\r"
        "These cuts are for actions taken DURING THE MEET and NOT as ENTRY TIME STANDARDS.\r\r"
        "You may choose to have cut times but take no action with them other "
        "than to mark who has achieved the cut times in each event.\r\r"
        "Choosing an 'A MEET' means that you will specify a cut time as an A CUT "
        "and those faster than the time will be A swimmers and those slower will "
        "be B swimmers.  \r\r"
        "Choosing an 'A-B MEET' means that you will specify a time for an A CUT and "
        "another for a B CUT. Those who swim under the A CUT are A Swimmers, those "
        "who swim slower than the A CUT but faster than the B CUT are B Swimmers and "
        "those slower than the B CUT are C swimmers.\r\r"
        "You may choose how to handle awards and scoring for such meets.\r\r"
        "   CUT TIMES ARE NOT YET IMPLEMENTED FOR MULTI EVENTS.");
}

QString added(const QString& name)
{
    return QStringLiteral("Time Standard ") + name +
           QStringLiteral(" is now ready for time entry.\r\r"
                          "Just enter times into the correct column, no punctuation, last digit in the "
                          "HUNDREDTHS place.");
}

QString sureDelete(const QString& caption)
{
    return QStringLiteral("Sure you wish to delete ") + caption +
           QStringLiteral("?\r\rIf not, first click on the column of the cut to delete.");
}

QString confirmRename(const QString& caption, const QString& newName)
{
    return QStringLiteral("Rename  ") + caption + QStringLiteral("   as   ") + newName + QStringLiteral("?");
}

QString merge(const QString& first, const QString& second)
{
    return QStringLiteral("You may merge two cut times lists into one if the two lists have no events in "
                          "common.\r\r"
                          "This might be useful in combines a Girls cut list with a corresponding Boys list, "
                          "for example.\r\r"
                          "This operation is NOT REVERSIBLE so you may want to BACKUP your meet first.\r\r\r"
                          "Are you ready to combine ") +
           first + QStringLiteral(" with ") + second + QStringLiteral("?");
}

QString sureExport(const QString& caption)
{
    return QStringLiteral("Sure you wish to export ") + caption +
           QStringLiteral("?\r\rIf not, first click on the column of the cut to export.");
}

// CmdExport shows this before it writes the file. The digit form described here is what
// cutExportDigits writes and what CmdImport reads back.
QString exportReminders()
{
    return QStringLiteral(
        "Cuts will be exported as a TAB DELIMITED file which may be exchanged with other\r"
        "Corvalen users or editited in a spread if necessary.\r\r"
        "If working in a spread sheet one must be VERY careful to adhere to these rules:\r"
        "  1. Cuts are matched by event number so be sure numbers are correct.\r"
        "  2. TIMES must be DIGITS ONLY with the last being the HUNDREDTHS PLACE\r"
        "      i.e.  12345 means 1:23.45,   2345 means 23.45,  3400 means 34.00.\r"
        "  3. The maximum length of the cut NAME is 8 characters.\r\r"
        "NOT FOLLOWING TO THESE RULES WILL MEAN GARBLED DATA.\r\r"
        "When this data is set up in a spread sheet only the first three columns of data will be read"
        " from the file: Event Number, Time and Name.\r\r"
        "  Ready to Export Cuts?");
}

// The ignored first line matches CmdImport, which starts reading at the second line. CmdExport
// puts its version line there.
QString importReminder()
{
    return QStringLiteral(
        "When this data is set up in a spread sheet only the first three columns of data will be read"
        " from the file: Event Number, Time and Name.  Be sure to Save As a TAB Delimited file from the "
        "spread sheet."
        "TIMES must be DIGITS ONLY with the last being the HUNDREDTHS PLACE"
        "  i.e.  12345 means 1:23.45,   2345 means 23.45,  3400 means 34.00.\r\r"
        "Cuts already entered and NOT contained in this file will be left intact.\r\r"
        "The first line of the spread sheet is ignored and may be used for any purpose.");
}

QString fileExists(const QString& path)
{
    return QStringLiteral("File ") + path + QStringLiteral(" already exists!\r\rOK to erase existing file?");
}

QString chooseAnother(const QString& path)
{
    return QStringLiteral("File ") + path + QStringLiteral(" already exists, choose another location.");
}

QString exported(const QString& path)
{
    return QStringLiteral("File exported as: ") + path +
           QStringLiteral(".\r\rThis file may be imported by Corvalen.");
}

QString seedTimesReminder()
{
    return QStringLiteral(
        "If you choose to place swimmers into the A/B/C category based on their times\r"
        "accomplished in the meet then the following may happen:\r\r"
        "A swimmer who has already made the A time previously may have an off day\r"
        "and swim slowly enough that he does not quite make the A time in this meet.\r"
        "This might place him in first place in the B category.\r\r\r"
        "On the other hand if he comes in to this meet having made the A time\r"
        "then his seed time would keep him in the A category REGARDLESS of his time in this meet.");
}
} // namespace cutmsg

namespace
{
// The hstable statements spell out five RECORD and five cut columns, and the printed rows five
// RELAY columns, so this number can't be raised without changing those texts too.
constexpr int MaxLists = 5;
const char* const ReminderTitle = cutmsg::ReminderTitle;

QString L(const char* text)
{
    return QString::fromLatin1(text);
}

// Gives the database that holds hstable: the report database while it is open, otherwise the meet
// database. The choice is made anew at each call, so a grid loaded into one database is found
// again by a save only while the same choice still holds.
Database& workDatabase()
{
    const std::shared_ptr<Database>& report = meetState().ReportDatabase;
    return report && report->isOpen() ? *report : meetDatabase();
}

// Positions count from 1, as in the five-character option text. A position past the end gives a
// blank, so a short or empty CutType reads as "nothing chosen"; a position below 1 is not allowed.
QChar at(const QString& text, int position)
{
    return position <= text.size() ? text.at(position - 1) : QLatin1Char(' ');
}

// The stored options of a row, as SetGrid reads them.
QString storedType(const QVariant& type)
{
    // A row without a type counts as meet type 1 with the other four places blank.
    if (type.isNull())
        return QStringLiteral("1    ");
    // The last argument cuts longer text, so the result has exactly five characters: "21" becomes
    // "21" and three blanks.
    return type.toString().leftJustified(5, QLatin1Char(' '), true);
}

// The Transaction is created inside the lambda handed to retryWhenBusy, so each run of it begins
// with its own transaction. When work throws, the commit is not reached.
template <typename F> void inTransaction(F&& work)
{
    retryWhenBusy([&] {
        Transaction t(meetDatabase());
        work();
        t.commit();
    });
}

// Compares trimmed names without regard to case and gives the first match, counted from 0, or -1
// when there is none.
int indexOfName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The description of an event for the export file, from its first events row.
QString exportDescription(qint16 event)
{
    // An event may have several rows, one per sub event; the lowest sub supplies the description.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT * FROM events WHERE eventnum = ? ORDER BY sub LIMIT 1"), {int(event)});
    if (rs.eof())
        return QString();
    const auto text = [&](const char* field) {
        // A column that the events table lacks gives an empty text instead of a failed lookup.
        return rs.hasField(QString::fromLatin1(field)) ? rs.field(QString::fromLatin1(field)).toString()
                                                       : QString();
    };
    return text("EVENTSEX") + u' ' + text("AgeGroup") + u' ' + text("EVENTDIST") + u' ' + text("STROKENAME");
}
} // namespace

// Turns stored seconds into the text shown in the grid. For "9.5", when SecondsToTime gives
// nothing, the result is two blanks and ":09.50". Blank and zero cuts keep whatever SecondsToTime
// returns.
QString cutShownTime(const QString& seconds)
{
    const QString shown = SecondsToTime(seconds.trimmed(), false);
    const double value = Val(seconds);
    // A stored cut under ten seconds keeps its time on this screen, so a save never erases it.
    if (shown.isEmpty() && value > 0 && value < 10)
        return QStringLiteral("  :0") + QString::number(value, 'f', 2);
    return shown;
}

// Strips the shown time to digits for the export file: 1:23.45 becomes 12345. Blanks in front of
// the time stay in the text.
QString cutExportDigits(const QString& seconds)
{
    QString shown = cutShownTime(seconds);
    // A shown time without a decimal point counts as no time and is written as one blank, so the
    // line keeps its time field between the tabs.
    if (!shown.contains(QLatin1Char('.')))
        return QStringLiteral(" ");
    // Without a colon, indexOf gives -1 and the count is 0, so nothing is removed. The point is
    // searched for afterwards, because removing the colon shifts its position.
    shown.remove(shown.indexOf(QLatin1Char(':')), shown.contains(QLatin1Char(':')) ? 1 : 0);
    shown.remove(shown.indexOf(QLatin1Char('.')), 1);
    return shown;
}

// Forces the .txt ending by cutting the file name at its first dot: "cuts/girls.2.csv" becomes
// "cuts/girls.txt". The folder part is kept with its closing separator, since only the length of
// the file name is taken off.
QString cutExportPath(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + base + QStringLiteral(".txt");
}

// Reads the same database that workDatabase picks. The column order matters to columnName: event,
// description, five times, then the five list names.
std::unique_ptr<GridSource> CutScreen::gridSource() const
{
    const std::shared_ptr<Database>& report = meetState().ReportDatabase;
    return std::make_unique<QuerySource>(
        report && report->isOpen() ? report : meetState().MeetDatabase,
        QStringLiteral("SELECT EVENT, MESSAGE1, RECORD1, RECORD2, RECORD3, RECORD4, RECORD5, cut1, cut2, cut3, "
                       "cut4, cut5 FROM hstable ORDER BY val(EVENT), trim(substr(EVENT, 4, 2))"));
}

// Grid columns count from 0 and the first two are the event and its description, so column 2 is
// the first list. A column that belongs to no shown list gives an empty text, which the callers
// take as "no column clicked".
QString CutScreen::columnName(int column) const
{
    const int k = column - 1;
    if (column < 2 || k > std::min<int>(MaxLists, m_names.size()))
        return QString();
    return m_names.at(k - 1);
}

// Loads the grid first, then gives the novice help, then warns about events that are not timed
// finals.
void CutScreen::open(CutScreenValues& v)
{
    SetGrid(v);
    help();
    QVariant notFinals;
    // If the count is never assigned, notFinals stays null, reads as 0 and the warning is left
    // out; the screen opens all the same.
    resumeNext([&] {
        notFinals = meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM events WHERE val(events.desc) > 3"));
    });
    if (notFinals.toInt() > 0)
        MsgBox(cutmsg::notTimedFinals(), vb::Critical, L(ReminderTitle));
}

// Switches the frames to fit the chosen meet type and records it in v. Option 3 turns on the A-B
// frames and the others the A frames, which are enabled just for option 2. No compatibility check
// is made here, so loadGrid can call it without raising messages; meetTypeReleased makes that
// check.
void CutScreen::meetTypeChosen(CutScreenValues& v, int option) const
{
    v.meetType = option;
    const bool ab = option == 3;
    v.frameAMeet = v.frameAAwards = v.frameAScore = !ab;
    v.frameABMeet = v.frameABAwards = v.frameABScore = ab;
    v.aFramesEnabled = option == 2;
    // Type 1 uses neither awards nor scoring, so both go back to their first choice.
    if (option == 1) {
        v.awardsA = 1;
        v.scoringA = 1;
    }
}

// A database error ends here as a message, so callers get no sign that the reload failed.
void CutScreen::SetGrid(CutScreenValues& v)
{
    try {
        loadGrid(v);
    } catch (const DbError& e) {
        MsgBox(notSavedReason(e), vb::Critical);
    }
}

// Rebuilds hstable from the event list and cuts1, then sets the option controls from the stored
// type. Events come from FillEventList and not from cuts1, so an event without cuts still gets a
// row to type into.
void CutScreen::loadGrid(CutScreenValues& v)
{
    Database& work = workDatabase();
    QStringList lines;
    FillEventList(lines, false, 0);
    // This order decides which list stands in which column until the next load. SaveCuts,
    // columnName and the list numbers in CutType all rely on it.
    m_names = cutListNames();
    const int shown = std::min<int>(MaxLists, m_names.size());

    struct CutRow {
        QString sub, cut, name;
        QVariant type;
    };
    // Groups the stored cuts by event number and trimmed sub event, so that each event line finds
    // its rows with one lookup.
    QHash<QPair<int, QString>, QVector<CutRow>> byEvent;
    {
        // Stored order matters: the first row of a group supplies the type, and the first row of a
        // list in a group supplies the time.
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT EVENT, SUB, CUT, Name, TYPE FROM cuts1 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            byEvent[{rs.field(0).toInt(), rs.field(1).toString().trimmed()}].append(
                {rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(), rs.field(4)});
    }

    bool sawRows = false;
    QString lastType;
    int rows = 0;
    {
        // Emptying and refilling hstable are one transaction, so an error halfway doesn't commit a
        // partly filled grid.
        Transaction t(work);
        work.execute(QStringLiteral("DELETE FROM hstable"));
        Statement insert = work.prepare(
            QStringLiteral("INSERT INTO hstable (EVENT, MESSAGE1, RECORD1, RECORD2, RECORD3, RECORD4, RECORD5, "
                           "cut1, cut2, cut3, cut4, cut5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Starts at 1, as the first entry of the list is not used as an event; lines without a
        // positive event number are skipped as well.
        for (int i = 1; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            // The first five characters hold the event number in three places and the sub event in
            // two. The next 35 are the description.
            const QString head = line.left(5);
            if (Val(head) <= 0)
                continue;
            QVariantList values{head, line.mid(5).left(35)};
            // The entries start as null, which below means "no row of this list seen yet".
            QStringList times(MaxLists);
            const auto found = byEvent.constFind({ValInt(head), head.mid(3, 2).trimmed()});
            if (found != byEvent.constEnd() && !found->isEmpty()) {
                sawRows = true;
                // Each event with stored cuts overwrites this, so the last such event in list
                // order decides the type for the screen.
                lastType = storedType(found->first().type);
                for (const CutRow& row : *found) {
                    // Only the shown lists are searched. A row of a sixth or later list gives -1
                    // and is passed over.
                    const int k = indexOfName(m_names.mid(0, shown), row.name);
                    if (k >= 0 && times[k].isNull())
                        times[k] = cutShownTime(row.cut);
                }
            }
            // A missing time is stored as an empty text, not as NULL.
            for (int k = 0; k < MaxLists; ++k)
                values << (times[k].isNull() ? QVariant(QString()) : QVariant(times[k]));
            // Every row carries the names of the lists shown, so a save names every row of a column.
            for (int k = 0; k < MaxLists; ++k)
                values << (k < shown ? m_names.at(k) : QString());
            insert.execute(values);
            ++rows;
        }
        t.commit();
    }

    m_layout = CutGridLayout{};
    // The merge choosers offer all the lists, including those past the fifth that have no column.
    m_layout.mergeNames = m_names;
    v.merge1 = v.merge2 = m_names.isEmpty() ? QString() : m_names.first();

    // This is a reference to the shared value, so the selection lambda and the reads below see the
    // type just loaded. When no event has stored cuts, the earlier CutType stays in force.
    QString& cutType = meetState().CutType;
    if (sawRows) {
        cutType = lastType;
        const int type = ValInt(QString(at(cutType, 1)));
        if (type >= 1 && type <= 3) {
            meetTypeChosen(v, type);
            if (type == 2) {
                v.frameAScore = true;
                v.frameABScore = false;
            } else if (type == 3) {
                v.frameABScore = true;
                v.frameAScore = false;
            }
        } else {
            // A first character outside 1 to 3 is shown as type 1 with both score frames off.
            meetTypeChosen(v, 1);
            v.frameAScore = v.frameABScore = false;
        }
    }

    // With no events there are no columns or choosers either: the layout stays empty apart from
    // the merge names, and the selections in v are left as they were.
    m_layout.rows = rows > 0;
    if (!m_layout.rows)
        return;
    m_layout.columns = m_names.mid(0, shown);
    m_layout.choosers = m_layout.columns;
    // Turns a list number counted from 1 into a chooser index counted from 0. With three lists,
    // "2" gives 1, a blank or "0" gives -1 for no choice, and "5" falls back to 0, the first list.
    const auto selection = [&](int position) {
        if (m_layout.choosers.isEmpty())
            return -1;
        const int a = ValInt(QString(at(cutType, position)));
        return a >= 0 && a - 1 < m_layout.choosers.size() ? a - 1 : 0;
    };
    v.aCutAMeet = v.aCutABMeet = selection(2);
    v.bCutABMeet = selection(3);

    // Awards and scoring numbers run on across the two meet types: 1 to 3 and 1 to 2 for type 2, 4
    // to 7 and 3 to 5 for type 3. A number outside its own range becomes the first one of that
    // range.
    const QChar type = at(cutType, 1);
    const int w = ValInt(QString(at(cutType, 4)));
    const int s = ValInt(QString(at(cutType, 5)));
    if (type == u'2') {
        v.awardsA = w >= 1 && w <= 3 ? w : 1;
        v.scoringA = s >= 1 && s <= 2 ? s : 1;
    } else if (type == u'3') {
        v.awardsAB = w >= 4 && w <= 7 ? w : 4;
        v.scoringAB = s >= 3 && s <= 5 ? s : 3;
    }
}

// Packs the choices into five characters: meet type, A list, B list, awards, scoring. For an A-B
// meet with the first list as A, the second as B, awards 5 and scoring 4 the result is "31254".
// loadGrid reads the same places back, so both must change together. Each value has to fit in one
// digit.
QString CutScreen::buildCutType(const CutScreenValues& v) const
{
    QString type(5, QLatin1Char(' '));
    if (v.meetType >= 1 && v.meetType <= 3)
        type[0] = QChar(u'0' + v.meetType);
    if (v.meetType == 2) {
        // Chooser indexes count from 0 with -1 for no choice, so adding 1 stores "0" for none and
        // "1" for the first list.
        type[1] = QChar(u'0' + std::max(0, v.aCutAMeet + 1));
        if (v.awardsA >= 1)
            type[3] = QChar(u'0' + v.awardsA);
        if (v.scoringA >= 1)
            type[4] = QChar(u'0' + v.scoringA);
    } else if (v.meetType == 3) {
        type[1] = QChar(u'0' + std::max(0, v.aCutABMeet + 1));
        type[2] = QChar(u'0' + std::max(0, v.bCutABMeet + 1));
        if (v.awardsAB >= 1)
            type[3] = QChar(u'0' + v.awardsAB);
        if (v.scoringAB >= 1)
            type[4] = QChar(u'0' + v.scoringAB);
    }
    return type;
}

// Replaces the stored rows of the shown lists with the contents of hstable, all in one
// transaction. hstable must still hold the grid that loadGrid built for the current m_names, since
// the time columns are matched to names by position alone.
bool CutScreen::SaveCuts(CutScreenValues& v)
{
    // The shared type is set before the database work and keeps the new value even when the save
    // fails.
    meetState().CutType = buildCutType(v);
    const QString cutType = meetState().CutType;
    const QString seedOrMeet = v.seedTimes ? QStringLiteral("S") : QStringLiteral("M");
    const int shown = std::min<int>(MaxLists, m_names.size());
    const QStringList retired = m_retired;
    const bool saved = savedOrReported(L(cutmsg::NotSaved), [&] {
        inTransaction([&] {
            Database& db = meetDatabase();
            // Lists past the fifth have no column: their rows stay as stored.
            db.execute(QStringLiteral("DELETE FROM cuts1 WHERE trim(coalesce(Name, '')) = ''"));
            // These deletes match the case of the name exactly, apart from blanks around it.
            for (int k = 0; k < shown; ++k)
                db.execute(QStringLiteral("DELETE FROM cuts1 WHERE trim(Name) = trim(?)"), {m_names.at(k)});
            // After a rename m_names has the new name, so the rows under the old one must be
            // removed by their old name. All deletes come before the inserts, so a name that is
            // both retired and current still gets its rows back.
            for (const QString& name : retired)
                db.execute(QStringLiteral("DELETE FROM cuts1 WHERE trim(Name) = trim(?)"), {name});
            // Reaches the rows that were not deleted, those of lists past the fifth, so that the
            // entire table carries one type and one seed choice. The rows inserted below bring
            // their own.
            db.execute(QStringLiteral("UPDATE cuts1 SET TYPE = ?, SeedOrMeet = ?"), {cutType, seedOrMeet});
            Recordset rs = workDatabase().openRecordset(
                QStringLiteral("SELECT EVENT, RECORD1, RECORD2, RECORD3, RECORD4, RECORD5 FROM hstable "
                               "ORDER BY val(EVENT), substr(EVENT, 4, 2)"));
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) VALUES (?, ?, ?, ?, ?, ?)"));
            for (; !rs.eof(); rs.moveNext()) {
                const QString event = rs.field(0).toString();
                // A row is written for each shown list even when its time is blank. Those blank
                // rows are the places that CmdMerge and CmdImport fill later.
                for (int k = 0; k < shown; ++k)
                    insert.execute({ValInt(event), event.mid(3, 2).trimmed(),
                                    TimeToSeconds(rs.field(1 + k).toString(), false), m_names.at(k), cutType,
                                    seedOrMeet});
            }
        });
    });
    // Cleared only after a successful save; after a failure the old names stay in the list and the
    // next save removes their rows.
    if (saved)
        m_retired.clear();
    return saved;
}

// Checks the A and A-B meet types against the scoring options and reports the first conflict only.
// Other meet types pass without reading any option. The answer is also kept in m_compatible.
bool CutScreen::COMPATIBLE(const CutScreenValues& v)
{
    m_compatible = true;
    if (v.meetType != 2 && v.meetType != 3)
        return true;
    struct Check {
        OptionField field;
        const char* value;
        const char* first;
        const char* second;
    };
    const Check checks[] = {
        {ScoringOption::ScorerRestriction, "2", "NOT compatible with Restricted scoring.",
         "Go to scoring screen and disable restricted scoring first."},
        {ScoringOption::MultipleDivisions, "2", "NOT compatible with Multiple Division scoring.",
         "Go to scoring screen and disable Multiple Division scoring first."},
        {ScoringOption::FirstHeatOnly, "1", "NOT compatible with HEAT 1 ONLY scoring.",
         "Go to scoring screen and disable HEAT 1 ONLY Division scoring first."},
        {ScoringOption::LastHeatOnly, "1", "NOT compatible with LAST HEAT ONLY scoring.",
         "Go to scoring screen and disable LAST HEAT ONLY Division scoring first."},
    };
    for (const Check& c : checks) {
        // The option is compared as text with the one value that conflicts; any other value
        // passes.
        if (option(c.field) == L(c.value)) {
            MsgBox(L(c.first) + QStringLiteral("\r\r") + L(c.second), vb::Critical, L(ReminderTitle));
            m_compatible = false;
            return false;
        }
    }
    return true;
}

// Shown only to users marked as novices.
void CutScreen::help() const
{
    if (meetState().NoviceUser != 0)
        MsgBox(cutmsg::help(), vb::Information, L(ReminderTitle));
}

// Fills in awards and scoring after the user picks a meet type, but only where nothing was chosen
// (0). The check at the end reads v.meetType, not option, so meetTypeChosen has to run first.
void CutScreen::meetTypeReleased(CutScreenValues& v, int option)
{
    if (option == 2) {
        if (v.awardsA == 0)
            v.awardsA = 1;
        if (v.scoringA == 0)
            v.scoringA = 1;
    } else if (option == 3) {
        if (v.awardsAB == 0)
            v.awardsAB = 5;
        if (v.scoringAB == 0)
            v.scoringAB = 4;
    }
    // The result is ignored on purpose of the call: the message is shown and m_compatible is set,
    // while the chosen meet type stays.
    COMPATIBLE(v);
}

// When the meet type conflicts with the scoring options, the control just used goes back to its
// default: 1 for an A meet, and 5 for awards or 4 for scoring in an A-B meet. The other control is
// not touched.
void CutScreen::awardsOrScoringReleased(CutScreenValues& v, bool awards)
{
    if (COMPATIBLE(v))
        return;
    if (v.meetType == 2)
        (awards ? v.awardsA : v.scoringA) = 1;
    else if (v.meetType == 3)
        (awards ? v.awardsAB : v.scoringAB) = awards ? 5 : 4;
}

void CutScreen::seedTimesReleased(const CutScreenValues& v) const
{
    // The reminder is about using times from the meet, so it appears when seed times are switched
    // off, the state SaveCuts stores as "M".
    if (!v.seedTimes)
        MsgBox(cutmsg::seedTimesReminder(), vb::Information, L(ReminderTitle));
}

// Keeps the A and B choices on the same lists after the list order changed, since CutType stores
// positions and not names. With lists X, Y, Z and type "32354", deleting X leaves Y, Z and the
// type becomes "31254". It must run after the change is in cuts1, because cutListNames supplies
// the new order.
void CutScreen::renumberAB(const QStringList& before, const QString& renamedFrom, const QString& renamedTo)
{
    QString type = meetState().CutType;
    if (type.size() < 5)
        type = type.leftJustified(5, QLatin1Char(' '));
    const QStringList after = cutListNames();
    // Only the places of the A list and the B list hold list numbers.
    for (int position : {2, 3}) {
        const QChar c = type.at(position - 1);
        const int n = ValInt(QString(c));
        // A blank or "0" means no list was chosen, so there is nothing to move.
        if (c == u' ' || n < 1)
            continue;
        QString name = n <= before.size() ? before.at(n - 1) : QString();
        // The renamed list is no longer found under its old name, so the search goes on with the
        // new one.
        if (!renamedFrom.isEmpty() && name.trimmed().compare(renamedFrom.trimmed(), Qt::CaseInsensitive) == 0)
            name = renamedTo;
        const int k = name.isEmpty() ? -1 : indexOfName(after, name);
        // A list that is gone, or that now stands past the fifth column, becomes "0", no choice.
        type[position - 1] = QChar(u'0' + (k >= 0 && k < MaxLists ? k + 1 : 0));
    }
    meetState().CutType = type;
    meetDatabase().execute(QStringLiteral("UPDATE cuts1 SET TYPE = ?"), {type});
}

// Runs a change to the lists and the renumbering in one transaction, so the stored list numbers
// are not committed apart from the change. m_names still shows the old order afterwards; the
// caller has to run SetGrid to refresh it.
bool CutScreen::changeLists(const std::function<void()>& change)
{
    const QStringList before = m_names;
    return savedOrReported(L(cutmsg::NotSaved), [&] {
        inTransaction([&] {
            change();
            renumberAB(before);
        });
    });
}

// The first click with an empty name box opens the box and marks an add as pending; the second
// click, with a name typed, adds the list.
void CutScreen::cmdAdd(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    // Counted after the save, so rows with blank names are already gone.
    if (CutCount() >= MaxLists) {
        MsgBox(L(cutmsg::MaximumCuts));
        return;
    }
    if (v.nameBox.trimmed().isEmpty()) {
        MsgBox(L(cutmsg::EnterName));
        v.nameBoxEnabled = true;
        m_pending = Pending::Add;
        return;
    }
    // A name in the box without a pending add, for example during a rename, does nothing here.
    if (m_pending != Pending::Add)
        return;
    const QString name = v.nameBox.toUpper();
    const QString seedOrMeet = v.seedTimes ? QStringLiteral("S") : QStringLiteral("M");
    const bool added = changeLists([&] {
        Database& db = meetDatabase();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO cuts1 (Name, EVENT, SUB, CUT, TYPE, SeedOrMeet) VALUES (?, ?, ?, ' ', ?, ?)"));
        // The new list gets one row with a blank time for each row in events, so that every event
        // and sub event has a place in it.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT eventnum, sub FROM events ORDER BY eventnum, sub"));
        for (; !rs.eof(); rs.moveNext())
            insert.execute({name, rs.field(0), rs.field(1).toString(), meetState().CutType, seedOrMeet});
    });
    if (!added)
        return;
    MsgBox(cutmsg::added(name), vb::Information, L(cutmsg::AddedTitle));
    v.nameBox.clear();
    v.nameBoxEnabled = false;
    // The reload brings the new list into m_names and gives it a column.
    SetGrid(v);
    m_pending = Pending::None;
}

// Saving first keeps times typed in the other columns, which the reload at the end would otherwise
// replace with the stored ones.
void CutScreen::cmdDelete(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    const QString caption = columnName(v.column);
    if (caption.isEmpty()) {
        MsgBox(L(cutmsg::ClickDelete), vb::Information, L(cutmsg::NoteTitle));
        return;
    }
    if (MsgBox(cutmsg::sureDelete(caption), vb::YesNo + vb::DefaultButton2 + vb::Critical,
               L(cutmsg::ConfirmDeletion)) != vb::Yes)
        return;
    // The name is matched without regard to case. If the deleted list was the A or B choice,
    // changeLists sets that choice to "0".
    if (!changeLists([&] {
            meetDatabase().execute(QStringLiteral("DELETE FROM cuts1 WHERE upper(trim(Name)) = upper(trim(?)) "
                                                  "OR trim(coalesce(Name, '')) = ''"),
                                   {caption});
        }))
        return;
    // Needed before the next save: m_names and hstable still hold the deleted list, and SaveCuts
    // would write it back.
    SetGrid(v);
}

// The first click copies the column's name into the box and marks a rename as pending; the second
// click asks and renames. The column is read again on the second click, so the list renamed is the
// one selected at that moment.
void CutScreen::cmdRename(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    const QString caption = columnName(v.column);
    if (v.nameBox.trimmed().isEmpty() && !caption.isEmpty()) {
        v.nameBoxEnabled = true;
        v.nameBox = caption;
        MsgBox(L(cutmsg::EnterNewName));
        m_pending = Pending::Rename;
        return;
    }
    if (m_pending != Pending::Rename || v.nameBox.trimmed().isEmpty() || caption.isEmpty()) {
        MsgBox(L(cutmsg::ClickRename), vb::Information, L(cutmsg::NoteTitle));
        return;
    }
    const QString newName = v.nameBox.toUpper();
    // Copied before m_names changes, because renumberAB needs the old names in their old order.
    const QStringList before = m_names;
    const bool yes = MsgBox(cutmsg::confirmRename(caption, newName), vb::YesNo + vb::DefaultButton2 + vb::Critical,
                            L(cutmsg::ConfirmRename)) == vb::Yes;
    if (yes) {
        // The list's name lives in CutNames: the save names every row of its column from there.
        m_names[v.column - 2] = newName;
        // Tells the save below to remove the rows stored under the old name.
        m_retired << caption;
    }
    // The box and the pending mark are cleared for either answer, so a refusal ends the rename.
    v.nameBox.clear();
    v.nameBoxEnabled = false;
    m_pending = Pending::None;
    if (!SaveCuts(v))
        return;
    // The renumbering follows the save, because SaveCuts writes a type built from the positions in
    // v and cutListNames must already find the new name.
    if (yes && !savedOrReported(L(cutmsg::NotSaved), [&] { inTransaction([&] { renumberAB(before, caption, newName); }); }))
        return;
    SetGrid(v);
}

// Moves the times of the first list into the second and deletes the first. The second list keeps
// its name.
void CutScreen::CmdMerge(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    const QString first = v.merge1;
    const QString second = v.merge2;
    if (MsgBox(cutmsg::merge(first, second), vb::YesNo + vb::DefaultButton2, L(cutmsg::MergeTitle)) != vb::Yes)
        return;
    struct Timed {
        int event;
        QString sub, cut;
    };
    // Collects only rows with a time above zero, so the blank places of a list don't count as
    // shared events.
    const auto timed = [](const QString& name) {
        QVector<Timed> out;
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT EVENT, SUB, CUT FROM cuts1 WHERE trim(Name) = trim(?) AND val(CUT) > 0 "
                           "ORDER BY rowid"),
            {name});
        for (; !rs.eof(); rs.moveNext())
            out.append({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString()});
        return out;
    };
    QVector<Timed> from;
    QVector<Timed> into;
    if (!savedOrReported(L(cutmsg::NotSaved), [&] {
            from = timed(first);
            into = timed(second);
        }))
        return;
    // A list without times also stops the merge. Choosing the same list twice ends here too,
    // either as empty or because its events match themselves. SetGrid preselects the same name in
    // both choosers, so this is the result when neither is changed.
    bool shared = from.isEmpty() || into.isEmpty();
    for (const Timed& a : from)
        for (const Timed& b : into)
            shared = shared || a.event == b.event;
    if (shared) {
        MsgBox(L(cutmsg::SharedEvents), vb::Critical, L(cutmsg::AbortedTitle));
        return;
    }
    if (!changeLists([&] {
            Database& db = meetDatabase();
            for (const Timed& a : from) {
                // The empty place of the same sub event first; a time without a place gets a row.
                const QVariant place = db.scalar(
                    QStringLiteral("SELECT rowid FROM cuts1 WHERE trim(Name) = trim(?) AND EVENT = ? AND "
                                   "val(CUT) = 0 ORDER BY (coalesce(SUB, '') = ?) DESC, rowid LIMIT 1"),
                    {second, a.event, a.sub});
                // The new row copies name, type and seed choice from a row of the second list. One
                // exists, because the merge stops earlier when that list has no times.
                if (place.isNull())
                    db.execute(QStringLiteral("INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) "
                                              "SELECT ?, ?, ?, Name, TYPE, SeedOrMeet FROM cuts1 "
                                              "WHERE trim(Name) = trim(?) LIMIT 1"),
                               {a.event, a.sub, a.cut, second});
                else
                    db.execute(QStringLiteral("UPDATE cuts1 SET CUT = ? WHERE rowid = ?"), {a.cut, place});
            }
            // Removes the first list with its blank rows; its times were copied above in the same
            // transaction.
            db.execute(QStringLiteral("DELETE FROM cuts1 WHERE trim(Name) = trim(?)"), {first});
        }))
        return;
    SetGrid(v);
}

// Writes the clicked list to a tab-separated text file, after two confirmations.
void CutScreen::CmdExport(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    const QString caption = columnName(v.column);
    if (caption.isEmpty()) {
        MsgBox(L(cutmsg::ClickExport), vb::Information, L(cutmsg::NoteTitle));
        return;
    }
    if (MsgBox(cutmsg::sureExport(caption), vb::YesNo + vb::DefaultButton2 + vb::Critical,
               L(cutmsg::ConfirmExport)) != vb::Yes)
        return;
    if (MsgBox(cutmsg::exportReminders(), vb::YesNo + vb::DefaultButton2 + vb::Information,
               L(cutmsg::RemindersTitle)) != vb::Yes)
        return;
    QStringList lines;
    if (!savedOrReported(L(cutmsg::NotSaved), [&] {
            const QVariant version = meetDatabase().scalar(QStringLiteral("SELECT VERSION FROM meet LIMIT 1"));
            // The version takes the first line of the file, which the import skips.
            lines << L(cutmsg::FileVersionPrefix) + version.toString();
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral(
                    "SELECT EVENT, CUT, Name FROM cuts1 AS c WHERE upper(trim(Name)) = upper(trim(?)) "
                    // The events in stored order, each event's sub events in SUB order: the
                    // file has no sub field, the import gives the k-th line the k-th sub.
                    "ORDER BY (SELECT MIN(rowid) FROM cuts1 WHERE EVENT = c.EVENT AND "
                    "upper(trim(Name)) = upper(trim(c.Name))), coalesce(SUB, ''), rowid"),
                {caption});
            // An event with several sub events appears several times, so its description is read
            // once and kept.
            QHash<int, QString> descriptions;
            for (; !rs.eof(); rs.moveNext()) {
                const int event = rs.field(0).toInt();
                if (!descriptions.contains(event))
                    descriptions.insert(event, exportDescription(qint16(event)));
                // The fields are event number, digits, list name and description. The import uses
                // the first three.
                lines << QString::number(event) + u'\t' + cutExportDigits(rs.field(1).toString()) + u'\t' +
                             rs.field(2).toString() + u'\t' + descriptions.value(event);
            }
        }))
        return;
    // Just the version line means the list has no rows, so no file name is asked for.
    if (lines.size() < 2) {
        SetGrid(v);
        return;
    }
    const QString chosen = prompts().saveFileName(QString(), QString(), L(cutmsg::ExportFilter));
    if (chosen.isEmpty())
        return;
    const QString path = cutExportPath(chosen);
    // cutExportPath may have changed the name picked in the dialog, so the check is made on the
    // final path.
    if (QFileInfo::exists(path)) {
        if (MsgBox(cutmsg::fileExists(path), vb::YesNo + vb::Critical, L(cutmsg::EraseTitle)) == vb::Yes) {
            QFile::remove(path); // a failure is passed over: the file is written over
        } else {
            MsgBox(cutmsg::chooseAnother(path));
            return;
        }
    }
    if (!writeLines1252(path, lines)) {
        reportNotSaved(path, QString::fromLatin1(FileNotWrittenReason).arg(path));
        return;
    }
    MsgBox(cutmsg::exported(path), vb::Information, L(ReminderTitle));
    SetGrid(v);
}

// Fills times from a file into rows that exist already; it adds neither lists nor events. The save
// at the start gives the shown lists a row for each event in the grid, blank ones included, for
// the lines to land in.
void CutScreen::CmdImport(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    MsgBox(cutmsg::importReminder(), vb::OKOnly, L(ReminderTitle));
    const QString path = prompts().openFileName(QString(), QString(), L(cutmsg::ImportFilter));
    if (path.isEmpty())
        return;
    const std::optional<QStringList> lines = readLines1252(path);
    // A file that can't be read, or one with no more than its first line, ends the import without
    // a message.
    if (!lines || lines->size() < 2)
        return;
    int notStored = 0;
    const bool imported = savedOrReported(L(cutmsg::NotSaved), [&] {
        notStored = 0;
        inTransaction([&] {
            Database& db = meetDatabase();
            // The k-th line of an event and list (in file order) goes to its k-th row in SUB order, as
            // the export wrote them. The list name is matched trimmed and without regard to case, and
            // the stored name stays as it is. Every line that fills no row is counted, so that none is
            // dropped without a word; a line of blanks and tabs only is no line.
            QHash<QString, int> taken;
            for (int i = 1; i < lines->size(); ++i) {
                if (lines->at(i).trimmed().isEmpty())
                    continue;
                const QStringList fields = lines->at(i).split(QLatin1Char('\t'));
                if (fields.size() < 3) {
                    ++notStored;
                    continue;
                }
                const int event = ValInt(fields.at(0));
                const QString name = fields.at(2).trimmed();
                // Counts the lines met so far for one event and list. The tab in the key keeps
                // number and name apart, and no name can hold one, as the line was split at tabs.
                int& k = taken[QString::number(event) + QLatin1Char('\t') + name.toUpper()];
                const QVariant row =
                    db.scalar(QStringLiteral(
                                  "SELECT rowid FROM cuts1 WHERE EVENT = ? AND trim(Name) = ? COLLATE NOCASE "
                                  "ORDER BY coalesce(SUB, ''), rowid LIMIT 1 OFFSET ?"),
                              {event, name, k++});
                if (row.isNull()) {
                    ++notStored;
                    continue;
                }
                // The digits become a time and then seconds: 12345 is read as 1:23.45 and stored
                // as 83.45 seconds.
                db.execute(QStringLiteral("UPDATE cuts1 SET CUT = ? WHERE rowid = ?"),
                           {TimeToSeconds(DigitsToTime(fields.at(1), false), false), row});
            }
        });
    });
    if (!imported)
        return;
    if (notStored > 0)
        MsgBox(QString::fromLatin1(messagesmsg::NotImported).arg(notStored), vb::Information,
               QString::fromLatin1(messagesmsg::ReminderTitle));
    v.nameBox.clear();
    v.nameBoxEnabled = false;
    // hstable still has the times from before the import, and without this reload the next save
    // would write them over the imported ones.
    SetGrid(v);
    m_pending = Pending::None;
}

// Refills hstable with report rows, prints, and then builds the grid again. The report uses the
// columns differently from the grid: EVENT holds the event text, cut1 to cut5 the list names and
// RELAY1 to RELAY5 the times.
void CutScreen::CmdPrint(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return;
    bool any = false;
    if (!savedOrReported(L(cutmsg::NotSaved), [&] {
            Database& work = workDatabase();
            Transaction t(work);
            work.execute(QStringLiteral("DELETE FROM hstable"));
            // The sort brings the rows of one event and sub event together, which the grouping
            // below depends on. All lists are read here, not just those with a column.
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT EVENT, SUB, Name, CUT FROM cuts1 ORDER BY EVENT, SUB, Name"));
            any = !rs.eof();
            // ORDER is an SQL keyword and has to be quoted to serve as a column name.
            Statement insert = work.prepare(QStringLiteral(
                "INSERT INTO hstable (\"ORDER\", MESSAGE2, EVENT, cut1, cut2, cut3, cut4, cut5, RELAY1, RELAY2, "
                "RELAY3, RELAY4, RELAY5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            int event = 0;
            QString sub;
            QStringList names;
            QStringList times;
            bool open = false;
            // Writes the group collected so far. Before the first row there is none, and open
            // keeps an empty record from being written.
            const auto flush = [&] {
                if (!open)
                    return;
                QString text;
                QString line;
                bool found = false;
                GetEventName(qint16(event), true, text, found, line);
                QVariantList values{event, sub, text.left(35)};
                // Places without a list stay NULL in the report row.
                for (int k = 0; k < MaxLists; ++k)
                    values << (k < names.size() ? QVariant(names.at(k)) : QVariant());
                for (int k = 0; k < MaxLists; ++k)
                    values << (k < times.size() ? QVariant(times.at(k)) : QVariant());
                insert.execute(values);
            };
            for (; !rs.eof(); rs.moveNext()) {
                const int e = rs.field(0).toInt();
                const QString s = rs.field(1).toString();
                if (!open || e != event || s != sub) {
                    flush();
                    open = true;
                    event = e;
                    sub = s;
                    names.clear();
                    times.clear();
                }
                // A report row has room for five lists, so further names of the same event, in
                // name order, are left out.
                if (names.size() >= MaxLists)
                    continue;
                const QString cut = rs.field(3).toString();
                names << rs.field(2).toString();
                times << (cut.trimmed().isEmpty() ? QStringLiteral(" ") : cutShownTime(cut));
            }
            // The last group has no following row to trigger its writing.
            flush();
            t.commit();
            if (any)
                SetReportHeader();
        }))
        return;
    if (!any) {
        MsgBox(L(cutmsg::NoCuts), vb::Critical, L(ReminderTitle));
    } else {
        const QString folder = meetState().ReportFolder;
        const QString name = QStringLiteral("zarncuts.rpt");
        PrintReport(folder.isEmpty() ? name : folder + QLatin1Char('/') + name, 0, 0);
    }
    // Puts the grid rows back in place of the report rows, which SaveCuts would otherwise read as
    // cut times.
    SetGrid(v);
}

// Returns true when the screen may close. The grid is saved before the choices are checked, so a
// refusal loses no typed times.
bool CutScreen::cmdexit(CutScreenValues& v)
{
    if (!SaveCuts(v))
        return false;
    // Holds the first problem found; the remaining checks are then skipped, so the user sees one
    // message at a time.
    const char* refusal = nullptr;
    if (v.meetType == 2) {
        if (v.awardsA == 0)
            refusal = cutmsg::AwardsChoice;
        else if (v.scoringA == 0)
            refusal = cutmsg::ScoringChoice;
        else if (v.aCutAMeet < 0)
            refusal = cutmsg::NeedACut;
    } else if (v.meetType == 3) {
        // An A-B meet needs awards, scoring, and two different lists chosen for A and B.
        if (v.awardsAB == 0)
            refusal = cutmsg::AwardsChoice;
        else if (v.scoringAB == 0)
            refusal = cutmsg::ScoringChoice;
        else if (v.aCutABMeet < 0 || v.bCutABMeet < 0 || v.aCutABMeet == v.bCutABMeet)
            refusal = cutmsg::ProperChoices;
        else if (m_layout.choosers.size() < 2)
            refusal = cutmsg::NeedABCuts;
    }
    if (refusal) {
        MsgBox(L(refusal), vb::Critical, L(ReminderTitle));
        return false;
    }
    // The grid rows are temporary and are emptied on leaving. If that fails, the result is false
    // and the screen does not count as closed.
    return savedOrReported(L(cutmsg::NotSaved),
                           [&] { workDatabase().execute(QStringLiteral("DELETE FROM hstable")); });
}
