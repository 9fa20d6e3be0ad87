#include "exchange/notimported.h"

#include "platform/db/database.h"
#include "store/busyretry.h"

#include <QVariant>

QString notImportedEventNumber(qint64 number)
{
    return number > 0 ? QString::number(number) : QStringLiteral(" ");
}

void writeNotImportedRows(Database& report, const std::vector<NotImportedRow>& rows)
{
    // Texts are cut to their columns: a text longer than its field is refused, not cut.
    auto cut = [](const QString& s, int width) { return s.left(width); };
    retryWhenBusy([&] {
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (\"ORDER\", MESSAGE1, NAMEE, AGE, EVNUM, EVENT, TEAM, EX1, SEX, "
            "\"GROUP\", RECORD4, \"TIME\") VALUES (?,?,?,?,?,?,?,?,?,?,?,'')"));
        int order = 0;
        for (const NotImportedRow& r : rows)
            ins.execute({++order, QString::fromLatin1(notimportedmsg::Title), cut(r.namee, 30), cut(r.age, 5),
                         notImportedEventNumber(r.number).left(6), cut(r.event, 35), cut(r.team, 30),
                         cut(r.initials, 30), cut(r.sex, 1), cut(r.group, 30), cut(r.record4, 80)});
        t.commit();
    });
}
