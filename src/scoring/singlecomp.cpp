/*
 * Turns the typed text into a list of matching athletes. A number leads to a search by ID, other
 * text to a search in the last names; both run through entriesOf, which formats each row with
 * singleCompEntry. Finding nobody and a database error are told to the user here and come back as
 * Refused.
 */
#include "scoring/singlecomp.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"

namespace
{
// The athletes with their team (an athlete without a team row is not found).
constexpr const char* Select = "SELECT a.LAST, a.FIRST, t.NAMEE, a.ID FROM athletes a JOIN teams t ON a.CLUB = t.TEAMID ";

QStringList entriesOf(const QString& where, const QVariantList& params)
{
    // Values reach the query only through params, one for each ? in the condition. A database
    // error passes through to singleCompLookup, which catches it.
    QStringList out;
    Recordset rs = meetDatabase().openRecordset(QString::fromLatin1(Select) + where, params);
    for (; !rs.eof(); rs.moveNext())
        out << singleCompEntry(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                               rs.field(3).toLongLong());
    return out;
}
} // namespace

QString singleCompEntry(const QString& last, const QString& first, const QString& team, qint64 id)
{
    const QString name = (last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') + team.trimmed())
                             .toUpper();
    // Both parts are padded and cut, so the id starts at character 41 whatever the length of the
    // names.
    return name.leftJustified(40, QLatin1Char(' '), true) +
           QString::number(id).leftJustified(10, QLatin1Char(' '), true);
}

SingleCompLookup singleCompLookup(const QString& text)
{
    SingleCompLookup result;
    const double code = Val(text);
    try {
        // The fraction is dropped for the search: 12.7 looks for ID 12.
        if (code > 0) {
            result.entries = entriesOf(QStringLiteral("WHERE a.ID = ?"), {qint64(code)});
            result.outcome = SingleCompLookup::Outcome::ByCode;
            if (result.entries.isEmpty()) {
                MsgBox(QString::fromLatin1(singlecompmsg::NoCode), vb::OKOnly);
                result.outcome = SingleCompLookup::Outcome::Refused;
            }
            return result;
        }
        if (text.isEmpty())
            return result;
        // Both sides are upper-cased, so "smi" finds Smith as well as Goldsmith.
        result.entries = entriesOf(QStringLiteral("WHERE coalesce(a.LAST, '') <> '' AND instr(upper(a.LAST), ?) > 0 "
                                                  "ORDER BY a.LAST"),
                                   {text.trimmed().toUpper()});
        result.outcome = SingleCompLookup::Outcome::ByName;
        if (result.entries.isEmpty()) {
            MsgBox(QString::fromLatin1(singlecompmsg::NoName), vb::OKOnly);
            result.outcome = SingleCompLookup::Outcome::Refused;
        }
    } catch (const DbError& e) {
        MsgBox(e.reason(), vb::Critical);
        result = SingleCompLookup{SingleCompLookup::Outcome::Refused, {}};
    }
    return result;
}
