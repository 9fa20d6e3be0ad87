/*
 * Builds the reminder texts of the results screen and turns typed text into poll settings, stepped
 * box numbers and a page name. The functions keep no state between calls and return their results
 * or write them to reference parameters; showing or storing them is left to the caller. The meet
 * database is read in one place, the finals query, which answers the question that the list of
 * boxes takes as its first argument. Input that can't be used does not raise an error here: the
 * poll settings fall back to defaults and a box keeps its text.
 */
#include "results/resultskeys.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <cmath>

namespace
{

const QString CR = QStringLiteral("\r");

// Joins the paragraphs of one box into a single string. The default glue of two carriage returns
// leaves an empty line between paragraphs; a caller that wants consecutive lines passes CR
// instead.
QString paragraphs(const QStringList& p, const QString& glue = QStringLiteral("\r\r"))
{
    return p.join(glue);
}

} // namespace

// Appends the boxes in the order they are to be read, so the position of a box in the list depends
// on which conditions hold. Without finals and with an empty timer type the list has six boxes;
// with finals and timer type "1" it has eleven.
QStringList f1Boxes(bool meetHasFinals, const QString& timerType)
{
    QStringList boxes;
    if (meetHasFinals) {
        // These three boxes belong together and in this order: the first ends by announcing more
        // about finals in the next reminder, so nothing may be inserted after it.
        boxes << paragraphs(
            {QStringLiteral(
                 "PRELIMS or FINALS: choose the round in the event list. An event with finals is listed "
                 "twice, its prelims (P) and then its finals (F)."),
             QStringLiteral(
                 "Finals results can only be entered once every swimmer of the prelims has a time, a "
                 "DQ, a scratch (SCR) or a no show (NS)."),
             QStringLiteral(
                 "To print the finals heat sheet, press the Heat Sheets button and choose Finals on the "
                 "heat sheet screen."),
             QStringLiteral("More about finals in the next reminder.")});
        boxes << paragraphs(
            {QStringLiteral(
                 "When the prelims of an event are complete, the finalists are chosen and seeded into "
                 "the finals automatically."),
             QStringLiteral(
                 "Check the SF box (scratched from finals) of a finalist who will not swim the final: "
                 "the next fastest swimmer moves up into the final."),
             QStringLiteral(
                 "A no show in the finals is handled the same way, one alternate after the other."),
             QStringLiteral("Print a new finals heat sheet after such changes.")});
        boxes << paragraphs(
            {QStringLiteral(
                 "A finals lane can be seeded by hand: click on a swimmer and drag him or her into "
                 "another lane. Dragging onto another swimmer swaps the two."),
             QStringLiteral("Print the heat seeded by hand before it is swum."),
             QStringLiteral(
                 "When the heat is brought up again you are asked whether to keep the seeding by hand "
                 "or to seed the final automatically again.")});
    }
    // Only the first character of the timer type counts. A letter such as "A" has the value 0 and
    // gets no box here, though it does get the F12 box further down; "1" gets both.
    if (Val(timerType.left(1)) > 0)
        boxes << QStringLiteral(
            "A button on this screen prints all the backup and watch times of an event, for the "
            "officials to check.");
    boxes << paragraphs(
        {QStringLiteral("Type times WITHOUT punctuation."),
         QStringLiteral(
             "The last digit typed is always the hundredths: 5912 is :59.12 and 10234 is 1:02.34."),
         QStringLiteral("An imported time can simply be typed over."),
         QStringLiteral("The arrow keys move from lane to lane and from column to column."),
         QStringLiteral("Type D or / for a DQ, S or - for a scratch, N or * for a no show (NS)."),
         QStringLiteral("Finish Order shows the swimmers by place; judges' decisions go into the JD column."),
         QStringLiteral("Ties are shown as 1, 2, 3, 3, 5."),
         QStringLiteral("A right click on a name lets you correct the athlete's data."),
         QStringLiteral("Click on a name and drag it to move the athlete into another lane, or onto another "
                        "athlete to exchange the two.")});
    // The + operators bind tighter than <<, so the heading sentence and the paragraphs after it
    // become one box, not several.
    boxes << QStringLiteral("The R column shows a record broken by the time.") + CR + CR + CR +
                 paragraphs({QStringLiteral(
                                 "The EX column marks an exhibition swim: the time counts, but the swimmer "
                                 "goes to no final and scores no points."),
                             QStringLiteral("Check or clear EX by clicking its box."),
                             QStringLiteral(
                                 "Click on a time and drag it onto another time to swap the two times.")});
    boxes << paragraphs(
        {QStringLiteral(
             "Insert Athlete (in meet already) lists the athletes of the meet: drag one into an empty "
             "lane."),
         QStringLiteral(
             "Insert Athlete (not in meet yet) adds a new athlete to the meet and into the lane you are "
             "on."),
         QStringLiteral("Average Watch Times lets you type several watch times for one swimmer."),
         QStringLiteral("The SF column marks a swimmer scratched from the finals."),
         QStringLiteral(
             "Typing + and an athlete's code number into the time column of an empty lane inserts that "
             "athlete there.")});
    // The CR passed as glue keeps the steps on consecutive lines, while the two after the heading
    // set it off with an empty line.
    boxes << QStringLiteral("AVERAGING WATCH TIMES:") + CR + CR +
                 paragraphs(
                     {QStringLiteral(
                          "Check Average Watch Times, then type each watch time of the swimmer and "
                          "press Enter after each."),
                      QStringLiteral("Press Enter once more: the average of the watch times, cut to the "
                                     "hundredths, is placed as the swimmer's time."),
                      QStringLiteral("The watch times typed are shown under the grid.")},
                     CR);
    boxes << paragraphs(
        {QStringLiteral("F10 saves the event and writes its results as a web page."),
         QStringLiteral("The HTML event list of the heat sheet screen links to these pages."),
         QStringLiteral("Keep the pages in the same folder as that list for the links to work.")});
    // Compared as text because the type may be a digit or a letter; the match is case-sensitive,
    // so "a" does not get this box.
    if (timerType.left(1) == QLatin1String("1") || timerType.left(1) == QLatin1String("A"))
        boxes << paragraphs(
            {QStringLiteral(
                 "F12 gives the official adjusted times when the primary and the backup times differ by "
                 "more than 0.3 second: such a time shows a red box in the grid."),
             QStringLiteral("An orange box means button times without pad times."),
             QStringLiteral("A purple box means pad times without button times."),
             QStringLiteral("F12 also serves a heat whose timing failed."),
             QStringLiteral("A double-click on an imported DQ toggles it with its time.")});
    boxes << paragraphs(
        {QStringLiteral("Most commands of this screen can be given from the keyboard."),
         QStringLiteral("Hold Alt and press a button's underlined letter to press it: Alt+W preview, "
                        "Alt+P print, Alt+1 insert.")});
    return boxes;
}

bool meetHasFinalsEvents()
{
    // The strict bounds select the formats 4, 5 and 6. One matching row is enough, hence the
    // LIMIT; with no match the scalar is null and the result is false.
    return !meetDatabase()
                .scalar(QStringLiteral("SELECT events.eventnum FROM events WHERE val(events.desc) > 3 AND "
                                       "val(events.desc) < 7 LIMIT 1"))
                .isNull();
}

// Accepts both numbers or neither: "5,10" gives a delay of 5 and 10 tries, while "5,0" leaves both
// at 3.
void pollSettingsFrom(const QString& answer, qint16& delay, qint16& tries)
{
    // The defaults are set before any parsing, so each early return below leaves valid settings
    // and the caller's former values never survive.
    delay = 3;
    tries = 3;
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    // Rounded into 32 bits first, so that the range check sees the real number before it is
    // narrowed. A delay of 2.5 becomes 2, and 0.5 becomes 0, which is then refused.
    const std::int32_t d = RoundHalfEven(Val(answer.left(comma)));
    const std::int32_t t = RoundHalfEven(Val(answer.mid(comma + 1)));
    if (d < 1 || t < 1 || d > 32767 || t > 32767)
        return;
    // Reached only when both values lie within 1 to 32767, so neither cast can overflow.
    delay = static_cast<qint16>(d);
    tries = static_cast<qint16>(t);
}

QString stepBox(const QString& text, bool up)
{
    const double v = Val(text);
    // The limit is tested on the sum: 32766 still steps to 32767, but 32767 returns the text
    // unchanged. Fifteen significant digits print any whole number in this range without an
    // exponent or decimals.
    if (up)
        return v + 1 > 32767 ? text : QString::number(v + 1, 'g', 15);
    // A whole number never steps below 1: "2" becomes "1" and "1" stays. An empty box stays empty
    // on the way down, whereas going up makes it "1".
    return v > 1 ? QString::number(v - 1, 'g', 15) : text;
}

QString htmlPageName(int eventNumber, bool prelimsOfFinalsEvent, const QString& subLetter)
{
    // The p or f keeps the prelims and finals pages of one event under different names. The sub
    // letter is trimmed, so a blank one adds nothing: event 12 in prelims gives "ev12p.htm", and
    // event 7 with " B " in the final gives "ev7fB.htm".
    return QStringLiteral("ev") + QString::number(eventNumber) +
           (prelimsOfFinalsEvent ? QStringLiteral("p") : QStringLiteral("f")) + subLetter.trimmed() +
           QStringLiteral(".htm");
}
