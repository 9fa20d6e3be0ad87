#pragma once

// What this computer knows of the stored rows of the round on the results screen: for each entry of
// the event, every field of the round that the save writes back (heat, lane, place, time or score,
// code, the scratch and exhibition marks), as the load read it and as this computer's own writes
// stored it. A save asks "Change Previous Results?" only when what is stored differs from it: another
// computer's save, merge or import changed the round since.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>

struct ResultsScreenState;

enum class KnownField { Heat, Lane, Place, Time, Code, FinalScratch, Scratch, Exhibition, Count };
inline constexpr int KnownFieldCount = static_cast<int>(KnownField::Count);

// One entry's fields, each in the form knownText gives it, so that every way of storing "nothing"
// (Null, blank, 0, "N") reads alike.
struct KnownRow {
    std::array<QString, KnownFieldCount> values;
    KnownRow();
    const QString& at(KnownField f) const { return values[static_cast<int>(f)]; }
    void set(KnownField f, const QVariant& stored);
    friend bool operator==(const KnownRow&, const KnownRow&) = default;
};
using KnownRows = QMap<qint64, KnownRow>; // entry id -> its fields

// The column of entries that holds field `f` in the prelims round of an event with finals
// (`prelims`), or in the timed final or the finals.
QString knownColumn(KnownField f, bool prelims);
// A stored value of field `f` as it is known and compared.
QString knownText(KnownField f, const QVariant& stored);
// Whether an entry's stored fields differ from what is known of them (a row missing on either side
// reads as a row with nothing stored).
bool knownRowsDiffer(const KnownRows& stored, const KnownRows& known);

struct KnownRound {
    qint16 event = 0;     // 0: nothing known
    bool prelims = false; // the prelims round of an event with finals; else the timed final or finals
    KnownRows values;
    bool loaded = false; // the working rows came from the screen's load of the round
};

// After a command of the screen other than the save has committed its write of entry `eid` of
// `event`: the columns it wrote (by name, each with the value stored) that belong to the known round
// become known. A write of another round or event changes nothing.
void knowWritten(ResultsScreenState& s, qint16 event, qint64 eid, const QVariantMap& columns);
// After such a command has deleted entry `eid` of `event`: nothing stored of it is known any more.
void knowDeleted(ResultsScreenState& s, qint16 event, qint64 eid);
