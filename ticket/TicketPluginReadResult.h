#pragma once

#include "ticket/TicketPlugin.h"

#include <QString>

enum class TicketPluginOutcome {
    Loaded,
    TooLarge,        // over MaxFileSize
    NotUtf8,
    Malformed,       // not a JSON object
    NotAPlugin,      // no "format" tag of ours
    UnknownVersion,
    BadField,        // missing, unknown, of the wrong kind or out of range
    NotReadable,     // the file layer: missing, unreadable or not a regular file
};

struct TicketPluginReadResult
{
    TicketPluginOutcome outcome = TicketPluginOutcome::Malformed;
    QString detail;  // where and why, for the plug-in's author (the box's details, ticketshot --check)
    TicketPlugin plugin;

    bool loaded() const { return outcome == TicketPluginOutcome::Loaded; }
};
