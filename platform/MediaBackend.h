#pragma once

#include "platform/MediaKind.h"

#include <QString>

#include <cstdint>

// What actually makes the sound behind the media layer: one loaded sound per
// alias. The layer keeps track of which aliases are open and calls these only
// in a sensible order (open before play, close before a second open).
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    // Loads the file so that it is ready to start at once. False when it
    // cannot be decoded as that kind or there is no audio output at all.
    virtual bool open(const QString &alias, const QString &fileName, MediaKind kind) = 0;
    // Starts from the beginning and returns at once.
    virtual void play(const QString &alias) = 0;
    virtual bool isPlaying(const QString &alias) const = 0;
    // Length of the loaded sound in milliseconds.
    virtual std::int64_t lengthMs(const QString &alias) const = 0;
    virtual void stop(const QString &alias) = 0;
    virtual void close(const QString &alias) = 0;
};
