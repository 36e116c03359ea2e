#pragma once

#include "ticket/PlgInfo.h"
#include "ticket/StopNameRewrite.h"
#include "ticket/TicketBarcode.h"
#include "ticket/TicketBox.h"
#include "ticket/TicketRule.h"
#include "ticket/TicketText.h"

#include <QList>
#include <QString>

#include <variant>

using TicketElement = std::variant<TicketText, TicketBox, TicketRule, TicketBarcode>;

// A numbered-ticket plug-in as described by its .4SP file: what it prints,
// its remarks, its companies, how it may shorten stop names and the ticket's
// drawing. It is data only; nothing in a plug-in file is ever run.
struct TicketPlugin
{
    static constexpr int FormatVersion = 1;

    PlgInfo info;
    QString remarks;
    QList<QString> companies;
    QList<StopNameRewrite> stopNames;
    QList<TicketElement> elements;   // in painting order

    bool operator==(const TicketPlugin &) const = default;

    // The name as this plug-in prints it: the rewrite's form when the table
    // has the name, else the name itself.
    QString rewrittenStopName(const QString &name) const;
};
