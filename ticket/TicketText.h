#pragma once

#include "ticket/TicketAlign.h"

#include <QString>

// A text of a ticket, filled from a template over the ticket's fields, inside its box.
struct TicketText
{
    int x = 0, y = 0, width = 0, height = 0;
    QString text;                       // template, see TicketFields
    QString face;                       // font family; empty = the system's default
    int size = 12;                      // pixels
    int weight = 400;                   // 100..900, 400 normal, 700 bold
    TicketAlign align = TicketAlign::Left;
    bool operator==(const TicketText &) const = default;
};
