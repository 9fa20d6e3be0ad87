/*
 * Answers questions about the current meet's event numbers, lanes and sub age groups with short
 * queries, and writes the results into the caller's references or the shared meet state.
 * GetEventRange takes its upper limit from GetLastEvent and a stored order from GetSequenceOrder.
 * subGroupOfAge works on limits laid out as GetSubAgeGroups fills them, counted from 1. The
 * queries go through meetDatabase(), which throws when no meet is open.
 */
#include "store/eventranges.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/updsql.h"

#include <algorithm>

using namespace updsql;

void GetLastEvent(qint16& last)
{
    // MAX over an empty table still gives one row, holding NULL, hence the null test.
    const QVariant v = scalar(meetDatabase(), QStringLiteral("SELECT MAX(eventnum) FROM events"));
    last = v.isNull() ? 0 : static_cast<qint16>(v.toInt());
}

void GetEventRange(QVector<qint16>& order, qint16& mode, qint16& parity, qint16& first, qint16& last,
                   qint16& step, qint16& refused, qint16& sequenceId, qint16& count)
{
    qint16 highest = 0;
    GetLastEvent(highest);
    refused = 0;

    if (mode == RangeByNumbers) {
        const bool even = parity == ParityEven;
        const bool odd = parity == ParityOdd;
        // Moves both ends inward to the wanted parity: even with 3 to 9 gives 4 to 8, while 5 to 5
        // becomes 6 to 4 and fails the order check below.
        if ((even && first % 2 != 0) || (odd && first % 2 == 0))
            ++first;
        if ((even && last % 2 != 0) || (odd && last % 2 == 0))
            --last;
        // Without events highest is 0, so no range passes.
        const bool accepted = first >= 1 && last >= 1 && first <= highest && last <= highest && last >= first;
        if (!accepted) {
            MsgBox(QString::fromLatin1(EventRangeMessage), vb::Critical,
                   QString::fromLatin1(EventRangeTitle));
            refused = -1;
        }
        step = (even || odd) ? 2 : 1;
    } else if (mode == RangeBySequence) {
        qint16 found = 0;
        bool failed = true;
        GetSequenceOrder(found, order, sequenceId, failed);
        refused = failed ? -1 : 0;
        first = 1;
        step = 1;
        last = found;
        count = found;
        if (found < 1) {
            MsgBox(QString::fromLatin1(NoSequenceMessage), vb::OKOnly);
            refused = -1;
        }
    }
}

void GetLaneNumbers(qint16& n)
{
    const int lanes = std::min<int>(n, 12);
    if (lanes < 1)
        return;
    QString select = QStringLiteral("SELECT ");
    // Column names cannot be bound as parameters, so num1, num2 and so on are built from the loop
    // counter.
    for (int i = 1; i <= lanes; ++i)
        select += (i > 1 ? QStringLiteral(", num") : QStringLiteral("num")) + QString::number(i);
    select += QStringLiteral(" FROM lanes WHERE num = ? LIMIT 1");
    const auto found = rows(meetDatabase(), select, {QVariant(static_cast<int>(n))});
    if (found.empty())
        return;

    QVector<qint16>& order = meetState().LaneOrder;
    if (order.size() < 13)
        order.resize(13);
    for (int i = 1; i <= lanes; ++i)
        order[i] = static_cast<qint16>(found.front().at(i - 1).toInt());
    // Sorts positions 1 to lanes; position 0 and those past lanes keep their values.
    std::sort(order.begin() + 1, order.begin() + 1 + lanes);
}

void CheckLanes()
{
    MeetState& state = meetState();
    Database& db = meetDatabase();
    if (state.LaneCount < 3 || state.LaneCount > 12) {
        MsgBox(QString::fromLatin1(LanesMessage), vb::Critical, QString::fromLatin1(LanesTitle));
        state.LaneCount = 6;
        exec(db, QStringLiteral("UPDATE meet SET lanes = 6 WHERE rowid = (SELECT MIN(rowid) FROM meet)"));
    }
    // Comes after the correction above, so a replaced count is looked up as 6.
    const int rowsForCount = scalar(db, QStringLiteral("SELECT COUNT(*) FROM lanes WHERE num = ?"),
                                    {QVariant(int(state.LaneCount))})
                                 .toInt();
    if (rowsForCount != 1)
        SetPatterns();
}

void GetSubAgeGroups(QVector<qint16>& low, QVector<qint16>& high, qint16& eventNumber, qint16& count)
{
    if (meetState().MeetTypeCode != 1)
        return;
    const auto found = rows(
        meetDatabase(), QStringLiteral("SELECT subLow, subhigh FROM events WHERE eventnum = ? ORDER BY sub"),
        {QVariant(int(eventNumber))});
    if (found.size() < 2)
        return;
    qint16 k = 0;
    for (const QVariantList& row : found) {
        // A row without a positive upper limit is skipped and leaves no gap: upper limits 8, 0 and
        // 12 fill positions 1 and 2.
        const QString highText = text(row.at(1));
        if (Val(highText) <= 0)
            continue;
        ++k;
        if (low.size() <= k)
            low.resize(k + 1);
        if (high.size() <= k)
            high.resize(k + 1);
        low[k] = static_cast<qint16>(ValInt(text(row.at(0))));
        high[k] = static_cast<qint16>(ValInt(highText));
    }
    count = k;
}

int subGroupOfAge(const QVector<qint16>& low, const QVector<qint16>& high, int count, double years)
{
    // With groups 9-10 and 11-12, age 8 gives 2 through the last group's fallback, while 10.5,
    // between the groups, and 13 give 0.
    for (int i = 1; i <= count && i < low.size() && i < high.size(); ++i) {
        if ((years >= low.at(i) && years <= high.at(i)) || (i == count && years < low.at(1)))
            return i;
    }
    return 0;
}

void FixSeedCourses()
{
    // The statement below tests NULL separately because NULL NOT IN (...) yields NULL, not true,
    // and would miss those rows.
    const QString order = meetState().MeetCourseOrder;
    if (order.isEmpty())
        return;
    // Exact letters: a lower-case course letter is no valid course either.
    exec(meetDatabase(),
         QStringLiteral("UPDATE entries SET seedcourse = ? WHERE seedcourse IS NULL OR "
                        "seedcourse COLLATE BINARY NOT IN ('Y', 'S', 'L')"),
         {QVariant(order.left(1))});
}
