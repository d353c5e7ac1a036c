// The rules of a child's progress over the history: a sum's state, the weakest sums, the best times.
#include "history/progress.h"

#include <algorithm>
#include <cassert>

// Judges how well each sum is known and keeps the best drill times, as plain functions over a
// Progress. emptyProgress lays the sums out in the order sumIndex computes, so a sum's place
// follows from its addends alone. masteryOf and weakestSums read each sum's counters, while
// recordIfBest asks bestOf and beatsBest before it replaces an entry.
int32_t sumIndex(int32_t operand1, int32_t operand2) {
    assert(operand1 >= 0 && operand2 >= 0 && operand1 + operand2 <= 9);
    // Rows of first addends 0..operand1-1 hold 10, 9, ... sums: the triangle above row operand1.
    return operand1 * 10 - operand1 * (operand1 - 1) / 2 + operand2;
}

Mastery masteryOf(const SumProgress& sum) {
    // Tested first, since 0 right of 0 shown would otherwise pass the last test as Mastered.
    if (sum.shown == 0) {
        return Mastery::NeverShown;
    }
    if (sum.missedLast) {
        return Mastery::MissedLast;
    }
    return sum.firstTry == sum.shown ? Mastery::Mastered : Mastery::Shaky;
}

Progress emptyProgress() {
    Progress progress;
    for (int32_t a = 0; a <= 9; ++a) {
        for (int32_t b = 0; a + b <= 9; ++b) {
            SumProgress& sum = progress.sums[static_cast<size_t>(sumIndex(a, b))];
            sum.operand1 = a;
            sum.operand2 = b;
        }
    }
    return progress;
}

// Rounds down, where plain division would round toward zero: second -1 would land on day 0 instead
// of -1. With the negated value rounded up, -86400 is still day -1 and -86401 is day -2.
int64_t localDay(int64_t utcSeconds, int32_t utcOffsetMinutes) {
    const int64_t local = utcSeconds + int64_t{utcOffsetMinutes} * 60;
    constexpr int64_t kDay = 86400;
    // Days before 1970 count down from -1, as the calendar does.
    return local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay);
}

std::vector<SumProgress> weakestSums(const Progress& progress) {
    std::vector<SumProgress> weak;
    std::ranges::copy_if(progress.sums, std::back_inserter(weak),
                         [](const SumProgress& sum) { return sum.shown > 0 && sum.firstTry < sum.shown; });
    // The lower rate first: firstTry / shown below the other's, compared without division.
    std::ranges::stable_sort(weak, [](const SumProgress& left, const SumProgress& right) {
        // 1 of 3 against 2 of 5 compares 1 * 5 with 2 * 3, so 1 of 3 comes first. The filter above
        // lets in no sum with shown at 0, which would make both products 0.
        const int64_t leftRate = int64_t{left.firstTry} * right.shown;
        const int64_t rightRate = int64_t{right.firstTry} * left.shown;
        if (leftRate != rightRate) {
            return leftRate < rightRate;
        }
        return left.lastMissed.value_or(-1) > right.lastMissed.value_or(-1);
    });
    if (std::ssize(weak) > kWeakDrillSums) {
        weak.resize(kWeakDrillSums);
    }
    return weak;
}

std::optional<PersonalBest> bestOf(const Progress& progress, int32_t size) {
    const auto found =
        std::ranges::find_if(progress.bests, [size](const PersonalBest& best) { return best.size == size; });
    return found == progress.bests.end() ? std::nullopt : std::optional(*found);
}

bool beatsBest(const std::optional<PersonalBest>& best, const DrillRecord& drill) {
    const bool bestSize = std::ranges::find(kBestSizes, drill.size) != kBestSizes.end();
    const bool clean = drill.kind == DrillKind::Deck && drill.problemsDone == drill.size &&
                       drill.firstTry == drill.size && drill.wrongAnswers == 0;
    // The comparison is strict, so an equal time leaves the earlier best in place.
    return bestSize && clean && (!best || drill.shownSeconds < best->seconds);
}

bool recordIfBest(Progress& progress, const DrillRecord& drill) {
    if (!beatsBest(bestOf(progress, drill.size), drill)) {
        return false;
    }
    // The old entry goes before the new one is added, so a size has one entry and bestOf cannot
    // find a stale one.
    std::erase_if(progress.bests, [&](const PersonalBest& kept) { return kept.size == drill.size; });
    progress.bests.push_back({.size = drill.size,
                              .seconds = drill.shownSeconds,
                              .startedUtc = drill.startedUtc,
                              .utcOffsetMinutes = drill.utcOffsetMinutes});
    // Appending broke the order by size; beatsBest has let in only sizes from kBestSizes, so the
    // new entry has a position there.
    std::ranges::sort(progress.bests, {}, [](const PersonalBest& kept) {
        return std::ranges::find(kBestSizes, kept.size) - kBestSizes.begin();
    });
    return true;
}
