// The drill's rules without any window: starting, showing, typing, judging, the pause, the results and the
// time.
#include "drill/drill_engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Plays addition drills against one DrillEngine with no window. Each test starts a drill, which
// deals the problems and resets the counters, then writes its own sums into the engine's state, so
// the sums must be set after the start. Typed digits pass through typeDigit and then checkAnswer,
// and a right last answer leads to results. Two separate clocks are stepped by hand: pauseTick for
// the wait after a right answer, and timeTick for the drill's time. The expectations read the same
// live state that the tests write.
class EngineTest : public testing::Test {
  protected:
    // Puts the random source on a counting clock, so a run does not depend on the real time. It
    // runs once per test, so a test that replaces the engine has to do this again.
    void SetUp() override { engine.random().useCountingClock(1); }

    // A running drill of the radio item's size whose problem on screen is a + b.
    void drillShowing(int32_t operand1, int32_t operand2, int radioItem = 0) {
        // The start has to come first: it deals the deck and makes problem 1 current, and would
        // overwrite a sum set before it. The view it returns still shows the dealt sum, so it is
        // not used.
        engine.start(radioItem);
        setProblem(state().CurrentNo, operand1, operand2);
    }
    // Writes the answer along with the operands so that the record stays consistent, and leaves
    // its Status alone. Records are numbered from 1.
    void setProblem(int32_t number, int32_t operand1, int32_t operand2) {
        TProblem& problem = state().ProblemTable[number];
        problem.Operand1 = operand1;
        problem.Operand2 = operand2;
        problem.Answer = operand1 + operand2;
    }
    // Types each character: a digit is typed and judged at once, "c" clears, and a right answer to the last
    // problem brings the results, as the window does. Returns the results shown, if any.
    std::optional<Results> type(const std::string& keys) {
        std::optional<Results> shown;
        for (const char key : keys) {
            if (key == 'c') {
                engine.clearDigit();
            } else if (engine.typeDigit(key - '0')) {
                // Reached only when the engine took the digit. The condition tests whether a slot
                // came back, not which slot it is.
                const std::optional<Judgement> judgement = engine.checkAnswer();
                if (judgement && judgement->resultsFollow) {
                    // This ends the drill, so keys left in the string are refused and the results
                    // kept here stand.
                    shown = engine.results();
                }
            }
        }
        return shown;
    }
    // Steps only the pause; the drill's time moves through timeTick alone. What each tick reports
    // is dropped, so a test that needs it calls pauseTick itself.
    void tick(int times) {
        for (int i = 0; i < times; ++i) {
            engine.pauseTick();
        }
    }
    // A live reference: writes reach the engine at once, and a test that wants a snapshot has to
    // copy it.
    DrillState& state() { return engine.state(); }

    DrillEngine engine;
};

TEST_F(EngineTest, JudgesTheTypedValueAgainstTheProblemOnScreen) {
    // The first four columns are put into the state and the rest are expected after one check. For
    // {7, 0, StatusFirstTry, 0, ...} the typed 0 is wrong, so the status becomes StatusMissed,
    // WrongCount is 1, no pause runs and no mark is given. A right answer keeps the status it
    // finds, and that status picks the mark.
    struct Row {
        int32_t answer, typed, statusBefore, okPauseBefore;
        bool right;
        int32_t statusAfter, wrongCount, okPause;
        Mark mark;
    } const rows[] = {
        {7, 7, StatusFirstTry, 0, true, StatusFirstTry, 0, 1, Mark::FirstTry},
        {7, 7, StatusMissed, 0, true, StatusMissed, 0, 1, Mark::Missed},
        {7, 0, StatusFirstTry, 0, false, StatusMissed, 1, 0, Mark::None},
        {7, 0, StatusMissed, 0, false, StatusMissed, 1, 0, Mark::None},
        {0, 0, StatusFirstTry, 0, true, StatusFirstTry, 0, 1, Mark::FirstTry},
        {0, 0, StatusFirstTry, 1, true, StatusFirstTry, 0, 1,
         Mark::FirstTry}, // a right answer restarts the pause
        {1, 12, StatusFirstTry, 1, false, StatusMissed, 1, 0, Mark::None}, // a wrong one cancels it
        {9, -9, StatusFirstTry, 0, false, StatusMissed, 1, 0, Mark::None},
        {5, 5, StatusNotShown, 0, true, StatusNotShown, 0, 1, Mark::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "answer " << row.answer << ", typed " << row.typed);
        // Adding 0 makes the sum equal the row's answer. The fresh start also zeroes the counters,
        // so the counts expected below belong to this row alone.
        drillShowing(row.answer, 0);
        TProblem& problem = state().ProblemTable[1];
        problem.Status = row.statusBefore;
        // Written straight into the state instead of typed, so that a row can pair any value, -9
        // included, with any status and pause.
        state().TypedValue = row.typed;
        state().OkPause = row.okPauseBefore;
        // Any count other than 0 would do: a right answer has to bring it back to 0, and a wrong
        // one has to leave the 4.
        state().OkPauseTicks = 4;

        const std::optional<Judgement> judgement = engine.checkAnswer();
        ASSERT_TRUE(judgement.has_value());
        EXPECT_EQ(judgement->right, row.right);
        EXPECT_EQ(judgement->mark, row.mark);
        EXPECT_EQ(problem.Status, row.statusAfter);
        EXPECT_EQ(state().WrongCount, row.wrongCount);
        EXPECT_EQ(state().OkPause, row.okPause);
        EXPECT_EQ(state().OkPauseTicks, row.right ? 0 : 4) << "only a right answer restarts the count";
        // This counts problems, not checks: "1c7" in ANewDrillStartsClean is judged twice and also
        // gives 1.
        EXPECT_EQ(state().AttemptedCount, 1);
        EXPECT_EQ(state().TypedValue, row.typed) << "judging never changes what was typed";
        EXPECT_FALSE(judgement->resultsFollow) << "problem 1 of 10 is not the last";
    }
}

TEST_F(EngineTest, EverySumIsRightForItsAnswerAndWrongForEveryOtherValue) {
    // One drill serves every sum, because a check is still judged while the pause of an earlier
    // right answer is on. WrongCount therefore keeps growing and is compared with its value before
    // each check.
    engine.start(0);
    for (int32_t a = 0; a <= 9; ++a) {
        // The bound gives the 55 sums up to 9: ten with a = 0, nine with a = 1, down to one with a
        // = 9.
        for (int32_t b = 0; a + b <= 9; ++b) {
            setProblem(1, a, b);
            for (int32_t typed = -5; typed <= 99; ++typed) {
                state().TypedValue = typed;
                const int32_t wrongBefore = state().WrongCount;
                const std::optional<Judgement> judgement = engine.checkAnswer();
                ASSERT_EQ(judgement->right, typed == a + b) << a << "+" << b << " typed " << typed;
                ASSERT_EQ(state().WrongCount, wrongBefore + (judgement->right ? 0 : 1));
            }
        }
    }
}

// Keys reach the drill only while it runs: before the first drill, and on the results screen of a drill
// that was finished or stopped, a digit or a clear changes nothing, so the results a parent reads stay as
// they were shown and no pause leads on to another problem behind them.
TEST_F(EngineTest, OnlyARunningDrillTakesKeys) {
    // A null and an empty keys string differ: null solves all ten problems, while "" presses stop
    // with nothing typed. The row without a drill never reads its keys.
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
        // A new engine is the only way back to the state before any drill. It comes without the
        // counting clock, so the clock is set again.
        engine = DrillEngine();
        engine.random().useCountingClock(1);
        std::optional<Results> shown;
        if (row.drill) {
            drillShowing(3, 4);
            // drillShowing sets only problem 1; with 3 + 4 in all of them, "7" solves each.
            for (int32_t k = 1; k <= state().DrillSize; ++k) {
                setProblem(k, 3, 4);
            }
            if (row.keys == nullptr) {
                // Stops before the last problem. Six ticks run each pause to its end, which brings
                // the next problem on screen; the last "7" is typed separately because its results
                // are wanted.
                for (int32_t k = 1; k < state().DrillSize; ++k) {
                    type("7");
                    tick(6);
                }
                shown = type("7");
                ASSERT_TRUE(shown.has_value()) << "the last right answer ends the drill";
            } else {
                type(row.keys);
                // Asking for the results of a running drill is what the stop button does.
                shown = engine.results();
            }
        }
        // The first tick after the results hands out the time and makes the drill idle, so the
        // rows cover both the ended and the idle state.
        for (int i = 0; i < row.timeTicks; ++i) {
            engine.timeTick();
        }
        // A copy, since a reference would compare the state with itself below.
        const DrillState before = state();
        EXPECT_EQ(before.TypedValue, 0) << "the results end the typed value";

        for (const char key : std::string("7c17cc07c3c0123456789")) {
            if (key == 'c') {
                EXPECT_FALSE(engine.clearDigit().has_value());
            } else {
                EXPECT_FALSE(engine.typeDigit(key - '0').has_value());
                // Asked even though the digit was refused: checkAnswer is a separate call and has
                // to refuse by itself.
                EXPECT_FALSE(engine.checkAnswer().has_value());
            }
            // Seven ticks are one more than a whole pause, so a pause wrongly started by the key
            // would show its next problem here.
            for (int i = 0; i < 7; ++i) {
                EXPECT_FALSE(engine.pauseTick().nextProblem.has_value()) << "no problem comes after the end";
            }
        }
        EXPECT_EQ(state().CurrentNo, before.CurrentNo);
        EXPECT_EQ(state().TypedValue, 0);
        EXPECT_EQ(state().AttemptedCount, before.AttemptedCount);
        EXPECT_EQ(state().WrongCount, before.WrongCount);
        EXPECT_EQ(state().ProblemTable, before.ProblemTable);
        if (shown) {
            // Asking again after the end must give the same figures, so the count may not build on
            // the earlier one.
            const Results again = engine.results();
            EXPECT_EQ(again.attempted, shown->attempted);
            EXPECT_EQ(again.firstTry, shown->firstTry);
            EXPECT_EQ(again.wrong, shown->wrong);
            EXPECT_EQ(again.rateText, shown->rateText);
        }
    }
}

TEST_F(EngineTest, ARightAnswerWritesItsSumIntoItsListCell) {
    // The list has four columns of 25 problems, 100 apart, with rows 18 apart. Problem 26 is the
    // first of the second column: x = 40 + 100 = 140, y = 200. Problem 25 is the last of the
    // first: y = 200 + 24 * 18 = 632. The mark sits 14 left of the text and 3 below its top.
    struct Row {
        int32_t problemNo;
        int textX, textY, markX, markY;
    } const rows[] = {
        {1, 40, 200, 26, 203},     {2, 40, 218, 26, 221},    {25, 40, 632, 26, 635},
        {26, 140, 200, 126, 203},  {51, 240, 200, 226, 203}, {76, 340, 200, 326, 203},
        {100, 340, 632, 326, 635},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.problemNo);
        // Radio item 3 gives 100 problems, enough to reach every cell in the table.
        drillShowing(3, 4, 3);
        // Jumps to the problem without answering those before it. Its sum has to be set again, as
        // drillShowing wrote only problem 1.
        state().CurrentNo = row.problemNo;
        setProblem(row.problemNo, 3, 4);
        state().TypedValue = 7;
        const Judgement judgement = *engine.checkAnswer();
        // The plus is the full-width character, so an ASCII plus would not match.
        EXPECT_EQ(judgement.cellText, "3＋4=7");
        EXPECT_EQ(judgement.cell.textX, row.textX);
        EXPECT_EQ(judgement.cell.textY, row.textY);
        EXPECT_EQ(judgement.cell.markX, row.markX);
        EXPECT_EQ(judgement.cell.markY, row.markY);
        EXPECT_GE(judgement.cell.markX, kListArea.left);
        // 18 is the height of a row: the lowest one ends at 632 + 18 = 650, which must lie above
        // the bottom of the list.
        EXPECT_LT(judgement.cell.textY + 18, kListArea.bottom);
        EXPECT_EQ(judgement.resultsFollow, row.problemNo == 100);
    }
}

TEST_F(EngineTest, EveryRewardComes) {
    // The typed value is 0 after a start, so 0 + 0 is right without a key, and each check below
    // draws another reward.
    drillShowing(0, 0);
    std::set<int32_t> rewards;
    for (int i = 0; i < 2000; ++i) {
        const Judgement judgement = *engine.checkAnswer();
        ASSERT_GE(judgement.reward, 0);
        ASSERT_LT(judgement.reward, RewardCount);
        rewards.insert(judgement.reward);
    }
    // With every reward inside the range, as many distinct values as RewardCount means that none
    // is left out.
    EXPECT_EQ(rewards.size(), static_cast<size_t>(RewardCount));
}

TEST_F(EngineTest, OnlyARightAnswerToTheLastProblemEndsTheDrill) {
    drillShowing(2, 3);
    state().CurrentNo = state().DrillSize;
    setProblem(state().CurrentNo, 2, 3);
    state().TypedValue = 4;
    // The wrong answer leaves the drill running on its last problem, so the next value can still
    // be judged.
    EXPECT_FALSE(engine.checkAnswer()->resultsFollow);
    state().TypedValue = 5;
    EXPECT_TRUE(engine.checkAnswer()->resultsFollow);
}

TEST_F(EngineTest, TypingFillsTheSlotsAndClearingEmptiesThemFromTheRight) {
    // The slot follows from the value, not from the number of keys: "05" is 5, below 10, and so
    // fills the first slot. A clear names the slot it emptied: "34c" leaves 3 and names the
    // second. Clearing any value below 10 gives 0, the wrapped negative one included.
    struct Row {
        const char* keys;
        int32_t value;
        AnswerSlot lastSlot;
    } const rows[] = {
        {"3", 3, AnswerSlot::First},
        {"34", 34, AnswerSlot::Second},
        {"34c", 3, AnswerSlot::Second},
        {"34cc", 0, AnswerSlot::First},
        {"05", 5, AnswerSlot::First},
        {"123", 123, AnswerSlot::Second},
        {"2147483647", 2147483647, AnswerSlot::Second},
        {"2147483648", INT32_MIN, AnswerSlot::First}, // a wrapped value below 0 counts as below 10
        {"2147483648c", 0, AnswerSlot::First},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        // The start empties the typed value of the row before. Nothing is judged here, so no pause
        // or result gets in the way.
        engine.start(0);
        std::optional<AnswerSlot> slot;
        for (const char* key = row.keys; *key != '\0'; ++key) {
            slot = *key == 'c' ? engine.clearDigit() : engine.typeDigit(*key - '0');
        }
        EXPECT_EQ(state().TypedValue, row.value);
        EXPECT_EQ(slot, row.lastSlot);
    }
}

TEST_F(EngineTest, AProblemShowsItsDigitsAndOneBlockPerUnitFromTheBottom) {
    const DigitPicture blank = BlankDigit, none = std::nullopt;
    // The tens place is blank below 10, and a place whose value is not 0 to 9 has no picture: 100
    // has ten tens, so none, and a 0 in the ones. Blocks are held to 0 to 9: 37 shows nine and -3
    // shows none.
    struct Row {
        int32_t operand1, operand2;
        DigitPicture tens, ones, operand2Place;
        int leftBlocks, rightBlocks;
    } const rows[] = {
        {0, 0, blank, 0, 0, 0, 0},      {9, 0, blank, 9, 0, 9, 0}, {4, 5, blank, 4, 5, 4, 5},
        {1, 8, blank, 1, 8, 1, 8},      {37, 2, 3, 7, 2, 9, 2},    {-1, 10, blank, none, none, 0, 9},
        {100, -3, none, 0, none, 9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.operand1 << " + " << row.operand2);
        engine.start(0);
        // The start already shows problem 1, so the next one shown is record 2.
        setProblem(2, row.operand1, row.operand2);
        // A leftover that showing the next problem has to empty.
        state().TypedValue = 6;
        const ProblemView view = engine.showNextProblem();
        EXPECT_EQ(view.number, 2);
        EXPECT_EQ(state().CurrentNo, 2);
        EXPECT_EQ(state().TypedValue, 0);
        EXPECT_EQ(state().ProblemTable[2].Status, StatusFirstTry);
        EXPECT_EQ(view.tens, row.tens);
        EXPECT_EQ(view.ones, row.ones);
        EXPECT_EQ(view.operand2, row.operand2Place);
        const int counts[] = {row.leftBlocks, row.rightBlocks};
        for (int column = 0; column < 2; ++column) {
            // Row 0 is the top, so a count of 4 fills the last four rows of its column.
            for (int r = 0; r < BlockRows; ++r) {
                EXPECT_EQ(view.blocks[column][r], r >= BlockRows - counts[column]) << column << ", row " << r;
            }
        }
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
        {"cleared during the pause", "c", 1, false},
        {"the last problem", "", 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drillShowing(3, 4);
        state().CurrentNo = row.problemNo;
        setProblem(row.problemNo, 3, 4);
        // A clear during the pause leaves the pause running, but the answer no longer stands, so
        // its end brings no problem. For problem 10 this call has already brought the results, and
        // the pause still counts to its end.
        type("7" + row.keysDuringPause);
        for (int i = 1; i <= 5; ++i) {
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
    }
}

TEST_F(EngineTest, ACheckDuringThePauseCancelsIt) {
    drillShowing(3, 4);
    type("7");
    tick(3);
    // No clear comes first, so the digit joins the 7: 7 * 10 + 1 = 71.
    type("1"); // 71: wrong
    EXPECT_EQ(state().OkPause, 0);
    // Ten more ticks would be enough to end the pause if it were still running.
    tick(10);
    EXPECT_EQ(state().OkPauseTicks, 3) << "the count stops where it was";
    EXPECT_EQ(state().CurrentNo, 1);
    // The value is 7 again, the right answer, but a clear is not judged, so no new pause starts.
    type("c");
    tick(1);
    EXPECT_EQ(state().OkPauseTicks, 3) << "the clear does not restart it";
    // The first answer was right, yet the later wrong one still marks the problem missed.
    EXPECT_EQ(state().ProblemTable[1].Status, StatusMissed);
}

TEST_F(EngineTest, ANewDrillStartsClean) {
    drillShowing(3, 4);
    // Wrong, cleared, then right: one problem attempted, one wrong answer and a running pause. The
    // asserts below make sure there is something for the new drill to reset.
    type("1c7");
    tick(2);
    ASSERT_EQ(state().AttemptedCount, 1);
    ASSERT_EQ(state().WrongCount, 1);
    ASSERT_EQ(state().OkPause, 1);
    ASSERT_EQ(state().OkPauseTicks, 2);

    struct Row {
        int radioItem;
        int32_t drillSize;
    } const rows[] = {{0, 10}, {1, 20}, {2, 50}, {3, 100}};
    // Only the first row meets the counters left by "1c7"; the later rows follow a drill in which
    // nothing was typed.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radioItem);
        // Marks the whole deck of 110, beyond the longest drill of 100, to show how far the start
        // resets the statuses.
        for (int k = 1; k <= 110; ++k) {
            state().ProblemTable[k].Status = StatusMissed;
        }
        const ProblemView first = engine.start(row.radioItem);
        EXPECT_EQ(first.number, 1);
        EXPECT_EQ(state().DrillSize, row.drillSize);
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
        for (int k = 2; k <= row.drillSize; ++k) {
            ASSERT_EQ(state().ProblemTable[k].Status, StatusNotShown) << k;
        }
        // The reset stops at the drill's size: after a drill of 10, record 11 is still missed.
        EXPECT_EQ(state().ProblemTable[row.drillSize + 1].Status, StatusMissed)
            << "records beyond the drill keep what the deck copy carried";
    }
}

TEST_F(EngineTest, TheResultsCountTheProblemsDoneAndTruncateTheRate) {
    // The rate is firstTry * 100 / attempted with the fraction dropped: 2 of 3 is 66.6, shown as
    // "66%". With no problem done there is nothing to divide by, and the text is empty.
    struct Row {
        std::string statuses; // one letter per problem done: f first try, m missed
        int32_t wrong;
        int32_t firstTry;
        const char* rate;
    } const rows[] = {
        {"", 0, 0, ""}, {"ffm", 1, 2, "66%"}, {"fff", 0, 3, "100%"}, {"mm", 4, 0, "0%"}, {"f", 0, 1, "100%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.statuses);
        engine.start(0);
        for (size_t k = 0; k < row.statuses.size(); ++k) {
            // The statuses are written directly, with 1 added because the string counts from 0 and
            // the records from 1.
            state().ProblemTable[static_cast<int>(k) + 1].Status =
                row.statuses[k] == 'f' ? StatusFirstTry : StatusMissed;
        }
        state().AttemptedCount = static_cast<int32_t>(row.statuses.size());
        state().WrongCount = row.wrong;

        for (const char* showing : {"first", "again"}) {
            SCOPED_TRACE(showing);
            const Results results = engine.results();
            EXPECT_EQ(results.attempted, state().AttemptedCount);
            EXPECT_EQ(results.firstTry, row.firstTry);
            EXPECT_EQ(results.wrong, row.wrong);
            EXPECT_EQ(results.rateText, row.rate);
            EXPECT_EQ(state().DrillMode, ModeEnded);
            // The number is handed over in the Results; the field in the state reads 0 afterwards,
            // so it cannot be taken from there.
            EXPECT_EQ(state().FirstTryCount, 0);
        }
    }
}

TEST_F(EngineTest, TheTimeCountsWhileTheDrillRunsAndShowsOnceAfterTheResults) {
    // One tick is a tenth of a second and part seconds are dropped: 599 ticks are 59.9 s, shown as
    // 59. Minutes do not roll over into hours: 37000 ticks are 3700 s, or 61 min 40 s.
    struct Row {
        int32_t tenths, minutes, seconds;
    } const rows[] = {{0, 0, 0}, {9, 0, 0}, {50, 0, 5}, {599, 0, 59}, {600, 1, 0}, {37000, 61, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tenths);
        engine.start(0);
        for (int32_t i = 0; i < row.tenths; ++i) {
            ASSERT_FALSE(engine.timeTick().has_value());
        }
        EXPECT_EQ(state().ElapsedTenths, row.tenths);
        // Has to come before the next tick: while the drill runs, a tick only counts and returns
        // nothing.
        engine.results();
        // This tick hands out the time and makes the drill idle without adding to ElapsedTenths.
        const std::optional<ElapsedTime> time = engine.timeTick();
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->minutes, row.minutes);
        EXPECT_EQ(time->seconds, row.seconds);
        EXPECT_EQ(state().DrillMode, ModeIdle);
        EXPECT_FALSE(engine.timeTick().has_value()) << "the time shows once";
        EXPECT_EQ(state().ElapsedTenths, row.tenths) << "nothing counts once the drill has ended";
    }
}

} // namespace
