// The deck: a fixed generation order, a shuffle of exactly n exchanges, and whole-record copies through
// ScratchTable; given problems in a uniform shuffle.
#include "drill/deck.h"

#include <utility>

namespace {
constexpr int32_t kLargestSum = 9;
constexpr int32_t kDeckRecords = 120;
} // namespace

void generateProblems(DrillState& state) {
    state.ProblemCount = 0;
    for (int k = 1; k <= TProblemTable::capacity; ++k) {
        TProblem& record = state.ProblemTable[k];
        record.Operand1 = record.Operand2 = record.Answer = 0;
    }
    int k = 1;
    for (int32_t a = 0; a <= kLargestSum; ++a) {
        for (int32_t b = 0; b <= kLargestSum - a; ++b) {
            TProblem& record = state.ProblemTable[k++];
            record.Operand1 = a;
            record.Operand2 = b;
            record.Answer = a + b;
        }
    }
    state.ProblemCount = k - 1;
}

void shuffleProblems(DrillState& state, RandomSource& random) {
    random.reseedFromClock();
    const int32_t n = state.ProblemCount;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t j = random.below(n - 1) + 1;
        TProblem& first = state.ProblemTable[i];
        TProblem& second = state.ProblemTable[j];
        std::swap(first.Operand1, second.Operand1);
        std::swap(first.Operand2, second.Operand2);
        std::swap(first.Answer, second.Answer);
    }
}

void buildDrillDeck(DrillState& state, RandomSource& random) {
    generateProblems(state);
    const int32_t passes = kDeckRecords / state.ProblemCount;
    for (int32_t pass = 1; pass <= passes; ++pass) {
        shuffleProblems(state, random);
        for (int32_t k = 1; k <= state.ProblemCount; ++k) {
            state.ScratchTable[(pass - 1) * state.ProblemCount + k] = state.ProblemTable[k];
        }
    }
    const int32_t deckLength = passes * state.ProblemCount;
    for (int32_t k = 1; k <= deckLength; ++k) {
        state.ProblemTable[k] = state.ScratchTable[k];
    }
    state.ProblemCount = deckLength;
}

void dealProblems(DrillState& state, std::span<const TProblem> problems, RandomSource& random) {
    state.ProblemCount = 0;
    for (const TProblem& given : problems) {
        state.ProblemTable[++state.ProblemCount] = given;
    }
    // Not the deck's exchange shuffle, whose partners never include the last record: two problems would
    // always come reversed. Each record in turn, from the last, takes one of those up to it alike.
    random.reseedFromClock();
    for (int32_t i = state.ProblemCount; i > 1; --i) {
        std::swap(state.ProblemTable[i], state.ProblemTable[random.below(i) + 1]);
    }
}
