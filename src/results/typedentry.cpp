/*
 * Turns what is typed into the Time cell of a results row into a shown time, its seconds and a
 * record mark, or into an outcome code. CheckTypedEntry is the entry point: it handles the undo
 * letter and the "+code" placing of an athlete itself, and leaves other text to convertTypedEntry,
 * which touches neither the row nor the screen state. Accepted times are also written to the entry
 * as watch times. With averaging on they collect in WatchSum and WatchCount of the screen state
 * until placeWatchAverage turns them into the row's time; a code or a change of the averaging
 * switch discards them.
 */
#include "results/typedentry.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "results/knownround.h"
#include "results/resultsload.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <algorithm>
#include <cmath>

namespace
{

// Leading zeros of a six-character digit field become blanks.
QString blankLeadingZeros(QString field)
{
    // Needs a field that is not empty. The loop runs left to right and sees its own changes, so
    // blanks spread up to the first other digit: "005432" becomes "  5432", while "105000" stays
    // as it is.
    if (field.at(0) == QLatin1Char('0'))
        field[0] = QLatin1Char(' ');
    for (int i = 1; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('0') && field.at(i - 1) == QLatin1Char(' '))
            field[i] = QLatin1Char(' ');
    }
    return field;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A diving score typed or shown with its point ("181.55", "5.5", ".5", " 181.55") to its digits with
// two decimals, so that its hundreds survive the conversion. Empty when the text is no such score
// (letters, a second point, more than two decimals): the character check then decides.
QString divingScoreDigits(const QString& text)
{
    const QString trimmed = TrimBlanks(text);
    // The caller has made sure there is a point. A second one ends up in the decimals, where the
    // length or the digit check refuses it.
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    const QString whole = trimmed.left(point);
    const QString decimals = trimmed.mid(point + 1);
    if (decimals.size() > 2 || (whole.isEmpty() && decimals.isEmpty()))
        return QString();
    for (const QChar c : whole + decimals) {
        if (!isDigit(c))
            return QString();
    }
    // One decimal is filled up to two, so "5.5" gives "550", ".5" gives "50" and "181.55" gives
    // "18155".
    return whole + decimals.leftJustified(2, QLatin1Char('0'));
}

// The engine's reason for the director; the refused statement goes to the log only.
QString reasonOf(const DbError& e)
{
    qWarning("results entry: %s", qUtf8Printable(e.message()));
    return e.reason();
}

TypedEntry refusal(TypedKind kind)
{
    TypedEntry r;
    r.kind = kind;
    return r;
}

} // namespace

QString badCharactersMessage()
{
    return QStringLiteral("Only use digits or D for DQ or S for Scratch, N for No Show");
}

QString invalidTimeMessage()
{
    return QStringLiteral("Invalid time\r\rAll times must be entered WITHOUT punctuation and with the\r"
                          "last digit being the HUNDREDTHS digit.\r\rTimes must be more than 10.00 seconds");
}

// Works in stages whose order matters: a blank cell, a formatted value back to digits, letters and
// signs to one code letter, the character check, then the layout of the digits. Seconds are taken
// from the text that will be shown, so the two agree.
TypedEntry convertTypedEntry(const QString& typed, bool rowHasDqCode, bool diving, float courseFactor)
{
    // A row with a disqualification code stays DQ whatever was typed, even when the cell was
    // blanked.
    QString cell = rowHasDqCode ? QStringLiteral("DQ") : typed;
    QString text = cell;

    if (TrimBlanks(text).isEmpty()) {
        TypedEntry r;
        r.kind = TypedKind::Empty;
        r.seconds = TimeToSeconds(QStringLiteral(" "), diving);
        return r;
    }

    // A formatted time goes back to its digits, so a committed time passes again unchanged.
    if (text.contains(QLatin1Char('.'))) {
        if (diving) {
            // A text that is no score keeps its point and is then refused as bad characters.
            if (const QString digits = divingScoreDigits(text); !digits.isEmpty())
                cell = text = digits;
        } else {
            // Picks the digits out of the 8-character layout and skips the separators: "1:05.43"
            // is aligned to " 1:05.43" and gives "10543".
            const QString aligned = RightAlign(TrimBlanks(text), 8);
            cell = TrimBlanks(aligned.mid(0, 2) + aligned.mid(3, 2) + aligned.mid(6, 2));
            text = cell;
        }
    }

    text = TrimBlanks(text.toUpper());
    // "NS" has to be caught first, because its S would otherwise count as a scratch. A D or "/"
    // wins over an S, as the text is then just "D". "-" stands for a scratch and "*" for a no
    // show. One such character is enough, even among digits: "1234D" is a disqualification.
    if (text.contains(QLatin1String("NS")))
        text = QStringLiteral("N");
    else if (text.contains(QLatin1Char('D')) || text.contains(QLatin1Char('/')))
        text = QStringLiteral("D");
    if ((text.contains(QLatin1Char('S')) && !text.contains(QLatin1Char('N'))) ||
        text.contains(QLatin1Char('-')))
        text = QStringLiteral("S");
    if (text.contains(QLatin1Char('N')) || text.contains(QLatin1Char('*')))
        text = QStringLiteral("N");

    // By now a recognised code is a single letter, so this refuses other letters, stray
    // punctuation and blanks between digits.
    for (const QChar c : text) {
        if (!isDigit(c) && c != QLatin1Char('D') && c != QLatin1Char('S') && c != QLatin1Char('N'))
            return refusal(TypedKind::BadCharacters);
    }

    QString code;
    if (text.contains(QLatin1Char('D')))
        code = QStringLiteral("DQ");
    else if (text.contains(QLatin1Char('S')))
        code = QStringLiteral("SCR");
    else if (text.contains(QLatin1Char('N')))
        code = QStringLiteral("NS");
    if (!code.isEmpty()) {
        TypedEntry r;
        r.kind = TypedKind::Code;
        r.cellText = code;
        r.seconds = TimeToSeconds(code, diving);
        return r;
    }

    // Digits: the last six, the last one the hundredths.
    const QString field = blankLeadingZeros(RightAlign(TrimBlanks(cell), 6).right(6));
    QString shown;
    if (diving) {
        // Right-aligned in 8 as a loaded score is shown, so equal scores are equal texts (ties).
        shown = RightAlign(field.mid(0, 4) + QLatin1Char('.') + field.mid(4, 2), 8);
    } else {
        // "3750" becomes "  :37.50" and "10543" becomes " 1:05.43".
        shown = field.mid(0, 2) + QLatin1Char(':') + field.mid(2, 2) + QLatin1Char('.') + field.mid(4, 2);
        const double minutes = Val(shown.mid(0, 2));
        const double seconds = Val(shown.mid(3, 2));
        // Refuses 60 or more in the seconds places ("6543") and anything under ten seconds without
        // minutes ("954"); 10.00 itself passes. The limits apply to the time as typed, before the
        // course factor changes it.
        if (Val(shown.mid(3, 1)) > 5 || (seconds < 10 && minutes == 0))
            return refusal(TypedKind::InvalidTime);
        shown = FactorTime(shown, courseFactor);
    }

    TypedEntry r;
    r.kind = TypedKind::Time;
    r.cellText = shown;
    r.seconds = TimeToSeconds(shown, diving);
    return r;
}

float courseFactorFromSetup(const QString& element35)
{
    // The element is a switch character followed by the factor: "10.9" gives 0.9. A "1" with
    // nothing after it counts as no factor, since the empty rest would otherwise yield 0 and wipe
    // out the times.
    if (element35.size() > 1 && element35.at(0) == QLatin1Char('1'))
        return static_cast<float>(Val(element35.mid(1)));
    return 1.0F;
}

QString averageWatchSeconds(double sum, int count)
{
    if (count <= 0)
        return QString();
    // The sum is first rounded to whole hundredths, so that floating-point noise cannot push the
    // cut below one too low. The average itself is cut, not rounded: 75.01 over two watches is
    // 7501 / 2 = 3750.5 and gives "37.50".
    const double hundredths = std::nearbyint(sum * 100.0);
    const double average = std::trunc(hundredths / count) / 100.0;
    return QString::number(average, 'f', 2);
}

QString watchLabelText(int count, const QString& time)
{
    return QStringLiteral("#") + QString::number(count) + QStringLiteral("  ") + time;
}

// The result becomes a column name inside the UPDATE text of storeWatchTime, which limits count to
// 1 to 3 first. Any round other than "P" uses the final columns.
QString watchFieldName(const QString& round, int count)
{
    return (round == QLatin1String("P") ? QStringLiteral("prelimwatch") : QStringLiteral("finalwatch")) +
           QString::number(count);
}

namespace
{

const QString kReminder = QStringLiteral("Reminder");

void positionOnGrid()
{
    // The screen may not have set this hook; positioning is then skipped.
    if (const auto& position = resultsScreenHooks().PositionOnGrid)
        position();
}

void resetWatchCount(ResultsScreenState& s)
{
    s.WatchSum = 0.0F;
    // A count of -1 means averaging is off; 0 means it is on with no watch taken yet.
    s.WatchCount = s.AverageWatches ? 0 : -1;
}

// A refused value: the Time cell keeps the text it held when the edit began, and the cursor comes
// back to the row.
void refuse(ResultsScreenState& s, TypedEntryRow& row)
{
    row.setCell(ResultsCols::TimeCol, s.SavedTimeText);
    s.StayOnRow = true;
}

// The row is emptied again after a refused code placing.
void refusePlacing(ResultsScreenState& s, TypedEntryRow& row, const QString& message, bool position)
{
    MsgBox(message);
    row.setCell(ResultsCols::NameCol, QString());
    refuse(s, row);
    if (position)
        positionOnGrid();
}

// The order of the fields must match the column order of the SELECT in placeByCode, which fills
// them by position.
struct PlacedAthlete {
    QString first, last, age, sex, schoolyr, team, ir;
};

// "+code" in the Time cell of an empty row: the athlete of that code gets an entry in the event and
// the row. The new entry is written with a provisional sync id, as every other new entry is. False
// when the code was refused (told).
bool placeByCode(ResultsScreenState& s, TypedEntryRow& row)
{
    using namespace ResultsCols;
    // Skips the "+" and blanks after it, so "+ 123" is accepted while "+12.5" is refused for its
    // point. The caller has already checked that the value is above 0 and that the row has no
    // name.
    const QString digits = TrimBlanks(TrimBlanks(row.cell(TimeCol)).mid(1));
    for (const QChar c : digits) {
        if (!isDigit(c)) {
            MsgBox(QStringLiteral("Only use digits for a CODE NUMBER"), vb::Critical, kReminder);
            refuse(s, row);
            return false;
        }
    }
    const qint64 code = static_cast<qint64>(Val(row.cell(TimeCol)));
    const QString codeText = QString::number(code);
    const CurrentEvent& ev = currentEvent();
    Database& db = meetDatabase();
    try {
        // Comes before the row is filled, so that a code already entered in the event does not get
        // a second entry.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE athleteid = ? AND event = ?"),
                      {code, s.EventNumber})
                .toInt() > 0) {
            refusePlacing(
                s, row, QStringLiteral("Code ") + codeText + QStringLiteral(" already in this event"), false);
            return false;
        }
        PlacedAthlete a;
        {
            // The inner join means an athlete whose club matches no team is reported as not found.
            // The surrounding block ends the recordset before the insert further down.
            Recordset rs = db.openRecordset(
                QStringLiteral(
                    "SELECT athletes.first, athletes.last, athletes.age, athletes.sex, athletes.schoolyr, "
                    "teams.namee, athletes.ir FROM athletes INNER JOIN teams ON teams.teamid = "
                    "athletes.club WHERE athletes.id = ?"),
                {code});
            if (rs.eof()) {
                refusePlacing(s, row, QStringLiteral("No athlete of code ") + codeText, true);
                return false;
            }
            auto f = [&](int i) { return rs.field(i).isNull() ? QString() : rs.field(i).toString(); };
            a = {f(0), f(1), f(2), f(3), f(4), f(5), f(6)};
        }
        // Only a warning: the placing goes on after the message. Masters meets skip the check.
        if (meetState().MastersMeet == 0 && TrimBlanks(a.sex) != ev.CurEventSex)
            MsgBox(QStringLiteral("Athlete of wrong gender"));
        // Relay teams always carry "R"; an athlete row without a kind is an individual.
        const QString ir = TrimBlanks(a.ir).isEmpty() ? QStringLiteral("I") : TrimBlanks(a.ir);
        if (ir != ev.CurEventIR) {
            refusePlacing(s, row, QStringLiteral("Cannot enter Individual into a Relay event or vice versa"),
                          true);
            return false;
        }

        row.setCell(NameCol, TrimBlanks(a.first).toUpper() + QLatin1Char(' ') + TrimBlanks(a.last).toUpper());
        // In meets of type 2 the age column shows the school year.
        row.setCell(AgeCol, meetState().MeetTypeCode == 2 ? a.schoolyr : a.age);
        row.setCell(SexCol, a.sex);
        row.setCell(TeamCol, a.team);
        row.setCell(SeedCol, QStringLiteral("NT"));
        row.setCell(TimeCol, QString());
        row.setCell(AthIdCol, codeText);
        // Holds the place until the insert has returned the real id; storeWatchTime writes nothing
        // for an id of 0.
        row.setCell(EntryIdCol, QStringLiteral("0"));

        int heat = ValInt(row.cell(HeatCol));
        int lane = ValInt(row.cell(LaneCol));
        const int format = ValInt(ev.CurEventFormat);
        // In this round option, formats above 3 other than 7 get the entry stored with heat and
        // lane 0, whatever the grid row shows.
        if (s.RoundOption == 1 && format > 3 && format != 7)
            heat = lane = 0;
        qint64 eid = 0;
        // The sync id, the insert and the reading of the new row id form one step that is repeated
        // as a whole while the database is busy. The id is read straight after the insert so that
        // it belongs to this entry, and eid is declared outside so that it outlives the retry.
        retryWhenBusy([&] {
            WithNewDbid(QStringLiteral("entries"), [&](qint32 dbid) {
                db.execute(QStringLiteral(
                               "INSERT INTO entries (finalheat, finallane, exhibition, athleteid, "
                               "seedtime, event, ri, hasChanged, dbid) VALUES (?, ?, ?, ?, ?, ?, ?, -1, ?)"),
                           {heat, lane, ValInt(row.cell(ExhibCol)), code,
                            TimeToSeconds(QStringLiteral("NT"), false), s.EventNumber, ev.CurEventIR, dbid});
                eid = db.lastInsertRowId();
            });
        });
        // This computer's own new entry of the round is known from here on.
        knowWritten(s, s.EventNumber, eid,
                    {{QStringLiteral("FINALHEAT"), heat},
                     {QStringLiteral("FINALLANE"), lane},
                     {QStringLiteral("EXHIBITION"), ValInt(row.cell(ExhibCol))}});
        row.setCell(EntryIdCol, QString::number(eid));
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The athlete could not be placed: ") + reasonOf(e), vb::Exclamation);
        refuse(s, row);
        return false;
    }
    // The cursor stays on the row just filled, whose Time cell is now empty for a time.
    s.StayOnRow = true;
    positionOnGrid();
    return true;
}

} // namespace

void EraseWatches(WatchLabels& labels)
{
    // Hides the labels and leaves their captions, which CheckTypedEntry rewrites before it shows a
    // label again.
    labels.visible.fill(false);
}

void resetWatchesForRow(ResultsScreenState& s, WatchLabels& labels)
{
    EraseWatches(labels);
    resetWatchCount(s);
}

// True means that nothing failed, which includes having nothing to store: a row without an entry
// id, or a watch number outside 1 to 3. False comes only after a database error that the user has
// been told about.
bool storeWatchTime(qint32 entryId, const QString& round, int count, const QString& seconds)
{
    if (entryId <= 0 || count < 1 || count > 3)
        return true;
    try {
        retryWhenBusy([&] {
            meetDatabase().execute(QStringLiteral("UPDATE entries SET ") + watchFieldName(round, count) +
                                       QStringLiteral(" = ? WHERE eid = ?"),
                                   {seconds, entryId});
        });
        return true;
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The watch time could not be stored: ") + reasonOf(e) +
                   QStringLiteral("\rThe time stays in the grid."),
               vb::Exclamation);
        return false;
    }
}

// Returns false when the input was refused, with the old text back in the cell, and true when the
// cell can stand. Only the "+" check applies to columns other than the Time column.
bool CheckTypedEntry(ResultsScreenState& s, int colIndex, TypedEntryRow& row, WatchLabels& labels)
{
    using namespace ResultsCols;
    s.ResultsPrinted = false;

    const QString typed = row.cell(TimeCol);
    // An X anywhere in the text takes the edit back. Without an earlier text to restore, it goes
    // on to the normal checks, where a named row refuses it as a bad character.
    if (!TrimBlanks(s.SavedTimeText).isEmpty() && typed.toUpper().contains(QLatin1Char('X'))) {
        row.setCell(TimeCol, s.SavedTimeText);
        return true;
    }
    s.StayOnRow = false;

    // The added blank gives an empty cell a first character to look at.
    const bool plus = (TrimBlanks(typed) + QLatin1Char(' ')).at(0) == QLatin1Char('+');
    const bool named = !TrimBlanks(row.cell(NameCol)).isEmpty();
    if (plus) {
        if (colIndex == TimeCol && !named && Val(typed) > 0)
            return placeByCode(s, row);
        MsgBox(QStringLiteral("Only use digits for code number and choose an empty row."), vb::Critical,
               kReminder);
        refuse(s, row);
        return false;
    }
    if (colIndex != TimeCol)
        return true;
    // A time needs an athlete, so text typed in an unnamed row is erased without a message.
    if (!named) {
        row.setCell(TimeCol, QString());
        row.setCell(DecTimeCol, QString());
        positionOnGrid();
        return true;
    }

    const bool diving = currentEvent().CurDiving != 0;
    // Diving scores are points, so the course factor is held at 1 for them.
    const TypedEntry r = convertTypedEntry(typed, !TrimBlanks(row.cell(DqCol)).isEmpty(), diving,
                                           diving ? 1.0F : s.TimeFactor);
    switch (r.kind) {
    // The watch count and sum are left alone here: a blank cell is what placeWatchAverage needs to
    // put in the average of the watches taken so far.
    case TypedKind::Empty:
        row.setCell(TimeCol, QString());
        row.setCell(DecTimeCol, r.seconds);
        return true;
    case TypedKind::BadCharacters:
        MsgBox(badCharactersMessage(), vb::Critical, kReminder);
        refuse(s, row);
        return false;
    case TypedKind::InvalidTime:
        MsgBox(invalidTimeMessage(), vb::Exclamation, kReminder);
        s.EditText.clear();
        refuse(s, row);
        return false;
    case TypedKind::Code:
        s.EditText = r.cellText;
        row.setCell(TimeCol, r.cellText);
        row.setCell(DecTimeCol, r.seconds);
        row.setCell(RecCol, QString());
        // A code ends the row's averaging, so watches taken before it cannot turn into a time
        // later.
        EraseWatches(labels);
        resetWatchCount(s);
        positionOnGrid();
        return true;
    case TypedKind::Time:
        break;
    }

    s.EditText = r.cellText;
    row.setCell(TimeCol, r.cellText);
    row.setCell(DecTimeCol, r.seconds);
    // CheckRecord is not given the row, and its mark comes back in s.RecordMark. An exhibition
    // swim (-1) has that mark blanked before it reaches the row.
    CheckRecord(s, row.cell(AgeCol));
    if (ValInt(row.cell(ExhibCol)) == -1)
        s.RecordMark = QStringLiteral(" ");
    row.setCell(RecCol, s.RecordMark);

    const qint32 entryId = ValInt(row.cell(EntryIdCol));
    if (s.AverageWatches) {
        if (s.WatchCount < 0)
            s.WatchCount = 0;
        ++s.WatchCount;
        // Labels of the previous average stay visible until the first watch of the next one.
        if (s.WatchCount == 1)
            EraseWatches(labels);
        // Up to five watches are summed, but just the first three have a column in the entry; the
        // fourth and fifth count without being stored. From the sixth on the time is not added and
        // stays in the cell.
        if (s.WatchCount <= 5) {
            const bool stored =
                s.WatchCount > 3 || storeWatchTime(entryId, s.RoundFlag, s.WatchCount, r.seconds);
            if (stored) {
                labels.caption[s.WatchCount - 1] = watchLabelText(s.WatchCount, r.cellText);
                labels.visible[s.WatchCount - 1] = true;
                s.WatchSum += static_cast<float>(Val(r.seconds));
                // Blanks the cell for the next watch. The time now lives in the sum and its label.
                row.setCell(TimeCol, QStringLiteral("      "));
            } else {
                --s.WatchCount; // not counted: the time stays in the cell as the row's time
            }
        }
    } else {
        // Without averaging the time is kept as watch 1, replacing the one stored before. A failed
        // write does not refuse the entry, as the user has been told and the time stays in the
        // grid.
        storeWatchTime(entryId, s.RoundFlag, 1, r.seconds);
    }
    positionOnGrid();
    return true;
}

QString averagingExplanation()
{
    return QStringLiteral(
        "You may average up to 3 stopwatch times.\r\r"
        "Click on the TIME cell for an athlete. Enter the digits of the time.\r\r"
        "Press the ENTER key and then repeat for the rest of the times\r"
        "for that athlete.\r\r"
        "Times will show at the bottom of the screen as they are entered.\r\r"
        "After the last time has been entered, JUST touch the ENTER\r"
        "key AGAIN to have the average placed in the grid.\r\r"
        "NO NEED USE THIS FEATURE WHEN USING AN ODD NUMBER OF WATCHES AS THE OFFICIAL TIME\r"
        "IS JUST THE MIDDLE TIME OR THE DUPLICATE TIME IF TWO ARE THE SAME. \r"
        "NO NEED TO TYPE IN ALL THE TIMES TO SEE THE OFFICIAL TIME IN THIS CASE\r"
        "UNLESS A RECORD IS NEEDED OF THE INDIVIDUAL WATCH TIMES.\r\r"
        "Touch F12 to edit previously entered times with a heat selected.");
}

// Both directions drop a collection in progress. Switching on leaves the labels alone, since the
// first watch clears them; switching off hides them at once. The setting goes to the screen's
// options and to the stored timer option together.
void ToggleWatchAveraging(ResultsScreenState& s, bool checked, WatchLabels& labels)
{
    if (checked) {
        MsgBox(averagingExplanation(), vb::Information, QStringLiteral("Averaging Watch Times"));
        s.AverageWatches = true;
        s.WatchCount = 0;
        s.WatchSum = 0.0F;
    } else {
        EraseWatches(labels);
        s.AverageWatches = false;
        s.WatchCount = -1;
    }
    s.Options.ChkAverageWatches = checked;
    setOption(TimerOption::AverageWatch, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns false and changes nothing unless averaging is on, at least one watch was counted and the
// Time cell is blank, so a time already in the cell is not overwritten.
bool placeWatchAverage(ResultsScreenState& s, TypedEntryRow& row)
{
    using namespace ResultsCols;
    if (!s.AverageWatches || s.WatchCount <= 0 || !TrimBlanks(row.cell(TimeCol)).isEmpty())
        return false;
    // The divisor stops at 5 because CheckTypedEntry adds no more than five times to the sum,
    // although its count can go higher.
    const QString seconds = averageWatchSeconds(s.WatchSum, std::min<int>(s.WatchCount, 5));
    const bool diving = currentEvent().CurDiving != 0;
    s.EditText = SecondsToTime(seconds, diving);
    row.setCell(TimeCol, s.EditText);
    // Taken from the shown text rather than from the average, so that the row's seconds match what
    // the cell says.
    row.setCell(DecTimeCol, TimeToSeconds(s.EditText, diving));
    CheckRecord(s, row.cell(AgeCol));
    if (ValInt(row.cell(ExhibCol)) == -1)
        s.RecordMark = QStringLiteral(" ");
    row.setCell(RecCol, s.RecordMark);
    // Starts the next collection and keeps a further ENTER from placing the same average twice.
    s.WatchCount = 0;
    s.WatchSum = 0.0F;
    return true;
}
