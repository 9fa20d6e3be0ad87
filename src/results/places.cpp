#include "results/places.h"

#include "platform/val.h"

#include <QtMath>

#include <algorithm>

bool hasResult(const QString& time)
{
    return !time.isNull() && !time.trimmed().isEmpty();
}

bool scoringResult(const QString& seconds, bool diving)
{
    const QString text = seconds.trimmed();
    if (text.isEmpty())
        return false;
    const double value = Val(text);
    if (!diving)
        return value < 9999;
    // The diving codes NS, DQ and SCR are stored as .95, .96 and .97.
    const int hundredths = qRound(value * 100);
    return !(value < 1 && hundredths >= 95 && hundredths <= 97);
}

bool PassPlacer::divisionBreak(const PlacingRow& row) const
{
    if (m_rule.round != PlacingRound::TimedFinal)
        return false;
    switch (m_rule.division) {
    case PlacingDivision::Masters:
        if (m_rule.separateBy == 3)
            return row.sex != m_prevSex;
        if (m_rule.separateBy == 2)
            return row.nominalAge != m_prevAge;
        return row.nominalAge != m_prevAge || row.sex != m_prevSex;
    case PlacingDivision::Combined:
        return row.combineEvent != m_prevCombineEvent;
    case PlacingDivision::MixedSex:
        return row.sex != m_prevSex;
    case PlacingDivision::Plain:
        break;
    }
    return false;
}

bool PassPlacer::ties(const PlacingRow& row) const
{
    // The first row of a pass and a row without a result never share a place.
    if (m_first || !hasResult(row.time) || m_prevTimeNull || row.time != m_prevTime)
        return false;
    switch (m_rule.round) {
    case PlacingRound::Prelims:
        // Codes tie here too (two "DQ"), but exhibition and finals-scratched rows do not.
        return row.exhib == 0 && row.scrfinal == 0;
    case PlacingRound::Finals:
    case PlacingRound::DivingFinal:
        // Exhibition and finals-scratched rows take their own positions, as in a timed final; a
        // tie never crosses a change of heat (a diving final is one order: no heats).
        return m_prevTime.contains(QLatin1Char('.')) && row.exhib == 0 && row.scrfinal == 0 &&
               (m_rule.round == PlacingRound::DivingFinal || row.heat == m_prevHeat);
    case PlacingRound::TimedFinal:
        break;
    }
    if (!m_prevTime.contains(QLatin1Char('.')))
        return false;
    switch (m_rule.division) {
    case PlacingDivision::Combined:
        return false;
    case PlacingDivision::Masters:
        return row.exhib == 0 && row.scrfinal == 0 && row.nominalAge == m_prevAge && row.sex == m_prevSex;
    case PlacingDivision::MixedSex:
        return row.exhib == 0 && row.scrfinal == 0 && row.sex == m_prevSex;
    case PlacingDivision::Plain:
        break;
    }
    return row.exhib == 0 && row.scrfinal == 0;
}

RowPlace PassPlacer::next(const PlacingRow& row)
{
    // A division break restarts the count; the tie test compares with the row before, which a row
    // past a break never shares a place with.
    const bool restart = !m_first && divisionBreak(row);
    m_position = restart ? 1 : m_position + 1;
    if (m_rule.round == PlacingRound::Finals && (m_first || row.heat != m_prevHeat)) {
        // Each final heat places in its own band: the k-th heat in placing order starts at
        // (k - 1) x L + 1, whatever the heats above hold, but never above the row after them.
        ++m_heatsPlaced;
        m_position = std::max(m_position, (m_heatsPlaced - 1) * m_rule.finalLanes + 1);
    }
    if (!restart && ties(row))
        ++m_tieCount;
    else
        m_tieCount = 0;

    RowPlace p;
    p.position = m_position;
    p.tieCount = m_tieCount;
    p.computed = m_position - m_tieCount;
    p.written = row.jdplace > 0 ? row.jdplace : p.computed;

    m_first = false;
    m_prevTime = row.time;
    m_prevTimeNull = !hasResult(row.time);
    m_prevSex = row.sex;
    m_prevAge = row.nominalAge;
    m_prevCombineEvent = row.combineEvent;
    m_prevHeat = row.heat;
    return p;
}

QVector<RowPlace> placePass(const QVector<PlacingRow>& rows, const PlacingRule& rule)
{
    PassPlacer placer(rule);
    QVector<RowPlace> out;
    out.reserve(rows.size());
    for (const PlacingRow& r : rows)
        out.push_back(placer.next(r));
    return out;
}

QString mastersPlaceText(const QString& sex, int nominalAge, int place, qint16 separateBy)
{
    const QString letter = sex.isEmpty() ? QStringLiteral(" ") : sex.left(1);
    const QString age = separateBy == 3
                            ? QString(6, QLatin1Char(' '))
                            : QString::number(nominalAge).trimmed().rightJustified(6, QLatin1Char(' '));
    return letter + age + QString::number(place).rightJustified(6, QLatin1Char(' '));
}

QVector<int> tieAlertPlaces(const QVector<PrelimTieRow>& rows, const QVector<int>& boundaries, bool diving)
{
    QVector<int> alerts;
    int i = 0;
    while (i < rows.size()) {
        int last = i;
        while (last + 1 < rows.size() && rows[last + 1].tieCount > 0)
            ++last;
        if (last > i) {
            const int firstPosition = rows[i].position;
            const int lastPosition = rows[last].position;
            for (int boundary : boundaries) {
                if (boundary < firstPosition || boundary >= lastPosition)
                    continue;
                // The row that crosses the line decides whether the tie is between real times.
                const PrelimTieRow& crossing = rows[i + (boundary - firstPosition) + 1];
                if (diving || crossing.realTime) {
                    alerts.push_back(rows[i].place);
                    break;
                }
            }
        }
        i = last + 1;
    }
    return alerts;
}

QVector<int> finalHeatBoundaries(int format, int lanes, bool diving, int finalDivers)
{
    if (format <= 3 || format == 7)
        return {};
    if (diving)
        return {finalDivers};
    QVector<int> out;
    for (int k = 1; k <= format - 3 && k <= 3; ++k)
        out.push_back(k * lanes);
    return out;
}

namespace placesmsg
{
QString tieAlert(int place)
{
    return QStringLiteral("There is a tie for ") + QString::number(place) +
           QStringLiteral(" place!\r\rPREVIEW the results of this event to see who is involved.");
}
} // namespace placesmsg

bool allblank(const QVector<NamedResult>& rows, int athleteCount)
{
    if (athleteCount == 0)
        return false;
    for (const NamedResult& r : rows) {
        if (!r.name.trimmed().isEmpty() && r.time.trimmed().size() > 3)
            return false;
    }
    return true;
}
