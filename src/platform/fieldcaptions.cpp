/*
 * Keeps one process-wide list of caption callbacks, which are asked for their text anew at each
 * lookup. A lookup goes from the newest entry back to the oldest and stops at the first non-empty
 * text, so a hidden window's entry lets an older one answer.
 */
#include "platform/fieldcaptions.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

namespace fieldcaptions
{
namespace
{

struct Entry {
    int id;
    QString key; // "table.field" in lower case
    std::function<QString()> caption;
};

struct Registry {
    std::vector<Entry> entries;
    // Only ever grows, so a removed id is not handed out again; the first id is 1.
    int lastId = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QString keyOf(const QString& table, const QString& field)
{
    return (table + QLatin1Char('.') + field).toLower();
}

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so lookups then give
    // no caption.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

int add(const QString& table, const QString& field, std::function<QString()> caption)
{
    Registry& r = registry();
    r.entries.push_back({++r.lastId, keyOf(table, field), std::move(caption)});
    return r.lastId;
}

void remove(int id)
{
    auto& entries = registry().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id) {
            entries.erase(it);
            return;
        }
    }
}

QString of(const QString& table, const QString& field)
{
    // The captions belong to windows, which live on the main thread.
    if (!onMainThread())
        return QString();
    const QString key = keyOf(table, field);
    const auto& entries = registry().entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Calling an empty std::function would throw, so such an entry is passed over.
        if (it->key != key || !it->caption)
            continue;
        // The callback runs while the loop holds iterators into the list, so it must not call
        // add() or remove().
        const QString caption = it->caption();
        if (!caption.isEmpty())
            return caption;
    }
    return QString();
}

QString fieldLabel(const QString& table, const QString& field)
{
    const QString caption = of(table, field);
    if (!caption.isEmpty())
        return caption;
    return table.isEmpty() ? field : table + QLatin1Char('.') + field;
}

} // namespace fieldcaptions
