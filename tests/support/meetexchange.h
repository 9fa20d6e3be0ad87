#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ScriptedPrompts;

// Steps of the director that the tests of several areas share when a meet's computers exchange
// their files.

// Scratches the swimmer of the event (named as the pad lists it, "Last, First") on the scratch pad by
// event and saves the pad, as leaving it does.
void scratchOnPadByEvent(int event, const QString& name);

// Imports the SD3 file at `path` as the import screen runs it, answering Yes to "Entries for this
// team ... SAME TEAM TWICE", messages titled as in `answers` with theirs, and every other message
// with its default button; `done` is whether the import is to reach its end. The caller's own
// script of messages steps aside first. Returns the messages shown (messagesShown).
QStringList importSd3Quietly(const QString& path, const QList<QPair<QString, int>>& answers = {}, bool done = true);

// The messages a lenient script answered, each "title: text".
QStringList messagesShown(ScriptedPrompts& prompts);
