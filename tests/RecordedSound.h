#pragma once

#include <QString>

#include <cstdint>

// One sound a recording test host was asked to play.
struct RecordedSound
{
    QString file;
    QString channel;
    std::int16_t waitFlag;
    bool operator==(const RecordedSound &) const = default;
};
