/*
 * Turns one winner into the texts of one label. buildLabelRow first applies the place and team
 * limits, then fills the row, with the label choice deciding how the place is counted and what the
 * message says. Exhibition and blank-label texts are written over the normal ones afterwards, so
 * the order of these steps matters. The run state is shared between calls through its counter,
 * which numbers the rows.
 */
#include "results/awardlabelrows.h"

#include "common/texthelpers.h"
#include "platform/val.h"
#include "results/awardlabeloptions.h"
#include "store/timetext.h"

namespace
{

QString cut(const QString& text, int width)
{
    return text.left(width);
}

QString number(int n)
{
    return QString::number(n);
}

// A relay of an age-group meet stores the low age of its event, "0" for an age group from 0: its
// labels show no age, as its heat sheet lines do. A masters relay keeps its age group, a school meet
// prints the school year, a multi-age relay its sub-group text.
bool relayWithoutAge(const LabelCandidate& c, const LabelRunState& run)
{
    const bool ageGroupMeet = run.meetType != 2 && run.meetType != 3;
    return run.relay && ageGroupMeet && c.AGE.toString().trimmed() == QLatin1String("0");
}

} // namespace

bool realResult(const QString& seconds)
{
    const double v = Val(seconds);
    return v > 0 && v < 9999;
}

LabelRowResult buildLabelRow(const LabelCandidate& c, const LabelPassState& pass, LabelRunState& run, LabelRow& row)
{
    const QString record = awardLabelRecord(run.options);
    const QChar option = recordAt(record, AwardLabelOption::LabelChoice.position);
    // Heat and place follow the round being labelled, while the time and the real-result test
    // below use the final fields.
    const qint16 roundHeat = run.prelimsRound ? c.PRELIMHEAT : c.FINALHEAT;
    const qint16 roundPlace = run.prelimsRound ? c.PRELIMPLACE : c.FINALPLACE;

    // Specific places, then one team: declined before a row is begun.
    if (recordAt(record, AwardLabelField::OnlySpecificPlaces.position) == QLatin1Char('1')) {
        // Positions are 1-based and mid() counts from 0, hence the minus 1. A blank field reads as
        // 0, so a blank upper limit declines every tested place above 0.
        const int from = leadingNumber(record.mid(AwardLabelField::FromPlace.position - 1, 3));
        const int to = leadingNumber(record.mid(AwardLabelField::ToPlace.position - 1, 3));
        // A value of -1 means no place test, which is how choices 3, 7, 8 and 9 pass. For choice
        // 5, place 11 with a section offset of 8 is tested as 3.
        int tested = -1;
        if (option == QLatin1Char('1'))
            tested = roundPlace;
        else if (option == QLatin1Char('5'))
            tested = roundPlace - pass.sectionOffset;
        else if (option == QLatin1Char('2') || option == QLatin1Char('4') || option == QLatin1Char('6'))
            tested = pass.count - pass.tieCount;
        if (tested >= 0 && (tested < from || tested > to))
            return LabelRowResult::Declined;
    }
    // Both early returns leave row and the counter untouched, so after Declined the row may still
    // hold the previous winner.
    if (run.team1 > 0 && c.CLUB != run.team1)
        return LabelRowResult::Declined;

    // Clears what an earlier winner left; RELAY1 is not filled here and stays empty.
    row = LabelRow{};
    bool declined = false;
    row.EVNUM = number(run.event);
    if (!c.FIRST.isNull() && !c.LAST.isNull())
        row.NAMEE = cut(c.FIRST.toString().trimmed().toUpper() + QLatin1Char(' ') + c.LAST.toString().trimmed().toUpper(), 30);
    if (run.relay) {
        // The relay letter follows the team name after two blanks. A 27-character name just leaves
        // room for one letter within the 30.
        if (!c.FIRST.isNull())
            row.TEAM = cut(c.teamName.trimmed().left(30) + QStringLiteral("  ") + c.FIRST.toString().trimmed(), 30);
    } else {
        row.TEAM = cut(c.teamName, 30);
    }

    const bool finalReal = realResult(c.FINALTIME);
    // Place within the pass, judged by the pass's key time and not by the final time: count 4 with
    // 1 tie gives 3, and an unreal time gives a blank.
    const auto heatPlace = [&] {
        return realResult(pass.keyTime) ? number(pass.count - pass.tieCount) : QStringLiteral(" ");
    };
    switch (option.unicode()) {
    case '2':
        if (!run.blankLabels)
            row.PLACE = heatPlace();
        row.MESSAGE1 = QStringLiteral("HEAT ") + number(roundHeat);
        break;
    case '3':
        if (!run.blankLabels)
            row.PLACE = QStringLiteral("1");
        row.MESSAGE1 = QStringLiteral("HEAT ") + number(roundHeat);
        break;
    case '4':
    case '6':
        if (!run.blankLabels) {
            row.PLACE = heatPlace();
            // Choice 4 keeps heat 1 and choice 6 the highest heat. The row is still completed
            // after a mismatch, and blank labels skip this test.
            const qint16 wanted = option == QLatin1Char('4') ? 1 : pass.highestHeat;
            declined = roundHeat != wanted;
        }
        break;
    case '5':
        if (!run.blankLabels)
            row.PLACE = finalReal ? number(c.FINALPLACE - pass.sectionOffset) : QStringLiteral(" ");
        break;
    case '7':
        if (!run.blankLabels)
            row.PLACE = finalReal ? number(pass.divisionCount - pass.divisionTieCount) : QStringLiteral(" ");
        row.MESSAGE1 = QStringLiteral("DIV ") + number(pass.division);
        break;
    // Covers choices 1, 8, 9 and any unknown character. Final place 6 with a class offset of 4
    // prints 2, and class pass 2 adds "B"; the range check keeps the index inside "ABC".
    default: {
        const int offset = pass.classSplit ? pass.classPlaceOffset : 0;
        if (!run.blankLabels)
            row.PLACE = finalReal ? number(c.FINALPLACE - offset) : QStringLiteral(" ");
        if (pass.classSplit >= 2 && pass.classPass >= 1 && pass.classPass <= pass.classSplit)
            row.MESSAGE1 = QString(QLatin1Char("ABC"[pass.classPass - 1]));
        break;
    }
    }
    // Must follow the switch, because it replaces whatever place was worked out there.
    if (c.EXHIBITION == -1 && run.EXX)
        row.PLACE = QStringLiteral("EX");
    if (!run.blankLabels) {
        row.TIME = SecondsToTime(c.FINALTIME, run.diving);
        // An equal time also earns the star: seed 62.10 against final 62.10 or 61.85 both do.
        // Diving is left out, as a higher score is the better one there.
        if (run.pb && !run.diving && finalReal && realResult(c.SEEDTIME) && Val(c.SEEDTIME) >= Val(c.FINALTIME))
            row.TIME = row.TIME.trimmed() + QLatin1Char('*');
        row.TIME = cut(row.TIME, 10);
    }
    const QVariant age = run.meetType == 2 ? c.SCHOOLYR : c.AGE;
    row.AGE = age.isNull() || relayWithoutAge(c, run) ? QStringLiteral(" ") : age.toString().left(5);
    QString event = run.description.left(35);
    if (run.multiAge)
        event = AgeGroupText(run.subLow, run.subHigh, event);
    row.EVENT = cut(event, 35);
    // Advances for heat-declined rows too, so ORDER can have gaps: after 7, a declined row takes 8
    // and the next one made gets 9.
    row.ORDER = ++run.counter;
    // Comes last so that the fixed texts also replace an "EX" set above.
    if (run.blankLabels) {
        row.TIME = QStringLiteral("TIME:");
        row.PLACE = QStringLiteral("5555");
    }
    return declined ? LabelRowResult::DeclinedBegun : LabelRowResult::Made;
}
