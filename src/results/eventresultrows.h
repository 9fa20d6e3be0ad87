#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

// The rows of the event results report: what one selected entry becomes in the report table
// (results, groups and finalist headings, annotations, record, cut, relay and split texts). Pure
// rules on plain values; the print run reads the database and stores the rows.

// The "Include on Report" choices the print reads, one member per control (check boxes checked or
// not; the option array's index; the lists' indices).
struct EventResultsOptions {
    std::array<bool, 10> chkinclude{}; // 1 "Heats/Lanes" .. 9 "DQ Infractions"; slot 0 unused
    bool chkrecords = false;
    bool chkCuts = false;
    bool ChkByHeat = false;
    bool ChkHeatPlace = false;
    bool ChkByDiv = false;
    bool ChkCapital = false;
    int OptTeamScores = 0; // 0 none, 1 combined, 2 gender specific
    int combosplits = 0;   // 0 none, 1 subtracted, 2 cumulative, 3 both
    int combonumprint = 1; // copies "0".."9"
};

// One entry of the selection: the entries row with its athlete and team.
struct ResultEntry {
    // Round fields (the final's under the finals rules, the prelim's under the prelims rules).
    int finalHeat = 0;
    int finalLane = 0;
    QVariant finalTime; // null: no stored result
    int finalPlace = 0;
    int finalJdPlace = 0;
    QString finalPoints;
    int prelimHeat = 0;
    int prelimLane = 0;
    QVariant prelimTime;
    int prelimPlace = 0;
    int prelimJdPlace = 0;
    QString prelimPoints;
    QString finalScr;
    QString dq;
    QString dqPrelims;
    QString mastersPlace;
    QString abc;
    int exhibition = 0;
    int multi = 0;
    QVariant seedTime;
    // The athlete and team.
    qint64 eid = 0;
    qint64 athleteId = 0;
    qint64 teamId = 0;
    bool unat = false;
    QString first;
    QString nickname;
    QString last;
    QString age;
    QString sex;
    QString schoolYr;
    QString teamName;
    QString teamInitials;
};

// A `dq` row as the infraction lookup reads it.
struct DqInfraction {
    QString code;
    QString usaCode;
    QString infraction;
};

// The report row's fields, as the report table names them. Slot 0 of the numbered arrays is unused.
struct ReportRow {
    QString NAMEE, HEAT, LANE, TIME, text1, text2, text3, GROUP, multiage, PLACE, POINTS, REC;
    QString SEED, SEEDPREL, TEAM, AGE, SEX, EVNUM, EVENT, MESSAGE1, MESSAGE2, MESSAGE3;
    qint64 ID = 0;
    qint64 SEQUENCE = 0;
    qint64 ORDER = 0;
    std::array<QString, 7> RECORD;
    std::array<QString, 7> cut;
    std::array<QString, 9> RELAY;
    QVector<QString> splits = QVector<QString>(67);
};

// The pass state of one print: the listing's group counter and what the passes list.
struct PassState {
    int SubEvent = 1;
    QString PassSex;
    int DivisionNumber = 0;
    int FinalPass = 1;
    int SectionNumber = 0;
    int RowSequence = 0;
};

// The state the result rules carry from row to row.
struct ListingState {
    int rowNumber = 0;
    int placedCount = 0;
    int classTieRun = 0;
    QString previousFinalResult = QStringLiteral(" ");
    int divisionRowCount = 0;
    int divisionTieCount = 0;
    QString previousTimeText;
    int previousHeat = 0;
    QString previousHeatResult;
    int heatRowCount = 0;
    int heatTieCount = 0;
    int sectionOffset = 0;
    QString mastersKey;
    int headingState = 0;
    QString classFirstSex; // the sex word heading a time-standard class's first rows

    // Each sex of a class is numbered from 1: the count of the class starts again at the change.
    void startSex();

    // The resets of a pass start (a new pass also starts a new heat) and of the girls-to-boys switch.
    void startPass();
    void startWalk();
};

// Everything the rules read besides the entry, set up once per print and per pass.
struct ResultRowContext {
    EventResultsOptions options;
    int roundOption = 1; // 1 "Prelims/Timed Final", 2 "Finals"
    // The event.
    QString format;   // CurEventFormat ("1".."7")
    QString eventSex; // "M", "F", "X"
    QString ir;       // "I", "R"
    bool multiAge = false;
    bool diving = false;
    QString eventNumber;
    QString eventTitle;
    QVector<int> subLow = QVector<int>(21);
    QVector<int> subHigh = QVector<int>(21);
    // The meet.
    bool mastersMeet = false;
    int meetType = 1;
    int dqCodeSet = 0;
    int laneCount = 6;
    int finalDivers = 0;
    QVector<DqInfraction> dqRows;
    QVector<int> indivAgeLow, indivAgeHigh, relayAgeLow, relayAgeHigh; // slots from 1
    QString awardLabelChoice;                                        // SetupAwardLabelOptions position 23
    QString scoringOptions;                                          // SetupScoringOptions
    int sectionSplitPlace = 0;
    // Time standards of the event.
    bool aMeet = false;
    bool abMeet = false;
    QString aCutTime, bCutTime;
    // The pass's references.
    QVector<QString> recordTimes = QVector<QString>(11); // slots 1..10
    QVector<QString> cutLists = QVector<QString>(11);    // slots 1..10
    int cutListCount = 0;
    std::array<QString, 7> recordLines; // FormatRecords of the pass's record set
    QVector<float> divisionPoints;      // place points of the event's kind, index = place
    QString message1, message2, message3;

    bool finalsRules() const;
    bool mixed() const { return eventSex == QLatin1String("X"); }
};

// Rule T: the time text of a stored result ("  " for none, " 32.45", "1:02.34", codes, diving
// scores); a swim under 10 seconds reads " 9.87".
QString resultTimeText(const QVariant& stored, bool diving);
// A lap or split as the split texts show it: trimmed, no leading colon ("9.87", "32.38").
QString splitTimeText(double seconds, bool diving);
// Rule D: the first 40 characters of the infraction of `code`, or the empty text.
QString infractionText(const QString& code, const QVector<DqInfraction>& rows, int dqCodeSet, bool usaOnly);

// FillResultRow: the result fields of the row (28.110 with the groups and headings). Returns the
// row's time text before a judges' mark (empty: the entry has no result).
QString FillResultRow(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass,
                      ListingState& ls);

// The name of the row: the swimmer's (preferred when asked and longer than 2), or the relay's team
// and letter.
QString reportName(const ResultEntry& e, const ResultRowContext& c, bool preferred);

// The annotations of the row (seed, team, age, identity, messages, record and cut lines, numbering,
// scoring note); relay names and splits are added by the caller.
void annotateRow(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass);

// The cut line of list text `k` (1..6).
QString cutLine(const QString& listText, int k);
// A relay leg's text ("Smith,John    M 14"), cut to 20; upper case when asked.
QString relayLegText(QString first, QString last, const QString& sex, const QString& ageOrYear, bool capital);
// The split texts of a row by field number (1..66; slot 0 unused; a text beyond 66 dropped).
QVector<QString> splitFieldTexts(int style, const QStringList& splitTimes, const QString& ir, bool diving);

// One record of the event as FormatRecords reads it.
struct RecordLineValues {
    QString setName, first, last, team, time, mm, dd, date;
};
// FormatRecords: up to six 78-character lines (slot 0 unused); a record whose trimmed time has 2
// characters or fewer keeps its slot empty; records after the sixth are dropped.
std::array<QString, 7> FormatRecords(const QVector<RecordLineValues>& records, bool shortHolder);
