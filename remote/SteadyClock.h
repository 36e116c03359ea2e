#pragma once

#include <QtGlobal>

#include <functional>

// Milliseconds of a clock that never goes back, for the web panel's limits
// and pauses; tests pass a clock of their own so that waiting costs nothing.
using SteadyClock = std::function<qint64()>;

// The system's steady clock.
SteadyClock systemSteadyClock();
