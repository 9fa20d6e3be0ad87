/*
 * Refills the PowerPoints table from a tab-separated text file of base times. LoadFinaPoints makes
 * sure the file exists, reads it whole into memory, then empties and refills the table inside one
 * transaction. LineFailed and database exceptions end in the same catch, so a bad file and a
 * failed statement are logged and shown in the same way.
 */
#include "scoring/powerpoints.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "scoring/scoringdb.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// Matches exactly, case included; other text gives an empty string, which the insert passes on as
// a null value.
QString courseOf(const QString& field)
{
    if (field == QLatin1String("LCM"))
        return QStringLiteral("L");
    if (field == QLatin1String("SCM"))
        return QStringLiteral("S");
    if (field == QLatin1String("SCY"))
        return QStringLiteral("Y");
    return QString();
}

struct LineFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace

bool installFinaPointsFile(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(powermsg::FileName));
    // A file already there is left alone whatever it holds, so base times supplied earlier are not
    // replaced by the bare heading.
    if (QFileInfo::exists(path))
        return true;
    return writeLines1252(path, {QString::fromLatin1(powermsg::Heading)});
}

void LoadFinaPoints()
{
    const MeetState& s = meetState();
    if (s.NetworkUserLevel != 1)
        return;
    try {
        if (!installFinaPointsFile(s.BasePath))
            throw LineFailed("finapoints.txt could not be installed");
        const std::optional<QStringList> read =
            readLines1252(QDir(s.BasePath).filePath(QString::fromLatin1(powermsg::FileName)));
        if (!read || read->isEmpty())
            throw LineFailed("finapoints.txt could not be read");
        QStringList lines = *read;
        // The line break that ends the last line opens no line of its own.
        if (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM PowerPoints"));
        // Index 0 is the heading, so a file with nothing else leaves the table empty without an
        // error.
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char('\t'));
            // Field 7 is the last one read, hence eight; a blank line between others splits into
            // one field and fails the whole load.
            if (f.size() < 8)
                throw LineFailed(QStringLiteral("finapoints.txt line %1 has %2 fields")
                                     .arg(i + 1)
                                     .arg(f.size())
                                     .toStdString());
            const QString course = courseOf(f[1]);
            db.execute(
                QStringLiteral("INSERT INTO PowerPoints (yr, course, gender, distance, stroke, base, ir) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {f[0], course.isEmpty() ? QVariant() : QVariant(course), f[2], f[4], f[5], f[7],
                 f[3] == QLatin1String("1") ? QStringLiteral("I") : QStringLiteral("R")});
        }
        t.commit();
    } catch (const std::exception& e) {
        logScoringFailure("LoadFinaPoints", e);
        MsgBox(QString::fromLatin1(powermsg::Error), vb::OKOnly, QString::fromLatin1(powermsg::ErrorTitle));
    }
}
