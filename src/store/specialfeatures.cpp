/*
 * Asks the league award-label question and keeps three setup flags at "Y" or "N". All functions
 * work on the shared meetState().SetupValues in place. The start-up check and the replay both
 * reach the question through leagueChord, which saves whatever the answer; without the question,
 * the check's corrections stay in memory until something else saves.
 */
#include "store/specialfeatures.h"

#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace
{
const QString CR = QStringLiteral("\r");

QString text(const char* s)
{
    return QString::fromLatin1(s);
}
} // namespace

QString chordtext::leagueQuestion()
{
    return QStringLiteral("You may activate the special features for the Marrowdene League.") + CR + CR +
           QStringLiteral("This feature automatically prints the correct number of award labels.") + CR + CR +
           QStringLiteral("All places are printed for EXHIBITION in each heat.") + CR + CR +
           QStringLiteral("TWO places are printed for 13 and over relays and SIX for other relays.") + CR +
           QStringLiteral("THREE are printed for 13 and over individual events.") + CR + CR +
           QStringLiteral("All places are printed for 12&UN events for each heat.") + CR + CR +
           QStringLiteral("  DO NOT SELECT THIS FEATURE IF YOU ARE NOT PART OF THIS LEAGUE!") + CR + CR +
           QStringLiteral("    DO YOU WISH TO ACTIVATE?");
}

void leagueChord()
{
    QStringList& v = meetState().SetupValues;
    const int answer =
        MsgBox(chordtext::leagueQuestion(), vb::YesNo + vb::Information, text(chordtext::LeagueTitle));
    if (answer == vb::Yes) {
        v[SetupLeagueLabels] = QStringLiteral("Y");
        // The width is settled before the option is set, because setOption changes one part of
        // this text.
        v[SetupAwardLabelOptions] = fixWidth(v[SetupAwardLabelOptions], AwardLabelOption::Width);
        setOption(v, AwardLabelOption::LabelChoice, QStringLiteral("2"));
        MsgBox(text(chordtext::SpecialText), vb::OKOnly + vb::Information, text(chordtext::SpecialTitle));
    } else {
        // Only the flag is cleared here; a label choice of "2" from an earlier Yes stays in the
        // options element.
        v[SetupLeagueLabels] = QStringLiteral("N");
    }
    savesetup(v);
}

void CheckSpecialFeatures()
{
    QStringList& v = meetState().SetupValues;
    for (SetupElement e : {SetupLeagueLabels, SetupFeatureFlagT, SetupFeatureFlagP}) {
        // The comparison is exact, so an empty element or a lower-case "y" becomes "N".
        if (v[e] != QLatin1String("Y") && v[e] != QLatin1String("N"))
            v[e] = QStringLiteral("N");
        if (e == SetupLeagueLabels && v[e] == QLatin1String("Y"))
            leagueChord();
    }
}

void replayFeatureChord(int element)
{
    if (element == SetupLeagueLabels)
        leagueChord();
}
