#pragma once

// A straight line of a ticket.
struct TicketRule
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int line = 1;
    bool operator==(const TicketRule &) const = default;
};
