/*
 * Puts dialogs around four operations on event numbers: renumbering a range, combining two events,
 * separating them again and moving athletes between them. Each function checks its input, asks the
 * director to confirm, calls the operation that does the work and then tells the outcome. The work
 * itself sits behind those calls, so this code keeps no state from one call to the next. A
 * std::exception thrown by an operation is caught here and shown as a message, and the caller
 * learns of it only through the return value.
 */
#include "events/eventmoves.h"

#include "events/eventcatalogue.h"
#include "events/eventops.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "store/combinedevents.h"

namespace
{
constexpr const char* kReminder = "Reminder";
constexpr const char* kBadNumbers = "Enter correct numbers first.";
constexpr const char* kNoSuch = "No such numbers to adjust.";
constexpr const char* kOverlap = "This adjustment will overlap existing numbers which is not permitted.";
constexpr const char* kDuplicate =
    "This adjustment will cause duplicate even numbers which is not permitted.";
constexpr const char* kTakenBy = "\r\r(Event number %1 is already used in %2.)";
constexpr const char* kDoneTitle = "Renumbered";

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

QString what(const std::exception& e)
{
    return failureReason(e);
}
} // namespace

// Returns true only after the renumbering went through. A refusal, a No, a failure, an empty range
// and a collision all give false, each of them except the No after a message.
bool renumberEventsAsked(const QString& amount, const QString& start, const QString& end, bool add)
{
    const int a = boxValue(amount);
    const int s = boxValue(start);
    const int e = boxValue(end);
    // Zero in any box counts as not filled in. Since s <= e, testing one end covers the whole
    // range: adding 10 to 990-995 is refused because 995 + 10 = 1005 exceeds 999, and subtracting
    // 5 from 5-9 because 5 - 5 = 0 is below 1, while 6-9 less 5 passes with 1 as its lowest
    // number.
    if (a == 0 || s == 0 || e == 0 || s > e || (add && e + a > 999) || (!add && s - a < 1)) {
        MsgBox(L(kBadNumbers), vb::Information, L(kReminder));
        return false;
    }
    const QString question = QStringLiteral("Ready to re-number events ") + start.trimmed() +
                             QStringLiteral(" - ") + end.trimmed() + QStringLiteral(" by ") +
                             (add ? QStringLiteral(" ADDING  ") : QStringLiteral(" SUBTRACTING  ")) +
                             amount.trimmed() + (add ? QStringLiteral(" to ") : QStringLiteral(" from ")) +
                             QStringLiteral("each event number?");
    // The second button, No, is the default, so pressing Enter by habit does not renumber.
    if (MsgBox(question, vb::YesNo + vb::Question + vb::DefaultButton2, QStringLiteral("CONFIRM")) != vb::Yes)
        return false;
    RenumberResult r;
    try {
        r = renumberEvents(s, e, a, add);
    } catch (const std::exception& ex) {
        MsgBox(QStringLiteral("The events could not be renumbered; nothing was changed.\r\r") + what(ex),
               vb::Exclamation, L(kReminder));
        return false;
    }
    // These two outcomes come back as values rather than exceptions, so they must be tested before
    // the summary is shown as a success.
    if (r.outcome == RenumberResult::NoEvents) {
        MsgBox(L(kNoSuch), vb::Information, L(kReminder));
        return false;
    }
    if (r.outcome == RenumberResult::Collision) {
        // The arguments fill only the second text, as the member calls bind tighter than the plus.
        MsgBox(L(add ? kOverlap : kDuplicate) + L(kTakenBy).arg(r.collisionNumber).arg(r.collisionTable),
               vb::Information, L(kReminder));
        return false;
    }
    MsgBox(r.summary, vb::Information, L(kDoneTitle));
    return true;
}

bool combineEventsAsked(int source, int target)
{
    CombineCheck c;
    try {
        // The check runs before the question because it also supplies the two event names shown
        // there.
        c = checkCombine(source, target);
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return false;
    }
    if (!c.ok) {
        MsgBox(c.message, vb::OKOnly, c.title);
        return false;
    }
    if (MsgBox(QStringLiteral("Ready to combine\r\r") + c.sourceName + QStringLiteral(" with ") +
                   c.targetName + QStringLiteral("?"),
               vb::YesNo, QStringLiteral("COMBINE NOW?")) != vb::Yes)
        return false;
    try {
        combineEvents(source, target);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The events could not be combined; nothing was changed.\r\r") + what(e),
               vb::Exclamation);
        return false;
    }
    // QString::arg replaces every occurrence of the lowest marker, so source fills all the %1
    // places and target all the %2 places.
    MsgBox(
        QStringLiteral("Events %1 and %2 have been combined into event %2.\r\rSwimmers in event %1 have been "
                       "removed from that event.\r\rEvent %2 will now be seeded.\r\rAfter results are "
                       "processed, this event will be split back into the original two events.")
            .arg(source)
            .arg(target),
        vb::OKOnly, QStringLiteral("Success"));
    return true;
}

// Tells a refusal, a No, a failure and a pair that was not combined apart, where the other
// functions return a plain false.
Separation separateEventsAsked(int first, int second)
{
    // The clamp comes before the narrowing: a bare cast would wrap 70000 to 4464, a plausible
    // number of the wrong event. Zero and negative input end as 0 and are refused below.
    qint16 a = static_cast<qint16>(qBound(0, first, 999));
    qint16 b = static_cast<qint16>(qBound(0, second, 999));
    if (a < 1 || b < 1) {
        MsgBox(QStringLiteral("Enter correct event numbers, first."));
        return Separation::Refused;
    }
    if (MsgBox(
            QStringLiteral("Normally events are automatically separated when their results have been "
                           "entered.\r\rUse this current option to separate events combined in error.\r\r"
                           "After separation both of these events MUST be re-seeded.\r\r  Ready to continue "
                           "with this separation?"),
            vb::YesNo, QStringLiteral("Separate?")) != vb::Yes)
        return Separation::Declined;
    qint16 separated = 0;
    try {
        SeparateEvents(a, b, separated);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The events could not be separated; nothing was changed.\r\r") + what(e),
               vb::Exclamation);
        return Separation::Failed;
    }
    // Zero after a call that did not throw means that the two numbers form no combined pair, which
    // is told apart from a failure.
    if (!separated) {
        MsgBox(QStringLiteral("No combined events using Event# %1 and %2.").arg(a).arg(b), vb::OKOnly,
               QStringLiteral("Aborted"));
        return Separation::NoneCombined;
    }
    MsgBox(QStringLiteral("Events %1 and %2 have been separated.").arg(a).arg(b), vb::OKOnly,
           QStringLiteral("Seed Now"));
    return Separation::Separated;
}

bool moveEntriesAsked(const QString& from, const QString& to)
{
    if (MsgBox(QStringLiteral(" Ready to take athletes FROM event ") + from + QStringLiteral(" TO event ") +
                   to + QStringLiteral("?\r\rThis operation is NOT reversible."),
               vb::YesNo + vb::Exclamation + vb::DefaultButton2, QStringLiteral("COMBINE?")) != vb::Yes)
        return false;
    const int source = boxValue(from);
    const int target = boxValue(to);
    // One handler covers the reads and the move, so a failed count or lookup is told in the same
    // words as a failed move.
    try {
        const int count = entryCount(source);
        if (count == 0) {
            MsgBox(QStringLiteral("No athletes selected.  Choose correct event numbers."), vb::Information,
                   L(kReminder));
            return false;
        }
        // Entries moved into an event the meet does not have would be lost from every list.
        if (!eventExists(target) || target == source) {
            // The target is checked before the second question, and an event cannot be moved into
            // itself.
            MsgBox(QStringLiteral("Event %1 is not an event of this meet.  Choose correct event numbers.")
                       .arg(to.trimmed()),
                   vb::Information, L(kReminder));
            return false;
        }
        if (MsgBox(QStringLiteral("Ready to move %1 athletes?").arg(count), vb::YesNo,
                   QStringLiteral("READY?")) != vb::Yes)
            return false;
        // The closing message reports the number returned by the move, not the count taken before
        // the question.
        const int moved = moveEntries(source, target);
        MsgBox(
            QStringLiteral("Moved %1 athlete(s).\r\r\rYou must now RE-SEED the combined event and then print "
                           "Heat Sheets etc...")
                .arg(moved),
            vb::Information, L(kReminder));
        return true;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The athletes could not be moved; nothing was changed.\r\r") + what(e),
               vb::Exclamation);
        return false;
    }
}
