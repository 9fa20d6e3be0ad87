/*
 * Moves the results-entry options between fixed character positions of the shared setup array, the
 * meet row and the screen state. At start-up the setup file is read, positions are decoded into
 * ResultsOptions, and rules then switch off options that conflict or don't apply. While the screen
 * is in use, a report option or the number of copies is stored at once, but a splits choice only
 * changes the array. At exit storeExitOptions must run before storeExitPlace, because only the
 * latter writes the array to the file.
 */
#include "results/resultsoptions.h"

#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <algorithm>

namespace
{

// Positions count from 1. A digit from 1 to 9 counts as checked; a blank, a letter, 0 or a
// position past the end doesn't, so short elements read as unchecked.
bool digitChecked(const QString& element, int position)
{
    const QString c = element.mid(position - 1, 1);
    return !c.isEmpty() && c.at(0).isDigit() && c != QLatin1String("0");
}

QChar digit(bool on)
{
    return on ? QLatin1Char('1') : QLatin1Char('0');
}

// Pads an element with blanks so that it has at least `width` characters.
QString& padTo(QString& element, int width)
{
    // Changes the caller's element in place and never shortens it, so text beyond the width
    // survives.
    if (element.size() < width)
        element = element.leftJustified(width);
    return element;
}

} // namespace

// Positions must match encodeResultsEntryOptions one for one. The chkinclude entries aren't
// contiguous: 1 to 7 come first, 8 sits at position 15 and 9 at position 17.
void decodeResultsEntryOptions(const QString& e, ResultsOptions& o)
{
    for (int i = 1; i <= 7; ++i)
        o.chkinclude[i] = digitChecked(e, i);
    o.chkrecords = digitChecked(e, 8);
    o.chkCuts = digitChecked(e, 9);
    o.ChkByHeat = digitChecked(e, 10);
    o.ChkByDiv = digitChecked(e, 11);
    o.ChkCapital = digitChecked(e, 12);
    o.ChkHeatPlace = digitChecked(e, 13);
    o.ChkShowBackups = digitChecked(e, 14);
    // This option has no position of its own; it follows position 14 and isn't encoded separately.
    o.ChkDAKShowBackups = o.ChkShowBackups;
    o.chkinclude[8] = digitChecked(e, 15);
    o.ChkViewAlways = digitChecked(e, 16);
    o.chkinclude[9] = digitChecked(e, 17);
    o.ChkWarning = digitChecked(e, 18);
    o.ChkWarning2 = digitChecked(e, 19);
    const QString team = e.mid(19, 1);
    // A blank or 0 selects 0, while a digit from 3 to 9 leaves the value already in o.
    if (team.isEmpty() || !team.at(0).isDigit() || team == QLatin1String("0"))
        o.OptTeamScores = 0;
    else if (team == QLatin1String("1"))
        o.OptTeamScores = 1;
    else if (team == QLatin1String("2"))
        o.OptTeamScores = 2;
}

QString encodeResultsEntryOptions(const ResultsOptions& o)
{
    QString e;
    for (int i = 1; i <= 7; ++i)
        e += digit(o.chkinclude[i]);
    e += digit(o.chkrecords);
    e += digit(o.chkCuts);
    e += digit(o.ChkByHeat);
    e += digit(o.ChkByDiv);
    e += digit(o.ChkCapital);
    e += digit(o.ChkHeatPlace);
    e += digit(o.ChkShowBackups);
    e += digit(o.chkinclude[8]);
    e += digit(o.ChkViewAlways);
    e += digit(o.chkinclude[9]);
    e += digit(o.ChkWarning);
    e += digit(o.ChkWarning2);
    // A value outside 0 to 2 adds nothing, leaving the element at 19 characters.
    if (o.OptTeamScores >= 0 && o.OptTeamScores <= 2)
        e += QString::number(o.OptTeamScores);
    return e;
}

void applyTwoColumnRule(ResultsOptions& o)
{
    // Either option disables boxes 1 and 2 without changing their values. When both are set, 6
    // wins and 8 is cleared.
    if (o.chkinclude[6] || o.chkinclude[8]) {
        o.chkincludeEnabled[1] = false;
        o.chkincludeEnabled[2] = false;
        if (o.chkinclude[6] && o.chkinclude[8])
            o.chkinclude[8] = false;
    } else {
        o.chkincludeEnabled[1] = true;
        o.chkincludeEnabled[2] = true;
    }
}

// "11.05" gives 1.05: the first character is the switch and the rest is the factor. A lone "1"
// gives 1.0.
float timeFactorOf(const QString& element35)
{
    if (element35.size() > 1 && element35.startsWith(QLatin1Char('1')))
        return static_cast<float>(Val(element35.mid(1)));
    return 1.0F;
}

void readStartupOptions(ResultsScreenState& s)
{
    MeetState& m = meetState();
    QStringList& setup = m.SetupValues;
    getsetup(setup);
    ResultsOptions& o = s.Options;

    // Position 1 holds the button choice and positions 2 to 4 the race. A race that reads as zero
    // becomes "1".
    QString& wts = padTo(setup[SetupWtsOptions], 4);
    o.TxtWTSRace = wts.mid(1, 3);
    if (Val(o.TxtWTSRace) == 0)
        o.TxtWTSRace = QStringLiteral("1");
    const QString buttons = wts.left(1);
    // Stored values 1 to 3 become list indexes 0 to 2; anything else selects index 0.
    o.ComboButtons =
        (buttons >= QLatin1String("1") && buttons <= QLatin1String("3")) ? buttons.toInt() - 1 : 0;
    const QString session = setup.at(SetupDolphinSession).left(3);
    // A blank session leaves the label as it was.
    if (!session.trimmed().isEmpty())
        o.Labelsession = session.trimmed();

    Recordset meet =
        meetDatabase().openRecordset(QStringLiteral("SELECT EventLimits, PoolLength, Copies FROM meet"));
    if (!meet.eof()) {
        s.MaxEventsPerAthlete = static_cast<qint16>(ValInt(meet.field(0).toString().mid(4, 2)));
        s.MeetPoolLength = static_cast<qint16>(ValInt(meet.field(1).toString()));
        const QVariant copies = meet.field(2);
        // Null becomes -1 so that it fails the range test and gives 1 copy, whereas a stored 0 is
        // kept.
        const int c = copies.isNull() ? -1 : copies.toInt();
        o.combonumprint = (c >= 0 && c <= 9) ? c : 1;
    } else {
        o.combonumprint = 1;
    }

    m.PrelimAnswer = 1;
    setup[SetupResultsEntryOptions] = fixWidth(setup.at(SetupResultsEntryOptions), 20);

    const QString timer = setup.at(SetupTimerOptions);
    o.CmdBackupTimesVisible = ValInt(timer.mid(22, 2)) > 0;
    s.AverageWatches = ValInt(timer.left(1)) != 0;
    o.ChkAverageWatches = s.AverageWatches;
    s.PrintToPrinter = 1;
    s.WatchSum = 0;
    s.WatchCount = s.AverageWatches ? 0 : -1;
    o.ChkAuto = setup.at(SetupAutoPrintOptions).mid(4, 1) == QLatin1String("1");
    s.TimeFactor = timeFactorOf(setup.at(SetupTimeConversion));
    s.GridChanged = false;
    s.FinalScratchText = {QStringLiteral("N"), QStringLiteral("Y")};
    m.TimerRetryTries = 3;
    m.TimerRetryDelay = 2;

    // The IST "Average Buttons" box follows "Buttons,NOT pads".
    const QString ist = setup.at(SetupButtonOptions);
    o.ChkISTButtons = digitChecked(ist, 1);
    // The average option counts only while the buttons option is on, whatever position 2 holds.
    o.ChkISTAverage = o.ChkISTButtons && digitChecked(ist, 2);
    o.ChkISTAverageEnabled = o.ChkISTButtons;

    o.ChkSaveLabels = setup.at(SetupSaveAwardLabels) == QLatin1String("1");

    decodeResultsEntryOptions(setup.at(SetupResultsEntryOptions), o);
    o.ChkByDivEnabled = setup.at(SetupScoringOptions).mid(6, 1) == QLatin1String("2");
    // Must follow the decoding, which would otherwise set the option again from its stored digit.
    if (!o.ChkByDivEnabled)
        o.ChkByDiv = false;
    applyTwoColumnRule(o);

    const QString splits = timer.mid(8, 1);
    o.combosplits = (splits >= QLatin1String("0") && splits <= QLatin1String("3") && !splits.isEmpty())
                        ? splits.toInt()
                        : 0;
    // A lane count outside 4 to 12 leaves the choice empty.
    o.combolanes = (m.LaneCount >= 4 && m.LaneCount <= 12) ? QString::number(m.LaneCount) : QString();
    o.ChkByHeatEnabled = m.MastersMeet == 0;
    if (m.MastersMeet)
        o.ChkByHeat = false;
}

bool chooseCopies(ResultsScreenState& s, int index)
{
    // The state takes the new number before the database write, so it stays in force for this
    // session even when false is returned.
    s.Options.combonumprint = index;

    s.PrintCopies = static_cast<qint16>(index);
    return savedOrReported(QStringLiteral("The number of printed copies"), [&] {
        retryWhenBusy([&] { meetDatabase().execute(QStringLiteral("UPDATE meet SET Copies = ?"), {index}); });
    });
}

void storeReportOptions(const ResultsOptions& o)
{
    QStringList& setup = meetState().SetupValues;
    QString& e = padTo(setup[SetupResultsEntryOptions], 12);
    // Only the first 12 characters are replaced, so changes to later options wait for exit.
    e.replace(0, 12, encodeResultsEntryOptions(o).left(12));
    savesetup(setup);
}

void storeSplitsChoice(int index)
{
    // Padding to 9 makes index 8 exist before it is assigned. The index is clamped to 0 to 3 to
    // keep it a single digit that start-up accepts.
    QString& timer = padTo(meetState().SetupValues[SetupTimerOptions], 9);
    timer[8] = QLatin1Char(static_cast<char>('0' + std::clamp(index, 0, 3)));
}

PointValuesPresent pointValuesPresent()
{
    PointValuesPresent p;
    // The values are text; an empty or non-numeric one counts as 0.
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT indiv, relay FROM points ORDER BY place"));
    for (; !rs.eof(); rs.moveNext()) {
        // A flag once set stays set through later rows; an empty table leaves both false.
        p.individual = p.individual || Val(rs.field(0).toString()) > 0;
        p.relay = p.relay || Val(rs.field(1).toString()) > 0;
    }
    return p;
}

void storeExitOptions(ResultsScreenState& s)
{
    QStringList& setup = meetState().SetupValues;
    const ResultsOptions& o = s.Options;
    setup[SetupResultsEntryOptions] = encodeResultsEntryOptions(o);
    // The first digit is made a QString so that + joins text rather than two characters.
    setup[SetupButtonOptions] = QString(digit(o.ChkISTButtons)) + digit(o.ChkISTAverage);
    setup[SetupSaveAwardLabels] = QString(digit(o.ChkSaveLabels));
    storeSplitsChoice(o.combosplits);
}

void storeExitPlace(ResultsScreenState& s, int left, int top, int width, int height)
{
    QStringList& setup = meetState().SetupValues;
    const ResultsOptions& o = s.Options;
    QString& wts = padTo(setup[SetupWtsOptions], 4);
    // Exactly three characters are replaced, keeping the button choice in position 1: race "12" is
    // stored as "12" and a blank.
    wts.replace(1, 3, o.TxtWTSRace.left(3).leftJustified(3));
    const QString session = o.Labelsession.trimmed();
    if (!session.isEmpty()) {
        QString& dolphin = padTo(setup[SetupDolphinSession], 3);
        // Right-aligned in three characters, so "7" gets two leading blanks, which start-up trims.
        // Anything after them in the element is kept.
        dolphin.replace(0, 3, session.right(3).rightJustified(3));
    }
    // Each number fills exactly 10 characters, cut if longer, so the window element is 40
    // characters with left, top, width and height at fixed offsets.
    auto field = [](int v) { return QString::number(v).leftJustified(10, QLatin1Char(' '), true); };
    setup[SetupResultsWindow] = field(left) + field(top) + field(width) + field(height);
    savesetup(setup);
}
