/*
 * Runs an SDIF import or its preview, and checks stored entries for shared lanes. importer tests
 * the settings, the meet's event list and the file in turn, stopping with a message at the first
 * failure. A preview turns each team block into rows, finding events through sdifEventQuery and
 * matchSdifEvent, and prints them from the scratch table hstable; an import hands the parsed file
 * to importSdifIntoMeet. Both then list the lines passed over. CheckDuplicates works apart from
 * this, on the entries already in the meet database.
 */
#include "exchange/sdifimport.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"

#include <QCoreApplication>
#include <QFile>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString reportPath(const char* name)
{
    const QString file = S(name) + QStringLiteral(".rpt");
    const QString folder = meetState().ReportFolder;
    return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
}

// Without a separate report database the scratch tables are those of the meet database itself,
// which is why they are written as late as possible.
Database& reportDatabase()
{
    MeetState& st = meetState();
    return st.ReportDatabase ? *st.ReportDatabase : meetDatabase();
}

QString filePath(const SdifImportSettings& s)
{
    QString folder = s.folder.trimmed();
    // Trailing separators go so that exactly one stands before the file name: "/data//" and
    // "/data" both give "/data/" plus the file.
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder + QLatin1Char('/') + s.file;
}

QString meetCourseLetter()
{
    // The first meet row decides. An empty course matches no case of sdifCourseWarning, so it
    // raises no warning.
    const QVariant v = meetDatabase().scalar(QStringLiteral("SELECT Course FROM meet ORDER BY rowid LIMIT 1"));
    return v.isNull() ? QString() : v.toString().trimmed().left(1).toUpper();
}

// Numeric value by leading digits, so "UN" and "OV" count as 0.
int leadingNumber(const QString& text)
{
    return static_cast<int>(Val(text));
}

bool sexFits(const QString& sexText, const QString& code)
{
    if (code == QLatin1String("F"))
        return sexText.contains(QLatin1String("WOMEN")) || sexText.contains(QLatin1String("GIRL"));
    // "WOMEN" contains "MEN", so it has to be ruled out before the search for "MEN" means
    // anything. A code other than F, M or X fits no event.
    if (code == QLatin1String("M"))
        return !sexText.contains(QLatin1String("WOMEN")) &&
               (sexText.contains(QLatin1String("MEN")) || sexText.contains(QLatin1String("BOY")));
    if (code == QLatin1String("X"))
        return sexText.contains(QLatin1String("MIXED")) || sexText.contains(QLatin1String("M/F"));
    return false;
}

QString timeWithCourse(const SdifRecord& r, int from, int to, int courseColumn)
{
    return r.field(from, to) + QLatin1Char(' ') + CourseLetter(r.field(courseColumn, courseColumn));
}

void writePreviewRows(const std::vector<SdifPreviewRow>& rows)
{
    Database& report = reportDatabase();
    // The block can be run again when the database is busy. The order counter is therefore inside
    // it, and a failed try leaves no rows because the commit comes last.
    retryWhenBusy([&] {
        Transaction t(report);
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (\"ORDER\", IR, TEAM, MESSAGE1, NAMEE, AGE, RECORD1, RECORD2, RECORD3, RECORD4, "
            "RECORD5, cut1, SEX, LANE, MESSAGE2, EVNUM, splits1, splits2, splits3, splits4, splits5, splits6, "
            "RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, RELAY6, RELAY7, RELAY8) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int order = 0;
        for (const SdifPreviewRow& r : rows) {
            // The values must keep the order of the column list: 16 here, then 6 splits and 8
            // relay names, 30 in all to match the placeholders.
            QVariantList v{++order,       r.kind,         r.team,      r.message1, r.namee.left(30),
                           r.age,         r.record1,      r.record2,   r.record3,  r.record4,
                           r.record5,     r.cut1,         r.sex,       r.lane,     r.message2,
                           QString::number(r.eventNumber)};
            // Places beyond the row's own splits or names are bound as null, so that each row
            // fills all its placeholders.
            for (int i = 0; i < 6; ++i)
                v << (i < r.splits.size() ? QVariant(r.splits.at(i)) : QVariant());
            for (int i = 0; i < 8; ++i)
                v << (i < r.relays.size() ? QVariant(r.relays.at(i).left(20)) : QVariant());
            ins.execute(v);
        }
        t.commit();
    });
}

// Both tables are emptied in one transaction, so a failure cannot leave one cleared and the other
// still holding an earlier run.
void emptyRunTables()
{
    Database& report = reportDatabase();
    retryWhenBusy([&] {
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        report.execute(QStringLiteral("DELETE FROM hstable7"));
        t.commit();
    });
}

// The director's list of the lines the run passed over, through a scratch table of its own.
void showProblems(const std::vector<SdifProblem>& problems)
{
    // With nothing to report, the table keeps its contents and no report opens.
    if (problems.empty())
        return;
    Database& report = reportDatabase();
    retryWhenBusy([&] {
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM hstable7"));
        Statement ins = report.prepare(
            QStringLiteral("INSERT INTO hstable7 (\"ORDER\", EVNUM, RECORD1) VALUES (?, ?, ?)"));
        // The line number from the file serves as the order, so the list can be followed alongside
        // the file itself.
        for (const SdifProblem& p : problems)
            ins.execute({p.line, p.record, p.reason.left(80)});
        t.commit();
    });
    SetReportHeader();
    PrintReport(reportPath(sdifimportmsg::ProblemsTemplate), 0, 0);
}

void printMissingRegistrations(const std::vector<SdifMissingReg>& missing)
{
    if (missing.empty())
        return;
    Database& report = reportDatabase();
    SetReportHeader();
    retryWhenBusy([&] {
        Transaction t(report);
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO generic (line10, line11, line12, line13, line14, line15) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const SdifMissingReg& m : missing) {
            // A blank registration is printed as "No USA#" so that the gap shows on the list.
            ins.execute({m.first.trimmed(), m.last.trimmed(), m.age.trimmed(), m.team.trimmed(),
                         m.teamCode.trimmed(), m.reg.trimmed().isEmpty() ? QStringLiteral("No USA#") : m.reg.trimmed()});
        }
        t.commit();
    });
    PrintReport(reportPath(sdifimportmsg::MissingRegTemplate), 0, 0);
}
} // namespace

// Lives as long as the program and is handed out by reference, so callers can read or reset it.
// importer raises it once per completed run.
qint32& ImportRunCount()
{
    static qint32 count = 0;
    return count;
}

Seam<void(const SdifImportCounts& counts)>& importTotals()
{
    static Seam<void(const SdifImportCounts& counts)> seam("importTotals");
    return seam;
}

// One value shared by the whole program, "N" until a caller changes it through the reference.
QString& GridPrintSwitch()
{
    static QString value = QStringLiteral("N");
    return value;
}

QString sdifCourseWarning(const QString& meetCourse, const QString& fileCourse)
{
    struct Case {
        const char* meet;
        const char* file;
        const char* text;
    };
    static const Case cases[] = {
        {"Y", "S", "Your meet is setup for YARDS and these times are for SHORT COURSE METERS!"},
        {"Y", "L", "Your meet is setup for YARDS and these times are for LONG COURSE METERS!"},
        {"S", "Y", "Your meet is setup for SHORT COURSE METERS and these times are for YARDS!"},
        {"S", "L", "Your meet is setup for SHORT COURSE METERS and these times are for LONG COURSE METERS!"},
        {"L", "Y", "Your meet is setup for LONG COURSE METERS and these times are for YARDS!"},
        {"L", "S", "Your meet is setup for LONG COURSE METERS and these times are for SHORT COURSE METERS!"},
    };
    // Both letters must match a case exactly. Equal courses, a blank or an unknown code fall
    // through to an empty text, which importer takes as nothing to ask.
    for (const Case& c : cases) {
        if (meetCourse == QLatin1String(c.meet) && fileCourse == QLatin1String(c.file))
            return S(c.text);
    }
    return QString();
}

QString sdifStrokeName(const QString& code)
{
    static const char* const names[] = {"FREESTYLE",         "BACKSTROKE",      "BREASTSTROKE", "BUTTERFLY",
                                        "INDIVIDUAL MEDLEY", "FREESTYLE RELAY", "MEDLEY RELAY"};
    if (code == QLatin1String("H"))
        return QStringLiteral("DIVING");
    // The digit is turned into an index, so the order of names is fixed by the codes: "6" gives
    // names[5], FREESTYLE RELAY. The range check keeps the index inside the 7 names.
    if (code.size() == 1 && code.at(0) >= QLatin1Char('1') && code.at(0) <= QLatin1Char('7'))
        return S(names[code.at(0).unicode() - '1']);
    return QString();
}

// Swims and relays hold the same facts at different positions, so the kind of record must be known
// here. For a swim the event's sex is at 67, next to the swimmer's own at 66.
SdifEventQuery sdifEventQuery(const SdifRecord& r, bool relay)
{
    SdifEventQuery q;
    const SdifEventNumber n = sdifEventNumber(relay ? r.field(27, 30) : r.field(73, 76), relay);
    q.number = n.number;
    q.letter = n.letter;
    if (relay) {
        q.sexCode = r.field(21, 21);
        q.distance = r.field(22, 25);
        q.strokeCode = r.field(26, 26);
        q.ageCode = r.field(31, 34);
    } else {
        q.sexCode = r.field(67, 67);
        q.distance = r.field(68, 71);
        q.strokeCode = r.field(72, 72);
        q.ageCode = r.field(77, 80);
    }
    return q;
}

SdifEventMatch matchSdifEvent(const SdifEventQuery& q, const QStringList& eventLines)
{
    SdifEventMatch m;
    m.strokeName = sdifStrokeName(q.strokeCode);
    const QString low = q.ageCode.left(2);
    const QString high = q.ageCode.mid(2, 2);
    // The title shows the number as it came in the query, not one found further down. Callers that
    // need the found number in the title put it into the query and call again.
    m.title = QStringLiteral("Event # ") + QString::number(q.number) + q.letter + QLatin1Char(' ') + low +
              QLatin1Char(' ') + high + QLatin1Char(' ') + q.distance + QLatin1Char(' ') + m.strokeName;
    m.number = q.number;
    // A number given in the file is taken as it stands, without comparing the event's other
    // details. The search below is for entries without one.
    if (q.number != 0)
        return m;
    const bool relay = m.strokeName.contains(QLatin1String("RELAY"));
    const int distance = leadingNumber(q.distance);
    const int lowAge = leadingNumber(low);
    const int highAge = leadingNumber(high);
    // Every event number up to the highest, gaps passed over.
    for (int i = 1; i < eventLines.size(); ++i) {
        // Padding to 40 lets the fixed positions below be cut from a short line: sex from 0, ages
        // at 9 and 12, distance at 15, stroke from 20.
        const QString line = eventLines.at(i).leftJustified(40, QLatin1Char(' '));
        if (line.trimmed().isEmpty())
            continue;
        const QString stroke = line.mid(20, 20);
        // The relay test is needed because "FREESTYLE RELAY" contains "FREESTYLE": without it an
        // individual freestyle could land on a relay. The first event that fits wins.
        if (!sexFits(line.left(8), q.sexCode) || leadingNumber(line.mid(15, 4)) != distance ||
            leadingNumber(line.mid(9, 2)) != lowAge || leadingNumber(line.mid(12, 2)) != highAge ||
            !stroke.contains(m.strokeName) || stroke.contains(QLatin1String("RELAY")) != relay)
            continue;
        m.number = i;
        break;
    }
    // When no event fits, the number stays 0.
    return m;
}

QString sdifSplitText(const SdifRecord& g0)
{
    QString joined;
    // Ten fields of 8 characters, starting at 64, 72 and so on up to 136.
    for (int column = 64; column < 137; column += 8) {
        const QString f = g0.field(column, column + 7);
        // The first field without a point ends the splits, so a gap also drops whatever follows
        // it. The pieces are joined untrimmed to keep their fixed widths.
        if (!f.contains(QLatin1Char('.')))
            break;
        joined += f;
    }
    return joined;
}

// "03152024" becomes "03/15/2024". Text that is not 8 characters after trimming is returned
// unchanged, so a blank or partial date shows as it is in the file.
QString sdifPreviewDate(const QString& mmddyyyy)
{
    if (mmddyyyy.trimmed().size() != 8)
        return mmddyyyy;
    return mmddyyyy.left(2) + QLatin1Char('/') + mmddyyyy.mid(2, 2) + QLatin1Char('/') + mmddyyyy.mid(4, 4);
}

// The grades come back two characters wide, hence the blank after 9. Any other code passes through
// with its own case.
QString sdifSchoolYear(const QString& code)
{
    const QString up = code.toUpper();
    if (up == QLatin1String("FR"))
        return QStringLiteral("9 ");
    if (up == QLatin1String("SO"))
        return QStringLiteral("10");
    if (up == QLatin1String("JR"))
        return QStringLiteral("11");
    if (up == QLatin1String("SR"))
        return QStringLiteral("12");
    return code;
}

namespace
{
QString teamName(const SdifRecord& c1)
{
    return c1.field(18, 37).toUpper();
}

QString teamCode(const SdifRecord& c1)
{
    // The fifth character of the code stands apart from the first four, at position 150. The 16
    // blanks widen the text after it.
    return (c1.field(14, 17) + c1.field(150, 150)).toUpper() + QString(16, QLatin1Char(' '));
}

// The split lines that follow position i of a block's lines, up to six shown; all are consumed.
void takeSplits(const std::vector<SdifBlockLine>& lines, size_t& i, QStringList& splits)
{
    // On return i rests on the last G0 taken, so the caller's own increment moves on to the next
    // swim. Lines past the sixth split are read but not kept.
    while (i + 1 < lines.size() && lines[i + 1].record.is("G0")) {
        ++i;
        const QString text = sdifSplitText(lines[i].record);
        if (splits.size() < 6 && !text.trimmed().isEmpty())
            splits << text;
    }
}
} // namespace

// Appends the block's swims and then its relays to rows. False means that noEvent refused an event
// number; the rows added before that remain, without the refused swim.
bool sdifPreviewRows(const SdifTeamBlock& block, const QStringList& eventLines, int lastEvent,
                     const std::function<bool(int number, const QString& name)>& noEvent,
                     std::vector<SdifPreviewRow>& rows)
{
    const QString team = teamName(block.team);
    const QString code = teamCode(block.team);
    const auto& ind = block.individual;
    for (size_t i = 0; i < ind.size(); ++i) {
        const SdifRecord& d0 = ind[i].record;
        if (!d0.is("D0"))
            continue; // a split line without its swim
        SdifPreviewRow r;
        r.kind = QStringLiteral("I");
        r.team = team;
        r.message1 = code;
        r.namee = d0.trimmed(12, 39);
        r.age = d0.field(64, 65);
        r.record4 = sdifPreviewDate(d0.field(56, 63));
        r.cut1 = sdifSchoolYear(d0.field(8, 9));
        r.sex = d0.field(66, 66);
        r.lane = QStringLiteral(" ");
        r.message2 = ind[i].reg.leftJustified(14, QLatin1Char(' '));
        SdifEventQuery q = sdifEventQuery(d0, false);
        const SdifEventMatch m = matchSdifEvent(q, eventLines);
        // The found number goes back into the query so that the second call builds the title with
        // it: a swim without a number that fits event 12 reads "Event # 12" instead of "Event #
        // 0".
        q.number = m.number;
        // The question is asked for swims, not for relays, and not at all when noEvent is empty. A
        // swim left at 0 is not above the last event and is listed.
        if (m.number > lastEvent && noEvent && !noEvent(m.number, r.namee))
            return false;
        r.eventNumber = m.number;
        r.record5 = matchSdifEvent(q, eventLines).title;
        r.record1 = timeWithCourse(d0, 89, 96, 97);
        r.record2 = timeWithCourse(d0, 98, 105, 106);
        r.record3 = timeWithCourse(d0, 116, 123, 124);
        // Moves i past the swim's G0 lines, so the loop does not meet them as lines of their own.
        takeSplits(ind, i, r.splits);
        rows.push_back(std::move(r));
    }
    const auto& rel = block.relay;
    for (size_t i = 0; i < rel.size(); ++i) {
        const SdifRecord& e0 = rel[i].record;
        if (!e0.is("E0"))
            continue; // left over after a relay's limits
        SdifPreviewRow r;
        r.kind = QStringLiteral("R");
        r.team = team;
        r.message1 = code;
        r.namee = team + QLatin1Char(' ') + e0.field(12, 12);
        r.age = QStringLiteral(" ");
        r.lane = QStringLiteral(" ");
        r.message2 = QStringLiteral(" ");
        r.sex = e0.field(21, 21);
        SdifEventQuery q = sdifEventQuery(e0, true);
        q.number = matchSdifEvent(q, eventLines).number;
        r.eventNumber = q.number;
        r.record5 = matchSdifEvent(q, eventLines).title;
        r.record1 = timeWithCourse(e0, 46, 53, 54);
        r.record2 = timeWithCourse(e0, 55, 62, 63);
        r.record3 = timeWithCourse(e0, 73, 80, 81);
        int splitLines = 0;
        // Split lines and names may come mixed, and the loop ends at 6 split lines, 8 names or the
        // first other record. Blank split lines count towards the 6, blank names do not count
        // towards the 8. What is left over is skipped by the E0 test above.
        while (i + 1 < rel.size() && splitLines < 6 && r.relays.size() < 8) {
            const SdifRecord& next = rel[i + 1].record;
            if (next.is("G0")) {
                ++i;
                ++splitLines;
                const QString text = sdifSplitText(next);
                if (!text.trimmed().isEmpty())
                    r.splits << text;
            } else if (next.is("F0")) {
                ++i;
                const QString name = next.field(23, 42);
                if (!name.trimmed().isEmpty())
                    r.relays << name.trimmed();
            } else {
                break;
            }
        }
        // A relay without splits gets one blank text, so its first split column is not null.
        if (r.splits.isEmpty())
            r.splits << QStringLiteral(" ");
        rows.push_back(std::move(r));
    }
    return true;
}

// True means that the preview or import was carried through; a false return follows a message, a
// refusal or a failed step. The checks run before anything is written, so a file refused by them
// changes no table.
bool importer(const SdifImportSettings& s, const SdifRunView& view)
{
    QString meetCourse;
    QStringList eventLines;
    qint16 eventCount = 0;
    qint16 lastEvent = 0;
    try {
        meetCourse = meetCourseLetter();
    } catch (const DbError& e) {
        reportNotSaved(S(sdifimportmsg::NotPrinted), e);
        return false;
    }
    const QString verb = S(s.previewMode ? sdifimportmsg::VerbPreview : sdifimportmsg::VerbImport);
    if (s.file.isEmpty()) {
        MsgBox(S(sdifimportmsg::NoFile), vb::Information, S(sdifimportmsg::NoFileTitle));
        return false;
    }
    try {
        LoadEventLines(eventLines, eventCount, 0);
        GetLastEvent(lastEvent);
    } catch (const DbError& e) {
        reportNotSaved(S(sdifimportmsg::NotPrinted), e);
        return false;
    }
    // A preview needs the event list as well, since its swims are matched against it.
    if (eventCount == 0) {
        MsgBox(S(sdifimportmsg::NoEvents), vb::Critical, S(sdifimportmsg::Reminder));
        return false;
    }
    const QString path = filePath(s);
    if (view.waitLabel)
        view.waitLabel(true, S(sdifimportmsg::WaitCaption));
    // Once the wait label is up, each way out goes through this, and before a final message box,
    // so that no label or progress bar is left on the screen. Both callbacks may be empty.
    auto hide = [&] {
        if (view.hideProgress)
            view.hideProgress();
        if (view.waitLabel)
            view.waitLabel(false, QString());
    };
    SdifFile file;
    {
        BusyPointer busy;
        // Lets the wait label paint before the read blocks the screen.
        QCoreApplication::processEvents();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            hide();
            MsgBox(S(sdifimportmsg::CannotOpen) + path, vb::Information, S(sdifimportmsg::Terminated));
            return false;
        }
        file = readSdif(f.readAll());
    }
    if (!file.startsWithA0) {
        hide();
        MsgBox(S(sdifimportmsg::NotSd3), vb::Information, S(sdifimportmsg::Terminated));
        return false;
    }
    // A file cut short (a copy broken off, a full disk) would be imported in part without a word.
    if (file.tooManyLines || !file.hasEnd) {
        hide();
        MsgBox(S(sdifimportmsg::Improper));
        return false;
    }
    // The course question is asked only while HeatLaneEntry is 0.
    if (meetState().HeatLaneEntry == 0) {
        for (const SdifRecord& b1 : file.courseRecords) {
            const QString warning = sdifCourseWarning(meetCourse, b1.field(150, 150));
            if (warning.isEmpty())
                continue;
            // The default button is No, so pressing Enter stops the run. After a Yes the loop goes
            // on, and another course record that differs from the meet asks again.
            if (MsgBox(warning + QStringLiteral("\r\r") + verb + S(sdifimportmsg::Anyway),
                       vb::YesNo + vb::DefaultButton2 + vb::Critical, S(sdifimportmsg::AbortTitle)) == vb::No) {
                hide();
                return false;
            }
        }
    }
    if (!file.hasTeam) {
        hide();
        MsgBox(S(sdifimportmsg::Corrupted));
        return false;
    }

    // Filled by the import alone. After a preview it is still empty and printMissingRegistrations
    // returns at once.
    std::vector<SdifMissingReg> missing;
    if (s.previewMode) {
        std::vector<SdifPreviewRow> rows;
        auto noEvent = [](int number, const QString& name) {
            const QString text = S(sdifimportmsg::NoEvent1) + QString::number(number) + QStringLiteral(".\r\r") +
                                 S(sdifimportmsg::NoEvent2) + name + QStringLiteral(".\r\r") +
                                 S(sdifimportmsg::NoEvent3);
            return MsgBox(text, vb::OKCancel + vb::Critical, S(sdifimportmsg::NoteTitle)) != vb::Cancel;
        };
        for (const SdifTeamBlock& block : file.blocks) {
            // Cancel ends the collecting, not the preview: the rows gathered so far are still
            // written and printed.
            if (!sdifPreviewRows(block, eventLines, lastEvent, noEvent, rows))
                break;
        }
        hide();
        try {
            // The scratch tables are emptied only when the listing is written, so that a refused
            // file leaves the meet file as it was.
            emptyRunTables();
            // Needs the emptied table from the step before, because the rows are added with an
            // order that starts at 1.
            writePreviewRows(rows);
            SetReportHeader();
        } catch (const DbError& e) {
            reportNotSaved(S(sdifimportmsg::NotPrinted), e);
            return false;
        }
        PrintReport(reportPath(sdifimportmsg::PreviewTemplate), 0, 0);
    } else {
        SdifImportCounts counts;
        qint32 noDob = 0;
        // The file's problem list is passed in a second time as an argument of its own, and
        // showProblems prints it after the run.
        if (!importSdifIntoMeet(file, s, eventLines, lastEvent, view, counts, missing, noDob, file.problems)) {
            hide();
            return false;
        }
        hide();
    }
    ++ImportRunCount();
    // Previews raise the count too, so the reminder comes when the first completed run is itself
    // an import with option 2.
    if (ImportRunCount() == 1 && !s.previewMode && s.option == 2)
        MsgBox(S(sdifimportmsg::SeedReminder), vb::Information, S(sdifimportmsg::Reminder));
    // The preview or import is already done here, so a failure of these lists is reported but the
    // result stays true.
    try {
        printMissingRegistrations(missing);
        showProblems(file.problems);
    } catch (const DbError& e) {
        reportNotSaved(S(sdifimportmsg::NotPrinted), e);
    }
    return true;
}

// Reports pairs of entries that share an event, heat and lane. It changes nothing, and does
// nothing while HeatLaneEntry is 0.
void CheckDuplicates()
{
    if (meetState().HeatLaneEntry == 0)
        return;
    struct Row {
        QString first, last, team;
        int event = 0, heat = 0, lane = 0;
    };
    std::vector<Row> rows;
    try {
        // The sort order is what makes the comparison of neighbours work: entries in one lane come
        // out side by side. Those without a heat or lane above 0 are left out. The left join keeps
        // athletes without a team, whose team name is then empty.
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT entries.EVENT, val(entries.FINALHEAT), val(entries.FINALLANE), athletes.FIRST, athletes.LAST, "
            "teams.NAMEE FROM (entries INNER JOIN athletes ON entries.ATHLETEID = athletes.ID) "
            "LEFT JOIN teams ON athletes.CLUB = teams.TEAMID "
            "WHERE val(entries.FINALHEAT) > 0 AND val(entries.FINALLANE) > 0 "
            "ORDER BY entries.EVENT, val(entries.FINALHEAT), val(entries.FINALLANE)"));
        // The rows are copied first, so the recordset is gone before a message box waits for the
        // user.
        for (; !rs.eof(); rs.moveNext()) {
            rows.push_back({rs.field(3).toString().trimmed(), rs.field(4).toString().trimmed(),
                            rs.field(5).toString().trimmed(), static_cast<int>(Val(rs.field(0).toString())),
                            static_cast<int>(Val(rs.field(1).toString())), static_cast<int>(Val(rs.field(2).toString()))});
        }
    } catch (const DbError& e) {
        reportNotSaved(S(sdifdupmsg::Title), e);
        return;
    }
    // With no lanes assigned the check ends silently, without the message that no duplicates were
    // found.
    if (rows.empty())
        return;
    bool found = false;
    // Each row is compared with the one before it, so three entries in event 5, heat 2, lane 4
    // give two messages: second with first, then third with second.
    for (size_t i = 1; i < rows.size(); ++i) {
        const Row& a = rows[i];
        const Row& b = rows[i - 1];
        if (a.event != b.event || a.heat != b.heat || a.lane != b.lane)
            continue;
        const QString text = S(sdifdupmsg::Head) + QStringLiteral("\r\r   ") + a.first + QLatin1Char(' ') + a.last +
                             QLatin1Char(' ') + a.team + QStringLiteral("\r\r") + S(sdifdupmsg::And) +
                             QStringLiteral("\r\r   ") + b.first + QLatin1Char(' ') + b.last + QLatin1Char(' ') +
                             b.team + QStringLiteral("\r\r") + S(sdifdupmsg::Both) + QString::number(a.event) +
                             S(sdifdupmsg::Heat) + QString::number(a.heat) + S(sdifdupmsg::Lane) +
                             QString::number(a.lane) + QStringLiteral("\r\r\r") + S(sdifdupmsg::Edit);
        MsgBox(text, vb::Critical, S(sdifdupmsg::Title));
        found = true;
    }
    if (!found)
        MsgBox(S(sdifdupmsg::None), vb::Information, S(sdifdupmsg::NoneTitle));
}
