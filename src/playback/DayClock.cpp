/*
 * Reads the steady clock in whole milliseconds and divides by MsPerDay to give days.
 */
#include "DayClock.h"

#include <chrono>

TTime SteadyDayClock::Now() const
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(ms) / MsPerDay;
}
