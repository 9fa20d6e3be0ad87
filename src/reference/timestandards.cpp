/*
 * Keeps a meet's time standards, which are the rows of cuts that share a name, and lets them be
 * edited and printed through the work table hstable. SetGrid spreads cuts into one hstable row per
 * event row, and SaveCuts reads that table back and rewrites the shown standards from it. Both
 * rely on the same StandardsGrid, whose name order decides which column belongs to which standard.
 * Adding, renaming and deleting change cuts directly, and printStandards refills hstable in
 * another layout, so after any of these SetGrid must run again before SaveCuts. hstable is in the
 * report database when one is open, otherwise in the meet database.
 */
#include "reference/timestandards.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "reference/digitsentry.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QHash>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Turns a null column into an empty string, so that the blank tests below treat null and empty
// text alike.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The write can run more than once while the database is busy. Callers therefore open their
// Transaction inside it and commit as the last step, so each attempt starts from the beginning.
template <typename F> bool written(F&& write)
{
    return savedOrReported(S(standardsmsg::NotSaved), [&] { retryWhenBusy(std::forward<F>(write)); });
}

Database& reportDatabase()
{
    MeetState& s = meetState();
    return s.ReportDatabase ? *s.ReportDatabase : meetDatabase();
}

// Chooses the same database as reportDatabase, but as a shared pointer, which the grid source
// needs because it outlives the call to SetGrid.
std::shared_ptr<Database> reportHandle()
{
    MeetState& s = meetState();
    if (s.ReportDatabase)
        return s.ReportDatabase;
    meetDatabase(); // throws the clear error when no meet is open
    return s.MeetDatabase;
}

// The column order is a contract: SaveCuts reads these fields by position and SetGrid cuts its
// insert list out of this text. After the three event fields come MaxStandards columns of each
// stem. With six standards, positions 3 to 8 are the times, 9 to 14 the names and 15 to 20 the
// types.
QString workFields()
{
    QStringList f{QStringLiteral("EVENT"), QStringLiteral("MESSAGE2"), QStringLiteral("MESSAGE1")};
    for (const char* stem : {"RECORD", "cut", "RELAY", "splits"})
        for (int k = 1; k <= MaxStandards; ++k)
            f << QString::fromLatin1(stem) + QString::number(k);
    return f.join(QStringLiteral(", "));
}

// EVENT is written as text, so val() is needed for numeric order; sorted as text, event 10 would
// come before event 9.
QString workQuery()
{
    return QStringLiteral("SELECT ") + workFields() + QStringLiteral(" FROM hstable ORDER BY val(EVENT), MESSAGE2");
}

// Each standard's type as its rows carry it (the first non-blank), by name in capitals.
QHash<QString, QString> standardTypes(Database& db)
{
    QHash<QString, QString> types;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT name, TYPE FROM cuts WHERE TRIM(COALESCE(TYPE, '')) <> '' ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = textOf(rs.field(0)).toUpper();
        // Rows arrive in rowid order and a known key is not overwritten, so the earliest typed row
        // decides.
        if (!types.contains(key))
            types.insert(key, textOf(rs.field(1)));
    }
    return types;
}

// Counts names exactly as stored, so two spellings that differ in case count as two. Rows with a
// blank name belong to no standard and are left out.
int standardCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT name FROM cuts WHERE "
                                    "TRIM(COALESCE(name, '')) <> '')"))
        .toInt();
}
} // namespace

// Types 1 to 6 index the array from zero, so type 4 gives ">  SCM". Type 0 and anything else out
// of range get the display-only caption.
QString standardTypeCaption(int type)
{
    static const char* const captions[] = {"<= SCY", ">  SCY", "<= SCM", ">  SCM", "<= LCM", ">  LCM"};
    if (type >= 1 && type <= 6)
        return S(captions[type - 1]);
    return S(standardsmsg::DisplayOnly);
}

std::unique_ptr<GridSource> SetGrid(StandardsGrid& g)
{
    QStringList lines;
    FillEventList(lines, false, 0);
    Database& meet = meetDatabase();
    Database& report = reportDatabase();
    // One empty element takes index 0, so that standard k is StandardNames.at(k) counting from 1.
    // The count below subtracts it again.
    g.StandardNames = QStringList(1);
    // The second sort key fixes the order of names that differ only in case, so a standard's
    // column does not depend on how the rows happen to be read.
    Recordset names = meet.openRecordset(
        QStringLiteral("SELECT DISTINCT name FROM cuts WHERE TRIM(COALESCE(name, '')) <> '' "
                       "ORDER BY name COLLATE NOCASE, name"));
    for (; !names.eof(); names.moveNext())
        g.StandardNames << textOf(names.field(0));
    g.StandardCount = int(g.StandardNames.size()) - 1;

    // The work rows: one per event row, with each standard's time, name and type.
    struct WorkRow {
        int event = 0;
        QString sub;
        QString description;
        QString time[MaxStandards];
        QString name[MaxStandards];
        QString type[MaxStandards];
        // Tells a standard that has a row with a blank time from one with no row at all. The
        // second case is stored as nulls, and SaveCuts recognises it by the blank name.
        bool has[MaxStandards] = {};
    };
    QList<WorkRow> rows;
    QHash<QString, int> rowOf;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Only lines that begin with a positive number are event rows; others get no work row.
        if (Val(line.left(5)) <= 0)
            continue;
        WorkRow w;
        // The line is cut by fixed positions: three characters of event number, two of sub, then
        // the description. " 12A 100 Free" gives event 12 and sub "A", which is filed under the
        // key "12|A".
        w.event = ValInt(line.left(3));
        w.sub = line.mid(3, 2).trimmed();
        w.description = line.mid(5).left(35);
        rowOf.insert(QString::number(w.event) + QLatin1Char('|') + w.sub, int(rows.size()));
        rows << w;
    }
    Recordset rs = meet.openRecordset(QStringLiteral("SELECT event, Sub, CUT, name, TYPE FROM cuts ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        const auto found = rowOf.constFind(textOf(rs.field(0)) + QLatin1Char('|') + textOf(rs.field(1)));
        // Times for an event row the meet does not list have no place in the grid and are passed
        // over.
        if (found == rowOf.constEnd())
            continue;
        const QString name = textOf(rs.field(3));
        // Finds the standard's column by exact name. A blank name, or a standard past
        // MaxStandards, matches no column. If two rows share event, sub and name, the later rowid
        // overwrites the earlier.
        for (int k = 1; k <= std::min(g.StandardCount, MaxStandards); ++k) {
            if (g.StandardNames.at(k) != name)
                continue;
            WorkRow& w = rows[*found];
            w.time[k - 1] = SecondsToTime(textOf(rs.field(2)), false);
            w.name[k - 1] = name;
            w.type[k - 1] = textOf(rs.field(4));
            w.has[k - 1] = true;
            break;
        }
    }
    // The work rows are already built in memory, so a retry repeats only the writes. Clearing and
    // refilling share one transaction, so the table is not left half filled.
    retryWhenBusy([&] {
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        QStringList marks(3 + 3 * MaxStandards, QStringLiteral("?"));
        // Sections 3 to 3 + 3 * MaxStandards - 1 take the time, name and type columns and leave
        // out the splits columns. With six standards that is 18 columns, which with the three
        // event fields makes the 21 marks above.
        const QString insert = QStringLiteral("INSERT INTO hstable (EVENT, MESSAGE2, MESSAGE1, ") +
                               workFields().section(QStringLiteral(", "), 3, 3 + 3 * MaxStandards - 1) +
                               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                               QLatin1Char(')');
        for (const WorkRow& w : rows) {
            QVariantList v{QString::number(w.event), w.sub, w.description};
            // The three loops must run in the order times, names, types, because that is the order
            // of the column list.
            for (int k = 0; k < MaxStandards; ++k)
                v << (w.has[k] ? QVariant(w.time[k]) : QVariant());
            for (int k = 0; k < MaxStandards; ++k)
                v << (w.has[k] ? QVariant(w.name[k]) : QVariant());
            for (int k = 0; k < MaxStandards; ++k)
                v << (w.has[k] ? QVariant(w.type[k]) : QVariant());
            report.execute(insert, v);
        }
        t.commit();
    });
    return std::make_unique<QuerySource>(reportHandle(), workQuery());
}

// Replaces the rows of the shown standards with one row per work row and standard. It needs
// hstable as SetGrid filled it and the same g, since column k is taken to be StandardNames.at(k).
bool SaveCuts(const StandardsGrid& g)
{
    return written([&] {
        Database& meet = meetDatabase();
        Database& report = reportDatabase();
        // Must be read before the deletes below, which remove the rows that carry the types.
        const QHash<QString, QString> types = standardTypes(meet);
        // StandardCount counts all the names found and can exceed the number of columns, so it is
        // capped here.
        const int shown = std::min(g.StandardCount, MaxStandards);
        Transaction t(meet);
        // Standards beyond the sixth (only older or synced data holds them) keep their rows.
        meet.execute(QStringLiteral("DELETE FROM cuts WHERE TRIM(COALESCE(name, '')) = ''"));
        for (int k = 1; k <= shown; ++k)
            meet.execute(QStringLiteral("DELETE FROM cuts WHERE name = ?"), {g.StandardNames.at(k)});
        Recordset rs = report.openRecordset(workQuery());
        const QString insert = QStringLiteral("INSERT INTO cuts (event, Sub, CUT, name, TYPE) VALUES (?, ?, ?, ?, ?)");
        for (; !rs.eof(); rs.moveNext()) {
            const int event = ValInt(textOf(rs.field(0)));
            const QString sub = textOf(rs.field(1)).trimmed();
            for (int k = 1; k <= shown; ++k) {
                const QString shownTime = textOf(rs.field(3 + k - 1));
                // Names start MaxStandards columns after the times and types another MaxStandards
                // later. For k = 2 with six standards the positions are 4, 10 and 16.
                QString name = textOf(rs.field(3 + MaxStandards + k - 1));
                QString type = textOf(rs.field(3 + 2 * MaxStandards + k - 1));
                // An event row without a row of this standard takes the standard's name and type.
                if (name.trimmed().isEmpty()) {
                    name = g.StandardNames.at(k);
                    // The lookup is by capitals, matching the keys of standardTypes. A standard
                    // with no typed row falls back to type 1.
                    type = types.value(name.toUpper(), QStringLiteral("1"));
                }
                // A blank time is stored as a single space, the same value addStandard gives new
                // rows, so the row still exists and keeps the standard's name and type.
                const QString cut =
                    shownTime.trimmed().isEmpty() ? QStringLiteral(" ") : TimeToSeconds(shownTime, false);
                meet.execute(insert, {event, sub, cut, name, type});
            }
        }
        t.commit();
    });
}

// The message is shown only for refused input, but in both cases the caller gets back the text
// that digitsOnlyTime produced.
QString standardTimeRule(const QString& typed)
{
    bool refused = false;
    const QString time = digitsOnlyTime(typed, refused);
    if (refused)
        MsgBox(S(standardsmsg::InvalidTime));
    return time;
}

// Returns false both when the director declines and when the delete fails. The second button, No,
// is the default, so pressing Enter does not delete. The match ignores case and outer spaces, so
// spellings that differ only in these go together.
bool deleteStandardAsked(const QString& caption)
{
    if (MsgBox(S(standardsmsg::ConfirmDeletion).arg(caption), vb::YesNo + vb::Critical + vb::DefaultButton2,
               S(standardsmsg::ConfirmDeletionTitle)) != vb::Yes)
        return false;
    return written([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM cuts WHERE UPPER(TRIM(name)) = ?"), {caption.trimmed().toUpper()});
        t.commit();
    });
}

bool editStandardAsked(const QString& name)
{
    return MsgBox(S(standardsmsg::Ready).arg(name), vb::YesNo + vb::Question, S(standardsmsg::ReadyTitle)) ==
           vb::Yes;
}

// Groups cuts into one print row per event and sub, writes them to hstable and runs the report.
// Here cutN holds a standard's name and RELAYN its time, unlike the grid layout, where RELAYN
// holds the type.
bool printStandards()
{
    MeetState& st = meetState();
    try {
        Database& meet = meetDatabase();
        Database& report = reportDatabase();
        struct PrintRow {
            int event = 0;
            QString sub;
            QString title;
            QStringList names;
            QStringList times;
        };
        QList<PrintRow> rows;
        // Titles are kept by event number, so an event with several subs is looked up once.
        QHash<int, QString> titles;
        Recordset rs =
            meet.openRecordset(QStringLiteral("SELECT event, Sub, CUT, name FROM cuts "
                                              "ORDER BY event, Sub, name COLLATE NOCASE, name"));
        const bool none = rs.eof();
        for (; !rs.eof(); rs.moveNext()) {
            const int event = rs.field(0).toInt();
            const QString sub = textOf(rs.field(1)).trimmed();
            // Comparing with the last row alone is enough because the query sorts by event and
            // sub, which puts the rows of a group next to each other.
            if (rows.isEmpty() || rows.last().event != event || rows.last().sub != sub) {
                if (!titles.contains(event)) {
                    Recordset e = meet.openRecordset(
                        QStringLiteral("SELECT EVENTSEX, AgeGroup, EVENTDIST, ShortStroke FROM events WHERE "
                                       "eventnum = ? ORDER BY rowid LIMIT 1"),
                        {event});
                    QString title;
                    // The title is built only when all four parts are present; otherwise it stays
                    // empty and the row is still printed.
                    if (!e.eof() && !e.field(0).isNull() && !e.field(1).isNull() && !e.field(2).isNull() &&
                        !e.field(3).isNull())
                        title = QStringList{textOf(e.field(0)), textOf(e.field(1)), textOf(e.field(2)),
                                            textOf(e.field(3))}
                                    .join(QLatin1Char(' '))
                                    .left(35);
                    titles.insert(event, title);
                }
                rows << PrintRow{event, sub, titles.value(event), {}, {}};
            }
            PrintRow& p = rows.last();
            // A print row takes at most five standards, the first five by name; further ones are
            // skipped.
            if (p.names.size() >= 5)
                continue;
            const QString time = SecondsToTime(textOf(rs.field(2)), false);
            p.names << textOf(rs.field(3));
            p.times << (time.isEmpty() ? QStringLiteral(" ") : time);
        }
        retryWhenBusy([&] {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable"));
            for (const PrintRow& p : rows) {
                QVariantList v{p.event, p.title, p.sub};
                QStringList fields;
                // Fields and values grow in step, a name then a time. Two standards add cut1,
                // RELAY1, cut2 and RELAY2, so the insert has seven marks with the three fixed
                // columns.
                for (int j = 0; j < p.names.size(); ++j) {
                    fields << QStringLiteral("cut%1").arg(j + 1) << QStringLiteral("RELAY%1").arg(j + 1);
                    v << p.names.at(j) << p.times.at(j);
                }
                // ORDER is an SQL keyword, so the column name has to be quoted. EVENT receives the
                // title here, while the number goes to ORDER.
                QString sql = QStringLiteral("INSERT INTO hstable (\"ORDER\", EVENT, MESSAGE2");
                for (const QString& f : fields)
                    sql += QStringLiteral(", ") + f;
                sql += QStringLiteral(") VALUES (?, ?, ?") + QStringLiteral(", ?").repeated(int(fields.size())) +
                       QLatin1Char(')');
                report.execute(sql, v);
            }
            t.commit();
        });
        // Tested after the refill, so with no cuts hstable has already been emptied and no report
        // is started.
        if (none) {
            MsgBox(S(standardsmsg::NoCuts), vb::Critical, S(standardsmsg::ReminderTitle));
            return false;
        }
        SetReportHeader();
    } catch (const DbError& e) {
        reportNotSaved(S(standardsmsg::NotSaved), e);
        return false;
    }
    BusyPointer busy;
    const QString file = S(standardsmsg::Template) + QStringLiteral(".rpt");
    PrintReport(st.ReportFolder.isEmpty() ? file : st.ReportFolder + QLatin1Char('/') + file, 0, 0);
    return true;
}

// The events are marked changed only once the standards are stored; a failed save returns false
// and leaves the flags alone.
bool leaveStandards(const StandardsGrid& g)
{
    if (!SaveCuts(g))
        return false;
    return written([] {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("UPDATE events SET HASCHANGED = ?"), {true});
        t.commit();
    });
}

void standardsHelp()
{
    if (meetState().NoviceUser != 0)
        MsgBox(S(standardsmsg::Help), vb::Information, S(standardsmsg::ReminderTitle));
}

// A standard exists only as its rows in cuts, so adding one inserts a blank time for each row of
// events. True does not mean that it was added: a name already in use and a full set of standards
// also return true after their message. A blank name, a type in use or a failed write return
// false.
bool addStandard(const QString& typed, int type)
{
    const QString name = typed.trimmed().toUpper();
    if (name.isEmpty()) {
        MsgBox(S(standardsmsg::NeedName), vb::Information, S(standardsmsg::ReminderTitle));
        return false;
    }
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM cuts WHERE TRIM(TYPE) = ?"), {QString::number(type)}).toInt() >
        0) {
        MsgBox(S(standardsmsg::TypeInUse).arg(standardTypeCaption(type)), vb::Information,
               S(standardsmsg::ReminderTitle));
        return false;
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM cuts WHERE TRIM(name) = ?"), {name}).toInt() > 0) {
        MsgBox(S(standardsmsg::NameInUse).arg(typed.trimmed()), vb::Information, S(standardsmsg::ReminderTitle));
        return true;
    }
    if (standardCount(db) >= MaxStandards) {
        MsgBox(S(standardsmsg::SixStandards), vb::Information, S(standardsmsg::ReminderTitle));
        return true;
    }
    if (!written([&] {
            Transaction t(db);
            db.execute(QStringLiteral("INSERT INTO cuts (event, Sub, CUT, name, TYPE) SELECT eventnum, "
                                      "COALESCE(sub, ''), ' ', ?, ? FROM events ORDER BY eventnum, sub"),
                       {name, QString::number(type)});
            t.commit();
        }))
        return false;
    MsgBox(S(standardsmsg::Added).arg(typed), vb::Information, S(standardsmsg::AddedTitle));
    return true;
}

// Trims the caller's name in place. A blank name returns true and leaves currentName and
// currentType as they were, so true alone does not prove that a standard was loaded. The type
// comes from the first row by rowid.
bool loadStandard(QString& name, QString& currentName, int& currentType)
{
    name = name.trimmed();
    if (name.isEmpty())
        return true;
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT name, TYPE FROM cuts WHERE name = ? ORDER BY rowid"), {name});
    if (rs.eof()) {
        MsgBox(S(standardsmsg::NoSuchStandard), vb::Exclamation, S(standardsmsg::NoneTitle));
        return false;
    }
    currentName = textOf(rs.field(0));
    currentType = ValInt(textOf(rs.field(1)));
    return true;
}

// currentName must be the name exactly as stored, as loadStandard returns it, because the updates
// match it literally. A blank typedName keeps the name and changes only the type.
bool saveStandardEdit(const QString& currentName, const QString& typedName, int type)
{
    Database& db = meetDatabase();
    const QString newName = typedName.trimmed();
    const QString current = currentName.trimmed().toUpper();
    // Rows of the standard being edited are excluded, so changing only the case, such as "Ymca" to
    // "YMCA", is not taken for a conflict.
    if (!newName.isEmpty() &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM cuts WHERE UPPER(TRIM(name)) = ? AND UPPER(TRIM(name)) <> ?"),
                  {newName.toUpper(), current})
                .toInt() > 0) {
        MsgBox(S(standardsmsg::NameInUse).arg(newName), vb::Information, S(standardsmsg::ReminderTitle));
        return false;
    }
    // Type 0 (display only) may be shared; an entry filter type belongs to one standard.
    if (type >= 1 && db.scalar(QStringLiteral("SELECT COUNT(*) FROM cuts WHERE TRIM(TYPE) = ? AND "
                                              "UPPER(TRIM(COALESCE(name, ''))) <> ?"),
                               {QString::number(type), current})
                             .toInt() > 0) {
        MsgBox(S(standardsmsg::TypeInUse).arg(standardTypeCaption(type)), vb::Information,
               S(standardsmsg::ReminderTitle));
        return false;
    }
    return written([&] {
        Transaction t(db);
        if (!newName.isEmpty())
            db.execute(QStringLiteral("UPDATE cuts SET name = ?, TYPE = ? WHERE name = ?"),
                       {newName, QString::number(type), currentName});
        else
            db.execute(QStringLiteral("UPDATE cuts SET TYPE = ? WHERE name = ?"), {QString::number(type), currentName});
        t.commit();
    });
}
