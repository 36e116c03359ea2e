/*
 * Serves plug-in data to widgets and paint devices by path. Each call asks the shared store for
 * the read result and does nothing further unless it loaded.
 */
#include "ticket/ui/LK4PluginUi.h"

#include "ticket/TicketPluginStore.h"
#include "ticket/ui/render/TicketPainter.h"

#include <QComboBox>
#include <QPlainTextEdit>

void LK4_SetPlgComment(const QString &path, QPlainTextEdit *box)
{
    const auto loaded = ticketPlugins().load(path);
    if (box && loaded->loaded())
        box->setPlainText(loaded->plugin.remarks);
}

// Appends without clearing, so a caller that changes plug-ins must empty the list first.
void LK4_SetCorpAddList(const QString &path, QComboBox *list)
{
    const auto loaded = ticketPlugins().load(path);
    if (list && loaded->loaded())
        list->addItems(loaded->plugin.companies);
}

std::int32_t LK4_DrawSeiriken(const QString &path, QPaintDevice *device, QString &stopName, QString &date,
                              const QString &time, std::int32_t route, std::int16_t ticket, std::int16_t row,
                              std::int16_t company)
{
    const auto loaded = ticketPlugins().load(path);
    // Leaves before stopName is touched, so a failed call keeps the caller's text.
    if (!device || !loaded->loaded())
        return 0;
    const TicketPlugin &plugin = loaded->plugin;
    TicketFields fields;
    fields.stop = plugin.rewrittenStopName(stopName);
    fields.date = date;
    fields.time = time;
    fields.route = route;
    fields.ticket = ticket;
    fields.row = row;
    // With no company chosen the ticket carries the first one.
    const int chosen = company < 0 ? 0 : company;
    // With two companies, -1 and 0 take the first, 1 the second, and 2 leaves the field at its
    // default.
    if (chosen < plugin.companies.size())
        fields.company = plugin.companies.at(chosen);
    TicketPainter::paint(*device, plugin, fields);
    stopName = fields.stop;
    return 1;
}
