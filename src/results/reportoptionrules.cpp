/*
 * Applies the side effects of a click on the report options. Each handler runs once its box holds
 * the new value, changes the boxes that depend on it in the ResultsOptions it is given, and shows
 * a message where the director needs telling. The order boxes change that struct alone, while
 * chkinclude_MouseUp also stores the boxes partway through its rules, so the stored choice can
 * differ from what the struct holds afterwards.
 */
#include "results/reportoptionrules.h"

#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "results/resultscontroller.h"
#include "results/resultsoptions.h"
#include "results/resultsstate.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportRules, "corvalen.results.options")

namespace
{
void reminder(const char* text)
{
    MsgBox(QString::fromLatin1(text), vb::OKOnly + vb::Information, QString::fromLatin1(reportrulesmsg::ReminderTitle));
}

// The "Cannot Score" notices; a table that cannot be read leaves the choice as it is.
void pointNotices()
{
    // Both values are read before either notice shows, so a failed read gives no notice at all
    // rather than half of them.
    PointValuesPresent points;
    try {
        points = pointValuesPresent();
    } catch (const DbError& e) {
        qCWarning(lcReportRules) << "point values not read:" << e.what();
        return;
    }
    if (!points.individual)
        MsgBox(QString::fromLatin1(screenmsg::NoIndividualPoints), vb::OKOnly,
               QString::fromLatin1(screenmsg::CannotScoreTitle));
    if (!points.relay)
        MsgBox(QString::fromLatin1(screenmsg::NoRelayPoints), vb::OKOnly,
               QString::fromLatin1(screenmsg::CannotScoreTitle));
}

// One column layout checked: the other cleared, "Heats/Lanes" and "Seed Times" cleared and disabled,
// no current team scores. Cleared: the two boxes enabled again.
void columnLayout(ResultsOptions& o, int box, int other)
{
    // Called with 8 and 6 or with 6 and 8. Checking 8 while 6 is on leaves 8 on, 6, 1 and 2 off,
    // and 1 and 2 disabled. Unchecking 8 enables 1 and 2 again but does not tick them.
    if (o.chkinclude[size_t(box)]) {
        o.chkincludeEnabled[1] = o.chkincludeEnabled[2] = false;
        o.chkinclude[1] = o.chkinclude[2] = false;
        o.chkinclude[size_t(other)] = false;
        o.OptTeamScores = 0;
    } else {
        o.chkincludeEnabled[1] = o.chkincludeEnabled[2] = true;
    }
}
} // namespace

void ChkByDiv_MouseUp(ResultsOptions& o)
{
    if (!o.ChkByDiv)
        return;
    o.ChkByHeat = o.ChkHeatPlace = false;
    o.chkinclude[7] = false;
    reminder(reportrulesmsg::ByDiv);
}

void ChkByHeat_MouseUp(ResultsOptions& o)
{
    if (!o.ChkByHeat)
        return;
    o.ChkHeatPlace = o.ChkByDiv = false;
    reminder(reportrulesmsg::ByHeatLane);
    // The heat orders go with box 1: chkinclude_MouseUp drops both of them when box 6 is clicked
    // and box 1 is off.
    o.chkinclude[1] = true;
}

void ChkHeatPlace_MouseUp(ResultsOptions& o)
{
    if (!o.ChkHeatPlace)
        return;
    o.ChkByDiv = o.ChkByHeat = false;
    reminder(reportrulesmsg::ByHeatPlace);
    o.chkinclude[1] = true;
}

void chkinclude_MouseUp(ResultsOptions& o, int n)
{
    if (o.ChkByDiv)
        o.chkinclude[7] = false;
    // Stored before the column layouts run. A click that checks box 8 stores boxes 1, 2 and 6 as
    // they stood at the click, though columnLayout then clears them. The clearing of box 7 above
    // is part of what is stored.
    storeReportOptions(o);
    if (n == 8)
        columnLayout(o, 8, 6);
    if (n == 6)
        columnLayout(o, 6, 8);
    // Must follow columnLayout, which has just cleared box 1 if box 6 was checked; the heat orders
    // then go too.
    if (n == 6 && !o.chkinclude[1])
        o.ChkByHeat = o.ChkHeatPlace = false;
    if (n == 7)
        pointNotices();
}

void ChkWarning_MouseUp(bool checked)
{
    if (!checked)
        return;
    MsgBox(QStringLiteral("A warning will be given if there are any missing times as you leave the event.\r\r\r"
                          "This is of value since award labels and scores are not created for incomplete events.\r\r\r"
                          "Each athlete MUST have a TIME or a SCR or a DQ in order for the event to be scored properly\r"
                          "and award labels to be printed."),
           vb::OKOnly + vb::Information, QString::fromLatin1(reportrulesmsg::ReminderTitle));
}

void ChkWarning2_MouseUp(bool checked)
{
    if (!checked)
        return;
    MsgBox(QStringLiteral("A warning will be given if there has been a manual rearrangement of the FINALS SEEDING.\r\r\r"
                          "If, for some reason, the finalists in a PRELIM/FINAL meet have been manually rearranged\r"
                          "there will a caution issued to prevent the automatic seeding of the finals which would \r"
                          "change back to traditional seeding for finals.\r\r\r"
                          "If you DO NOT anticipate rearranging the finalists then UNCHECK this box.\r\r"
                          "Normally this box does NOT need to be checked."),
           vb::OKOnly + vb::Information, QString::fromLatin1(reportrulesmsg::ReminderTitle));
}

void OptTeamScores_MouseUp(int index)
{
    // Index 0, no team scores, needs no point values and tells nothing.
    if (index != 1 && index != 2)
        return;
    pointNotices();
    if (index == 2)
        MsgBox(QString::fromLatin1(reportrulesmsg::GenderScores1) + QStringLiteral("\r") +
                   QString::fromLatin1(reportrulesmsg::GenderScores2),
               vb::OKOnly + vb::Information, QString::fromLatin1(reportrulesmsg::ReminderTitle));
}
