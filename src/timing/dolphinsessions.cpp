/*
 * Reads the timer-file folder once, keeps one entry per three-digit session number in ascending
 * order, and finds the list position that a stored choice stands for.
 */
#include "timing/dolphinsessions.h"

#include "common/timerport.h"
#include "platform/val.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

QVector<DolphinSession> dolphinSessions()
{
    QVector<DolphinSession> sessions;
    const QString folder = TimerFileFolderPath();
    if (folder.isEmpty())
        return sessions;
    QSet<int> seen;
    for (const QString& name : TimerFolderFiles()) {
        if (name.size() < 3 || !name[0].isDigit() || !name[1].isDigit() || !name[2].isDigit())
            continue;
        const int number = name.left(3).toInt();
        // Names from 000 pass the digit test and end here. The first listed file claims its
        // number, so the date shown is that file's and later files of the same session add
        // nothing.
        if (number < 1 || number > 999 || seen.contains(number))
            continue;
        seen.insert(number);
        const QString when = generalDate(fileCreationTime(folder + QLatin1Char('/') + name));
        sessions.append({number, name.left(3) + QStringLiteral("  ") + when});
    }
    std::sort(sessions.begin(), sessions.end(),
              [](const DolphinSession& a, const DolphinSession& b) { return a.number < b.number; });
    return sessions;
}

int preselectedSession(const QVector<DolphinSession>& sessions, const QString& stored)
{
    if (sessions.isEmpty())
        return -1;
    // Only the number is compared, so a stored text of 012 with a date behind it finds the entry
    // numbered 12, even when that entry's date has changed since.
    const int number = ValInt(stored.left(3));
    for (int i = 0; i < sessions.size(); ++i) {
        if (sessions[i].number == number)
            return i;
    }
    return 0;
}

QDateTime fileCreationTime(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QString generalDate(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    return when.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}
