/*
 * Horizontal placement as a scoped enumeration: left, centre or right.
 */
#pragma once

enum class TicketAlign { Left, Center, Right };
