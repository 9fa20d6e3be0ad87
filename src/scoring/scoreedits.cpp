#include "scoring/scoreedits.h"

#include "platform/prompts.h"
#include "platform/val.h"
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

QString shown(double value)
{
    return rightIn10(scorePattern(value, ScorePattern::OneToFourDecimals));
}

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
        const std::array<float, 3>& p = scores.points.at(t);
        // As sortscores builds it, then the two totals shown with up to four decimals.
        QString line = scores.lines.at(t).leftJustified(20, QLatin1Char(' '), true) +
                       rightIn10(scorePattern(p[0], ScorePattern::FourDecimals)) + five +
                       rightIn10(scorePattern(p[1], ScorePattern::FourDecimals)) + five +
                       scorePattern(p[2], ScorePattern::ZeroFilled).left(10) + five;
        line.replace(20, 10, shown(lineValue(line.mid(20, 10))));
        line.replace(35, 10, shown(lineValue(line.mid(35, 10))));
        if (combinedOnly) {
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
    if (m >= 99999 || f >= 99999)
        return false;
    const float sum = m + f;
    line = line.leftJustified(65, QLatin1Char(' '));
    line.replace(20, 10, shown(m));
    line.replace(35, 10, shown(f));
    line.replace(50, 10, rightIn10(scorePattern(sum, ScorePattern::UpToFourDecimals)));
    return true;
}

TeamScores teamScoresFromEdit(const TeamScores& read, const QStringList& lines, bool combinedOnly)
{
    TeamScores out;
    for (int t = 0; t < read.count() && t < lines.size(); ++t) {
        QString line = lines.at(t).leftJustified(65, QLatin1Char(' '));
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
