#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The header-row entry spreadsheet: one team's entries saved as comma-separated text from a fixed
// template (a designation row "TIME" or "HEAT", a team row, and per gender a section of a gender
// row, an athlete header row naming the event numbers and one row per athlete or relay team).
// Bytes in, plain records out; no database. The questions about a missing designation and a
// designation against the meet's entry kind are the callers'.
namespace headersheet
{

enum class Kind { None, Time, HeatLane };

// One row of the file split on commas (no quoting), with 40 blank fields appended.
struct Row {
    int line = 0; // 1-based line of the file
    QStringList fields;
    // Field n (1 = column A) as written; blank past the end.
    QString field(int column) const;
};

// One athlete or relay team row of a section.
struct AthleteRow : Row {
    bool middleLayout = false; // the file had "USS"/"USA" in a header row by this section
    // Full layout (the import, and the preview once the layout is met): B first, C middle initial,
    // D last, E school year, F age, G registration, H.. the 30 cells. Short layout: B first, C last,
    // D school year, E age, F.. the cells.
    QString first(bool full) const;
    QString middle() const;
    QString last(bool full) const;
    QString schoolYear(bool full) const;
    QString age(bool full) const;
    QString usaNumber() const;
    // Cell k (0..29), trimmed.
    QString cell(int k, bool full) const;
    // A relay team: a one-letter first name and no last name.
    bool relayTeam(bool full) const;
};

struct Section {
    QString sex;      // "F", "M", or the previous section's ("" before the first)
    Row header;       // the athlete header row
    bool middleLayout = false;
    // The event number of column k (0..29): the numeric value of its header text, 0 when blank or text.
    qint32 event(int k, bool full) const;
    QString eventText(int k, bool full) const;
    QVector<AthleteRow> athletes;
};

struct Sheet {
    Kind kind = Kind::None;
    bool hasTeamRow = false;
    Row team;
    QVector<Section> sections;
    // Team name (column D) and initials (column H), trimmed; the preview's rule also takes C and G
    // when C is not blank.
    QString teamName(bool previewRule = false) const;
    QString teamInitials(bool previewRule = false) const;
};

// Reads the whole file: UTF-8 when it is UTF-8, else code page 1252 (fromUtf8Or1252); lines end with
// CR LF, LF or a lone CR. The last line is read like any other; the line that ends a section is
// looked at again as a possible gender row.
Sheet read(const QByteArray& bytes);

// The message of a missing designation ("Answer With Care": Yes TIME, No HEAT, Cancel).
QString kindQuestion();
inline constexpr const char* KindQuestionTitle = "Answer With Care";
// The "Abort" message of a sheet against the meet's entry kind.
QString kindConflict(Kind sheet);
inline constexpr const char* KindConflictTitle = "Abort";

// The multiplier of "Convert when importing": kept within 0.5 to 2, else the option is off.
bool conversionKept(bool ticked, const QString& multiplier);

// A time-sheet cell of 4 or more digits and no point, through DigitsToTime; other cells as they are.
QString typedTime(const QString& cell);

// A heat-lane cell: "3.4" -> heat 3, lane 4; no point -> heat 1, lane 1.
void heatLane(const QString& cell, qint32& heat, qint32& lane);

// A leg cell "A1".."A8": the relay letter and the leg; false for anything else.
bool legCell(const QString& cell, QString& letter, qint32& leg);

} // namespace headersheet
