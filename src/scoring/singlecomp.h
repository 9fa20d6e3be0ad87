#pragma once

#include <QString>
#include <QStringList>

// The single competitor dialog (frmsinglecomp) without widgets: the lookup of one athlete of the
// meet by code number or by part of the last name, when the director leaves the text box.

// One entry of the athlete list: "LAST, FIRST TEAM" upper-cased, padded or cut to 40, then the id
// left-aligned in 10.
QString singleCompEntry(const QString& last, const QString& first, const QString& team, qint64 id);

struct SingleCompLookup {
    enum class Outcome { Nothing, ByCode, ByName, Refused };
    Outcome outcome = Outcome::Nothing;
    QStringList entries; // the list's new entries (the first one chosen); empty: the list stays
};

// The lookup of the typed text: a leading number above 0 is a code number; otherwise a non-empty
// text is part of a last name (taken literally: apostrophes, "%" and "_" are ordinary characters).
// No match says "no such code number" or "No such name!"; a database failure is told too.
SingleCompLookup singleCompLookup(const QString& text);

namespace singlecompmsg
{
inline constexpr const char* Caption = "Single Competitor Results";
inline constexpr const char* Prompt = "Enter LAST Name or CODE NUMBER then TAB";
inline constexpr const char* NoCode = "no such code number";
inline constexpr const char* NoName = "No such name!";
} // namespace singlecompmsg
