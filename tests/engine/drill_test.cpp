// The deck without any window: generation order, the exchange shuffle and the two-pass deck.
#include "drill/deck.h"
#include "drill/wrapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Sum = std::tuple<int32_t, int32_t, int32_t>;

// Status is left out on purpose: it belongs to the record, while the sum moves between records
// when the deck is shuffled.
Sum sumOf(const TProblem& p) {
    return {p.Operand1, p.Operand2, p.Answer};
}

// Both ends are inclusive. A multiset forgets the order but keeps duplicates, so comparing it with
// allSums() catches a problem that was lost or dealt twice, and accepts any order.
std::multiset<Sum> sumsIn(const DrillState& state, int first, int last) {
    std::multiset<Sum> sums;
    for (int k = first; k <= last; ++k) {
        sums.insert(sumOf(state.ProblemTable[k]));
    }
    return sums;
}

// The bound on b shrinks as a grows: a = 0 gives ten sums, a = 9 only 9 + 0, and 10 + 9 + ... + 1
// makes 55. 3 + 4 and 4 + 3 count as two problems.
std::multiset<Sum> allSums() {
    std::multiset<Sum> sums;
    for (int32_t a = 0; a <= 9; ++a) {
        for (int32_t b = 0; a + b <= 9; ++b) {
            sums.insert({a, b, a + b});
        }
    }
    return sums;
}

TEST(ProblemTable, RecordNumbersRunFromOne) {
    TProblemTable table;
    table[1].Answer = 7;
    table[500].Answer = 9;
    EXPECT_EQ(table[1].Answer, 7);
    EXPECT_EQ(table[500].Answer, 9);
    // Indexing through a const reference checks that read-only access refuses a bad number too.
    // EXPECT_DEATH runs its statement in a child process, so the test itself goes on afterwards.
    const TProblemTable& constTable = table;
    EXPECT_DEATH(table[0], "record number 0: record numbers run from 1 to 500");
    EXPECT_DEATH(table[501], "record number 501: record numbers run from 1 to 500");
    EXPECT_DEATH(constTable[-1], "record number -1: record numbers run from 1");
}

TEST(DrillState, EverythingIsZeroAtStartUp) {
    const DrillState state;
    const DrillState zero{};
    EXPECT_EQ(state.ProblemTable, zero.ProblemTable);
    for (int32_t value : {state.ProblemCount, state.DrillSize, state.CurrentNo, state.TypedValue,
                          state.AttemptedCount, state.FirstTryCount, state.WrongCount, state.OkPause,
                          state.OkPauseTicks, state.DrillMode, state.ElapsedTenths}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(state.DrillMode, ModeIdle) << "the window opens with no drill running";
    EXPECT_EQ(state.ProblemTable[1].Status, StatusNotShown) << "a fresh record reads as never shown";
    // A set drops equal values, so a size of 3 proves that no two of the constants share a number.
    EXPECT_EQ(std::set<int32_t>({ModeIdle, ModeRunning, ModeEnded}).size(), 3u);
    EXPECT_EQ(std::set<int32_t>({StatusNotShown, StatusFirstTry, StatusMissed}).size(), 3u);
}

// Each case is value * 10 + digit reduced to 32 bits. 214748364 then 8 gives 2147483648, one past
// the largest value, which wraps to INT32_MIN; INT32_MIN * 10 is an exact multiple of 2^32 and so
// gives 0.
TEST(Wrapping, AppendingDigitsWrapsLikeThirtyTwoBitIntegers) {
    struct Case {
        int32_t value, digit, expected;
    } const cases[] = {
        {0, 7, 7},           {3, 4, 34},        {214748364, 7, 2147483647}, {214748364, 8, INT32_MIN},
        {2147483647, 9, -1}, // 21474836479 mod 2^32
        {-1, 5, -5},         {INT32_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appendDigit(c.value, c.digit), c.expected) << c.value << " then " << c.digit;
    }
}

TEST(Generation, WritesTheFiftyFiveSumsInOrderAndClearsTheRest) {
    DrillState state;
    // Every record starts out dirty, so a record that generation fails to write or clear still
    // shows 7, 7, 7. The k % 4 pattern lets the later loop see whether any Status was touched.
    for (int k = 1; k <= 500; ++k) {
        state.ProblemTable[k] = {7, 7, 7, k % 4};
    }
    generateProblems(state);

    EXPECT_EQ(state.ProblemCount, 55);
    // The records checked are mostly the edges of the runs that share a first operand. The runs
    // hold 10, 9, 8, 7... sums, so operand 4 starts at 1 + 10 + 9 + 8 + 7 = 35.
    struct Expected {
        int record;
        Sum sum;
    } const expected[] = {{1, {0, 0, 0}},  {10, {0, 9, 9}}, {11, {1, 0, 1}}, {19, {1, 8, 9}},
                          {20, {2, 0, 2}}, {35, {4, 0, 4}}, {50, {7, 0, 7}}, {53, {8, 0, 8}},
                          {54, {8, 1, 9}}, {55, {9, 0, 9}}};
    for (const Expected& e : expected) {
        EXPECT_EQ(sumOf(state.ProblemTable[e.record]), e.sum) << "record " << e.record;
    }
    EXPECT_EQ(sumsIn(state, 1, 55), allSums());
    for (int k = 56; k <= 500; ++k) {
        EXPECT_EQ(sumOf(state.ProblemTable[k]), Sum(0, 0, 0)) << "record " << k;
    }
    for (int k = 1; k <= 500; ++k) {
        ASSERT_EQ(state.ProblemTable[k].Status, k % 4) << "generation leaves Status alone";
    }

    // An answer s can be made in s + 1 ways: 3 comes from 0 + 3, 1 + 2, 2 + 1 and 3 + 0. Large
    // answers are therefore more frequent than small ones.
    std::map<int32_t, int> answers;
    for (int k = 1; k <= 55; ++k) {
        ++answers[state.ProblemTable[k].Answer];
    }
    for (int32_t s = 0; s <= 9; ++s) {
        EXPECT_EQ(answers[s], s + 1) << "answer " << s;
    }

    // Generating again over an already generated table must change nothing.
    const DrillState first = state;
    generateProblems(state);
    EXPECT_EQ(state.ProblemTable, first.ProblemTable);
}

TEST(Shuffle, KeepsEveryProblemOnceAndEveryStatusAtItsRecord) {
    DrillState state;
    RandomSource random;
    generateProblems(state);
    // The statuses follow the record number, not the problem, so a shuffle that carried Status
    // along with the sum would break the pattern.
    for (int k = 1; k <= 55; ++k) {
        state.ProblemTable[k].Status = (k % 3 == 0) ? StatusMissed : StatusFirstTry;
    }
    int orderChanged = 0;
    // The table is not generated again between rounds, so each shuffle starts from the order the
    // last one left.
    for (int round = 0; round < 2000; ++round) {
        const DrillState before = state;
        shuffleProblems(state, random);
        ASSERT_EQ(sumsIn(state, 1, 55), allSums());
        // The 55 sums are all different, so a trade with another record is certain to change what
        // record 55 holds.
        ASSERT_NE(sumOf(state.ProblemTable[55]), sumOf(before.ProblemTable[55]))
            << "record 55 always trades its problem in its own exchange";
        for (int k = 1; k <= 55; ++k) {
            ASSERT_EQ(state.ProblemTable[k].Status, before.ProblemTable[k].Status);
        }
        for (int k = 56; k <= 500; ++k) {
            ASSERT_EQ(state.ProblemTable[k], before.ProblemTable[k]);
        }
        orderChanged += state.ProblemTable != before.ProblemTable;
    }
    EXPECT_EQ(orderChanged, 2000);
}

TEST(Shuffle, ReseedsFromTheClockEveryTime) {
    DrillState a;
    DrillState b;
    generateProblems(a);
    generateProblems(b);
    RandomSource random;
    // Both sources start their clock at 42 and both tables start in generation order, so the two
    // first shuffles must agree exactly.
    random.useCountingClock(42);
    shuffleProblems(a, random);
    RandomSource replay;
    replay.useCountingClock(42);
    shuffleProblems(b, replay);
    EXPECT_EQ(a.ProblemTable, b.ProblemTable) << "the same clock reading gives the same order";
    // This shuffle starts from the order b already has. Record 55 changes its sum in every
    // shuffle, so the inequality below cannot fail by bad luck.
    shuffleProblems(b, replay);
    EXPECT_NE(a.ProblemTable, b.ProblemTable);
}

TEST(Deck, TwoPassesEachHoldEveryProblemOnceAndCarryStatus) {
    DrillState state;
    RandomSource random;
    // Only the statuses are set, because buildDrillDeck writes the problems itself.
    for (int k = 1; k <= 55; ++k) {
        state.ProblemTable[k].Status = (k % 2 == 0) ? StatusMissed : StatusFirstTry;
    }
    for (int round = 0; round < 200; ++round) {
        const DrillState before = state;
        buildDrillDeck(state, random);
        ASSERT_EQ(state.ProblemCount, 110);
        ASSERT_EQ(sumsIn(state, 1, 55), allSums());
        ASSERT_EQ(sumsIn(state, 56, 110), allSums());
        // Both passes take their statuses from records 1 to 55 as they were before the build:
        // records 3 and 58 both end up with the old status of record 3.
        for (int i = 1; i <= 55; ++i) {
            ASSERT_EQ(state.ProblemTable[i].Status, before.ProblemTable[i].Status);
            ASSERT_EQ(state.ProblemTable[55 + i].Status, before.ProblemTable[i].Status);
        }
        for (int k = 1; k <= 110; ++k) {
            ASSERT_EQ(state.ScratchTable[k], state.ProblemTable[k]);
        }
        // Only the sums are compared past the deck; Status is not checked there.
        for (int k = 111; k <= 500; ++k) {
            ASSERT_EQ(sumOf(state.ProblemTable[k]), Sum(0, 0, 0));
        }
    }
}

TEST(Deck, TheSecondPassShufflesTheFirstPassesOrder) {
    // Replaying the two clock readings on a fresh table gives the deck: pass 2 starts from pass 1's order.
    DrillState deck;
    RandomSource random;
    random.useCountingClock(7);
    buildDrillDeck(deck, random);

    DrillState replay;
    RandomSource replayRandom;
    replayRandom.useCountingClock(7);
    generateProblems(replay);
    shuffleProblems(replay, replayRandom);
    for (int k = 1; k <= 55; ++k) {
        EXPECT_EQ(deck.ProblemTable[k], replay.ProblemTable[k]);
    }
    // This shuffles records 1 to 55 in place, so the first pass has to be compared before it runs.
    shuffleProblems(replay, replayRandom);
    for (int k = 1; k <= 55; ++k) {
        EXPECT_EQ(deck.ProblemTable[55 + k], replay.ProblemTable[k]);
    }
}

TEST(RandomSource, DrawsEveryValueOfTheRange) {
    RandomSource random;
    std::vector<int> seen(19);
    // With 5000 draws each value is expected about 263 times, so one that never turns up means a
    // fault in the range and not chance. The two asserts come before the count because value is
    // used as an index.
    for (int i = 0; i < 5000; ++i) {
        const int32_t value = random.below(19);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 19);
        ++seen[static_cast<size_t>(value)];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count > 0; }));
}

// Release builds as well as Debug ones: an empty range is never drawn from.
TEST(RandomSource, ABoundBelowOneStopsTheProgram) {
    RandomSource random;
    EXPECT_DEATH(random.below(0), "random bound 0: the bound is at least 1");
    EXPECT_DEATH(random.below(-5), "random bound -5");
}

} // namespace
