#pragma once

#include "record/RecordingChoice.h"

#include <QStringList>

#include <optional>
#include <variant>

// A recording asked for on the command line: the automatic run of a route
// recorded with no window on screen, ending when the trip ends.
//
//     482 --record OUT.mp4 --route 12 --autorun [--speed 60] [--scale 2]
//         [--fps 30|60] [--size board|1280x720|1920x1080]
struct RecordingRequest
{
    RecordingChoice choice;
    QString route;
    int speed = 1;
    double scale = 1.0;

    // The options this reads, for the help text.
    static const char *helpText();
    // True when `option` is one of them; `takesValue` then says whether the
    // next argument is its value.
    static bool isOption(const QString &option, bool &takesValue);

    // No request when --record is not given; the reason when the options
    // around it are wrong.
    static std::variant<std::monostate, RecordingRequest, QString> parse(const QStringList &arguments);
};
