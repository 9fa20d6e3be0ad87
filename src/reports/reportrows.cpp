/*
 * Shared helpers for report rows: they choose the target database and shape field texts by width,
 * position or HTML escaping.
 */
#include "reports/reportrows.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QVariant>

namespace reportrows
{
Database& reportDb()
{
    MeetState& st = meetState();
    return st.ReportDatabase ? *st.ReportDatabase : meetDatabase();
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString fixed(const QString& text, int n)
{
    // Padding by n first guarantees enough characters for the cut: "AB" with n = 4 becomes "AB"
    // and four blanks, then "AB" and two.
    return (text + QString(n, QLatin1Char(' '))).left(n);
}

QString htmlEscaped(const QString& text)
{
    QString out = text;
    // The ampersand goes first; replaced later, it would turn "&lt;" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

void setMid(QString& text, int start, const QString& with)
{
    for (int i = 0; i < with.size(); ++i) {
        const int at = start - 1 + i;
        if (at >= 0 && at < text.size())
            text[at] = with.at(i);
    }
}
} // namespace reportrows
