/*
 * Moves events between the database and the event editor, and runs the list's commands with their
 * questions and messages. openEventList() settles the meet's course before the events are shown;
 * loadEvent() turns a stored row into editor choices, and commitEvent() checks the choices and
 * turns them back into columns, so the two must agree on each stored form. The commands for all
 * events ask first and then mostly write through writeAll(), in one transaction. Exceptions are
 * caught in the public functions that touch the database, which tell or log them and report
 * through their results.
 */
#include "events/eventlistvalues.h"

#include "events/eventcatalogue.h"
#include "events/eventops.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/deleteevent.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupfile.h"
#include "store/syncids.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace m = eventlistmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

QString what(const std::exception& e)
{
    return failureReason(e);
}

// The load and the count have no message of their own: a failed step is written to the log and
// passed over.
void passOver(const char* where, const std::exception& e)
{
    qWarning("event list: %s: %s", where, e.what());
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

int rowsOf(int eventNumber)
{
    // An event has one row per sub age group, so a count above 1 marks a multi-age event.
    return meetDatabase()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = ?"), {eventNumber})
        .toInt();
}

bool anyEvents()
{
    qint16 count = 0;
    CountEventNumbers(count);
    return count > 0;
}

bool anyEventRows()
{
    return meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt() > 0;
}

// The item of a list whose text, trimmed and in capitals, is the text's; the first item otherwise.
QString genderItemOf(const QString& eventsex)
{
    // Case and outer blanks are ignored in the comparison, but the item is returned as the list
    // spells it, so the box can select it.
    const QStringList items = genderItems();
    for (const QString& item : items)
        if (item.trimmed().toUpper() == eventsex.trimmed().toUpper())
            return item;
    return items.value(0);
}

// The age group of a loaded row (sub: a sub age group, whose fixed choices are only selected).
void showAge(const QVariant& group, const QString& lowText, const QString& highText, bool sub,
             EventChoices& v, EventShown& shown)
{
    // A sub age group is only marked as selected; for a main row the editor's own rule for the
    // choice applies.
    const EventShown::Age fixed = sub ? EventShown::Age::Selected : EventShown::Age::ByRule;
    if (group.isNull()) {
        v.age = 19;
        shown.age = fixed;
        if (!sub) // the OTHER rule empties its boxes
            v.lowAge = v.highAge = QString();
        return;
    }
    const QString g = group.toString().toUpper();
    // These two are recognised by the group's name alone, before the ages are looked at.
    if (g == QLatin1String("SENIOR") || g == QLatin1String("OPEN")) {
        v.age = g == QLatin1String("SENIOR") ? 18 : 17;
        shown.age = fixed;
        return;
    }
    const double lo = Val(lowText);
    const double hi = Val(highText);
    QString caption;
    // Rebuilds the caption from the ages, with 109 as the open upper end: 0 and 8 give "8&&UN", 15
    // and 109 give "15&&OV", 9 and 10 give "9-10". The doubled "&" is needed because the captions
    // of the choices are written that way.
    if (lo == 0 && hi > 0 && hi < 109)
        caption = highText.trimmed() + QStringLiteral("&&UN");
    else if (lo > 0 && lo < 109 && hi == 109)
        caption = lowText.trimmed() + QStringLiteral("&&OV");
    else if (lo > 0 && hi > 0)
        caption = lowText.trimmed() + QLatin1Char('-') + highText.trimmed();
    // Only 1 to 16 are searched, since 17 and 18 were settled by name above and 19 is OTHER.
    if (!caption.isEmpty())
        for (int i = 1; i <= 16; ++i)
            if (L(ageChoice(i).caption).trimmed().toUpper() == caption.toUpper()) {
                v.age = i;
                shown.age = EventShown::Age::ByRule;
                return;
            }
    // A range that no choice offers is shown as OTHER with its two ages in the boxes; a negative
    // age leaves the boxes alone.
    v.age = 19;
    shown.age = EventShown::Age::OtherBoxes;
    shown.fillAgeBoxes = lo >= 0 && hi >= 0;
    if (shown.fillAgeBoxes) {
        v.lowAge = lowText.trimmed();
        v.highAge = highText.trimmed();
    }
}

bool confirmAll(const QString& question)
{
    // The second button is the default, so pressing Enter by reflex answers No.
    return MsgBox(question, vb::YesNo + vb::Question + vb::DefaultButton2, L(m::AllTitle)) == vb::Yes;
}

QString allQuestion(const QString& item, const char* ending)
{
    return QStringLiteral("Change all events to: \r\r        ") + item.trimmed() + L(ending) + L(m::AllTail);
}

// Writes one ALL command in one transaction; a failure is told and nothing is kept.
bool writeAll(const std::function<void(Database&)>& write)
{
    // When the write throws, the transaction is left without its commit.
    try {
        Database& d = meetDatabase();
        Transaction t(d);
        write(d);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(L(m::AllFailed).arg(what(e)), vb::Exclamation);
        return false;
    }
}

} // namespace

EventListOpening openEventList()
{
    // Each step has its own try block, so a setup that cannot be read does not keep the meet or
    // the course from being handled.
    MeetState& s = meetState();
    EventListOpening o;
    try {
        // the meet's own setup (the store's getsetup follows the meet folder)
        getsetup(s.SetupValues);
    } catch (const std::exception& e) {
        passOver("reading the setup", e);
    }
    QVariant course;
    try {
        Recordset meet = meetDatabase().openRecordset(
            QStringLiteral("SELECT lanes, start, Course FROM meet ORDER BY rowid LIMIT 1"));
        if (!meet.eof()) {
            o.hasMeetRow = true;
            o.lanes = text(meet.field(0));
            const QDate start = meet.field(1).toDateTime().date();
            // In Qt date formats "mm" means minutes and "MM" the month, so the stored format has
            // to be changed before use.
            QString format = s.DateFormat;
            format.replace(QLatin1String("mm"), QLatin1String("MM"));
            o.caption = QStringLiteral("    ") + s.MeetName + QStringLiteral("  ") + start.toString(format) +
                        QStringLiteral("  (F1 for HELP)");
            course = meet.field(2);
        }
    } catch (const std::exception& e) {
        passOver("reading the meet", e);
    }
    // The letter S or L is kept for the events while the meet state gets "M" for both; "Y" is the
    // same in both places. A null, blank or other course becomes "Y" and is stored in the meet as
    // well, so the next opening finds a valid letter.
    o.courseLetter = course.isNull() ? QString() : course.toString().trimmed();
    if (o.courseLetter == QLatin1String("S") || o.courseLetter == QLatin1String("L")) {
        s.MeetCourse = QStringLiteral("M");
    } else if (o.courseLetter == QLatin1String("Y")) {
        s.MeetCourse = QStringLiteral("Y");
    } else {
        o.courseLetter = QStringLiteral("Y");
        s.MeetCourse = QStringLiteral("Y");
        try {
            meetDatabase().execute(
                QStringLiteral("UPDATE meet SET Course = 'Y' WHERE rowid = (SELECT rowid FROM "
                               "meet ORDER BY rowid LIMIT 1)"));
        } catch (const std::exception& e) {
            passOver("correcting the meet's course", e);
        }
    }
    try {
        // Runs after the letter is settled. Only rows with a different course are changed and
        // marked, so opening the list again marks nothing new; rows with a null course are left
        // alone.
        meetDatabase().execute(QStringLiteral("UPDATE events SET course = ?, haschanged = -1 "
                                              "WHERE course IS NOT NULL AND course <> ?"),
                               {o.courseLetter, o.courseLetter});
    } catch (const std::exception& e) {
        passOver("giving the events the meet's course", e);
    }
    return o;
}

int countEvents()
{
    try {
        // Counts numbers and not rows: event 7 with three sub age groups counts once.
        return meetDatabase().scalar(QStringLiteral("SELECT COUNT(DISTINCT eventnum) FROM events")).toInt();
    } catch (const std::exception& e) {
        passOver("counting the events", e);
        return 0;
    }
}

int distanceOptionOf(const QString& distance)
{
    // The last option is OTHER, so it is left out of the search and returned for a distance that
    // matches no caption.
    for (int i = 1; i < DistanceChoiceCount; ++i)
        if (distanceCaption(i) == distance.trimmed())
            return i;
    return DistanceChoiceCount;
}

int strokeOptionOf(QString& strokeName, bool& relay)
{
    // Both arguments are results: "FREE RELAY" comes back as "FREE" with relay set to true. The
    // search below needs the name without that word.
    relay = false;
    const int at = strokeName.indexOf(QLatin1String("RELAY"));
    if (at >= 0) {
        strokeName = strokeName.left(at).trimmed();
        relay = true;
    }
    // a platform diving relay is stored in short
    if (strokeName == QLatin1String("PLTFRM DIVING"))
        strokeName = QStringLiteral("PLATFORM DIVING");
    // Spellings of the individual medley are brought to one form before the search.
    const QString upper = strokeName.toUpper();
    if (upper.contains(QLatin1String("MEDLEY")) && upper.contains(QLatin1String("INDIV")))
        strokeName = QStringLiteral("Indiv. Med.");
    const QString name = strokeName.trimmed().toUpper();
    // A caption that merely contains the name also matches, which lets shortened names find their
    // choice. The lowest option wins, so the order of the stroke table matters.
    for (int i = 1; i <= StrokeChoiceCount; ++i) {
        const QString caption = L(strokeChoice(i).caption).trimmed().toUpper();
        if (name == caption || caption.contains(name))
            return i;
    }
    return 0;
}

bool loadEvent(int number, const QString& sub, EventChoices& v, EventShown& shown)
{
    // A number below 1 gives false without a message, as does an event that is not found; only a
    // failed read is told. The choices are untouched in all three cases.
    if (number < 1)
        return false;
    Recordset rs;
    try {
        // Without a sub, the first row the query returns is shown, whichever sub it has.
        if (sub.trimmed().isEmpty())
            rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events WHERE eventnum = ?"),
                                              {number});
        else
            rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT * FROM events WHERE eventnum = ? AND COALESCE(Sub, '') = ?"),
                {number, sub});
    } catch (const std::exception& e) {
        MsgBox(L(m::NotRead).arg(number).arg(what(e)), vb::Exclamation, L(m::Reminder));
        return false;
    }
    // Nothing may be written to v or shown before this test, so that a missing event leaves the
    // editor's values as they are.
    if (rs.eof())
        return false;
    auto f = [&](const char* name) { return rs.field(L(name)); };
    auto t = [&](const char* name) { return text(f(name)); };
    const QString laneCount = QString::number(meetState().LaneCount);

    v.number = QString::number(f("eventnum").toInt());
    v.gender = genderItemOf(t("eventsex"));
    // The main row and a sub age group keep their ages in different columns of the row.
    if (sub.trimmed().isEmpty())
        showAge(f("AgeGroup"), t("Low"), t("High"), false, v, shown);
    else
        showAge(f("subagegroup"), t("subLow"), t("subhigh"), true, v, shown);

    shown.distance = f("eventdist").isNull() ? QString() : QString::number(f("eventdist").toInt());
    v.distance = distanceOptionOf(shown.distance);
    // The box for another distance is filled only when that option is chosen; otherwise its
    // earlier text stays.
    if (v.distance == DistanceChoiceCount)
        v.otherDistance = shown.distance;
    shown.strokeName = t("strokename");
    QString strokeName = shown.strokeName;
    bool relayName = false;
    // With no match the result is 0 and the earlier stroke choice stays.
    if (const int stroke = strokeOptionOf(strokeName, relayName))
        v.stroke = stroke;

    const QStringList rounds = roundsItems();
    // The stored code counts from 1 and the list from 0, so code 4 selects the item at index 3. A
    // null code gives the first item and a code outside the list gives an empty choice.
    const QVariant desc = f("DESC");
    if (desc.isNull()) {
        v.rounds = rounds.value(0);
    } else {
        const int d = boxValue(desc.toString());
        v.rounds = d >= 1 && d <= rounds.size() ? rounds.at(d - 1) : QString();
    }

    const QVariant lanes = f("lanes");
    const QString laneText = text(lanes);
    // "6/8" means 6 lanes in prelims and 8 in finals. A single number is the finals' count, and
    // the prelims box then takes the meet's lane count.
    if (laneText.contains(QLatin1Char('/'))) {
        v.prelimLanes = laneText.section(QLatin1Char('/'), 0, 0);
        v.finalLanes = laneText.section(QLatin1Char('/'), 1);
    } else {
        v.prelimLanes = laneCount;
        v.finalLanes = lanes.isNull() ? laneCount : laneText;
    }
    // Covers a stored form with an empty half, such as "/8", as well as an empty lanes column.
    if (v.prelimLanes.trimmed().isEmpty())
        v.prelimLanes = laneCount;
    if (v.finalLanes.trimmed().isEmpty())
        v.finalLanes = laneCount;
    v.fee = t("fee");

    const QStringList orders = seedOrderItems();
    const QString prelims = t("prelims");
    // A timed final stores "-" here, which matches neither letter, so the earlier choice stays.
    if (prelims.startsWith(QLatin1Char('S')))
        v.prelimOrder = orders.at(0);
    else if (prelims.startsWith(QLatin1Char('F')))
        v.prelimOrder = orders.at(1);
    // Same test as roundsHavePrelims(), made on the stored code instead of the list item: 4 gives
    // true, 3 and 7 give false.
    const double dv = Val(t("DESC"));
    shown.prelimsSeedable = dv > 3 && dv != 7;
    const QString finals = t("finals");
    // The default depends on the rounds. Without a "/" the second order is taken unless the row
    // says S; with one, as in "P/F", the first is taken unless the row says F.
    if (!t("rounds").contains(QLatin1Char('/')))
        v.finalOrder = orders.at(finals.startsWith(QLatin1Char('S')) ? 0 : 1);
    else
        v.finalOrder = orders.at(finals.startsWith(QLatin1Char('F')) ? 1 : 0);
    // Four characters are enough to find the item, because the stored type lacks the last word of
    // the list item. A type that matches nothing leaves the earlier choice.
    const QString type = t("Type").left(4);
    if (!type.isEmpty())
        for (const QString& item : eventTypeItems())
            if (item.left(4) == type) {
                v.eventType = item;
                break;
            }
    v.score = t("Score") == QLatin1String("YES");

    // Both boxes are emptied first, so a row without splits does not show those of the event
    // loaded before. "2/10" fills them with 2 and 10, while the blank stored for no splits has no
    // "/" and is skipped.
    v.splits.clear();
    v.minimumToSplit.clear();
    const QString split = t("splitevent");
    if (split.contains(QLatin1Char('/'))) {
        const int ns = RoundHalfEven(Val(split.section(QLatin1Char('/'), 0, 0)));
        const int mn = RoundHalfEven(Val(split.section(QLatin1Char('/'), 1)));
        if (ns > 1 && mn > 0) {
            v.splits = QString::number(ns);
            v.minimumToSplit = QString::number(mn);
        }
    }
    // A medley relay is always a relay, whatever its IR says.
    v.kind = t("IR") == QLatin1String("R") || v.stroke == 6 ? 2 : 1;
    return true;
}

bool commitEvent(EventChoices& v, EventEditorState& state, EventCommit& done)
{
    // The checks run in the order the messages should come, and nothing is written until they have
    // all passed. The choices may still be corrected on the way (relay, fee, lanes, rounds), so
    // the caller can see changed values even after a refusal.
    MeetState& s = meetState();
    const QString reminder = L(m::Reminder);
    done = EventCommit();

    // the number: three digits at most, as the meet's files keep them
    const double value = Val(v.number.trimmed());
    const int E = value >= 1 && value <= MaxEventNumber ? static_cast<int>(value) : 0;
    if (E < 1 || !eventNumberFits(E)) {
        MsgBox(L(m::BadNumber), vb::Information, reminder);
        return false;
    }
    done.number = E;
    try {
        Database& d = meetDatabase();
        // add or change
        const int R = rowsOf(E);
        const bool change = R >= 1;
        // With several rows the event is multi-age, and its number, sex, course and age columns
        // are then left out of the update below.
        const bool restricted = R > 1;
        if (restricted)
            MsgBox(L(m::MultiNotice), vb::Information, reminder);
        // Only a novice user is asked, but the count rises for others too; after two confirmed
        // changes the question no longer comes. Answering No leaves the count as it was.
        if (change && state.confirmedEdits < 2) {
            if (s.NoviceUser &&
                MsgBox(L(m::EditQuestion).arg(E), vb::YesNo + vb::Question + vb::DefaultButton2,
                       L(m::EditTitle)) != vb::Yes)
                return false;
            ++state.confirmedEdits;
        }
        // stroke
        if (v.stroke < 1 || v.stroke > StrokeChoiceCount) {
            MsgBox(L(m::PickStroke), vb::Critical, reminder);
            return false;
        }
        // Stroke 6 is the medley relay, so an individual event is turned into a relay before the
        // column values are picked.
        if (v.kind == 1 && v.stroke == 6) {
            MsgBox(L(m::MedleyNotice), vb::Information, reminder);
            v.kind = 2;
        }
        const bool individual = v.kind == 1;
        const StrokeChoice& sc = strokeChoice(v.stroke);
        // The name is cut to 20 characters, and strokeOptionOf() has to recognise the result when
        // the event is loaded again.
        const QString strokeName = L(individual ? sc.name : sc.relayName).left(20);
        const QString shortStroke = L(individual ? sc.shortStroke : sc.relayShort);
        const QString strokeCode = L(individual ? sc.code : sc.relayCode);
        const QString strokeBW = L(individual ? sc.codeBW : sc.relayCodeBW);
        const QString ir = individual ? QStringLiteral("I") : QStringLiteral("R");
        // age group
        QString group, low, high;
        bool hasAge = true;
        // In a masters meet the age choice is ignored and each event saved here gets OPEN with 0
        // to 109.
        if (s.MastersMeet) {
            group = QStringLiteral("OPEN");
            low = QStringLiteral("0");
            high = QStringLiteral("109");
        } else if (v.age >= 1 && v.age < AgeChoiceCount) {
            group = L(ageChoice(v.age).group);
            low = L(ageChoice(v.age).low);
            high = L(ageChoice(v.age).high);
        } else {
            hasAge = otherAgeGroup(v.lowAge, v.highAge, group, low, high);
        }
        if (!hasAge) {
            MsgBox(L(m::PickAge), vb::Critical, reminder);
            return false;
        }
        // distance
        QString distance = v.distance >= 1 && v.distance < DistanceChoiceCount ? distanceCaption(v.distance)
                                                                               : v.otherDistance.trimmed();
        // An empty box has the value 0 and is refused here together with zero and negative
        // distances.
        if (Val(distance) <= 0) {
            MsgBox(L(m::BadDistance), vb::Critical, reminder);
            return false;
        }
        distance = distance.toUpper();
        const int dist = boxValue(distance);

        const QString sex = v.gender;
        const QString sx = sexCodeOfEventSex(sex);
        // Splitting needs 2 to 4 splits and a minimum of at least 5: 2 and 10 are stored as
        // "2/10", while 2 and 4 are stored as a single blank. Invalid boxes are not reported here.
        const int ns = boxValue(v.splits);
        const int mn = boxValue(v.minimumToSplit);
        const QString split = ns >= 2 && ns <= 4 && mn >= 5
                                  ? v.splits.trimmed() + QLatin1Char('/') + v.minimumToSplit.trimmed()
                                  : QStringLiteral(" ");
        // An empty fee is stored as one blank, and the editor's own value is changed to match.
        if (v.fee.trimmed().isEmpty())
            v.fee = QStringLiteral(" ");
        const QString fee = v.fee;
        // The last word of the list item is not stored; loadEvent() finds the item again by its
        // first four characters.
        const QString type = beforeLastWord(v.eventType);
        const QString score = v.score ? QStringLiteral("YES") : QStringLiteral("NO");

        // rounds, lanes and seed orders from the rounds box (MIXED swims once)
        QString desc, rounds, lanes, prelims, finals;
        // Kept as a lambda because a change first fills in missing lane counts, which this reads.
        // Code 4 with 6 and 8 lanes gives "P/F" and "6/8"; code 1 gives "F" and "8". The prelims
        // order is worked out last, since a MIXED event has had its code set to 1 by then and so
        // gets "-".
        auto roundsAndLanes = [&] {
            desc = v.rounds.left(1);
            if (desc.isEmpty())
                desc = QStringLiteral(" ");
            if (isTimedFinalCode(desc)) {
                rounds = QStringLiteral("F");
                lanes = v.finalLanes.trimmed();
            } else if (sex == QLatin1String("MIXED")) {
                rounds = QStringLiteral("F");
                lanes = v.finalLanes.trimmed();
                v.rounds = roundsItems().value(0);
                desc = QStringLiteral("1");
                MsgBox(L(m::MixedNotice), vb::OKOnly, reminder);
            } else {
                rounds = QStringLiteral("P/F");
                lanes = v.prelimLanes.trimmed() + QLatin1Char('/') + v.finalLanes.trimmed();
            }
            finals = lastWord(v.finalOrder);
            prelims = isTimedFinalCode(desc) ? QStringLiteral("-") : lastWord(v.prelimOrder);
        };

        if (change) {
            // The selected sub counts only while the selected line belongs to the number in the
            // box. If the user has typed another number, the row without a sub is looked for.
            const QString sub =
                boxValue(state.selectedNumber.toString()) == E ? state.selectedSub : QString();
            const QVariant rowid = d.scalar(QStringLiteral("SELECT rowid FROM events WHERE eventnum = ? AND "
                                                           "COALESCE(Sub, '') = ? ORDER BY rowid LIMIT 1"),
                                            {E, sub});
            // The event has rows, but none with this sub, so nothing is changed and the user is
            // told which row was sought.
            if (rowid.isNull()) {
                MsgBox(L(m::RowNotFound).arg(E).arg(sub), vb::Exclamation, reminder);
                return false;
            }
            const QString laneCount = QString::number(s.LaneCount);
            // An empty or zero lane box gets the meet's lane count before the lanes text is put
            // together.
            if (boxValue(v.prelimLanes) == 0)
                v.prelimLanes = laneCount;
            if (boxValue(v.finalLanes) == 0)
                v.finalLanes = laneCount;
            roundsAndLanes();
            Transaction t(d);
            // Written only for an event with a single row. Sub age groups have their own sex and
            // ages, which the editor's one set of choices would overwrite.
            if (!restricted)
                d.execute(
                    QStringLiteral(
                        "UPDATE events SET eventnum = ?, eventsex = ?, sx = ?, Course = ?, AgeGroup = ?, "
                        "Low = ?, High = ?, MultiAge = 'NO', Type = ? WHERE rowid = ?"),
                    {E, sex, sx, state.courseLetter, group, low, high, type, rowid});
            // The rowid keeps these values to the one row that is being edited.
            d.execute(
                QStringLiteral(
                    "UPDATE events SET rounds = ?, lanes = ?, DESC = ?, splitevent = ?, fee = ?, Type = ?, "
                    "prelims = ?, finals = ?, Score = ?, haschanged = -1 WHERE rowid = ?"),
                {rounds, lanes, desc, split, fee, type, prelims, finals, score, rowid});
            // Goes by event number and not by rowid: stroke and distance belong to the event as a
            // whole, so its sub age groups have to change with it.
            d.execute(
                QStringLiteral("UPDATE events SET strokecodeBW = ?, eventdist = ?, strokename = ?, IR = ?, "
                               "strokecode = ?, ShortStroke = ? WHERE eventnum = ?"),
                {strokeBW, dist, strokeName, ir, strokeCode, shortStroke, E});
            // The result is set only after the commit, so the caller does not take a failed change
            // for a saved one.
            t.commit();
            done.changed = true;
        } else {
            roundsAndLanes();
            // The insert needs the new id as its dbid, so it runs inside the callback that
            // receives it.
            WithNewDbid(QStringLiteral("events"), [&](qint32 id) {
                d.execute(QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, Course, strokecodeBW, "
                                         "AgeGroup, eventdist, strokename, fee, IR, strokecode, ShortStroke, "
                                         "DESC, Low, High, rounds, lanes, Type, prelims, finals, Score, "
                                         "MultiAge, splitevent, dbid, haschanged) VALUES (?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NO', ?, ?, -1)"),
                          {E,        sex,   sx,         state.courseLetter,
                           strokeBW, group, dist,       strokeName,
                           fee,      ir,    strokeCode, shortStroke,
                           desc,     low,   high,       rounds,
                           lanes,    type,  prelims,    finals,
                           score,    split, id});
                // Comes after the insert, when the event's row is there for the standard rows to
                // belong to.
                AddStandardRowsForNewEvent(E);
            });
        }
        // Tells the caller whether the following number is already in use: after event 12 it looks
        // for 13.
        done.nextExists = rowsOf(E + 1) > 0;
    } catch (const std::exception& e) {
        MsgBox(L(m::NotSaved).arg(E).arg(what(e)), vb::Exclamation, reminder);
        return false;
    }
    return true;
}

bool setRoundsOfAllEvents(const EventChoices& v)
{
    if (!confirmAll(allQuestion(v.rounds, "?")))
        return false;
    // Both lane boxes must hold a number above 0, even for a timed final, which uses only the
    // finals count.
    if (boxValue(v.prelimLanes) == 0 || boxValue(v.finalLanes) == 0) {
        MsgBox(L(m::AllLanes1), vb::Information, L(m::Reminder));
        return false;
    }
    // A timed final gets "-" for its prelims order and the finals lanes alone; other codes get
    // both lane counts joined, as "6/8", and the order "S->F". This keeps code, rounds, lanes and
    // prelims order in step in one statement.
    const QString code = v.rounds.left(1);
    return writeAll([&](Database& d) {
        if (isTimedFinalCode(code))
            d.execute(QStringLiteral("UPDATE events SET DESC = ?, prelims = '-', lanes = ?, rounds = 'F'"),
                      {code, v.finalLanes});
        else
            d.execute(
                QStringLiteral("UPDATE events SET DESC = ?, prelims = 'S->F', lanes = ?, rounds = 'P/F'"),
                {code, v.prelimLanes + QLatin1Char('/') + v.finalLanes});
    });
}

bool setPrelimOrderOfAllEvents(const EventChoices& v)
{
    if (!confirmAll(allQuestion(v.prelimOrder, " for PRELIMS?")))
        return false;
    return writeAll([&](Database& d) {
        // Stores the last word of the list item, the same form that commitEvent() writes.
        d.execute(QStringLiteral("UPDATE events SET prelims = ?"), {lastWord(v.prelimOrder)});
    });
}

bool setTypeOfAllEvents(const EventChoices& v)
{
    if (!confirmAll(allQuestion(v.eventType, "?")))
        return false;
    return writeAll([&](Database& d) {
        // Drops the last word of the item as commitEvent() does, so that loadEvent() can find the
        // type again.
        d.execute(QStringLiteral("UPDATE events SET Type = ?"), {beforeLastWord(v.eventType)});
    });
}

bool setFinalOrderOfAllEvents(const EventChoices& v)
{
    if (!confirmAll(allQuestion(v.finalOrder, " for Finals?")))
        return false;
    return writeAll([&](Database& d) {
        d.execute(QStringLiteral("UPDATE events SET finals = ?"), {lastWord(v.finalOrder)});
    });
}

bool setLanesOfAllEvents(const EventChoices& v)
{
    // Tested before the question, because the question quotes both lane counts.
    if (boxValue(v.prelimLanes) == 0 || boxValue(v.finalLanes) == 0) {
        MsgBox(L(m::AllLanes5), vb::Information, L(m::Reminder));
        return false;
    }
    const QString question = QStringLiteral("Change all events to: \r\r        PRELIMS LANES (if held): ") +
                             v.prelimLanes + QStringLiteral("  FINALS LANES: ") + v.finalLanes +
                             QStringLiteral("?") + L(m::AllTail);
    if (!confirmAll(question))
        return false;
    const QString p = v.prelimLanes.trimmed();
    const QString f = v.finalLanes.trimmed();
    // each row by its own rounds, not by the rounds the editor shows
    return writeAll([&](Database& d) {
        // With 6 and 8 in the boxes, a row with rounds "F" gets "8" and the others get "6/8". A
        // null rounds column does not equal 'F' and so takes the second form.
        d.execute(QStringLiteral("UPDATE events SET lanes = CASE WHEN rounds = 'F' THEN ? ELSE ? END"),
                  {f, p + QLatin1Char('/') + f});
    });
}

bool setScoreOfAllEvents(const EventChoices& v)
{
    const QString question =
        (v.score ? QStringLiteral("Change all events to BE SCORED?")
                 : QStringLiteral("Change all events to NOT SCORED?")) +
        QStringLiteral("\r\rThis will save your having to change each event individually.\r\r"
                       "   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?");
    if (!confirmAll(question))
        return false;
    return writeAll([&](Database& d) {
        // "YES" is the text that loadEvent() compares with exactly, so the spelling has to stay
        // the same.
        d.execute(QStringLiteral("UPDATE events SET Score = ?"),
                  {v.score ? QStringLiteral("YES") : QStringLiteral("NO")});
    });
}

bool setFeeOfAllEvents(const EventChoices& v)
{
    // Formatted once, so the question shows exactly the text that is stored. "5" becomes "5.00",
    // and an empty box becomes "0.00", which the question then shows.
    const QString fee = QString::number(Val(v.fee.trimmed()), 'f', 2);
    const QString question =
        QStringLiteral("It can save time to set the FEE for all events to be the same if fees were not "
                       "correctly entered originally or if most are the same and a few need to be "
                       "changed manually.\r\r   CHANGE ENTRY FEE FOR ALL EVENTS TO: $") +
        fee + QStringLiteral("?");
    if (!confirmAll(question))
        return false;
    // every row is marked for the sync, also where the fee stays the same
    return writeAll(
        [&](Database& d) { d.execute(QStringLiteral("UPDATE events SET fee = ?, haschanged = -1"), {fee}); });
}

bool setSplitsOfAllEvents(const EventChoices& v)
{
    const int n = boxValue(v.splits);
    const int mn = boxValue(v.minimumToSplit);
    // Either a full setting (2 to 4 splits, minimum 5 or more) or none at all: 3 and 8 pass, and
    // two empty boxes pass as zeros, but 2 and 4 or 0 and 8 are refused.
    if (!((n >= 2 && n <= 4 && mn >= 5) || (n == 0 && mn == 0))) {
        MsgBox(L(m::SplitInvalid));
        return false;
    }
    const QString question =
        QStringLiteral("Set ALL TIMED FINAL and NON multi events to: \r\rNumber of splits in each event: ") +
        v.splits + QStringLiteral("\rMinimum number in event in order to split: ") + v.minimumToSplit +
        QStringLiteral("\r\r     Change ALL event to these specifications now?");
    if (MsgBox(question, vb::YesNo, L(m::AllTitle)) != vb::Yes)
        return false;
    // Does not go through writeAll(), because applySplitToAll() takes the two texts and no
    // database, so the failure message is repeated here.
    try {
        applySplitToAll(v.splits, v.minimumToSplit);
        return true;
    } catch (const std::exception& e) {
        MsgBox(L(m::AllFailed).arg(what(e)), vb::Exclamation);
        return false;
    }
}

bool storeSplitOptions(bool meetTime, bool exclude)
{
    // The first letter says meet time or not and an added "X" says exclude, which gives the four
    // values "M", "S", "MX" and "SX".
    QString value = meetTime ? QStringLiteral("M") : QStringLiteral("S");
    if (exclude)
        value += QLatin1Char('X');
    try {
        return storeSplitData(value);
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return false;
    }
}

EventDeletion deleteEventAsked(int number)
{
    // The result tells two outcomes apart without a deletion: Refused when a check, a failed check
    // or the entries question stops it, and Kept when a later confirmation is declined or the
    // deletion itself fails.
    const QString reminder = L(m::Reminder);
    try {
        if (!anyEvents()) {
            MsgBox(L(m::EnterFirst), vb::Critical, reminder);
            return EventDeletion::Refused;
        }
        if (entryCount(number) > 0 &&
            MsgBox(QStringLiteral(
                       "There are already entries in this event.\r\rThese entries will all be lost by "
                       "deleting this event.\r\r\r    DO YOU WISH TO CONTINUE?"),
                   vb::YesNo + vb::Critical + vb::DefaultButton2, QStringLiteral("WARNING")) != vb::Yes)
            return EventDeletion::Refused;
        // An event with several rows is sent to the multi-age choice instead of being deleted
        // here, so the confirmations below are reached only with fewer than two rows.
        if (rowsOf(number) >= 2) {
            MsgBox(QStringLiteral("Remove SUB event of a Multievent Event using the MULTIAGE CHOICE"),
                   vb::Information, reminder);
            return EventDeletion::Refused;
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Event %1 could not be deleted: %2").arg(number).arg(what(e)), vb::Exclamation,
               reminder);
        return EventDeletion::Refused;
    }
    const QString num = QString::number(number);
    const int style = vb::YesNo + vb::Exclamation + vb::DefaultButton2;
    // Two separate confirmations follow, both with No as the default, so deleting takes two
    // deliberate answers.
    if (MsgBox(
            QStringLiteral("Remove Event #") + num +
                QStringLiteral(" from the event list?\r\rALL messages, cuts, time standards, records, meet "
                               "entries and sequence members using this event also?\r\r IF THIS IS A "
                               "MULTI-AGE EVENT THEN ALL SUB EVENTS WILL BE DELETED!\r\r  Continue with "
                               "deletion?"),
            style, QStringLiteral("Warning")) != vb::Yes)
        return EventDeletion::Kept;
    if (MsgBox(
            QStringLiteral("Remove Event #") + num +
                QStringLiteral(" from the event list?\r\r\rAre you ABSOLUTELY SURE you wish to remove all "
                               "data associated with this event?\r\r IF THIS IS A MULTI-AGE EVENT THEN ALL "
                               "SUB EVENTS WILL BE DELETED!\r\r  Continue with deletion?"),
            style, QStringLiteral("Warning")) != vb::Yes)
        return EventDeletion::Kept;
    try {
        // The number is narrowed to 16 bits; the three-digit numbers that commitEvent() accepts
        // fit.
        qint16 e = static_cast<qint16>(number);
        DeleteEvent(e);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Event %1 could not be deleted: %2").arg(number).arg(what(e)), vb::Exclamation,
               reminder);
        return EventDeletion::Kept;
    }
    return EventDeletion::Deleted;
}

bool eventsEntered(const char* refusal)
{
    // A failed count gives false just like an empty list, but with the error as its message
    // instead of the caller's refusal.
    try {
        if (anyEvents())
            return true;
        MsgBox(L(refusal), vb::Critical, L(m::Reminder));
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
    }
    return false;
}

bool mayRenumberEvents()
{
    try {
        if (!anyEventRows()) {
            MsgBox(QStringLiteral("Some events must be present first."), vb::Information, L(m::Reminder));
            return false;
        }
        // Without entries no athlete is affected, so renumbering is allowed without a question.
        if (meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt() == 0)
            return true;
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return false;
    }
    return MsgBox(QStringLiteral(
                      "You already have entries in your meet so renumbering events will change all the\r"
                      "affected events in which athletes have been entered.\r\r"
                      "All RECORDS, CUTS, TIME STANDARDS, and EVENT MESSAGES will also be renumbered."
                      "\r\r\r   Ready to proceed?"),
                  vb::YesNo + vb::DefaultButton2, QStringLiteral("Ready?")) == vb::Yes;
}

bool mayPrintEventList()
{
    try {
        // Counts rows directly, so a single events row is enough to allow printing.
        if (anyEventRows())
            return true;
        MsgBox(L(m::NoEventsYet), vb::Critical, L(m::EnterEvents));
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
    }
    return false;
}

bool mayEditMultiAge(int selectedNumber, int boxNumber, bool& open)
{
    // The two results mean different things: false says the request was stopped, while true with
    // open still false says the event in the number box does not exist. The caller has to look at
    // both.
    open = false;
    // The selected event goes before the number box, but this value only decides whether the
    // question is asked; the event checked below is the one in the box.
    const int n = selectedNumber != 0 ? selectedNumber : boxNumber;
    // The question names the event that then opens: the one in the number box.
    if (n > 0 &&
        MsgBox(QStringLiteral("To create or edit a Multi Age event, first create an event on the master "
                              "list.\rThen click on that event and click on Create or Edit Multi Age "
                              "Event.\rYou will then be modifying this event into a Multi Age event."
                              "\r\rReady to enter or edit event ") +
                   QString::number(boxNumber) + QStringLiteral(" as a Multi Age Event?"),
               vb::YesNo, L(m::Reminder)) != vb::Yes)
        return false;
    try {
        if (!anyEventRows()) {
            MsgBox(L(m::NoEventsYet), vb::Critical, L(m::EnterEvents));
            return false;
        }
        open = eventExists(boxNumber);
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return false;
    }
    return true;
}

void exportEventStructure()
{
    QString proposed;
    // The check for events and the proposed name come before the first question, so the user is
    // not asked about an export that cannot start.
    try {
        if (!anyEventRows()) {
            MsgBox(L(m::NoEventsYet), vb::Critical, L(m::EnterEvents));
            return;
        }
        proposed = structureFileProposedName();
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Ready to export your event list?"), vb::YesNo + vb::Question,
               QStringLiteral("Ready?")) != vb::Yes)
        return;
    const QString chosen =
        prompts().saveFileName(QString(), proposed, QStringLiteral("Meet Structure Files (*.ev3)"));
    // An empty name means the dialog was cancelled, and the export ends without a message.
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // The ending is forced to .ev3 by cutting at the last point: "meet.txt" and "meet" both become
    // "meet.ev3".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString path = info.dir().filePath((dot >= 0 ? name.left(dot) : name) + QStringLiteral(".ev3"));
    const QString shown = QDir::toNativeSeparators(path);
    // Asked here about the final path, since the forced ending can name another file than the one
    // picked in the dialog. Declining ends the export, and the user has to start it again.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("File ") + shown +
                   QStringLiteral(" already exists!\r\rOK to erase existing file?"),
               vb::YesNo + vb::Critical, QStringLiteral("Erase?")) != vb::Yes) {
        MsgBox(QStringLiteral("File ") + shown + QStringLiteral(" already exists, choose another location."));
        return;
    }
    QStringList lines;
    QString bad;
    try {
        // All lines are built before the writer is created, so data that the file cannot carry is
        // reported while an existing file is still untouched. On false, bad names the value to be
        // changed.
        if (!buildStructureLines(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), lines, bad)) {
            MsgBox(QStringLiteral("The event file cannot be written: the ") + bad +
                       QStringLiteral(" holds a \";\" or a line break, which the file cannot carry.\r\r"
                                      "Change it and export again."),
                   vb::Exclamation, L(m::Reminder));
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(what(e), vb::Exclamation);
        return;
    }
    TextFileWriter w(path);
    for (const QString& l : lines)
        w.writeLine(l);
    // The lines are written without a check in between; a file that did not open and a commit that
    // failed are both caught here, before success is reported.
    if (!w.isOpen() || !w.commit()) {
        MsgBox(QStringLiteral("Disk error"));
        return;
    }
    MsgBox(QStringLiteral("Event File, ") + shown +
               QStringLiteral(
                   " has been saved.\r\rThis is the file required by Brellwick if you are preparing to "
                   "publish a meet."),
           vb::Information, L(m::Reminder));
}

bool giveEventsSyncIds()
{
    // The result lets the caller stop before a step that relies on the ids.
    try {
        UpdateEventDbids();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The events could not be given their sync ids: %1").arg(what(e)),
               vb::Exclamation);
        return false;
    }
}

bool saveEventListSetup()
{
    try {
        // Writes back the same setup values that openEventList() read into the meet state.
        savesetup(meetState().SetupValues);
        return true;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The setup could not be saved: %1").arg(what(e)), vb::Exclamation);
        return false;
    }
}
