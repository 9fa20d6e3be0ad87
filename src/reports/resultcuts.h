#pragma once

#include <QString>
#include <QStringList>

// The cut list readers as the results run uses them: the meet's cut options and an event's cut list
// (entries from 1, the name in 10 characters, the sub letter, the times from character 12).
void readCutType();
QString cutType(); // first character "1" no action, "2" an A meet, "3" an A-B meet
void readEventCuts(qint16& count, QStringList& lines, qint16 event);
void readSubCuts(qint16& count, QStringList& lines, qint16 event, const QString& sub);
