/*
 * Parses the comma-separated entry sheet into a Sheet of sections and athlete rows, and interprets
 * single cells. read() moves one index forward through the lines: designation, team row, then for
 * each section a gender row, a header row and its athletes. Header and athlete rows share the same
 * column arithmetic, so cell k of an athlete belongs to event k of its section. The cell helpers
 * at the end keep no state and are applied by the caller to the texts taken from the rows.
 */
#include "exchange/headerrowsheet.h"

#include "platform/textfile.h"
#include "platform/val.h"
#include "store/timetext.h"

namespace headersheet
{

namespace
{

Row splitRow(const QString& text, int line)
{
    Row r;
    r.line = line;
    r.fields = text.split(QLatin1Char(','));
    for (int i = 0; i < 40; ++i)
        r.fields << QStringLiteral(" ");
    return r;
}

bool isGenderRow(const QString& upper)
{
    return upper.contains(QLatin1String("GIRL")) || upper.contains(QLatin1String("BOY")) ||
           upper.contains(QLatin1String("MEN")) || upper.contains(QLatin1String("WOMEN"));
}

QString sexOf(const QString& upper, const QString& previous)
{
    // The female words go first because WOMEN contains MEN; a row naming both GIRLS and BOYS gives
    // F.
    if (upper.contains(QLatin1String("GIRL")) || upper.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    if (upper.contains(QLatin1String("BOYS")) ||
        (upper.contains(QLatin1String("MEN")) && !upper.contains(QLatin1String("WOMEN"))))
        return QStringLiteral("M");
    return previous;
}

} // namespace

QString Row::field(int column) const
{
    return column >= 1 && column <= fields.size() ? fields.at(column - 1) : QString();
}

QString AthleteRow::first(bool full) const
{
    Q_UNUSED(full);
    return field(2).trimmed();
}

QString AthleteRow::middle() const
{
    return field(3).trimmed().left(1);
}

QString AthleteRow::last(bool full) const
{
    return field(full ? 4 : 3).trimmed();
}

QString AthleteRow::schoolYear(bool full) const
{
    return field(full ? 5 : 4).trimmed();
}

QString AthleteRow::age(bool full) const
{
    return field(full ? 6 : 5).trimmed();
}

QString AthleteRow::usaNumber() const
{
    return field(7).trimmed();
}

QString AthleteRow::cell(int k, bool full) const
{
    // In the full layout cell 0 is column 8 (H) and cell 29 is column 37; in the short one they
    // are columns 6 (F) and 35. Section::eventText uses the same offsets, and the two must stay
    // equal or times land under the wrong event.
    return field((full ? 8 : 6) + k).trimmed();
}

bool AthleteRow::relayTeam(bool full) const
{
    return first(full).size() == 1 && last(full).isEmpty();
}

qint32 Section::event(int k, bool full) const
{
    return ValInt(eventText(k, full));
}

QString Section::eventText(int k, bool full) const
{
    return header.field((full ? 8 : 6) + k).trimmed();
}

QString Sheet::teamName(bool previewRule) const
{
    if (previewRule && !team.field(3).trimmed().isEmpty())
        return team.field(3).trimmed();
    return team.field(4).trimmed();
}

QString Sheet::teamInitials(bool previewRule) const
{
    // Column C, the name, decides here too, so name and initials come from the same pair of
    // columns. With C filled and G blank the initials are empty; H is not tried.
    if (previewRule && !team.field(3).trimmed().isEmpty())
        return team.field(7).trimmed();
    return team.field(8).trimmed();
}

Sheet read(const QByteArray& bytes)
{
    // Read as the comma entry files are: UTF-8 when the bytes are UTF-8, else code page 1252.
    QStringList lines = splitLines(fromUtf8Or1252(bytes));

    Sheet sheet;
    int i = 0;
    const int n = static_cast<int>(lines.size());
    // Head: the designation from the rows up to the team row.
    for (; i < n; ++i) {
        const QString upper = lines[i].toUpper();
        // The meet name row is passed over because a meet's own name may hold TIME or HEAT. The
        // first row that matches settles the kind, and TIME wins within one row.
        if (sheet.kind == Kind::None && !upper.contains(QLatin1String("MEET NAME"))) {
            if (upper.contains(QLatin1String("TIME")))
                sheet.kind = Kind::Time;
            else if (upper.contains(QLatin1String("HEAT")))
                sheet.kind = Kind::HeatLane;
        }
        if (upper.contains(QLatin1String("TEAM NAME")))
            break;
    }
    // Without a team row the sheet goes back with its kind but no sections.
    if (i >= n)
        return sheet;
    sheet.hasTeamRow = true;
    sheet.team = splitRow(lines[i], i + 1);
    ++i;

    QString sex;
    bool middle = false;
    while (i < n) {
        while (i < n && !isGenderRow(lines[i].toUpper()))
            ++i;
        if (i >= n)
            break;
        sex = sexOf(lines[i].toUpper(), sex);
        ++i;
        while (i < n && !lines[i].toUpper().contains(QLatin1String("FIRST NAME")))
            ++i;
        // A gender row with no header row after it adds no section.
        if (i >= n)
            break;
        Section section;
        section.sex = sex;
        // Once a header row has shown USS or USA, the flag stays set for the later sections;
        // sections already read keep false.
        if (lines[i].contains(QLatin1String("USS")) || lines[i].contains(QLatin1String("USA")))
            middle = true;
        section.middleLayout = middle;
        section.header = splitRow(lines[i], i + 1);
        ++i;
        // The first row after the header is an athlete row whatever its column A holds; then each
        // row whose first character is 1 to 9.
        bool firstRow = true;
        while (i < n) {
            const QString& line = lines[i];
            if (!firstRow) {
                // An empty line gives the null character, which sorts below '1' and so ends the
                // section, as do a leading blank and a '0'.
                const QChar c = line.isEmpty() ? QChar() : line.at(0);
                if (c < QLatin1Char('1') || c > QLatin1Char('9'))
                    break;
            }
            firstRow = false;
            AthleteRow row;
            // Assigns only the Row part of the athlete row; its layout flag is set separately.
            static_cast<Row&>(row) = splitRow(line, i + 1);
            row.middleLayout = middle;
            section.athletes << row;
            ++i;
        }
        sheet.sections << section;
        // The row that ended the section is looked at again as the next gender row.
    }
    return sheet;
}

QString kindQuestion()
{
    return QStringLiteral("This spread sheet has an error!\r\r"
                          "It has lost its designation as either an entry by TIME\r"
                          "or an entry using HEAT/LANE designations.\r\r"
                          "Please answer YES if this contains entry TIMES.\r\r"
                          "Please answer NO if this contains HEAT/LANE entries.\r\r"
                          "Please click CANCEL to abort this import.");
}

QString kindConflict(Kind sheet)
{
    const QString head = sheet == Kind::Time
                             ? QStringLiteral("This meet is set up for HEAT/LANE entry rather than by TIMES\r"
                                              "BUT this spread sheet has entries by TIME!")
                             : QStringLiteral("This meet is set up for TIME entry rather than by HEAT/LANE\r"
                                              "BUT this spread sheet has entries by HEAT/LANE!");
    return head + QStringLiteral("\r\rThis Preview will abort. This conflict must be resolved!\r\r"
                                 "Either change the meet type on MEET SETUP or request a different Spread Sheet.");
}

bool conversionKept(bool ticked, const QString& multiplier)
{
    if (!ticked)
        return false;
    const double v = Val(multiplier);
    // Both limits are included. Blank or non-numeric text has the value 0 and turns the option
    // off.
    return v >= 0.5 && v <= 2;
}

QString typedTime(const QString& cell)
{
    const QString t = cell.trimmed();
    // Fewer than four characters never count as digits: "543" and "54.32" stay as typed, while
    // "5432" goes through DigitsToTime.
    bool digits = t.size() >= 4;
    for (const QChar c : t)
        digits = digits && c.isDigit();
    if (!digits)
        return t;
    return DigitsToTime(t, false).trimmed();
}

void heatLane(const QString& cell, qint32& heat, qint32& lane)
{
    const int point = cell.indexOf(QLatin1Char('.'));
    if (point < 0) {
        heat = 1;
        lane = 1;
        return;
    }
    // The cell is cut as text, not read as a decimal number, so "3.10" is heat 3, lane 10 and
    // "3.1" is lane 1.
    heat = ValInt(cell.left(point));
    lane = ValInt(cell.mid(point + 1));
}

bool legCell(const QString& cell, QString& letter, qint32& leg)
{
    const QString t = cell.trimmed().toUpper();
    // Exactly two characters are accepted, so "b3" gives letter B and leg 3, while "A9" and "A10"
    // fail. On failure the caller's letter and leg keep their values.
    if (t.size() != 2 || !t.at(0).isLetter() || t.at(1) < QLatin1Char('1') || t.at(1) > QLatin1Char('8'))
        return false;
    letter = t.left(1);
    leg = t.at(1).digitValue();
    return true;
}

} // namespace headersheet
