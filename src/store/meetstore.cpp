#include "store/meetstore.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/databasecheck.h"
#include "store/dqlist.h"
#include "store/lanepatterns.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/schema.h"
#include "store/schemafielddef.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <limits>
#include <optional>

namespace
{
const char* const kDataBaseChecked = "Data Base checked!";
const char* const kWorkFileName = "temp.MDB";

void closeHandle(std::shared_ptr<Database>& handle)
{
    if (handle)
        handle->close();
    handle.reset();
}

qint16 toInt16(const QVariant& v)
{
    const double d = Val(v.toString());
    const std::int32_t n = RoundHalfEven(d);
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(n);
}

FieldDef toFieldDef(const SchemaField& f, const SchemaTable& t)
{
    FieldDef d = fieldDefOf(f, t.refusesEmpty);
    d.autoIncrement = f.type == JetType::Long && t.autoKey &&
                      d.name.compare(QLatin1String(t.autoKey), Qt::CaseInsensitive) == 0;
    return d;
}

const SchemaTable& table(const char* name)
{
    return *schemaTable(QString::fromLatin1(name));
}

// Plain creation: a missing table is created whole; an existing one stays exactly as it is.
void createIfMissing(Database& db, const SchemaTable& t, int fieldCount = -1)
{
    resumeNext([&] {
        if (db.tableExists(QString::fromLatin1(t.name)))
            return;
        TableDef def = toTableDef(t);
        if (fieldCount >= 0)
            def.fields = def.fields.mid(0, fieldCount);
        db.createTable(def);
    });
}

// Completion: a missing table is created whole; an existing one gains the fields it lacks, at its
// end, in schema order. Fields it has keep their type and width; rows are not touched.
void createOrComplete(Database& db, const SchemaTable& t)
{
    const QString name = QString::fromLatin1(t.name);
    bool exists = false;
    resumeNext([&] { exists = db.tableExists(name); });
    if (!exists) {
        resumeNext([&] { db.createTable(toTableDef(t)); });
        return;
    }
    TableDef current;
    resumeNext([&] { current = db.tableDef(name); });
    for (const SchemaField& f : t.fields) {
        if (current.indexOf(QString::fromLatin1(f.name)) >= 0)
            continue;
        FieldDef def = toFieldDef(f, t);
        def.autoIncrement = false; // a key cannot be added to a table that has rows
        resumeNext([&] { db.appendField(name, def); });
    }
}

// ENTRIES and DELETEDENTRIES: the five fields of the old DQ layout go, the missing fields come.
void createOrCompleteEntries(Database& db, const SchemaTable& t)
{
    const QString name = QString::fromLatin1(t.name);
    bool exists = false;
    resumeNext([&] { exists = db.tableExists(name); });
    if (exists) {
        for (const char* old : {"description", "code", "infraction", "usacode", "code1"})
            resumeNext([&] { db.dropField(name, QString::fromLatin1(old)); });
    }
    createOrComplete(db, t);
    if (exists && t.autoKey) {
        resumeNext([&] {
            const TableDef def = db.tableDef(name);
            const QString key = QString::fromLatin1(t.autoKey);
            const FieldDef* f = def.field(key);
            if (!f || f->autoIncrement || def.index(key))
                return;
            for (const IndexDef& i : def.indexes) {
                if (i.primary)
                    return;
            }
            db.createIndex(name, IndexDef{key, {key}, true, true});
        });
    }
}

// Every load and save of a round finds its entries by event and by result id; without these
// lookups each of them reads the whole table.
void ensureEntryLookups(Database& db)
{
    resumeNext([&] {
        const TableDef def = db.tableDef(QStringLiteral("ENTRIES"));
        for (const char* field : {"EVENT", "PrelimResultDBID", "FinalResultDBID"}) {
            const QString f = QString::fromLatin1(field);
            const QString name = QStringLiteral("by") + f;
            if (def.field(f) && !def.index(name))
                db.createIndex(def.name, IndexDef{name, {f}, false, false});
        }
    });
    // The cut list readers look an event's rows and a list by its number up for every event of a
    // scoring or results run.
    resumeNext([&] {
        if (!db.tableExists(QStringLiteral("CUTS1")))
            return;
        const TableDef def = db.tableDef(QStringLiteral("CUTS1"));
        for (const char* field : {"EVENT", "Name"}) {
            const QString f = QString::fromLatin1(field);
            const QString name = QStringLiteral("by") + f;
            if (def.field(f) && !def.index(name))
                db.createIndex(def.name, IndexDef{name, {f}, false, false});
        }
    });
}

// A results run reads every result row's splits and relay legs and every event's records and
// messages; without these lookups each read goes through the whole table.
void ensureResultLookups(Database& db)
{
    struct Lookup {
        const char* table;
        const char* name;
        QStringList fields;
    };
    const Lookup lookups[] = {
        {"SPLITS", "byAthleteEventRound", {QStringLiteral("ATHLETE"), QStringLiteral("EVENT"), QStringLiteral("ROUND")}},
        {"RELAYNAMES", "byRelayRound", {QStringLiteral("RELAYID"), QStringLiteral("ROUND")}},
        {"RECORDS", "byEVENT", {QStringLiteral("EVENT")}},
        {"MESSAGES", "byEVENT", {QStringLiteral("EVENT")}},
    };
    for (const Lookup& l : lookups) {
        resumeNext([&] {
            const QString table = QString::fromLatin1(l.table);
            if (!db.tableExists(table))
                return;
            const TableDef def = db.tableDef(table);
            for (const QString& f : l.fields)
                if (!def.field(f))
                    return;
            if (!def.index(QString::fromLatin1(l.name)))
                db.createIndex(def.name, IndexDef{QString::fromLatin1(l.name), l.fields, false, false});
        });
    }
}

// True when TEAMS.STATE is narrower than 5 characters (an older database).
bool stateTooNarrow(Database& db)
{
    bool narrow = false;
    resumeNext([&] {
        const TableDef def = db.tableDef(QStringLiteral("teams"));
        const FieldDef* state = def.field(QStringLiteral("state"));
        narrow = state && state->type == FieldType::Text && state->size > 0 && state->size < 5;
    });
    return narrow;
}

// Widens STATE and LSC of both team tables to Text 10, in one transaction, keeping every value
// (Null becomes the empty text). Both fields then stand at the end of their tables.
void widenStateAndLsc(Database& db)
{
    Transaction tx(db);
    for (const char* tableName : {"teams", "deletedteams"}) {
        const QString name = QString::fromLatin1(tableName);
        if (!db.tableExists(name))
            continue;
        struct Row {
            qint64 rowid;
            QString state;
            QString lsc;
        };
        QList<Row> rows;
        int width = 10;
        {
            Statement st =
                db.prepare(QStringLiteral("SELECT rowid, state, lsc FROM %1").arg(quoteIdentifier(name)));
            while (st.step()) {
                Row r{st.value(0).toLongLong(), st.value(1).toString(), st.value(2).toString()};
                width = std::max({width, static_cast<int>(r.state.size()), static_cast<int>(r.lsc.size())});
                rows.append(r);
            }
        }
        db.dropField(name, QStringLiteral("state"));
        db.dropField(name, QStringLiteral("lsc"));
        db.appendField(name, FieldDef::text(QStringLiteral("state"), width));
        db.appendField(name, FieldDef::text(QStringLiteral("lsc"), width));
        Statement up = db.prepare(
            QStringLiteral("UPDATE %1 SET state = ?, lsc = ? WHERE rowid = ?").arg(quoteIdentifier(name)));
        for (const Row& r : rows)
            up.execute({r.state, r.lsc, r.rowid});
    }
    tx.commit();
}

QString meetFolderPath(const QString& base, const QString& folder)
{
    return resolveCaseBlind(base, folder);
}

QString databaseFileIn(const QString& base, const QString& folder)
{
    if (!isMeetFolderName(folder))
        return QString();
    return resolveCaseBlind(base, folder + QLatin1Char('/') + folder + QStringLiteral(".mdb"));
}

// The compaction lets waiting window events run around its file work, as the system did.
void processEvents()
{
    QCoreApplication::processEvents();
}

void removeWorkFile(const QString& folderPath)
{
    const QString work = resolveCaseBlind(folderPath, QString::fromLatin1(kWorkFileName));
    if (QFileInfo(work).isFile())
        QFile::remove(work);
}

// Reads the meet's dqcode into DqCodeSet (0 when there is no meet row or no value).
void loadDqCodeSet()
{
    MeetState& s = meetState();
    s.DqCodeSet = 0;
    if (!s.MeetDatabase)
        return;
    resumeNext([&] {
        const QVariant v =
            s.MeetDatabase->scalar(QStringLiteral("SELECT dqcode FROM meet ORDER BY rowid LIMIT 1"));
        s.DqCodeSet = toInt16(v);
    });
}
} // namespace

TableDef toTableDef(const SchemaTable& t, const QString& name)
{
    TableDef def;
    def.name = name.isEmpty() ? QString::fromLatin1(t.name) : name;
    for (const SchemaField& f : t.fields)
        def.fields.append(toFieldDef(f, t));
    if (t.autoKey) {
        const QString key = QString::fromLatin1(t.autoKey);
        def.indexes.append(IndexDef{key, {key}, true, true});
    }
    return def;
}

QString meetDatabasePath()
{
    const MeetState& s = meetState();
    return databaseFileIn(s.BasePath, setupMeetFolderName(s.SetupValues));
}

void initialize()
{
    MeetState& s = meetState();
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    const QString folder = setupMeetFolderName(s.SetupValues);
    if (folder.isEmpty())
        return; // element 29 names no meet folder: nothing of another place is touched
    if (!QFileInfo(meetFolderPath(s.BasePath, folder)).isDir())
        QDir(s.BasePath).mkpath(folder);
    BusyPointer busy;

    const QString file = databaseFileIn(s.BasePath, folder);
    std::shared_ptr<Database> db;
    if (!QFileInfo::exists(file))
        resumeNext([&] { db = Database::create(file); });
    if (!db)
        resumeNext([&] { db = Database::open(file); });
    if (!db)
        return; // neither created nor opened: the handle of another meet is left alone
    closeHandle(s.MeetDatabase);
    s.MeetDatabase = db;

    // The schema steps run in one transaction: one write to the file instead of one per table. A
    // step that fails is undone alone (the layer nests each change as a savepoint) and skipped.
    std::optional<Transaction> schemaTx;
    resumeNext([&] { schemaTx.emplace(*db); });

    createIfMissing(*db, table("ATHLETES"));
    createIfMissing(*db, table("DELETEDATHLETES"));
    createIfMissing(*db, table("PRINTERS"), PrintersCreatedFields);
    createOrComplete(*db, table("PRINTERS"));
    createIfMissing(*db, table("TEAMS"));
    createIfMissing(*db, table("DELETEDTEAMS"));
    // A failed widening rolls back whole; the next run tries again.
    if (stateTooNarrow(*db))
        resumeNext([&] { widenStateAndLsc(*db); });
    // Older team and athlete tables gain the later fields that other areas read and write.
    for (const char* t : {"ATHLETES", "DELETEDATHLETES", "TEAMS", "DELETEDTEAMS"})
        createOrComplete(*db, table(t));
    createIfMissing(*db, table("AGEGROUPS"));
    createIfMissing(*db, table("SEQUENCE"));
    createIfMissing(*db, table("EVENTS"));
    createOrComplete(*db, table("meet"));
    createIfMissing(*db, table("DIVISIONS"));
    createOrComplete(*db, table("dq"));
    createOrCompleteEntries(*db, table("ENTRIES"));
    createOrCompleteEntries(*db, table("DELETEDENTRIES"));
    for (const char* t : {"RECORDS", "RELAYNAMES", "POINTS", "SEQUENCES", "ALLSEQUENCES", "SPLITS", "SEED",
                          "MESSAGES", "CUTS", "CUTS1", "ROSTER", "GENERIC", "LANES"})
        createIfMissing(*db, table(t));
    // After the tables: a new meet's cut lists get their lookups at once, not at the next opening.
    ensureEntryLookups(*db);
    ensureResultLookups(*db);

    for (const QString& scratch : scratchTableNames())
        resumeNext([&] { db->dropTable(scratch); });
    if (schemaTx)
        resumeNext([&] { schemaTx->commit(); });
    schemaTx.reset();
    db.reset();
    repair();
    if (s.MeetDatabase) {
        const SchemaTable& twin = table("HSTABLE");
        std::optional<Transaction> scratchTx;
        resumeNext([&] { scratchTx.emplace(*s.MeetDatabase); });
        for (const QString& scratch : scratchTableNames())
            resumeNext([&] { s.MeetDatabase->createTable(toTableDef(twin, scratch)); });
        if (scratchTx)
            resumeNext([&] { scratchTx->commit(); });
    }
    closeHandle(s.MeetDatabase);
}

void OpenDB()
{
    MeetState& s = meetState();
    closeHandle(s.MeetDatabase);
    const QString file = meetDatabasePath();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        resumeNext([&] { s.MeetDatabase = Database::open(file); });
    // Nothing could be saved in it: the director hears of it at the first open, not at each save.
    if (s.MeetDatabase && !databaseWritable(file))
        reportReadOnlyOnce(file, setupMeetFolderName(s.SetupValues));
    resumeNext([] { SETNetworkPaths(); });
}

void SETNetworkPaths()
{
    MeetState& s = meetState();
    getsetup(s.SetupValues);
    s.ReportFolder = s.ProgramFolder;
    s.ReportDatabasePath = databaseFileIn(s.ProgramFolder, s.MeetFolder);
    // A report handle that does not open leaves none, rather than one on another meet's file.
    s.ReportDatabase.reset();
    if (!s.ReportDatabasePath.isEmpty())
        s.ReportDatabase = Database::open(s.ReportDatabasePath);
}

void closeMeetHandles()
{
    MeetState& s = meetState();
    closeHandle(s.MeetDatabase);
    closeHandle(s.ReportDatabase);
}

namespace
{
int g_compactionHolds = 0;
int g_compactions = 0;
} // namespace

CompactionHold::CompactionHold()
{
    ++g_compactionHolds;
}

CompactionHold::~CompactionHold()
{
    --g_compactionHolds;
}

int meetCompactionCount()
{
    return g_compactions;
}

void repair()
{
    repairWithOutcome();
}

CompactionOutcome repairWithOutcome()
{
    CompactionOutcome outcome;
    MeetState& s = meetState();
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        outcome.refusal = QStringLiteral("Network user without permission to use this feature.");
        return outcome;
    }
    BusyPointer busy;
    closeHandle(s.MeetDatabase);
    closeHandle(s.ReportDatabase);
    processEvents();
    const QString folder = setupMeetFolderName(s.SetupValues);
    const QString file = meetDatabasePath();
    if (g_compactionHolds == 0 && !file.isEmpty() && QFileInfo(file).isFile()) {
        const QString folderPath = meetFolderPath(s.BasePath, folder);
        removeWorkFile(folderPath);
        // The layer puts the compacted copy in place only once it is whole and checked; on any
        // failure the database stays as it was.
        try {
            ++g_compactions;
            Database::compactFile(file, folderPath + QLatin1Char('/') + QString::fromLatin1(kWorkFileName));
            outcome.compacted = true;
        } catch (const DbError& e) {
            outcome.refusal = e.message();
        }
        removeWorkFile(folderPath);
    }
    processEvents();
    if (!folder.isEmpty())
        s.MeetFolder = folder;
    OpenDB();
    return outcome;
}

void maintainDatabase()
{
    MeetState& s = meetState();
    if (s.StartupBusy)
        return;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    const CompactionOutcome outcome = repairWithOutcome();
    closeHandle(s.MeetDatabase);
    const QString file = meetDatabasePath();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        resumeNext([&] { s.MeetDatabase = Database::open(file); });
    QString check = QStringLiteral("ok");
    if (!s.MeetDatabase) {
        check = QStringLiteral("The meet database could not be opened.");
    } else {
        try {
            check = integrityCheck(*s.MeetDatabase);
        } catch (const DbError& e) {
            check = e.message();
        }
    }
    const QString title = QString::fromLatin1(MaintainTitle);
    if (check != QLatin1String("ok"))
        MsgBox(QString::fromLatin1(DamagedDatabaseText).arg(check), vb::Critical, title);
    else if (!outcome.compacted)
        MsgBox(QString::fromLatin1(NotCompactedText)
                   .arg(outcome.refusal.isEmpty() ? QStringLiteral("The meet database was not found.")
                                                  : outcome.refusal),
               vb::Exclamation, title);
    else
        MsgBox(QString::fromLatin1(kDataBaseChecked), vb::OKOnly, QString());
}

void SetMeetVars()
{
    MeetState& s = meetState();
    s.DateFormat = setupValue(SetupDateFormat) == QLatin1String("1") ? QStringLiteral("dd/mm/yyyy")
                                                                     : QStringLiteral("mm/dd/yyyy");
    s.NoviceUser = setupValue(SetupUserType) == QLatin1String("2") ? 0 : -1;

    Recordset meet = meetDatabase().openRecordset(QStringLiteral("meet"));
    bool complete = false;
    if (!meet.eof()) {
        auto filled = [&](const char* f) {
            return !meet.field(QString::fromLatin1(f)).toString().trimmed().isEmpty();
        };
        // What the meet setup's OK always stores; it accepts an empty State, so State is not asked.
        complete =
            filled("dirname") && filled("VERSION") && Val(meet.field(QStringLiteral("dbid")).toString()) != 0;
    }
    if (!complete) {
        qint16 newMeet = -1;
        notifier().openMeetSetup(newMeet);
    } else {
        if (meet.field(QStringLiteral("dqcode")).isNull() ||
            meet.field(QStringLiteral("dqcode")).toString().isEmpty()) {
            meet.edit();
            meet.setField(QStringLiteral("dqcode"), 0);
            meet.update();
        }
        s.DqCodeSet = toInt16(meet.field(QStringLiteral("dqcode")));
        s.MeetCourseOrder = meet.field(QStringLiteral("COURSEORDER")).toString();
        const QString course = meet.field(QStringLiteral("Course")).toString();
        s.MeetCourse =
            (course == QLatin1String("L") || course == QLatin1String("S")) ? QStringLiteral("M") : course;
        s.MeetTypeCode = toInt16(meet.field(QStringLiteral("MEETTYPE")));
        s.HeatLaneEntry = meet.field(QStringLiteral("timeheat")).toString() == QLatin1String("2") ? -1 : 0;
        s.LaneCount = toInt16(meet.field(QStringLiteral("lanes")));
        s.PreferredEntry = meet.field(QStringLiteral("preferred")).toString() == QLatin1String("N") ? 0 : -1;
        s.MeetName = meet.field(QStringLiteral("namee")).toString();
        s.MeetHead1 = meet.field(QStringLiteral("head1")).toString();
        s.MeetHead2 = meet.field(QStringLiteral("head2")).toString();
    }
    meet.close();

    bool printersRow = true;
    resumeNext([&] {
        Recordset printers = meetDatabase().openRecordset(QStringLiteral("printers"));
        printersRow = !printers.eof();
        if (printersRow) {
            s.Printer1Choice = printers.field(QStringLiteral("PRINTER1")).toString();
            s.Printer2Choice = printers.field(QStringLiteral("PRINTER2")).toString();
        }
    });
    if (!printersRow)
        notifier().showMeetSetup();
    notifier().announce(&Notifier::currentMeetChanged);
}

void FILLDQ()
{
    MeetState& s = meetState();
    s.DqCodeSet = 0;
    OpenDB();
    Database& db = meetDatabase();
    {
        // Another computer reading dq sees the old list or the new one, never a part of it.
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM dq"));
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO dq (DESCRIPTION, CODE, INFRACTION, USACODE, CODE1) VALUES (?, ?, ?, ?, ?)"));
        for (const DqCode& c : builtInDqCodes()) {
            insert.execute({QString::fromLatin1(c.description), QString::fromLatin1(c.code),
                            QString::fromLatin1(c.infraction), QString::fromLatin1(c.usaCode),
                            QStringLiteral(" ")});
        }
        tx.commit();
    }
    // The meet's own choice of code set stays in force.
    loadDqCodeSet();
}

void SetPatterns()
{
    Database& db = meetDatabase();
    Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM lanes"));
    for (int n = 1; n <= StandardPatternCount; ++n) {
        QStringList columns{QStringLiteral("NUM")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{n};
        const auto pattern = standardLanePattern(n);
        for (int k = 1; k <= n; ++k) {
            columns << QStringLiteral("NUM%1").arg(k);
            marks << QStringLiteral("?");
            values << pattern[static_cast<size_t>(k - 1)];
        }
        db.execute(QStringLiteral("INSERT INTO lanes (%1) VALUES (%2)")
                       .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values);
    }
    tx.commit();
}

void checkLanesAtStartup()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        return;
    const int rows = s.MeetDatabase->scalar(QStringLiteral("SELECT count(*) FROM lanes")).toInt();
    if (rows != StandardPatternCount)
        SetPatterns();
}

void normaliseSetupAtStartup(const std::function<void(int element)>& replay)
{
    MeetState& s = meetState();
    QStringList& v = s.SetupValues;
    auto yesOrN = [&](SetupElement e) {
        if (v[e] == QLatin1String("Y")) {
            if (replay)
                replay(e);
        } else
            v[e] = QStringLiteral("N");
    };

    v[SetupLegacy27] = QStringLiteral("N");
    if (v[SetupSpecialFeature] == QLatin1String("Y")) {
        const int answer = MsgBox(QStringLiteral("Special Feature is set ON. Do you wish to keep it ON?"),
                                  vb::YesNo + vb::DefaultButton2, QStringLiteral("Special Feature"));
        if (answer != vb::Yes)
            v[SetupSpecialFeature] = QStringLiteral("N");
    }
    yesOrN(SetupLeagueLabels);
    yesOrN(SetupFeatureFlagT);
    yesOrN(SetupFeatureFlagP);
    if (Val(option(v, ScoreboardOption::ComPort)) > 0) {
        MsgBox(QStringLiteral("You may have been using Display Link. \r\r"
                              "Reactivate the COM port on the Main Screen under Activate Scoreboard"),
               vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
    } else {
        setOption(v, ScoreboardOption::ComPort, QStringLiteral("0 "));
    }
    v[SetupNoEntriesReminder] = QStringLiteral("YY    ");
    const double labelMode = Val(v[SetupLegacyLabelMode].left(1));
    if (labelMode < 1 || labelMode > 5)
        v[SetupLegacyLabelMode] = QStringLiteral("51");
    v[SetupScoringOptions] = fixWidth(v[SetupScoringOptions], ScoringOption::Width);
    const QString multi = option(v, ScoringOption::MultipleDivisions);
    if (multi != QLatin1String("1") && multi != QLatin1String("2"))
        setOption(v, ScoringOption::MultipleDivisions, QStringLiteral("1"));
    v[SetupProgramVersion] = QString::fromLatin1(ProgramVersion);
    v[SetupTimerOptions] = fixWidth(v[SetupTimerOptions], TimerOption::Width);
    v[SetupDolphinSession] = fixWidth(v[SetupDolphinSession], DolphinOption::Width);
    yesOrN(SetupLegacy47);
    yesOrN(SetupLegacy42);
    v[SetupAlternates] = QStringLiteral(" ");
    s.SyncOn = v[SetupSyncOn] == QLatin1String("1");
    v[SetupScoringOptions] = fixWidth(v[SetupScoringOptions], ScoringOption::Width);
    setOption(v, ScoringOption::RelayWarningOff, QStringLiteral("0"));
    savesetup(v);
}

void InsertUnattached() {}
