// A finished drill as the history keeps it, from what the engine knows of it and when it ran.
#pragma once

#include "drill/drill_engine.h"
#include "history/drill_record.h"

#include <cstdint>

// A moment of the wall clock: seconds since the epoch in UTC, and the local offset from UTC then.
struct WallTime {
    int64_t utcSeconds = 0;
    int32_t utcOffsetMinutes = 0;
};
WallTime wallTimeNow();

// The drill the engine has just ended with these results, begun and ended at the given times.
DrillRecord drillRecord(const DrillEngine& engine, const Results& results, WallTime started, WallTime ended);
