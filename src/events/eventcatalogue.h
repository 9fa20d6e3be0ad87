#pragma once

#include <QString>

// The fixed choices of the event editor and the stored forms they give an events row.

struct StrokeChoice {
    const char* caption;
    // individual columns
    const char* name;
    const char* shortStroke;
    const char* code;
    const char* codeBW;
    // relay columns
    const char* relayName;
    const char* relayShort;
    const char* relayCode;
    const char* relayCodeBW;
};
inline constexpr int StrokeChoiceCount = 9;
const StrokeChoice& strokeChoice(int option); // 1..9

struct AgeChoice {
    const char* caption; // as the option shows it ("&&" is one "&")
    const char* group;
    const char* low;
    const char* high;
};
inline constexpr int AgeChoiceCount = 19; // 19 is OTHER
const AgeChoice& ageChoice(int option);    // 1..19

inline constexpr int DistanceChoiceCount = 11; // 11 is OTHER
QString distanceCaption(int option);          // 1..11

// Choice lists in their order.
QStringList genderItems();
QStringList roundsItems();
QStringList seedOrderItems();
QStringList eventTypeItems();

// "F" for a girls'/women's word, "M" for a boys'/men's word, else "X" (exact case, WOMEN first).
QString sexCodeOfEventSex(const QString& eventsex);

// The age group an OTHER choice gives from the two boxes; false when there is none.
bool otherAgeGroup(const QString& lowText, const QString& highText, QString& group, QString& low,
                   QString& high);

// A rounds code ("1".."7", blank, empty) that swims once: value at most 3, or 7.
bool isTimedFinalCode(const QString& desc);

// The text after / before the last blank of a list item.
QString lastWord(const QString& item);
QString beforeLastWord(const QString& item);

// The numeric value of a box's leading digits (empty gives 0), held in 32 bits.
int boxValue(const QString& text);
