/*
 * Reads the meet's cut lists from cuts1 and turns them into display texts and into the flags that
 * choose an awards or scoring class. Lists are addressed by their position in name order, and the
 * option string in meetState() stores such positions as digits, so adding or renaming a list can
 * change which one a digit points to. GetABCutOptions reloads that string through GetCutType
 * before it fetches cuts through GetNthCut. The functions that fill a text vector count from 1 and
 * leave index 0 unused.
 */
#include "reference/eventcuts.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/timetext.h"

namespace
{
QString blankCut()
{
    return QStringLiteral("  ");
}

// Positions count from 1 and must not be lower; one past the end reads as a blank, the same as an
// option not chosen.
QChar optionAt(const QString& cutType, int position)
{
    return position <= cutType.size() ? cutType.at(position - 1) : QLatin1Char(' ');
}

void prepareTexts(qint16& count, QVector<QString>& texts)
{
    if (texts.size() < 6)
        texts.resize(6);
    for (int i = 1; i <= 5; ++i)
        texts[i].clear();
    count = 0;
}

// The count is also the index of the newest entry, so the vector needs count + 1 elements; a sixth
// list grows it beyond the prepared six.
void appendEntry(qint16& count, QVector<QString>& texts, const QString& entry)
{
    ++count;
    if (texts.size() <= count)
        texts.resize(count + 1);
    texts[count] = entry;
}

// Exactly one character comes back, a blank for no sub event, so the time that follows starts in
// the same column.
QString subLetter(const QString& sub)
{
    return sub.isEmpty() ? QStringLiteral(" ") : sub.left(1);
}

} // namespace

// Drops the zero before the decimal point: 0.5 gives ".50" and -0.5 gives "-.50", while 65.3 gives
// "65.30".
QString hashTwoDecimals(double value)
{
    QString t = QString::number(value, 'f', 2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString cutTimeText(const QString& cut, bool diving)
{
    // A swimming cut is a time, shown without its leading ":"; a diving cut is a score ("200.00").
    QString t = SecondsToTime(cut.trimmed(), diving).trimmed();
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    return t;
}

// The name is padded or cut to 10 characters, so the sub letter is the 11th and the time starts at
// the 12th. The closing blank separates this time from a further sub event's that GetEventCuts may
// append.
QString cutEntry(const QString& name, const QString& sub, const QString& cut, bool diving)
{
    return name.leftJustified(10, QLatin1Char(' '), true) + subLetter(sub) + cutTimeText(cut, diving) +
           QLatin1Char(' ');
}

// An event number that is not in the table yields a null stroke and counts as swimming.
bool divingEvent(qint16 eventNumber)
{
    const QVariant stroke = meetDatabase().scalar(
        QStringLiteral("SELECT STROKENAME FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"),
        {int(eventNumber)});
    return !stroke.isNull() && stroke.toString().toUpper().contains(QLatin1String("DIVING"));
}

// DISTINCT is needed because a list has a row for each of its events and sub events. The order
// matches the numbering GetNthCut uses: the first name here is its list 1.
QStringList cutListNames()
{
    QStringList names;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT Name FROM cuts1 WHERE trim(coalesce(Name, '')) <> '' ORDER BY Name"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).toString();
    return names;
}

void GetCutType()
{
    QString& cutType = meetState().CutType;
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT TYPE FROM cuts1 ORDER BY EVENT LIMIT 1"));
    // An empty table gives five blanks, whereas rows with a blank type give meet type 1. Neither
    // is type 2 or 3, so GetABCutOptions then leaves its flags at 0.
    if (rs.eof()) {
        cutType = QStringLiteral("     ");
        return;
    }
    const QString type = rs.field(0).toString();
    if (type.trimmed().isEmpty())
        cutType = QStringLiteral("1    ");
    else
        cutType = type.leftJustified(5, QLatin1Char(' '), true);
}

// Where no row is found, or n is below 1, seedOrMeet keeps the caller's value. If there are fewer
// than n lists, the recursion ends on a null name, which matches no row. With several sub events
// the lowest SUB supplies the cut.
void GetNthCut(qint16 event, qint16 n, QString& cutText, QString& seedOrMeet)
{
    if (n < 1) {
        cutText = QStringLiteral(" ");
        return;
    }
    // The n-th list of the whole table, not the n-th row of the event: an event with sub events
    // holds several rows per list. Scoring and results runs ask this for every event, so the list is
    // found by seeking from name to name through the byName index, in the same statement as its row.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("WITH RECURSIVE lists(k, name) AS ("
                       " SELECT 1, (SELECT Name FROM cuts1 WHERE Name >= '' AND trim(Name) <> '' ORDER BY Name"
                       " LIMIT 1)"
                       " UNION ALL SELECT k + 1, (SELECT Name FROM cuts1 WHERE Name > lists.name AND"
                       " trim(Name) <> '' ORDER BY Name LIMIT 1) FROM lists WHERE k < ?1 AND name IS NOT NULL)"
                       " SELECT CUT, SeedOrMeet FROM cuts1 WHERE EVENT = ?2 AND"
                       " Name = (SELECT name FROM lists WHERE k = ?1) ORDER BY SUB LIMIT 1"),
        {int(n), int(event)});
    if (rs.eof()) {
        cutText = blankCut();
        return;
    }
    const double value = Val(rs.field(0).toString());
    seedOrMeet = rs.field(1).toString().trimmed();
    // A zero cut becomes blank text, so callers testing Val(text) > 0 treat it like a missing row,
    // although seedOrMeet has been set by then.
    cutText = value == 0 ? blankCut() : hashTwoDecimals(value);
}

// Builds one entry per list, with the times of its sub events strung together. This relies on the
// sort by Name, which keeps a list's rows adjacent.
void GetEventCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber)
{
    prepareTexts(count, texts);
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT Name, SUB, CUT FROM cuts1 WHERE EVENT = ? AND trim(coalesce(CUT, '')) <> '' "
                       "ORDER BY Name, SUB"),
        {int(eventNumber)});
    const bool diving = divingEvent(eventNumber);
    QString previous;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.field(0).toString();
        const QString sub = rs.field(1).toString();
        const QString cut = rs.field(2).toString();
        // The first flag makes the first row open an entry even when its name is empty and so
        // equals the initial previous; otherwise the text would go to the unused index 0.
        if (first || name != previous) {
            first = false;
            appendEntry(count, texts, cutEntry(name, sub, cut, diving));
        } else {
            texts[count] += subLetter(sub) + cutTimeText(cut, diving) + QLatin1Char(' ');
        }
        previous = name;
    }
}

// Unlike GetEventCuts, gives every row its own entry, so a name can repeat. A blank sub selects
// the rows of all sub events.
void GetSubCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber, const QString& sub)
{
    prepareTexts(count, texts);
    // The hardest cut first: the fastest time, the highest diving score.
    const bool diving = divingEvent(eventNumber);
    // Sorting by number matters because CUT is text: "100.00" would otherwise come before "59.99".
    const QString order =
        diving ? QStringLiteral(" ORDER BY val(CUT) DESC") : QStringLiteral(" ORDER BY val(CUT)");
    Recordset rs =
        sub.trimmed().isEmpty()
            ? meetDatabase().openRecordset(
                  QStringLiteral("SELECT Name, SUB, CUT FROM cuts1 WHERE EVENT = ? AND "
                                 "trim(coalesce(CUT, '')) <> ''") +
                      order,
                  {int(eventNumber)})
            : meetDatabase().openRecordset(
                  QStringLiteral("SELECT Name, SUB, CUT FROM cuts1 WHERE EVENT = ? AND SUB = ? AND "
                                 "trim(coalesce(CUT, '')) <> ''") +
                      order,
                  {int(eventNumber), sub});
    for (; !rs.eof(); rs.moveNext())
        appendEntry(count, texts,
                    cutEntry(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), diving));
}

// Flags use -1 for set and 0 for clear; mode 1 asks about awards, mode 2 about scoring. With
// option string "21 12", list 1 supplies the A cut: mode 1 sets awardsOnlyA with class 1, and mode
// 2 sets scoreOnlyB with class 2. For meet types other than 2 and 3 the cut texts, seedOrMeet and
// cutClass stay as the caller passed them.
void GetABCutOptions(qint16& aMeet, qint16& abMeet, qint16& awardsOnlyA, qint16& awardsOnlyB,
                     qint16& awardsOnlyC, qint16& scoreOnlyA, qint16& scoreOnlyB, qint16& scoreOnlyC,
                     qint16 event, QString& aCutText, QString& bCutText, QString& seedOrMeet, qint16& cutClass,
                     qint16 mode)
{
    GetCutType();
    aMeet = abMeet = awardsOnlyA = awardsOnlyB = awardsOnlyC = 0;
    scoreOnlyA = scoreOnlyB = scoreOnlyC = 0;
    const QString cutType = meetState().CutType;
    const QChar meetType = optionAt(cutType, 1);
    const QChar awards = optionAt(cutType, 4);
    const QChar scoring = optionAt(cutType, 5);
    // A blank position becomes list 0, for which GetNthCut returns a blank text, so the cut counts
    // as not present.
    const auto listAt = [&](int position) { return qint16(ValInt(QString(optionAt(cutType, position)))); };

    if (meetType == u'2') {
        GetNthCut(event, listAt(2), aCutText, seedOrMeet);
        cutClass = 1;
        aMeet = -1;
        const bool aPresent = Val(aCutText) > 0;
        if (mode == 1) {
            if (awards == u'1' && aPresent) {
                awardsOnlyA = -1;
            } else if (awards == u'2' && aPresent) {
                awardsOnlyB = -1;
                cutClass = 2;
            } else if (awards == u'3' && aPresent) {
                awardsOnlyA = awardsOnlyB = 0;
                cutClass = 1;
            } else if (!aPresent) {
                // Without an A cut the event is not handled as an A meet for awards. With a cut
                // but no awards option chosen, aMeet stays set and the class stays 1.
                aMeet = 0;
            }
        } else if (mode == 2) {
            if (scoring == u'1' && aPresent) {
                scoreOnlyA = -1;
            } else if (scoring == u'2' && aPresent) {
                scoreOnlyB = -1;
                cutClass = 2;
            } else {
                aMeet = 0;
            }
        }
    } else if (meetType == u'3') {
        GetNthCut(event, listAt(2), aCutText, seedOrMeet);
        // Both calls write seedOrMeet, so the B list's value wins whenever it has a row for the
        // event.
        GetNthCut(event, listAt(3), bCutText, seedOrMeet);
        cutClass = 1;
        abMeet = -1;
        const bool bothPresent = Val(aCutText) > 0 && Val(bCutText) > 0;
        if (mode == 1) {
            if (awards == u'4' && bothPresent) {
                awardsOnlyA = -1;
            } else if (awards == u'5' && bothPresent) {
                awardsOnlyB = -1;
                cutClass = 2;
            } else if (awards == u'6' && bothPresent) {
                awardsOnlyC = -1;
                cutClass = 3;
            } else if (awards == u'7') {
                // This choice needs no cuts to be present, unlike the three before it.
                awardsOnlyA = awardsOnlyB = awardsOnlyC = 0;
                cutClass = 1;
            }
            // Otherwise the 'A-B' flag stays set for awards even when a cut is missing.
        } else if (mode == 2) {
            if (scoring == u'3' && bothPresent) {
                scoreOnlyA = -1;
            } else if (scoring == u'4' && bothPresent) {
                scoreOnlyB = -1;
                cutClass = 2;
            } else if (scoring == u'5' && bothPresent) {
                scoreOnlyC = -1;
                cutClass = 3;
            } else {
                // Scoring is stricter than awards: a missing cut or an unmatched option clears the
                // A-B flag.
                abMeet = 0;
            }
        }
    }
}

// Reads the table cuts, not cuts1. A missing, null or zero cut comes back as "9999.99", so the
// caller gets a number rather than a blank.
QString GetCut1(qint16 event)
{
    const QVariant cut = meetDatabase().scalar(
        QStringLiteral("SELECT CUT FROM cuts WHERE EVENT = ? ORDER BY rowid LIMIT 1"), {int(event)});
    const double value = cut.isNull() ? 0 : Val(cut.toString());
    return value == 0 ? QStringLiteral("9999.99") : hashTwoDecimals(value);
}
