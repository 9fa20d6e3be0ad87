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
} // namespace reportrows
