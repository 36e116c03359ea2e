/*
 * Reads Qt's monotonic clock, whose milliseconds mean something only as differences.
 */
#include "remote/SteadyClock.h"

#include <QDeadlineTimer>

SteadyClock systemSteadyClock()
{
    return [] { return QDeadlineTimer::current().deadline(); };
}
