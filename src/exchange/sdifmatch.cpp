/*
 * Turns raw column texts of an SDIF file into the values a swimmer lookup or a relay leg needs.
 * Each function works on its arguments alone, so no state is shared and they can be called in any
 * order. Blank columns are ordinary input and lead to a fallback, not to an error.
 */
#include "exchange/sdifmatch.h"

#include "platform/val.h"

namespace
{
bool realDate(const QDate& d)
{
    // 01/01/1990 is also what NormalizeBirthDate writes for a date it cannot use, so sharing it
    // says nothing about two swimmers.
    return d.isValid() && d != QDate(1990, 1, 1);
}

int legDigit(const QString& column)
{
    // "12", "5" and "A" all give 0, so 0 only means "not a single digit from 1 to 4".
    const QString c = column.trimmed();
    return c.size() == 1 && c.at(0) >= QLatin1Char('1') && c.at(0) <= QLatin1Char('4') ? c.toInt() : 0;
}
} // namespace

QString sdifLookupAge(const QString& field)
{
    return Val(field) > 0 ? field.trimmed() : QString();
}

bool sdifIsClassCode(const QString& field)
{
    const QString up = field.toUpper();
    for (const char* code : {"FR", "SO", "JR", "SR"})
        if (up.contains(QLatin1String(code)))
            return true;
    return false;
}

bool sdifAnotherSwimmer(const SdifKnownSwimmer& file, const std::vector<SdifKnownSwimmer>& named)
{
    const QString reg = file.reg.trimmed().toUpper();
    // An empty list has to stop here: the loop below would check nobody and end in true.
    if (!realDate(file.birth) || reg.isEmpty() || named.empty())
        return false;
    for (const SdifKnownSwimmer& a : named) {
        const QString theirs = a.reg.trimmed().toUpper();
        if (!realDate(a.birth) || theirs.isEmpty() || a.birth == file.birth || theirs == reg)
            return false;
    }
    return true;
}

SdifLegOrders sdifLegOrders(const QString& prelimColumn, const QString& finalColumn)
{
    SdifLegOrders o;
    o.prelim = legDigit(prelimColumn);
    // Prelim "2" with a blank finals column leaves finalAtCount false, both blank set it, and
    // finals "5" fails legDigit but becomes position 5 through ValInt.
    const QString f = finalColumn.trimmed();
    if (legDigit(f) > 0)
        o.final = legDigit(f);
    else if (f == QLatin1String("0") || f == QLatin1String("A"))
        ; // not on the finals team, or an alternate
    else if (f.isEmpty())
        // A prelim-only leg gives no finals leg, nor does an alternate of the prelims.
        o.finalAtCount = o.prelim == 0 && prelimColumn.trimmed() != QLatin1String("A");
    else if (ValInt(f) > 0)
        o.final = ValInt(f);
    else
        o.finalAtCount = true;
    return o;
}

QString sdifSwimmerReg(const QString& d3, const QString& d0Columns40to51)
{
    return d3.trimmed().isEmpty() ? d0Columns40to51.trimmed() : d3;
}

QString sdifLegReg(const QString& d3, const QString& f0Columns93to106, const QString& f0Columns51to62)
{
    if (!d3.trimmed().isEmpty())
        return d3;
    const QString own = f0Columns93to106.trimmed();
    return own.isEmpty() ? f0Columns51to62.trimmed() : own;
}

QString sdifLegDobSex(const QString& eventSex, const QString& legSex)
{
    const QString event = eventSex.trimmed().toUpper();
    return event == QLatin1String("X") ? legSex.trimmed().toUpper() : event;
}
