/*
 * Turns score files into fixed-column display lines, changes single lines, and turns the lines
 * back into files. For teams the path is readScoresToEdit, teamEditLines, applyTeamScores,
 * teamScoresFromEdit and saveEditedScores; for groups it is readGroupToEdit, applyGroupScore and
 * saveGroupEdit. The display line itself carries the edited values between these steps, so the
 * functions must agree on its columns.
 */
#include "scoring/scoreedits.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "scoring/agegroups.h"
#include "scoring/legacyscoring.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"

#include <cmath>

namespace m = scoreeditmsg;

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Ten columns wide, so it can replace a score field without moving the others; 12.5 becomes "
// 12.5" and zero becomes "       .0".
QString shown(double value)
{
    return rightIn10(scorePattern(value, ScorePattern::OneToFourDecimals));
}

// An empty name is kept empty, so callers can tell a division out of range from a real path.
QString fileOf(int division)
{
    const QString name = teamScoresFileName(division);
    return name.isEmpty() ? QString() : meetFolderFile(name);
}
} // namespace

bool scoreEditCombinedOnly()
{
    return setupValue(SetupScoreEditMode).trimmed() == QLatin1String("3");
}

int askScoreDivision()
{
    const QString answer = InputBox(S(m::DivisionPrompt), S(m::DivisionTitle), QStringLiteral("1"));
    // Rounding comes before the range checks: 2.5 edits division 2, and 0.5 becomes 0 and counts
    // as stopping.
    const int division = int(std::nearbyint(Val(answer)));
    if (division < 1)
        return 0;
    if (division > 10) {
        MsgBox(S(m::WrongNumber), vb::Information, S(m::WrongNumberTitle));
        return 0;
    }
    return division;
}

TeamScores readScoresToEdit(int division)
{
    const QString path = fileOf(division);
    TeamScores scores = path.isEmpty() ? TeamScores{} : readTeamScores(path);
    if (scores.count() == 0)
        MsgBox(S(m::NoScores), vb::Critical, S(m::NoScoresTitle));
    return scores;
}

QStringList teamEditLines(const TeamScores& scores, bool combinedOnly)
{
    QStringList lines;
    const QString five(5, QLatin1Char(' '));
    for (int t = 0; t < scores.count(); ++t) {
        // Columns from 0: name 0-19, male 20-29, female 35-44, combined 50-59, with five blanks
        // after each total, 65 in all.
        const std::array<float, 3>& p = scores.points.at(t);
        // As sortscores builds it, then the two totals shown with up to four decimals.
        QString line = scores.lines.at(t).leftJustified(20, QLatin1Char(' '), true) +
                       rightIn10(scorePattern(p[0], ScorePattern::FourDecimals)) + five +
                       rightIn10(scorePattern(p[1], ScorePattern::FourDecimals)) + five +
                       scorePattern(p[2], ScorePattern::ZeroFilled).left(10) + five;
        line.replace(20, 10, shown(lineValue(line.mid(20, 10))));
        line.replace(35, 10, shown(lineValue(line.mid(35, 10))));
        if (combinedOnly) {
            // The combined total takes the place of the female one and the male field is blanked;
            // columns 50-59 still hold it for teamScoresFromEdit.
            line.replace(35, 10, shown(lineValue(line.mid(50, 10))));
            line.replace(20, 10, QString(10, QLatin1Char(' ')));
        }
        lines << line;
    }
    return lines;
}

bool applyTeamScores(QString& line, const QString& male, const QString& female)
{
    const float m = float(Val(male));
    const float f = float(Val(female));
    // Checked before the line is touched, so a refused entry leaves it as it was.
    if (m >= 99999 || f >= 99999)
        return false;
    const float sum = m + f;
    // Padding comes first because replace does nothing at a position past the end of the text.
    line = line.leftJustified(65, QLatin1Char(' '));
    line.replace(20, 10, shown(m));
    line.replace(35, 10, shown(f));
    // This pattern keeps a bare point on a whole sum: 12.5 and 7.5 give "20." where the other two
    // fields would show "20.0".
    line.replace(50, 10, rightIn10(scorePattern(sum, ScorePattern::UpToFourDecimals)));
    return true;
}

TeamScores teamScoresFromEdit(const TeamScores& read, const QStringList& lines, bool combinedOnly)
{
    TeamScores out;
    // Lines belong to teams by position alone, so they must stay in the order of the teams read;
    // the shorter list ends the loop.
    for (int t = 0; t < read.count() && t < lines.size(); ++t) {
        QString line = lines.at(t).leftJustified(65, QLatin1Char(' '));
        // In this mode the field shows the combined total and would otherwise be stored as the
        // female one.
        if (combinedOnly)
            line.replace(35, 10, QString(10, QLatin1Char(' ')));
        out.lines << read.lines.at(t);
        out.points.push_back({float(lineValue(line.mid(20, 10))), float(lineValue(line.mid(35, 10))),
                              float(lineValue(line.mid(50, 10)))});
    }
    return out;
}

bool saveEditedScores(int division, const TeamScores& scores)
{
    const QString path = fileOf(division);
    if (path.isEmpty() || !writeTeamScores(path, scores)) {
        reportScoreFileNotWritten(path.isEmpty() ? teamScoresFileName(division) : path);
        return false;
    }
    return true;
}

// ---- the group edits

namespace
{
// The two kinds differ in file name and in line layout, so the same kind must be passed when
// reading and when saving.
QString groupFile(GroupEdit kind, int n)
{
    const QString name = kind == GroupEdit::HighPoint ? groupFileName(n) : troupFileName(n);
    return name.isEmpty() ? QString() : meetFolderFile(name);
}
} // namespace

bool groupEditList(GroupEdit kind, QStringList& groups, ScoringState& run)
{
    groups.clear();
    if (meetState().MastersMeet != 0) {
        if (kind == GroupEdit::HighPoint) {
            // The high-point road reads the file itself and needs its groups.
            groups = readMastersAgeGroups(meetFolderFile(QString::fromLatin1(MastersAgesFileName)));
            if (groups.isEmpty()) {
                MsgBox(S(m::NoMastersGroups), vb::Critical, QStringLiteral("Reminder"));
                return false;
            }
            run.AgeGroupList = groups;
            // One empty event list per group keeps this list as long as AgeGroupList, as both are
            // indexed by group.
            run.AgeGroupEvents = QStringList(groups.size());
            run.AgeGroupCount = int(groups.size());
        } else {
            legacy::defineagegroups(run);
            groups = run.AgeGroupList;
        }
        return true;
    }
    // Runs whatever the mode is, because the run state must be filled and the count is tested
    // below.
    legacy::GETAGEGROUPS(run);
    const bool byAgeGroups = setupValue(SetupScoreEditMode).trimmed() == QLatin1String("1");
    if (byAgeGroups && run.AgeGroupCount > 0) {
        groups = run.AgeGroupList.mid(0, run.AgeGroupCount);
    } else if (kind == GroupEdit::AgeGroupTeams || !byAgeGroups) {
        // With mode "1" and no age groups, only the team edit falls back to these two; the
        // high-point list stays empty and the result is still true.
        groups << QStringLiteral("GIRLS") << QStringLiteral("BOYS");
    }
    return true;
}

QStringList readGroupToEdit(GroupEdit kind, int n)
{
    const QString path = groupFile(kind, n);
    const QStringList lines = path.isEmpty() ? QStringList() : readCountedLines(path);
    if (lines.isEmpty()) {
        MsgBox(S(m::NoScores), vb::Critical, S(m::NoScoresTitle));
        return {};
    }
    if (kind == GroupEdit::HighPoint)
        return lines;
    QStringList shownLines;
    // The file has the score right after the name, in columns 20-29; the display moves it to
    // 50-59, where applyGroupScore writes.
    for (const QString& l : lines)
        shownLines << l.left(20).leftJustified(20, QLatin1Char(' ')) + QString(30, QLatin1Char(' ')) +
                          shown(lineValue(l.mid(20, 10)));
    return shownLines;
}

bool applyGroupScore(QString& line, const QString& score)
{
    const double value = Val(score);
    if (value >= 99999)
        return false;
    line = line.leftJustified(60, QLatin1Char(' '));
    line.replace(50, 10, shown(float(value)));
    return true;
}

bool saveGroupEdit(GroupEdit kind, int n, const QStringList& lines)
{
    const QString path = groupFile(kind, n);
    QStringList out;
    // Team lines lose the thirty blanks again: the name, then 12.5 from column 50 as "00012.5000".
    // High-point lines go back whole.
    for (const QString& l : lines)
        out << (kind == GroupEdit::HighPoint
                    ? l
                    : l.left(20) + scorePattern(lineValue(l.mid(50, 10)), ScorePattern::ZeroFilled));
    if (path.isEmpty() || !writeCountedLines(path, out)) {
        reportScoreFileNotWritten(path);
        return false;
    }
    return true;
}
