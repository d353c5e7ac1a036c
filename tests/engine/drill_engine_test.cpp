// The drill's rules without any window: starting, showing, typing, judging, the pause, the results and the
// time. The tests drive the engine only through its events, and choose their sums through its deck source.
#include "drill/drill_engine.h"

#include "tests/engine/chosen_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

// The pause after a right answer: "ＯＫ!" stands for 0.6 s of ticks.
const int kPauseTicks = static_cast<int>(std::chrono::milliseconds(600) / TickPeriod);

// The window's nineteen rewards.
constexpr int32_t kRewards = 19;

RandomSource replaying() {
    RandomSource random;
    random.useCountingClock(1);
    return random;
}

class EngineTest : public testing::Test {
  protected:
    // A running drill of the given size whose problem on screen is a + b.
    void drillShowing(int32_t operand1, int32_t operand2, int32_t drillSize = 10) {
        chosen.choose(1, operand1, operand2);
        engine.start(drillSize);
    }
    // A running drill of the given size whose every problem is a + b.
    void drillOf(int32_t operand1, int32_t operand2, int32_t drillSize = 10) {
        chosen.chooseEvery(operand1, operand2);
        engine.start(drillSize);
    }
    // Types each character: a digit is typed and judged at once, "c" clears, and a right answer to the last
    // problem brings the results, as the window does. Returns the last judgement, if any.
    std::optional<Judgement> type(const std::string& keys) {
        std::optional<Judgement> last;
        for (const char key : keys) {
            if (key == 'c') {
                engine.clearDigit();
            } else if (const std::optional<TypedDigit> typed = engine.typeDigit(key - '0')) {
                last = typed->judgement;
                if (last->resultsFollow) {
                    shown = engine.finish();
                }
            }
        }
        return last;
    }
    void tick(int times) {
        for (int i = 0; i < times; ++i) {
            engine.pauseTick();
        }
    }
    // Answers problems with keys (a right answer, after whatever went before it) until number n is on screen.
    void answerUpTo(int32_t n, const std::string& keys) {
        while (state().CurrentNo < n) {
            type(keys);
            tick(kPauseTicks);
        }
    }
    // Types keys into the problems in turn, 'r' standing for the answer of the problem on screen, each
    // followed by the pause.
    void answerInTurn(const std::vector<std::string>& keysPerProblem) {
        for (const std::string& pattern : keysPerProblem) {
            std::string keys = pattern;
            std::replace(keys.begin(), keys.end(), 'r',
                         static_cast<char>('0' + state().ProblemTable[state().CurrentNo].Answer));
            type(keys);
            tick(kPauseTicks);
        }
    }
    const DrillState& state() const { return engine.state(); }

    // The sums of the next deck the engine deals, where the test chooses them.
    ChosenSums chosen;
    DrillEngine engine{kRewards, replaying(), chosen.source()};
    // The results that the last right answer of a drill brought.
    std::optional<Results> shown;
};

TEST_F(EngineTest, JudgesEveryDigitTheMomentItIsTyped) {
    struct Row {
        int32_t answer;
        const char* keys;
        bool right; // the judgement of the last key
        Mark mark;
        int32_t status, wrongCount, okPause;
    } const rows[] = {
        {7, "7", true, Mark::FirstTry, StatusFirstTry, 0, 1},
        {7, "0", false, Mark::None, StatusMissed, 1, 0},
        {7, "0c7", true, Mark::Missed, StatusMissed, 1, 1}, // a wrong answer marks the problem missed
        {7, "07", true, Mark::Missed, StatusMissed, 1, 1},  // a leading 0 leaves 7, right at once
        {7, "0c0", false, Mark::None, StatusMissed, 2, 0},  // each wrong answer counts
        {0, "0", true, Mark::FirstTry, StatusFirstTry, 0, 1},
        {0, "00", true, Mark::FirstTry, StatusFirstTry, 0, 1},  // the pause takes no further digit
        {1, "12", true, Mark::FirstTry, StatusFirstTry, 0, 1},  // a double click stays right
        {1, "12c", true, Mark::FirstTry, StatusFirstTry, 0, 1}, // nor a clear
        {7, "0c0", false, Mark::None, StatusMissed, 2, 0},
        {7, "12", false, Mark::None, StatusMissed, 2, 0}, // each digit of two judged
        // Zeros are digits: a child mashing 0 is judged twice, not at every press, and a right digit after
        // two zeros waits for a clear.
        {7, "00000", false, Mark::None, StatusMissed, 2, 0},
        {7, "0007", false, Mark::None, StatusMissed, 2, 0},
        {7, "00c7", true, Mark::Missed, StatusMissed, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "answer " << row.answer << ", keys " << row.keys);
        drillShowing(row.answer, 0);
        tick(2);
        const std::optional<Judgement> judgement = type(row.keys);
        ASSERT_TRUE(judgement.has_value());
        EXPECT_EQ(judgement->right, row.right);
        EXPECT_EQ(judgement->mark, row.mark);
        EXPECT_EQ(state().ProblemTable[1].Status, row.status);
        EXPECT_EQ(state().WrongCount, row.wrongCount);
        EXPECT_EQ(state().OkPause, row.okPause);
        EXPECT_EQ(state().AttemptedCount, 1);
        EXPECT_FALSE(judgement->resultsFollow) << "problem 1 of 10 is not the last";
    }
}

TEST_F(EngineTest, EverySumIsRightForItsAnswerAndWrongForEveryOtherValue) {
    for (int32_t a = 0; a <= 9; ++a) {
        for (int32_t b = 0; a + b <= 9; ++b) {
            for (int32_t typed = 0; typed <= 99; ++typed) {
                // A right answer pauses the drill, so each value is typed into a fresh one; a first digit
                // that is right already takes no second.
                drillShowing(a, b);
                const int32_t taken = typed >= 10 && typed / 10 == a + b ? typed / 10 : typed;
                const std::optional<Judgement> judgement = type(std::to_string(typed));
                ASSERT_EQ(judgement->right, taken == a + b) << a << "+" << b << " typed " << typed;
                ASSERT_EQ(state().TypedValue, taken) << "judging never changes what was typed";
                const int32_t digitsJudgedWrong = typed >= 10 ? 2 : 1;
                ASSERT_EQ(state().WrongCount, judgement->right ? 0 : digitsJudgedWrong)
                    << a << "+" << b << " " << typed;
            }
        }
    }
}

// Keys reach the drill only while it runs: before the first drill, and on the results screen of a drill
// that was finished or stopped, a digit or a clear changes nothing, so the results a parent reads stay as
// they were shown and no pause leads on to another problem behind them.
TEST_F(EngineTest, OnlyARunningDrillTakesKeys) {
    struct Row {
        const char* name;
        bool drill;       // a drill was started
        const char* keys; // typed in it before the stop button; none: solved to its end
        int timeTicks;    // Timer2 ticks after the results
    } const rows[] = {
        {"before the first drill", false, nullptr, 0},  {"finished", true, nullptr, 0},
        {"finished, the time shown", true, nullptr, 1}, {"stopped at once", true, "", 0},
        {"stopped during a pause", true, "7", 0},       {"stopped after a wrong digit", true, "1", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine = DrillEngine(kRewards, replaying(), chosen.source());
        shown.reset();
        if (row.drill) {
            drillOf(3, 4);
            if (row.keys == nullptr) {
                answerUpTo(state().DrillSize, "7");
                type("7");
                ASSERT_TRUE(shown.has_value()) << "the last right answer ends the drill";
            } else {
                type(row.keys);
                shown = engine.finish();
            }
        }
        for (int i = 0; i < row.timeTicks; ++i) {
            engine.timeTick();
        }
        const DrillState before = state();
        EXPECT_EQ(before.TypedValue, 0) << "the results end the typed value";

        for (const char key : std::string("7c17cc07c3c0123456789")) {
            if (key == 'c') {
                EXPECT_FALSE(engine.clearDigit().has_value());
            } else {
                EXPECT_FALSE(engine.typeDigit(key - '0').has_value());
            }
            for (int i = 0; i < kPauseTicks + 1; ++i) {
                EXPECT_FALSE(engine.pauseTick().nextProblem.has_value()) << "no problem comes after the end";
            }
        }
        EXPECT_EQ(state().CurrentNo, before.CurrentNo);
        EXPECT_EQ(state().TypedValue, 0);
        EXPECT_EQ(state().AttemptedCount, before.AttemptedCount);
        EXPECT_EQ(state().WrongCount, before.WrongCount);
        EXPECT_EQ(state().ProblemTable, before.ProblemTable);
        if (shown) {
            const Results again = engine.finish();
            EXPECT_EQ(again.attempted, shown->attempted);
            EXPECT_EQ(again.firstTry, shown->firstTry);
            EXPECT_EQ(again.wrong, shown->wrong);
            EXPECT_EQ(again.ratePercent, shown->ratePercent);
        }
    }
}

TEST_F(EngineTest, ARightAnswerGivesTheSolvedSumAtItsProblemNumber) {
    struct Row {
        int32_t operand1, operand2;
        int32_t problemNo; // of a 100-problem drill
    } const rows[] = {{3, 4, 1}, {0, 0, 26}, {9, 0, 100}, {2, 7, 51}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.operand1 << " + " << row.operand2);
        chosen.choose(row.problemNo, row.operand1, row.operand2);
        drillOf(0, 1, 100);
        answerUpTo(row.problemNo, "1");
        const Judgement judgement = *type(std::to_string(row.operand1 + row.operand2));
        EXPECT_TRUE(judgement.right);
        EXPECT_EQ(judgement.problem.number, row.problemNo);
        EXPECT_EQ(judgement.problem.operand1, row.operand1);
        EXPECT_EQ(judgement.problem.operand2, row.operand2);
        EXPECT_EQ(judgement.problem.answer, row.operand1 + row.operand2);
        EXPECT_EQ(judgement.resultsFollow, row.problemNo == 100);
    }
}

TEST_F(EngineTest, EveryRewardComes) {
    for (const int32_t count : {1, 3, kRewards}) {
        SCOPED_TRACE(count);
        engine = DrillEngine(count, replaying(), chosen.source());
        std::set<int32_t> rewards;
        for (int i = 0; i < 2000; ++i) {
            drillShowing(0, 0);
            const Judgement judgement = *type("0");
            ASSERT_GE(judgement.reward, 0);
            ASSERT_LT(judgement.reward, count);
            rewards.insert(judgement.reward);
        }
        EXPECT_EQ(rewards.size(), static_cast<size_t>(count));
    }
}

TEST_F(EngineTest, OnlyARightAnswerToTheLastProblemEndsTheDrill) {
    drillOf(2, 3);
    answerUpTo(state().DrillSize, "5");
    EXPECT_FALSE(type("4")->resultsFollow);
    EXPECT_FALSE(shown.has_value());
    EXPECT_TRUE(type("c5")->resultsFollow);
    EXPECT_EQ(state().DrillMode, ModeEnded);
}

TEST_F(EngineTest, TypingFillsTheSlotsAndClearingEmptiesThemFromTheRight) {
    struct Row {
        const char* keys;
        int32_t value;
        std::optional<AnswerSlot> lastSlot; // of the last key, if it was taken
    } const rows[] = {
        {"3", 3, AnswerSlot::First},       {"34", 34, AnswerSlot::Second},
        {"34c", 3, AnswerSlot::Second},    {"34cc", 0, AnswerSlot::First},
        {"05", 5, AnswerSlot::First},      {"123", 12, std::nullopt}, // a third digit is not taken
        {"123c", 1, AnswerSlot::Second},   {"123cc", 0, AnswerSlot::First},
        {"99999c", 9, AnswerSlot::Second}, {"0", 0, AnswerSlot::First},
        {"0c", 0, AnswerSlot::First},      {"000", 0, std::nullopt}, // two zeros fill the slots too
        {"007", 0, std::nullopt},          {"070", 7, std::nullopt},
        {"07c", 0, AnswerSlot::First},     {"00c34", 34, AnswerSlot::Second},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        drillShowing(70, 7); // 77 is never typed here
        std::optional<AnswerSlot> slot;
        for (const char* key = row.keys; *key != '\0'; ++key) {
            if (*key == 'c') {
                slot = engine.clearDigit();
            } else {
                const std::optional<TypedDigit> typed = engine.typeDigit(*key - '0');
                slot = typed ? std::optional(typed->slot) : std::nullopt;
            }
        }
        EXPECT_EQ(state().TypedValue, row.value);
        EXPECT_EQ(slot, row.lastSlot);
    }
}

TEST_F(EngineTest, TheNextProblemShowsItsNumberAndSumWithNothingTyped) {
    const std::pair<int32_t, int32_t> rows[] = {{0, 0}, {9, 0}, {4, 5}, {37, 2}, {-1, 10}, {100, -3}};
    for (const auto& [operand1, operand2] : rows) {
        SCOPED_TRACE(testing::Message() << operand1 << " + " << operand2);
        chosen.choose(2, operand1, operand2);
        drillShowing(70, 7);
        type("6");
        const ProblemView view = engine.showNextProblem();
        EXPECT_EQ(view.number, 2);
        EXPECT_EQ(view.operand1, operand1);
        EXPECT_EQ(view.operand2, operand2);
        EXPECT_EQ(view.answer, operand1 + operand2);
        EXPECT_EQ(state().CurrentNo, 2);
        EXPECT_EQ(state().TypedValue, 0);
        EXPECT_EQ(state().ProblemTable[2].Status, StatusFirstTry);
    }
}

TEST_F(EngineTest, ThePauseEndsAtItsSixthTickWithTheNextProblemWhileTheAnswerStands) {
    struct Row {
        const char* name;
        std::string keysDuringPause;
        int32_t problemNo; // the problem answered, of a 10-problem drill
        bool nextProblem;
    } const rows[] = {
        {"answered", "", 1, true},
        {"cleared during the pause", "c", 1, true},
        {"a digit during the pause", "3", 1, true},
        {"the answer again during the pause", "7", 1, true},
        {"the last problem", "", 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drillOf(3, 4);
        answerUpTo(row.problemNo, "7");
        type("7" + row.keysDuringPause);
        for (int i = 1; i < kPauseTicks; ++i) {
            const PauseTick tick = engine.pauseTick();
            EXPECT_FALSE(tick.ended) << "tick " << i;
            EXPECT_EQ(state().OkPauseTicks, i);
        }
        const PauseTick tick = engine.pauseTick();
        EXPECT_TRUE(tick.ended);
        EXPECT_EQ(tick.nextProblem.has_value(), row.nextProblem);
        EXPECT_EQ(state().CurrentNo, row.problemNo + (row.nextProblem ? 1 : 0));
        EXPECT_EQ(state().OkPause, 0);
        EXPECT_EQ(state().OkPauseTicks, 0);
        EXPECT_FALSE(engine.pauseTick().ended) << "no pause runs any more";
        EXPECT_EQ(state().ProblemTable[row.problemNo].Status, StatusFirstTry);
        EXPECT_EQ(state().WrongCount, 0);
    }
}

// From a right answer until the next problem, keys change nothing: a double click, a held key or a mashed
// keyboard leaves the answer standing and the pause running to its end.
TEST_F(EngineTest, ThePauseAfterARightAnswerTakesNoKeys) {
    drillShowing(3, 4);
    type("5c7");
    tick(3);
    const DrillState before = state();
    for (const char key : std::string("7c1c0123456789cc")) {
        if (key == 'c') {
            EXPECT_FALSE(engine.clearDigit().has_value());
        } else {
            EXPECT_FALSE(engine.typeDigit(key - '0').has_value());
        }
    }
    EXPECT_EQ(state().TypedValue, 7);
    EXPECT_EQ(state().OkPause, 1);
    EXPECT_EQ(state().OkPauseTicks, 3);
    EXPECT_EQ(state().WrongCount, 1);
    EXPECT_EQ(state().ProblemTable, before.ProblemTable);
    tick(kPauseTicks - 4);
    EXPECT_EQ(state().CurrentNo, 1);
    tick(1);
    EXPECT_EQ(state().CurrentNo, 2) << "the pause ends at its sixth tick";
    ASSERT_TRUE(engine.typeDigit(7).has_value()) << "the next problem takes keys";
}

TEST_F(EngineTest, ANewDrillStartsClean) {
    struct Row {
        int32_t drillSize;
    } const rows[] = {{10}, {20}, {50}, {100}, {1}, {0}, {101}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.drillSize);
        // A drill before, stopped with answers, a wrong one, typed digits and an OK pause running.
        drillOf(3, 4, 100);
        answerUpTo(3, "0c7");
        type("7");
        tick(2);
        engine.timeTick();
        ASSERT_EQ(state().AttemptedCount, 3);
        ASSERT_EQ(state().WrongCount, 2);
        ASSERT_EQ(state().OkPause, 1);

        const ProblemView first = engine.start(row.drillSize);
        EXPECT_EQ(first.number, 1);
        EXPECT_EQ(state().DrillSize, std::clamp(row.drillSize, 1, MaxDrillSize));
        EXPECT_EQ(state().DrillMode, ModeRunning);
        EXPECT_EQ(state().CurrentNo, 1);
        EXPECT_EQ(state().TypedValue, 0);
        EXPECT_EQ(state().ElapsedTenths, 0);
        EXPECT_EQ(state().AttemptedCount, 0);
        EXPECT_EQ(state().WrongCount, 0);
        EXPECT_EQ(state().OkPause, 0);
        EXPECT_EQ(state().OkPauseTicks, 0);
        EXPECT_EQ(state().ProblemCount, 110);
        EXPECT_EQ(state().ProblemTable[1].Status, StatusFirstTry);
        for (int k = 2; k <= state().DrillSize; ++k) {
            ASSERT_EQ(state().ProblemTable[k].Status, StatusNotShown) << k;
        }
        tick(kPauseTicks);
        EXPECT_EQ(state().CurrentNo, 1) << "no pause of the drill before ends in this one";
    }
}

TEST_F(EngineTest, TheResultsCountTheProblemsDoneAndTruncateTheRate) {
    struct Row {
        std::vector<std::string> answers; // the keys of each problem done, the last a right answer
        int32_t wrong, firstTry;
        std::optional<int32_t> rate;
    } const rows[] = {
        {{}, 0, 0, std::nullopt},     {{"7", "7", "0c7"}, 1, 2, 66},
        {{"7", "7", "7"}, 0, 3, 100}, {{"1c0c7", "2c9c7"}, 4, 0, 0},
        {{"7"}, 0, 1, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.answers.size() << " done, " << row.firstTry << " at the first try");
        drillOf(3, 4);
        for (const std::string& keys : row.answers) {
            type(keys);
            tick(kPauseTicks);
        }
        for (const char* showing : {"first", "again"}) {
            SCOPED_TRACE(showing);
            const Results results = engine.finish();
            EXPECT_EQ(results.attempted, static_cast<int32_t>(row.answers.size()));
            EXPECT_EQ(results.firstTry, row.firstTry);
            EXPECT_EQ(results.wrong, row.wrong);
            EXPECT_EQ(results.ratePercent, row.rate);
            EXPECT_EQ(state().DrillMode, ModeEnded);
            EXPECT_EQ(state().FirstTryCount, row.firstTry);
        }
    }
}

TEST_F(EngineTest, TheTimeCountsWhileTheDrillRunsAndShowsOnceAfterTheResults) {
    struct Row {
        int32_t tenths, minutes, seconds; // the drill's time in tenths of a second
    } const rows[] = {{0, 0, 0}, {9, 0, 0}, {50, 0, 5}, {599, 0, 59}, {600, 1, 0}, {37000, 61, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tenths);
        const auto ticks = static_cast<int32_t>(row.tenths * std::chrono::milliseconds(100) / TickPeriod);
        engine.start(10);
        for (int32_t i = 0; i < ticks; ++i) {
            ASSERT_FALSE(engine.timeTick().has_value());
        }
        EXPECT_EQ(state().ElapsedTenths, ticks);
        engine.finish();
        const std::optional<ElapsedTime> time = engine.timeTick();
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->minutes, row.minutes);
        EXPECT_EQ(time->seconds, row.seconds);
        EXPECT_EQ(state().DrillMode, ModeIdle);
        EXPECT_FALSE(engine.timeTick().has_value()) << "the time shows once";
        EXPECT_EQ(state().ElapsedTenths, ticks) << "nothing counts once the drill has ended";
    }
}

// The sum a + b as a record of the deck.
TProblem sum(int32_t a, int32_t b) {
    return TProblem{a, b, a + b, StatusNotShown};
}

// A problem as a parent reads it, "3+5=8", and a drill's problems in any order, so that two decks compare as
// the multisets they are.
std::string text(const TProblem& problem) {
    return std::to_string(problem.Operand1) + "+" + std::to_string(problem.Operand2) + "=" +
           std::to_string(problem.Answer);
}
std::multiset<std::string> sums(const std::vector<TProblem>& problems) {
    std::multiset<std::string> texts;
    for (const TProblem& problem : problems) {
        texts.insert(text(problem));
    }
    return texts;
}

TEST_F(EngineTest, ADrillOfGivenProblemsHoldsExactlyThemShuffled) {
    struct Row {
        const char* name;
        std::vector<TProblem> given;
        bool starts;
    } const rows[] = {
        {"none", {}, false},
        {"one", {sum(3, 5)}, true},
        {"duplicates as given", {sum(3, 5), sum(1, 2), sum(3, 5), sum(3, 5)}, true},
        {"ten",
         {sum(0, 0), sum(1, 0), sum(2, 0), sum(3, 0), sum(4, 0), sum(5, 0), sum(6, 0), sum(7, 0), sum(8, 0),
          sum(9, 0)},
         true},
        {"a whole drill", std::vector<TProblem>(MaxDrillSize, sum(2, 2)), true},
        {"longer than a drill", std::vector<TProblem>(MaxDrillSize + 1, sum(2, 2)), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A drill of 10 runs with a wrong answer: a refused list leaves it running as it was.
        drillShowing(3, 4);
        type("1");
        const DrillState before = state();

        const std::optional<ProblemView> first = engine.startWith(row.given);
        ASSERT_EQ(first.has_value(), row.starts);
        if (!row.starts) {
            EXPECT_EQ(state().DrillSize, before.DrillSize);
            EXPECT_EQ(state().WrongCount, before.WrongCount);
            EXPECT_EQ(state().ProblemTable, before.ProblemTable);
            EXPECT_EQ(state().DrillMode, ModeRunning);
            continue;
        }
        const auto n = static_cast<int32_t>(row.given.size());
        EXPECT_EQ(first->number, 1);
        EXPECT_EQ(state().DrillSize, n);
        EXPECT_EQ(state().CurrentNo, 1);
        EXPECT_EQ(state().DrillMode, ModeRunning);
        EXPECT_EQ(state().WrongCount, 0) << "the drill starts clean";
        EXPECT_EQ(state().AttemptedCount, 0);
        std::vector<TProblem> deck;
        for (int32_t k = 1; k <= n; ++k) {
            deck.push_back(state().ProblemTable[k]);
            EXPECT_EQ(state().ProblemTable[k].Status, k == 1 ? StatusFirstTry : StatusNotShown) << k;
        }
        EXPECT_EQ(sums(deck), sums(row.given));
        EXPECT_EQ(first->operand1, state().ProblemTable[1].Operand1);
        EXPECT_EQ(first->operand2, state().ProblemTable[1].Operand2);
    }
}

TEST_F(EngineTest, AGivenDrillIsShuffledAfresh) {
    std::vector<TProblem> given;
    for (int32_t a = 0; a <= 9; ++a) {
        given.push_back(sum(a, 0));
    }
    std::set<std::vector<std::string>> orders;
    for (int start = 0; start < 5; ++start) {
        engine.startWith(given);
        std::vector<std::string> order;
        for (int32_t k = 1; k <= state().DrillSize; ++k) {
            order.push_back(text(state().ProblemTable[k]));
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "five starts of ten problems came in one order";
}

// Every order of a few given problems comes, and each as often as any other: a chi-square bound at the
// 0.1 % level over a fixed run of seeds, so the test is as deterministic as the generator.
TEST_F(EngineTest, AGivenDrillComesInEveryOrderAlike) {
    struct Row {
        std::size_t problems;
        double bound; // chi-square at 0.1 % for (problems)! - 1 degrees of freedom
    } const rows[] = {{2, 10.83}, {3, 20.52}, {4, 49.73}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.problems);
        std::vector<TProblem> given;
        for (std::size_t i = 0; i < row.problems; ++i) {
            given.push_back(sum(static_cast<int32_t>(i), 0));
        }
        std::vector<int32_t> order(row.problems);
        std::iota(order.begin(), order.end(), 0);
        std::map<std::vector<int32_t>, int> seen;
        int orders = 0;
        do {
            seen[order] = 0;
            ++orders;
        } while (std::next_permutation(order.begin(), order.end()));
        const int perOrder = 1000;
        for (int start = 0; start < perOrder * orders; ++start) {
            ASSERT_TRUE(engine.startWith(given).has_value());
            for (std::size_t k = 0; k < row.problems; ++k) {
                order[k] = state().ProblemTable[static_cast<int>(k) + 1].Operand1;
            }
            ASSERT_TRUE(seen.contains(order)) << "each given problem once";
            ++seen[order];
        }
        double chiSquare = 0;
        for (const auto& [shuffled, count] : seen) {
            EXPECT_GT(count, 0) << "an order that never comes";
            chiSquare += double(count - perOrder) * (count - perOrder) / perOrder;
        }
        EXPECT_LT(chiSquare, row.bound);
    }
}

// "All done" is said of a drill answered to its end with nothing missed; a drill stopped early, or finished
// with a miss, is not. A drill of given problems is no different.
TEST_F(EngineTest, TheResultsSayAllDoneOnlyOfADrillAnsweredToItsEndAtTheFirstTry) {
    struct Row {
        const char* name;
        int32_t given; // problems given for once more; 0: a drill of 10 from the deck
        std::vector<std::string> keys;
        bool allDone;
    } const rows[] = {
        {"all ten right", 0, std::vector<std::string>(10, "r"), true},
        {"all ten, one missed", 0, {"r", "r", "9cr", "r", "r", "r", "r", "r", "r", "r"}, false},
        {"stopped after one right", 0, {"r"}, false},
        {"stopped at once", 0, {}, false},
        {"stopped on the last problem, untouched", 0, std::vector<std::string>(9, "r"), false},
        {"once more of three, stopped after one", 3, {"r"}, false},
        {"once more of three, all right", 3, {"r", "r", "r"}, true},
        {"once more of one, right", 1, {"r"}, true},
        {"once more of one, wrong then right", 1, {"9cr"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shown.reset();
        if (row.given == 0) {
            engine.start(10);
        } else {
            ASSERT_TRUE(engine.startWith(std::vector<TProblem>(row.given, sum(2, 3))).has_value());
        }
        answerInTurn(row.keys);
        const Results results = state().DrillMode == ModeRunning ? engine.finish() : *shown;
        EXPECT_EQ(results.allDone, row.allDone);
        EXPECT_EQ(engine.finish().allDone, row.allDone) << "the same when shown again";
    }
    EXPECT_FALSE(DrillEngine(kRewards, replaying()).finish().allDone) << "the results of no drill";
}

// What a drill leaves to practise: its missed sums, each once with how often it was missed, in the order
// first missed, and, for a drill of given problems stopped early, the sums it did not reach. Once more asks
// each of them once.
TEST_F(EngineTest, EachSumToPractiseComesOnceWithItsMissesAndAStoppedOnceMoreKeepsWhatItDidNotReach) {
    using Practise = std::pair<std::string, int32_t>; // a sum and how often it was missed
    struct Row {
        const char* name;
        bool given; // once more, of the sums below; otherwise the deck's first problems become them
        std::vector<TProblem> sums;
        std::vector<std::string> keys; // per problem, until the stop or the end
        std::vector<Practise> practise;
    } const rows[] = {
        {"of the deck, stopped early: only what was missed",
         false,
         {sum(0, 4), sum(1, 4), sum(2, 4), sum(3, 4), sum(4, 4)},
         {"r", "9cr", ""},
         {{"1+4=5", 1}}},
        {"once more, stopped early: missed again, then not reached, the one on screen among them",
         true,
         {sum(0, 4), sum(1, 4), sum(2, 4), sum(3, 4), sum(4, 4)},
         {"r", "9cr", ""},
         {{"1+4=5", 1}, {"2+4=6", 0}, {"3+4=7", 0}, {"4+4=8", 0}}},
        {"once more, stopped after a wrong answer",
         true,
         {sum(0, 4), sum(1, 4), sum(2, 4), sum(3, 4)},
         {"r", "r", "9"},
         {{"2+4=6", 1}, {"3+4=7", 0}}},
        {"once more, stopped at once", true, {sum(0, 4), sum(1, 4)}, {}, {{"0+4=4", 0}, {"1+4=5", 0}}},
        {"once more, finished", true, {sum(0, 4), sum(1, 4)}, {"9cr", "r"}, {{"0+4=4", 1}}},
        {"once more of a sum given twice, stopped at once",
         true,
         {sum(3, 4), sum(3, 4), sum(1, 1)},
         {},
         {{"3+4=7", 0}, {"1+1=2", 0}}},
        {"a long drill repeats sums: once each, in the order first missed",
         false,
         {sum(3, 4), sum(1, 1), sum(3, 4), sum(2, 0), sum(1, 1), sum(3, 4), sum(5, 0), sum(2, 0)},
         {"9cr", "9cr", "9cr", "r", "9cr", "9c9cr", "r", "9cr"},
         {{"3+4=7", 3}, {"1+1=2", 2}, {"2+0=2", 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (std::size_t k = 0; k < row.sums.size(); ++k) {
            chosen.choose(static_cast<int32_t>(k) + 1, row.sums[k].Operand1, row.sums[k].Operand2);
        }
        if (row.given) {
            ASSERT_TRUE(engine.startWith(row.sums).has_value());
        } else {
            engine.start(static_cast<int32_t>(row.sums.size()));
        }
        answerInTurn(row.keys);
        if (state().DrillMode == ModeRunning) {
            engine.finish();
        }
        std::vector<Practise> practise;
        for (const SumToPractise& each : engine.sumsToPractise()) {
            practise.push_back({text(each.problem), each.misses});
        }
        EXPECT_EQ(practise, row.practise);

        std::multiset<std::string> asked;
        for (const Practise& each : row.practise) {
            asked.insert(each.first);
        }
        ASSERT_TRUE(engine.startOnceMore().has_value());
        std::vector<TProblem> deck;
        for (int32_t k = 1; k <= state().DrillSize; ++k) {
            deck.push_back(state().ProblemTable[k]);
        }
        EXPECT_EQ(sums(deck), asked) << "once more asks each once";
    }
}

// The problems of a drill are 0+4, 1+4, 2+4, 3+4 and 4+4 in turn; each row types keys into the problems in
// turn ('r' the problem's answer, then the pause; '9' is wrong for each), then ends the drill as the window
// does: by the last right answer or by the stop button.
TEST_F(EngineTest, AProblemIsMissedWhenItWasShownAndNotRightAtTheFirstTry) {
    struct Row {
        const char* name;
        std::vector<std::string> keys; // per problem
        std::vector<std::string> missed;
    } const rows[] = {
        {"all right", {"r", "r", "r", "r", "r"}, {}},
        {"wrong then right", {"r", "9cr", "r", "r", "r"}, {"1+4=5"}},
        {"in the order they came", {"9cr", "r", "r", "9c9cr", "r"}, {"0+4=4", "3+4=7"}},
        {"a wrong value of two digits", {"r", "r", "99ccr", "r", "r"}, {"2+4=6"}},
        {"stopped after a wrong digit", {"r", "9"}, {"1+4=5"}},
        {"stopped on a problem shown, untouched", {"9cr", ""}, {"0+4=4"}},
        {"stopped at once", {""}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int32_t k = 1; k <= 5; ++k) {
            chosen.choose(k, k - 1, 4);
        }
        engine.start(5);
        answerInTurn(row.keys);
        if (state().DrillMode == ModeRunning) {
            engine.finish();
        }
        std::vector<std::string> missed;
        for (const TProblem& problem : engine.missedProblems()) {
            missed.push_back(text(problem));
        }
        EXPECT_EQ(missed, row.missed);
        engine.timeTick();
        EXPECT_EQ(engine.missedProblems().size(), row.missed.size()) << "the time leaves them";
    }
    engine.start(5);
    EXPECT_TRUE(engine.missedProblems().empty()) << "a new drill has missed nothing yet";
}

// Round after round of what was missed, until none is left: each round counts its own problems only.
TEST_F(EngineTest, ARetryDrillCountsItsOwnProblemsOnly) {
    for (int32_t k = 1; k <= 10; ++k) {
        chosen.choose(k, k % 5, 4);
    }
    engine.start(10);
    const std::vector<std::string> firstRound = {"r", "9cr", "r", "r", "9cr", "r", "r", "r", "9c9cr", "r"};
    struct Round {
        std::vector<std::string> keys; // per problem; the problems come shuffled, so the keys stand in turn
        int32_t attempted, firstTry, wrong;
        int32_t rate;
        std::size_t missed;
    } const rounds[] = {
        {firstRound, 10, 7, 4, 70, 3},
        {{"9cr", "r", "r"}, 3, 2, 1, 66, 1},
        {{"r"}, 1, 1, 0, 100, 0},
    };
    std::vector<TProblem> given;
    for (const Round& round : rounds) {
        SCOPED_TRACE(testing::Message() << "a round of " << round.attempted);
        if (!given.empty()) {
            ASSERT_TRUE(engine.startOnceMore().has_value());
            EXPECT_EQ(state().ElapsedTenths, 0);
        }
        shown.reset();
        for (const std::string& keys : round.keys) {
            engine.timeTick();
            answerInTurn({keys});
        }
        ASSERT_TRUE(shown.has_value()) << "the last right answer ends the round";
        EXPECT_EQ(shown->attempted, round.attempted);
        EXPECT_EQ(shown->firstTry, round.firstTry);
        EXPECT_EQ(shown->wrong, round.wrong);
        EXPECT_EQ(shown->ratePercent, round.rate);
        const std::optional<ElapsedTime> time = engine.timeTick();
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(state().ElapsedTenths, static_cast<int32_t>(round.keys.size())) << "its own time";
        const std::vector<TProblem> missed = engine.missedProblems();
        EXPECT_EQ(missed.size(), round.missed);
        if (!given.empty()) {
            for (const TProblem& problem : missed) {
                EXPECT_EQ(sums(given).count(text(problem)), 1u) << "a retry asks only what was given";
            }
        }
        given = missed;
    }
    EXPECT_FALSE(engine.startOnceMore().has_value()) << "none left: no round";
}

// Every deck the engine deals goes through its deck source whole, records 1..its length, before the first
// problem is shown: the two passes of a start and the problems given to a start of them; what the source
// changes is what the drill asks.
TEST(DeckSourceTest, EveryFreshDeckGoesThroughItWholeBeforeItsFirstProblem) {
    std::vector<std::vector<std::pair<int32_t, int32_t>>> seen;
    DrillEngine engine(kRewards, replaying(), [&seen](std::span<TProblem> deck) {
        seen.emplace_back();
        for (const TProblem& record : deck) {
            seen.back().emplace_back(record.Operand1, record.Operand2);
        }
        deck.front().Operand1 = 40;
        deck.front().Operand2 = 5;
        deck.front().Answer = 45;
    });
    const auto operandsOfDeck = [&engine] {
        std::vector<std::pair<int32_t, int32_t>> operands;
        for (int32_t k = 1; k <= engine.state().ProblemCount; ++k) {
            operands.emplace_back(engine.state().ProblemTable[k].Operand1,
                                  engine.state().ProblemTable[k].Operand2);
        }
        return operands;
    };

    const ProblemView first = engine.start(10);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].size(), 110U) << "two passes of the 55 sums";
    std::vector<std::pair<int32_t, int32_t>> dealt = seen[0];
    dealt[0] = {40, 5};
    EXPECT_EQ(operandsOfDeck(), dealt);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.operand1, 40);
    EXPECT_EQ(first.operand2, 5);
    EXPECT_TRUE(engine.typeDigit(4).has_value());
    EXPECT_TRUE(engine.typeDigit(5)->judgement.right) << "the drill judges the sum the source gave";

    const TProblem given[] = {{1, 1, 2, 0}, {2, 2, 4, 0}, {3, 3, 6, 0}};
    const std::optional<ProblemView> again = engine.startWith(given);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(std::multiset(seen[1].begin(), seen[1].end()),
              (std::multiset<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(again->operand1, 40);
    EXPECT_EQ(again->operand2, 5);
    EXPECT_EQ(engine.state().ProblemCount, 3);
}

} // namespace

// What a drill keeps of each problem it showed: its sum, the wrong answers it took, and the drill's time when
// it was shown and when it was answered right, counted by the clock's ticks through the pause too.
TEST_F(EngineTest, EachProblemShownKeepsItsSumItsWrongAnswersAndItsTimes) {
    chosen.choose(1, 3, 4);
    chosen.choose(2, 2, 0);
    chosen.choose(3, 1, 1);
    engine.start(3);
    for (int i = 0; i < 12; ++i) {
        engine.timeTick();
    }
    type("7"); // right at once, at 1.2 s
    for (int i = 0; i < kPauseTicks; ++i) {
        engine.timeTick();
        engine.pauseTick(); // problem 2 shows at the pause's end
    }
    type("5c3c"); // two wrong answers
    for (int i = 0; i < 20; ++i) {
        engine.timeTick();
    }
    type("2"); // right at last
    for (int i = 0; i < kPauseTicks; ++i) {
        engine.timeTick();
        engine.pauseTick();
    }
    type("9"); // problem 3 wrong, then the drill is stopped
    engine.finish();

    const std::vector<ProblemOutcome>& outcomes = engine.outcomes();
    ASSERT_EQ(outcomes.size(), 3U);
    const int32_t secondShown = 12 + kPauseTicks;
    const int32_t thirdShown = secondShown + 20 + kPauseTicks;
    struct Row {
        int32_t operand1, operand2, wrongAnswers, shownAt;
        std::optional<int32_t> rightAt;
        bool firstTry;
    } const expected[] = {
        {3, 4, 0, 0, 12, true},
        {2, 0, 2, secondShown, secondShown + 20, false},
        {1, 1, 1, thirdShown, std::nullopt, false},
    };
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(outcomes[i].operand1, expected[i].operand1);
        EXPECT_EQ(outcomes[i].operand2, expected[i].operand2);
        EXPECT_EQ(outcomes[i].wrongAnswers, expected[i].wrongAnswers);
        EXPECT_EQ(outcomes[i].shownAtTenths, expected[i].shownAt);
        EXPECT_EQ(outcomes[i].rightAtTenths, expected[i].rightAt);
        EXPECT_EQ(outcomes[i].rightAtFirstTry(), expected[i].firstTry);
    }
    int32_t wrong = 0;
    for (const ProblemOutcome& outcome : outcomes) {
        wrong += outcome.wrongAnswers;
    }
    EXPECT_EQ(wrong, state().WrongCount) << "the outcomes add up to the results";

    engine.start(10);
    EXPECT_EQ(engine.outcomes().size(), 1U) << "a new drill keeps only its own problems";
}

// A drill is ended once: results shown again, by the stop button on the results screen or before any drill,
// end none, so that nothing counts a drill twice.
TEST_F(EngineTest, OnlyTheResultsThatEndARunningDrillSaySo) {
    EXPECT_FALSE(engine.finish().endedDrill) << "before any drill";
    engine.start(10);
    EXPECT_TRUE(engine.finish().endedDrill) << "stopped";
    EXPECT_FALSE(engine.finish().endedDrill) << "stopped again";
    engine.timeTick();
    EXPECT_FALSE(engine.finish().endedDrill) << "stopped after the time showed";
    drillOf(1, 2, 1);
    ASSERT_TRUE(type("3").has_value());
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->endedDrill) << "ended by its last answer";
    EXPECT_FALSE(engine.finish().endedDrill);
}
