#pragma once

#include <QString>

class QComboBox;
class ScriptedPrompts;

// Helpers for the entry screens' windows, shared by the areas whose tests drive them.

// The athlete entry screen's pick-list line ("LAST, FIRST ...") of the athlete of this last name;
// empty when the list has none.
QString pickListLineOf(const QComboBox* names, const QString& last);

// The team register's "Combine Teams" of `first` into `second`, as the director answers it: the
// explanation, then Yes to both questions.
void expectCombineAsked(ScriptedPrompts& script, const QString& first, const QString& second);
