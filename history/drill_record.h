// What the history keeps of a finished drill: its times, kind and counts, and each problem it showed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One problem shown in a drill.
struct AnswerRecord {
    int32_t operand1 = 0; // the sum; its answer is operand1 + operand2, at most 9
    int32_t operand2 = 0;
    bool firstTry = false;                // right at the first try
    int32_t wrongAnswers = 0;             // the wrong answers it took
    std::optional<double> secondsToRight; // from its showing to its right answer; none if never answered

    friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};

// A drill of 10, 20, 50 or 100 problems from the deck, or one of the sums missed in the drill before.
enum class DrillKind { Deck, OnceMore };

struct DrillRecord {
    int64_t startedUtc = 0; // seconds since the epoch, UTC
    int64_t endedUtc = 0;
    int32_t utcOffsetMinutes = 0; // the local offset from UTC when it started (Japan: +540)
    DrillKind kind = DrillKind::Deck;
    int32_t size = 0; // the problems it was to have: 10/20/50/100, or the once-more drill's count
    int32_t problemsDone = 0;
    int32_t firstTry = 0;
    int32_t wrongAnswers = 0;
    int32_t shownSeconds = 0; // the time the results showed, in seconds
    std::vector<AnswerRecord> answers;

    friend bool operator==(const DrillRecord&, const DrillRecord&) = default;
};
