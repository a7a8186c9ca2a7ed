#pragma once
// Where the show clock reads "now": a fraction-of-a-day value, so that it can be compared with
// subtitle times directly. The program reads a steady clock (it does not jump when the wall clock
// is set and does not wrap at midnight); tests move a clock by hand.

#include "SubtitleDocument.h"

class IDayClock {
public:
    virtual ~IDayClock() = default;
    // Now in days, at millisecond resolution; never goes backwards.
    virtual TTime Now() const = 0;
};

class SteadyDayClock final : public IDayClock {
public:
    TTime Now() const override;
};
