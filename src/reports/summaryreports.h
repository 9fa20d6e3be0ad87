#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The Summary Reports screen's logic: what its controls hold (SummaryChoices), its form-level state
// (SummaryState), the load, the athlete selection and the report output that every report shares, and
// the reports themselves. The window (reports/ui/frmsummary) only copies controls in and out.

// The screen's choices, one member per control (option arrays as the index of the set option).
struct SummaryChoices {
    int OptGender = 3;      // 0 "Male Only", 1 "Female Only", 2 "Mixed Only", 3 "All"
    QString TxtLow;         // "From:"
    QString TxtHi;          // "To:"
    int ComboTeamIndex = -1; // -1 nothing chosen, 0 "ALL TEAMS"
    QString ComboTeam;       // text of the chosen item (id in columns 51-60)
    int OptOrder = 0;        // the sort: 0 "By Team", 1 "By Athlete"; -1 none
    int Structure = 4;       // check-in structure: OptOrder(2) "By Age Group", (3) "By Event", (4) "By Team"; -1 none
    bool ChkTeamPage = false;
    int OptReport = 0;
    int ComboSequencesIndex = 0;
    QString ComboSequences;

    // Frame6 "Event Limits"
    QString TxtIndiv;
    QString TxtRelay;
    QString TxtTotal;
    bool ChkAlternates = false;
    int Display = 0; // 0 OptAll, 1 OptRelay, 2 OptIndiv

    // Frame8 "Entry Time Standards"
    QString ComboTimeStandards; // the chosen item's text
    QString standardName;       // the chosen standard's stored name and type (the item cuts the name)
    QString standardType;
    int OptCheckTimes = 0;      // 0 seed times, 1 meet times
    int OptIR = 0;              // 0 individuals, 1 relays

    // Frame14
    bool ChkALT = false;
    // Frame16
    int OptPF = 1; // 0 prelims, 1 finals / timed finals
    // Frame18
    int OptIRB = 0; // 0 individuals, 1 relays, 2 both
    bool ChkBonus = false;
    // Frame19
    bool ChkGroupNewPage = false;
    QString TxtAlphaStart = QStringLiteral("A");
    QString TxtAlphaEnd = QStringLiteral("Z");
    // Frame22
    QString TxtSurcharge[3] = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
};

// Form-level state, reset by every load.
struct SummaryState {
    qint16 SelectedSequenceId = 0;
    QString SelectedSequenceName = QStringLiteral(" ");
    qint16 SequenceRoundCount = 0;
    QVector<qint16> SequenceOrderList;
    bool SequenceMissing = false;
    bool CheckInSequenceMissing = false;
    QDate AgeUpDate;
    QString SurchargeText = QString(18, QLatin1Char(' '));
    // Shows or hides Label7 ("Assembling data for this report ..."); set by the window.
    std::function<void(bool)> label7;
};

// What the load puts into the controls.
struct SummaryLoad {
    QStringList sequences; // ComboSequences
    int sequenceIndex = 0;
    QString TxtIndiv, TxtRelay, TxtTotal;
    QString LabelAgeUp;
    QString TxtSurcharge[3] = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
    QStringList teams; // ComboTeam
    int teamIndex = -1;
    QStringList standards; // ComboTimeStandards
    QStringList standardNames; // the items' stored names and types, in item order
    QStringList standardTypes;
    int standardIndex = -1;
    bool standardsEnabled = true; // OptReport(1)
    QStringList pdfs;             // Combopdf
};

// The athlete selection: one condition with its bound values, and the order.
struct AthleteSelection {
    QString where; // begins with " WHERE "
    QVariantList params;
    QString order; // begins with " ORDER BY ", or empty
};

// One row of hstable: field name -> value (texts cut to the field's width when written).
using SummaryRow = QHash<QString, QVariant>;

// The report procedures' names and the options' captions, in OptReport order.
QStringList summaryReportProcedures();
QStringList summaryReportCaptions();
// The table of report procedures by name, which Print/Preview dispatches through. An entry without a
// procedure says "<option caption> is not available yet."
// A procedure may set choices back (the check-in sheets put ComboTeam back on "ALL TEAMS").
using SummaryReportProcedure = std::function<void(SummaryChoices&, SummaryState&)>;
using SummaryReportTable = QHash<QString, SummaryReportProcedure>;
SummaryReportTable& summaryReportTable();
// The PDF forms: item texts and files, in Combopdf order.
QStringList summaryPdfItems();
QString summaryPdfFile(int index);
// The path of the chosen form in the program folder, or empty when the index is not one of the list.
QString summaryPdfPath(int index);

// Loading steps 1-10: the setup, sequences, meet row, teams, standards and forms. Database failures
// are told and leave the lists empty.
void loadSummary(SummaryLoad& load, SummaryState& state);
// A choice in ComboSequences (item text and index).
void chooseSummarySequence(int index, const QString& item, SummaryState& state);
// Runs GetSequenceOrder for the sequence, first clearing the count and list so that a sequence
// without rows leaves nothing of an earlier one. Returns the not-found flag.
bool loadSummarySequenceOrder(qint16 sequenceId, SummaryState& state);
// The sequence editor has closed: the list refilled and item 0 chosen with the effects of that choice.
void reloadSummarySequences(QStringList& items, int& index, SummaryState& state);
// LoadSequ: the list refilled and the setup's active sequence selected (falling back to item 0 when the
// sequence has no rounds).
void loadSummarySequences(QStringList& items, int& index, SummaryState& state);
// The check-in sheets chosen: the reminder with no sequence, else the sequence's rounds. False when
// the sequence has no rounds (the switching stops).
bool checkInChosen(int sequenceIndex, const QString& item, SummaryState& state);
// The age check of Print/Preview; false (with its message) when the choice is refused.
bool summaryAgesAccepted(const SummaryChoices& c);
// Print/Preview: the age check, then the report of the set OptReport through the table of report
// procedures. False when refused or when the report is not available.
bool printSummary(SummaryChoices& c, SummaryState& state);

// The shared services.
// `ir` "I" swimmers, "R" relay teams, empty both; `bonusOnly` selects bonus entries instead of leaving them out.
AthleteSelection Selection(const SummaryChoices& c, const SummaryState& state, const QString& ir = QStringLiteral("I"),
                           bool bonusOnly = false);

// The common athlete columns of a row.
void addAthleteColumns(SummaryRow& row, const SummaryChoices& c, const SummaryState& state, const QString& last,
                       const QString& first, const QString& team, const QVariant& sex, const QVariant& age);
// An athlete's columns of a selection row, read from the age on: age, athlete id, sex, first, last, team.
class Recordset;
struct SummaryAthlete {
    QVariant age, sex;
    QString first, last, team;
    void read(const Recordset& rs, int ageColumn);
};
void addAthleteColumns(SummaryRow& row, const SummaryChoices& c, const SummaryState& state,
                       const SummaryAthlete& a);

struct SummaryOutput {
    QString title;            // written into meet.ex1 (not written when writeTitle is false)
    bool writeTitle = true;
    bool moveEx1 = true;      // Moveex1 into line8 of generic
    QString templateName;     // "exceptionsmaxevents" for "zarnexceptionsmaxevents.rpt"
    QString emptyText = QStringLiteral("No exceptions for this report.");
    QString emptyTitle = QStringLiteral("No Exceptions");
    bool headerWhenEmpty = true; // the header rows are written also when no row was
    bool reportHeader = true;    // SetReportHeader (and Moveex1) after the rows
    bool writeGeneric = false;   // generic emptied and genericRows written in the rows' transaction
    QVector<SummaryRow> genericRows;
    QString refuseText;          // when set and there are rows: told (OK, no icon) instead of printing
    QString refuseTitle;
};
// Steps 2-7 of the report output: one transaction for hstable and the title, the header, then the
// template or the no-row message. Returns true when the template was opened. A database failure is
// told and nothing is printed.
bool writeSummaryReport(const SummaryOutput& out, const QVector<SummaryRow>& rows, SummaryState& state);
// Moveex1: the title in meet.ex1 into line8 of every generic row of the report database.
void Moveex1();

// Helpers the reports share.
QString summaryText(const QVariant& v);             // a field's text, empty for Null
QString summaryDateText(const QVariant& date);      // a Date field in the meet's date format
qint32 summaryChosenTeamId(const SummaryChoices& c); // the team of ComboTeam, 0 for none
// The rows of "SELECT <columns>" over entries, athletes and teams with the selection.
class Recordset;
Recordset summarySelect(const QString& columns, const AthleteSelection& sel);
// The report output, or the rows alone when rowsOut is given.
int summaryFinish(const SummaryOutput& out, const QVector<SummaryRow>& rows, SummaryState& s,
                  QVector<SummaryRow>* rowsOut);
// Tells a database failure (our own text).
class DbError;
void summaryTell(const DbError& e);
// Runs a report's body; a database failure ends it: told, with the "Working" label hidden (-1).
int summaryRun(SummaryState& s, const std::function<int()>& body);

// The reports. Each returns the rows it wrote (-1 when it printed nothing because of a message or
// refusal); `print` false builds the rows and stops before the output (benchmarks, tests of rows).
int EventLimits(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int TimeStandards(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int USANumbers(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int CheckAges(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int CheckRelayAges(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int EventAgeGender(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int SyncData(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);

// The expected 14-character registration number of an athlete (MMDDYY from the birth date read in the
// meet's date format, then the name pieces).
QString expectedRegistration(const QString& birthDate, const QString& first, const QString& mi, const QString& last);

namespace summarymsg
{
inline constexpr const char* Caption = "Summary Reports";
inline constexpr const char* AgeChoices = "First correct the AGE choices made here.";
inline constexpr const char* AbortTitle = "Abort";
inline constexpr const char* NoSelection = "No exceptions for this selection.";
inline constexpr const char* NoneTitle = "None";
inline constexpr const char* NoExceptions = "No exceptions for this report.";
inline constexpr const char* NoExceptionsTitle = "No Exceptions";
inline constexpr const char* NoData = "No data for this report.";
inline constexpr const char* NoMissingSync = "No missing data on any athletes.";
inline constexpr const char* CheckInReminder =
    "A sequenced of events must be created and selected in order to generate this report.\r\r"
    "Choose ENTER/EDIT sequence to create such a sequence indicating which events/rounds are to be processed.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NotAvailable = "%1 is not available yet.";
inline constexpr const char* DatabaseFailed = "The report could not be built: %1";
inline constexpr const char* Assembling = "Assembling data for this report ...";
} // namespace summarymsg
