#include "app/ui/menucommands.h"

#include <QHash>

namespace {
QHash<QString, MenuHandler>& handlers()
{
    static QHash<QString, MenuHandler> h;
    return h;
}
} // namespace

void setMenuHandler(const QString& menuName, MenuHandler handler)
{
    handlers().insert(menuName.toLower(), std::move(handler));
}

MenuHandler menuHandler(const QString& menuName)
{
    return handlers().value(menuName.toLower());
}
