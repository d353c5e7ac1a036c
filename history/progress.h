// What the history says of a child's progress: how each of the 55 sums went in its last showings, the drills
// of the last 30 days, the best time of each drill size, and the sums to practise most. Plain rules over
// plain records; the store reads them from its file (HistoryStore::progress).
#pragma once

#include "history/drill_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The sums a + b <= 9, first addend then second, each once.
inline constexpr int32_t kSumCount = 55;
// A sum's state is read from this many of its latest showings.
inline constexpr int32_t kShowingsRead = 5;
// The days the record shows, today the last of them.
inline constexpr int32_t kDaysShown = 30;
// The most sums a drill of the weakest sums asks.
inline constexpr int32_t kWeakDrillSums = 10;
// The drill sizes a best time is kept for: the deck's drills.
inline constexpr std::array<int32_t, 4> kBestSizes{10, 20, 50, 100};

// The index of the sum a + b (a + b <= 9) among the 55, first addend then second: 0 + 0 is 0, 9 + 0 is 54.
int32_t sumIndex(int32_t operand1, int32_t operand2);

// How a sum went in its latest showings: a showing is a problem with the sum that was answered, right or
// wrong (a problem left on screen unanswered when the drill was stopped says nothing of the child).
struct SumProgress {
    int32_t operand1 = 0, operand2 = 0;
    int32_t shown = 0;    // its latest showings read, 0..kShowingsRead
    int32_t firstTry = 0; // of those, the ones right at the first try
    bool missedLast = false;
    // When it was last missed among those showings, in the history's order of answers (larger is later);
    // none when it was not.
    std::optional<int64_t> lastMissed;

    friend bool operator==(const SumProgress&, const SumProgress&) = default;
};

enum class Mastery {
    NeverShown, // no showing yet
    Mastered,   // right at the first try at every showing read
    Shaky,      // missed at some showing, but not the latest
    MissedLast, // missed at its latest showing
};
Mastery masteryOf(const SumProgress& sum);

// One local day's drills: those with an answer, the problems they did and those right at the first try, and
// whether a drill was done to its end that day.
struct DayProgress {
    int32_t drills = 0;
    int32_t problemsDone = 0;
    int32_t firstTry = 0;
    bool finishedDrill = false;

    friend bool operator==(const DayProgress&, const DayProgress&) = default;
};

// The shortest time of a deck drill of a size done to its end with nothing missed, and when it started.
struct PersonalBest {
    int32_t size = 0;
    int32_t seconds = 0;
    int64_t startedUtc = 0;
    int32_t utcOffsetMinutes = 0;

    friend bool operator==(const PersonalBest&, const PersonalBest&) = default;
};

struct Progress {
    // Every sum, in sumIndex order.
    std::array<SumProgress, kSumCount> sums{};
    // The local day number (localDay) of today, when the record was read.
    int64_t today = 0;
    // The last kDaysShown local days, oldest first: days[kDaysShown - 1] is today.
    std::array<DayProgress, kDaysShown> days{};
    // The sizes that have a best, in kBestSizes order.
    std::vector<PersonalBest> bests;

    friend bool operator==(const Progress&, const Progress&) = default;
};

// An empty record: every sum never shown, no drill on any day, no best.
Progress emptyProgress();

// The local day number (days since 1970-01-01 in that offset) of a moment.
int64_t localDay(int64_t utcSeconds, int32_t utcOffsetMinutes);

// The sums to practise most: up to kWeakDrillSums of those missed at some showing read, the lowest
// first-try rate first; among equal rates, the most recently missed first. Sums never shown are not weak.
std::vector<SumProgress> weakestSums(const Progress& progress);

// Whether the drill was a deck drill of a best size done to its end with nothing missed, in less time than
// `best` (or there was none).
bool beatsBest(const std::optional<PersonalBest>& best, const DrillRecord& drill);
// The best of the drill's size, and whether the drill beat it; the drill is then that best.
bool recordIfBest(Progress& progress, const DrillRecord& drill);

// The best of a size, none when no drill of it has been done without a miss.
std::optional<PersonalBest> bestOf(const Progress& progress, int32_t size);
