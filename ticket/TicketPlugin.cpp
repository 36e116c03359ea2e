/*
 * Looks a stop name up by exact, case-sensitive match; the first hit wins.
 */
#include "ticket/TicketPlugin.h"

QString TicketPlugin::rewrittenStopName(const QString &name) const
{
    for (const StopNameRewrite &rewrite : stopNames) {
        if (rewrite.from == name)
            return rewrite.to;
    }
    return name;
}
