// Everything the drill knows: the two record tables and the counters, all zero when the window opens.
#pragma once

#include "drill/problem_table.h"

#include <cstdint>

inline constexpr int32_t ModeIdle = 0;
inline constexpr int32_t ModeRunning = 3;
inline constexpr int32_t ModeEnded = 4;

struct DrillState {
    TProblemTable ProblemTable;
    TProblemTable ScratchTable;

    int32_t ProblemCount = 0;
    int32_t DrillSize = 0;
    int32_t CurrentNo = 0;
    int32_t TypedValue = 0;
    int32_t AttemptedCount = 0;
    int32_t FirstTryCount = 0;
    int32_t WrongCount = 0;
    int32_t OkPause = 0;
    int32_t OkPauseTicks = 0;
    int32_t DrillMode = ModeIdle;
    int32_t ElapsedTenths = 0;
    // The digits typed for the problem on screen, a leading 0 among them: TypedValue alone cannot tell
    // "0 0 0" from "0", and the answer takes two digits whatever they are.
    int32_t TypedDigits = 0;
    // The drill asks problems it was given (once more), not the deck: its problems not reached are still to
    // practise.
    bool GivenProblems = false;
};
