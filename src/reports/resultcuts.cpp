#include "reports/resultcuts.h"

// Until the cut list readers are there, no meet has cut options or cut lists.
void readCutType() {}

QString cutType()
{
    return QStringLiteral("1");
}

void readEventCuts(qint16& count, QStringList& lines, qint16)
{
    count = 0;
    lines = QStringList(11);
}

void readSubCuts(qint16& count, QStringList& lines, qint16, const QString&)
{
    count = 0;
    lines = QStringList(11);
}
