// The drill's rules over its one state: what each event of the window changes, and what it must show.
#include "drill/drill_engine.h"

#include "drill/deck.h"
#include "drill/wrapping.h"

#include <algorithm>

namespace {
// "ＯＫ!" stands for six ticks, 0.5 to 0.6 s after the right answer.
constexpr int32_t kPauseTicks = std::chrono::milliseconds(600) / TickPeriod;
constexpr int32_t kTicksPerSecond = std::chrono::seconds(1) / TickPeriod;
static_assert(kPauseTicks >= 1 && kTicksPerSecond >= 1, "the tick period divides the pause and the second");
} // namespace

DigitPicture digitPicture(int32_t value) {
    if (value >= 0 && value <= 9) {
        return value;
    }
    return std::nullopt;
}

ProblemView DrillEngine::start(int32_t drillSize) {
    buildDrillDeck(state_, random_);
    return begin(std::clamp(drillSize, 1, MaxDrillSize));
}

std::optional<ProblemView> DrillEngine::startWith(std::span<const TProblem> problems) {
    if (problems.empty() || std::ssize(problems) > MaxDrillSize) {
        return std::nullopt;
    }
    dealProblems(state_, problems, random_);
    return begin(state_.ProblemCount);
}

ProblemView DrillEngine::begin(int32_t drillSize) {
    state_.DrillMode = ModeRunning;
    state_.ElapsedTenths = 0;
    state_.AttemptedCount = 0;
    state_.FirstTryCount = 0;
    state_.WrongCount = 0;
    state_.OkPause = 0;
    state_.OkPauseTicks = 0;
    state_.CurrentNo = 0;
    state_.DrillSize = drillSize;
    for (int32_t k = 1; k <= state_.DrillSize; ++k) {
        state_.ProblemTable[k].Status = StatusNotShown;
    }
    return showNextProblem();
}

ProblemView DrillEngine::showNextProblem() {
    state_.TypedValue = 0;
    ++state_.CurrentNo;
    TProblem& problem = state_.ProblemTable[state_.CurrentNo];
    problem.Status = StatusFirstTry;

    ProblemView view{};
    view.number = state_.CurrentNo;
    // The tens place stays blank for a one-digit first addend; the ones place shows 0 as a digit.
    const int32_t tens = problem.Operand1 / 10;
    view.tens = tens == 0 ? DigitPicture(BlankDigit) : digitPicture(tens);
    view.ones = digitPicture(problem.Operand1 % 10);
    view.operand2 = digitPicture(problem.Operand2);
    // Each column shows one block per unit of its addend, filled from the bottom row up.
    const int32_t addends[] = {problem.Operand1, problem.Operand2};
    for (int column = 0; column < 2; ++column) {
        for (int row = 1; row <= BlockRows; ++row) {
            view.blocks[column][row - 1] = addends[column] >= 10 - row;
        }
    }
    return view;
}

bool DrillEngine::running() const {
    return state_.DrillMode == ModeRunning;
}

bool DrillEngine::takesKeys() const {
    return running() && state_.OkPause == 0;
}

std::optional<TypedDigit> DrillEngine::typeDigit(int32_t digit) {
    // The answer has two slots: a third digit is not taken, so the value is always what the slots show.
    if (!takesKeys() || state_.TypedValue >= 10) {
        return std::nullopt;
    }
    state_.TypedValue = appendDigit(state_.TypedValue, digit);
    const AnswerSlot slot = state_.TypedValue < 10 ? AnswerSlot::First : AnswerSlot::Second;
    return TypedDigit{slot, checkAnswer()};
}

std::optional<AnswerSlot> DrillEngine::clearDigit() {
    if (!takesKeys()) {
        return std::nullopt;
    }
    if (state_.TypedValue < 10) {
        state_.TypedValue = 0;
        return AnswerSlot::First;
    }
    state_.TypedValue /= 10;
    return AnswerSlot::Second;
}

// A running drill always shows a problem: the start shows problem 1 before it returns.
Judgement DrillEngine::checkAnswer() {
    state_.AttemptedCount = state_.CurrentNo;
    state_.OkPause = 0;
    TProblem& problem = state_.ProblemTable[state_.CurrentNo];
    Judgement judgement{};
    judgement.right = state_.TypedValue == problem.Answer;

    if (judgement.right) {
        judgement.reward = random_.below(RewardCount);
        judgement.problemNumber = state_.CurrentNo;
        judgement.sumText = std::to_string(problem.Operand1) + "＋" + std::to_string(problem.Operand2) + "=" +
                            std::to_string(problem.Answer);
        state_.OkPause = 1;
        state_.OkPauseTicks = 0;
        if (problem.Status == StatusFirstTry) {
            judgement.mark = Mark::FirstTry;
        } else if (problem.Status == StatusMissed) {
            judgement.mark = Mark::Missed;
        }
        judgement.resultsFollow = state_.CurrentNo == state_.DrillSize;
    } else {
        problem.Status = StatusMissed;
        ++state_.WrongCount;
    }
    return judgement;
}

PauseTick DrillEngine::pauseTick() {
    if (state_.OkPause == 1) {
        ++state_.OkPauseTicks;
    }
    if (state_.OkPauseTicks < kPauseTicks) {
        return {};
    }
    state_.OkPause = 0;
    state_.OkPauseTicks = 0;
    PauseTick tick;
    tick.ended = true;
    // The right answer stands through the pause, which takes no keys.
    if (running() && state_.CurrentNo < state_.DrillSize) {
        tick.nextProblem = showNextProblem();
    }
    return tick;
}

Results DrillEngine::results() {
    state_.FirstTryCount = 0;
    for (int32_t k = 1; k <= state_.AttemptedCount; ++k) {
        if (state_.ProblemTable[k].Status == StatusFirstTry) {
            ++state_.FirstTryCount;
        }
    }
    state_.DrillMode = ModeEnded;
    state_.TypedValue = 0;
    Results shown{state_.AttemptedCount, state_.FirstTryCount, state_.WrongCount, {}};
    if (state_.AttemptedCount > 0) {
        shown.rateText = std::to_string(state_.FirstTryCount * 100 / state_.AttemptedCount) + "%";
    }
    // The counts stay until the next start, so showing the results again shows the same numbers.
    return shown;
}

std::vector<TProblem> DrillEngine::missedProblems() const {
    // A problem counts once it was judged: the problems after the last one answered were never tried, or
    // never shown.
    std::vector<TProblem> missed;
    for (int32_t k = 1; k <= state_.AttemptedCount; ++k) {
        if (state_.ProblemTable[k].Status == StatusMissed) {
            missed.push_back(state_.ProblemTable[k]);
        }
    }
    return missed;
}

std::optional<ElapsedTime> DrillEngine::timeTick() {
    if (state_.DrillMode == ModeRunning) {
        ++state_.ElapsedTenths;
    }
    if (state_.DrillMode != ModeEnded) {
        return std::nullopt;
    }
    state_.DrillMode = ModeIdle;
    const int32_t seconds = state_.ElapsedTenths / kTicksPerSecond;
    return ElapsedTime{seconds / 60, seconds % 60};
}

void DrillEngine::setProblem(int32_t number, int32_t operand1, int32_t operand2) {
    TProblem& problem = state_.ProblemTable[number];
    problem.Operand1 = operand1;
    problem.Operand2 = operand2;
    problem.Answer = operand1 + operand2;
}
