#pragma once

#include <QString>

// The existing-file dialog of a race file (frmnewname, "File already exists"): a heat whose race file
// is already in the meet folder is stored over it (Overwrite), under another event and heat
// (Rename), or not at all (Don't Save). TimeTech's receive path also uses it to correct the event and
// heat that it proposes.
struct NewNameValues {
    QString prefix;   // family letters and round letter ("DKP"), trimmed
    QString eventBox; // Text3 "Rename as EVENT #:"
    QString heatBox;  // Text4 "Rename as HEAT #:"
    int choice = 0;   // 0 Don't Save, 1 Overwrite, 2 Rename
};

namespace newname
{
// The save choices.
inline constexpr int DontSave = 0;
inline constexpr int Overwrite = 1;
inline constexpr int Rename = 2;

inline constexpr int BoxLength = 3;

// Label1: "A file already exists for EVENT # 5 HEAT # 3".
QString label(const QString& event, const QString& heat);

// The race file that a rename to these boxes would write: <prefix><eee><hh>.qv, built from the
// boxes' numbers.
QString fileName(const QString& prefix, const QString& event, const QString& heat);

// A new call: the prefix kept (trimmed), the boxes emptied.
void start(NewNameValues& v, const QString& prefix);

// "&Rename": refused without an event and a heat above 0 ("Need information"); onto a race file that
// exists only when the director says to overwrite it (No empties both boxes). True when accepted:
// the choice is Rename.
bool rename(NewNameValues& v, const QString& meetFolder);

// What the caller gets back: Rename puts the trimmed boxes into event and heat and leaves saveChoice
// as it was; any other choice becomes saveChoice.
void result(const NewNameValues& v, QString& event, QString& heat, int& saveChoice);
} // namespace newname
