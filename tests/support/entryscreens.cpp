/*
 * Looks up a swimmer's line in a combo box and scripts the answers to a team merge.
 */
#include "support/entryscreens.h"

#include "entries/teams.h"
#include "platform/prompts.h"
#include "support/scriptedprompts.h"

#include <QComboBox>

QString pickListLineOf(const QComboBox* names, const QString& last)
{
    // The comma makes the whole last name count: "Lee" finds "LEE, ANN" but not "LEEDS, ANN". Of
    // several matches the first in list order wins.
    for (int i = 0; i < names->count(); ++i)
        if (names->itemText(i).startsWith(last.toUpper() + QLatin1Char(',')))
            return names->itemText(i);
    return QString();
}

void expectCombineAsked(ScriptedPrompts& script, const QString& first, const QString& second)
{
    script.expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(teammsg::CombineExplained), vb::OK);
    for (const char* line : {teammsg::CombineFirstLine, teammsg::CombineSecondLine})
        script.expectMsg(
            QStringLiteral("COMBINE TEAMS?"),
            QString::fromLatin1(teammsg::CombineQuestion).arg(QString::fromLatin1(line), first, second),
            vb::Yes);
}
