/*
 * Answers for the plug-in at a path through ticketPlugins(): its info record when it loaded, or
 * the detail of the refusal when it did not.
 */
#include "ticket/LK4Plugin.h"

#include "ticket/PlgInfoRecord.h"
#include "ticket/TicketPluginStore.h"

std::int32_t LK4_GetPlgInfo(const QString &path, QByteArray &record)
{
    const auto loaded = ticketPlugins().load(path);
    if (!loaded->loaded())
        return 0;
    record = PlgInfoRecord::write(loaded->plugin.info);
    return 1;
}

QString LK4_GetPlgRefusal(const QString &path)
{
    const auto loaded = ticketPlugins().load(path);
    return loaded->loaded() ? QString() : loaded->detail;
}
