#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// The CTS Dolphin sessions of the timer-file folder: every file whose name begins with three digits
// 001 to 999 belongs to that session.
struct DolphinSession {
    int number = 0;
    QString entry; // "nnn" + two blanks + the creation date and time of the session's first file
};

// The sessions in ascending order, from one listing of the folder; each shows its first file by name.
QVector<DolphinSession> dolphinSessions();

// The position of the session whose number is the stored one (the first three characters of
// `stored`); else 0 when there is any session; -1 for an empty list.
int preselectedSession(const QVector<DolphinSession>& sessions, const QString& stored);

// When a file was made: its birth time where the file system keeps one, else its last change.
QDateTime fileCreationTime(const QString& path);

// A date and time in the general date form (12/17/2026 1:05:09 PM).
QString generalDate(const QDateTime& when);
