/*
 * Stores award-division lines as text in the current meet's folder.
 */
#include "scoring/multdiv.h"

#include "platform/textfile.h"
#include "scoring/scoringdb.h"
#include "store/meetstate.h"

#include <QDir>

QString mdivPath()
{
    const MeetState& s = meetState();
    return QDir(QDir(s.BasePath).filePath(s.MeetFolder)).filePath(QStringLiteral("MDIV.QV"));
}

void writeMdivFile(const QStringList& lines, int type)
{
    // The count comes first and the type last: two groups with type 1 give four lines, "2", both
    // groups, then "1".
    QStringList out{QString::number(lines.size())};
    for (const QString& l : lines)
        out << fitText(l, 25);
    out << QString::number(type);
    if (!writeLines1252(mdivPath(), out))
        qCWarning(lcScoring, "frmmultdiv: %s could not be written", qPrintable(mdivPath()));
}
