#pragma once

#include <cstdint>

// What a running scroll reads from and writes to the strip it moves: the
// canvas offset, the sizes that decide the wrap, and the two properties that
// set its pace. Kept apart from the widget so the scroll can be driven alone.
class ChimeiScrollHost
{
public:
    virtual ~ChimeiScrollHost() = default;

    virtual double canvasOffset() const = 0;
    virtual void setCanvasOffset(double offset) = 0;
    virtual int canvasHeight() const = 0;
    virtual int frameHeight() const = 0;
    virtual std::int16_t scrollSpeed() const = 0;
    virtual void setScrollSpeed(std::int16_t speed) = 0;
    // The pause before every run, in milliseconds.
    virtual std::int32_t scrollPause() const = 0;
};
