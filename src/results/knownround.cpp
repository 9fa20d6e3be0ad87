/*
 * Keeps a normalised copy of the shown round's stored fields and tells whether the database has
 * moved away from it. Values pass through knownText on their way into a row, so comparing two rows
 * is plain text comparison. Writes by the screen's commands are folded in after they commit,
 * matched by column name and ignored for another event.
 */
#include "results/knownround.h"

#include "platform/val.h"
#include "results/resultsstate.h"

// A new row holds what a row of Nulls would give, not empty strings throughout: heat reads "0",
// time reads "". knownRowsDiffer depends on this for missing rows.
KnownRow::KnownRow()
{
    for (int f = 0; f < KnownFieldCount; ++f)
        values[f] = knownText(static_cast<KnownField>(f), QVariant());
}

void KnownRow::set(KnownField f, const QVariant& stored)
{
    values[static_cast<int>(f)] = knownText(f, stored);
}

QString knownColumn(KnownField f, bool prelims)
{
    switch (f) {
    case KnownField::Heat:
        return prelims ? QStringLiteral("PRELIMHEAT") : QStringLiteral("FINALHEAT");
    case KnownField::Lane:
        return prelims ? QStringLiteral("PRELIMLANE") : QStringLiteral("FINALLANE");
    case KnownField::Place:
        return prelims ? QStringLiteral("PRELIMPLACE") : QStringLiteral("FINALPLACE");
    case KnownField::Time:
        return prelims ? QStringLiteral("PRELIMTIME") : QStringLiteral("FINALTIME");
    case KnownField::Code:
        return prelims ? QStringLiteral("DQPrelims") : QStringLiteral("DQ");
    case KnownField::FinalScratch:
        return QStringLiteral("FINALSCR");
    case KnownField::Scratch:
        return QStringLiteral("scr");
    // Scratch and exhibition marks use one column in both rounds.
    case KnownField::Exhibition:
    case KnownField::Count:
        break;
    }
    return QStringLiteral("EXHIBITION");
}

QString knownText(KnownField f, const QVariant& stored)
{
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    switch (f) {
    case KnownField::Time:
    case KnownField::Code:
        return text;
    case KnownField::FinalScratch:
        return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Y") : QString();
    default:
        // Numbers are rewritten, so "03" and 3 both become "3".
        return QString::number(ValInt(text));
    }
}

bool knownRowsDiffer(const KnownRows& stored, const KnownRows& known)
{
    const KnownRow nothing;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value() != known.value(it.key(), nothing))
            return true;
    }
    // The first pass cannot see entries that are known but no longer stored; this one does.
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        if (it.value() != stored.value(it.key(), nothing))
            return true;
    }
    return false;
}

namespace
{
bool knowsEvent(const ResultsScreenState& s, qint16 event)
{
    return s.Known.event != 0 && s.Known.event == event;
}
} // namespace

void knowWritten(ResultsScreenState& s, qint16 event, qint64 eid, const QVariantMap& columns)
{
    if (!knowsEvent(s, event))
        return;
    KnownRow& row = s.Known.values[eid];
    // Columns of the other round match no field and drop out.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        for (int f = 0; f < KnownFieldCount; ++f) {
            const auto field = static_cast<KnownField>(f);
            if (it.key().compare(knownColumn(field, s.Known.prelims), Qt::CaseInsensitive) == 0)
                row.set(field, it.value());
        }
    }
}

void knowDeleted(ResultsScreenState& s, qint16 event, qint64 eid)
{
    if (knowsEvent(s, event))
        s.Known.values.remove(eid);
}
