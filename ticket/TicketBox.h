#pragma once

// A rectangle of a ticket: an outline inside it, or filled black.
struct TicketBox
{
    int x = 0, y = 0, width = 0, height = 0;
    int line = 1;                       // outline width in pixels
    bool fill = false;
    bool operator==(const TicketBox &) const = default;
};
