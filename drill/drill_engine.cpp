// The drill's rules over its one state: what each event of the window changes, and what it must show.
#include "drill/drill_engine.h"

#include "drill/deck.h"
#include "drill/wrapping.h"

#include <algorithm>

namespace {
// The pause after a right answer lasts six ticks, 0.5 to 0.6 s.
constexpr int32_t kPauseTicks = std::chrono::milliseconds(600) / TickPeriod;
constexpr int32_t kTicksPerSecond = std::chrono::seconds(1) / TickPeriod;
// An answer has this many digit places, and a zero takes one as any digit does.
constexpr int32_t kAnswerDigits = 2;
static_assert(kPauseTicks >= 1 && kTicksPerSecond >= 1, "the tick period divides the pause and the second");
} // namespace

ProblemView DrillEngine::start(int32_t drillSize) {
    buildDrillDeck(state_, random_);
    passDealtDeck();
    state_.GivenProblems = false;
    return begin(std::clamp(drillSize, 1, MaxDrillSize));
}

std::optional<ProblemView> DrillEngine::startOnceMore() {
    return startWith(missedProblems());
}

std::optional<ProblemView> DrillEngine::startWith(std::span<const TProblem> problems) {
    if (problems.empty() || std::ssize(problems) > MaxDrillSize) {
        return std::nullopt;
    }
    dealProblems(state_, problems, random_);
    passDealtDeck();
    state_.GivenProblems = true;
    return begin(state_.ProblemCount);
}

void DrillEngine::passDealtDeck() {
    if (deckSource_) {
        deckSource_(
            std::span<TProblem>(&state_.ProblemTable[1], static_cast<std::size_t>(state_.ProblemCount)));
    }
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
    outcomes_.clear();
    return showNextProblem();
}

ProblemView DrillEngine::showNextProblem() {
    state_.TypedValue = 0;
    state_.TypedDigits = 0;
    ++state_.CurrentNo;
    TProblem& problem = state_.ProblemTable[state_.CurrentNo];
    problem.Status = StatusFirstTry;
    outcomes_.push_back({problem.Operand1, problem.Operand2, 0, state_.ElapsedTenths, std::nullopt});

    return ProblemView{state_.CurrentNo, problem.Operand1, problem.Operand2, problem.Answer};
}

bool DrillEngine::running() const {
    return state_.DrillMode == ModeRunning;
}

bool DrillEngine::takesKeys() const {
    return running() && state_.OkPause == 0;
}

std::optional<TypedDigit> DrillEngine::typeDigit(int32_t digit) {
    // The answer has two slots: a third digit is not taken, so the value is always what the slots show. A
    // leading 0 is a digit too, or a child mashing 0 would be judged wrong at every press.
    if (!takesKeys() || state_.TypedDigits >= kAnswerDigits) {
        return std::nullopt;
    }
    state_.TypedValue = appendDigit(state_.TypedValue, digit);
    ++state_.TypedDigits;
    const AnswerSlot slot = state_.TypedValue < 10 ? AnswerSlot::First : AnswerSlot::Second;
    return TypedDigit{slot, checkAnswer()};
}

std::optional<AnswerSlot> DrillEngine::clearDigit() {
    if (!takesKeys()) {
        return std::nullopt;
    }
    // A value below 10 stands in the first slot alone, however many zeros came before it.
    if (state_.TypedValue < 10) {
        state_.TypedValue = 0;
        state_.TypedDigits = 0;
        return AnswerSlot::First;
    }
    state_.TypedValue /= 10;
    state_.TypedDigits = 1;
    return AnswerSlot::Second;
}

// A running drill always shows a problem: the start shows problem 1 before it returns.
Judgement DrillEngine::checkAnswer() {
    state_.AttemptedCount = state_.CurrentNo;
    state_.OkPause = 0;
    TProblem& problem = state_.ProblemTable[state_.CurrentNo];
    Judgement judgement{};
    judgement.right = state_.TypedValue == problem.Answer;
    judgement.problem = ProblemView{state_.CurrentNo, problem.Operand1, problem.Operand2, problem.Answer};

    if (judgement.right) {
        judgement.reward = random_.below(rewards_);
        state_.OkPause = 1;
        state_.OkPauseTicks = 0;
        if (problem.Status == StatusFirstTry) {
            judgement.mark = Mark::FirstTry;
        } else if (problem.Status == StatusMissed) {
            judgement.mark = Mark::Missed;
        }
        judgement.resultsFollow = state_.CurrentNo == state_.DrillSize;
        outcomes_.back().rightAtTenths = state_.ElapsedTenths;
    } else {
        problem.Status = StatusMissed;
        ++state_.WrongCount;
        ++outcomes_.back().wrongAnswers;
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

Results DrillEngine::finish() {
    const bool wasRunning = running();
    state_.FirstTryCount = 0;
    for (int32_t k = 1; k <= state_.AttemptedCount; ++k) {
        if (state_.ProblemTable[k].Status == StatusFirstTry) {
            ++state_.FirstTryCount;
        }
    }
    state_.DrillMode = ModeEnded;
    state_.TypedValue = 0;
    state_.TypedDigits = 0;
    Results shown{state_.AttemptedCount, state_.FirstTryCount, state_.WrongCount, {}};
    if (state_.AttemptedCount > 0) {
        shown.ratePercent = state_.FirstTryCount * 100 / state_.AttemptedCount;
    }
    // The last problem was judged and, like every other, never wrong: the right answer that ended the drill.
    shown.allDone = state_.DrillSize > 0 && state_.AttemptedCount == state_.DrillSize &&
                    state_.FirstTryCount == state_.DrillSize;
    shown.endedDrill = wasRunning;
    // The counts stay until the next start, so showing the results again shows the same numbers.
    return shown;
}

std::vector<SumToPractise> DrillEngine::sumsToPractise() const {
    // A problem was tried once it was judged; those after the last one judged were never tried, or never
    // shown, and only a drill of given problems still owes them.
    const int32_t last = state_.GivenProblems ? state_.DrillSize : state_.AttemptedCount;
    std::vector<SumToPractise> sums;
    for (int32_t k = 1; k <= last; ++k) {
        const TProblem& problem = state_.ProblemTable[k];
        const bool tried = k <= state_.AttemptedCount;
        const bool missed = tried && problem.Status == StatusMissed;
        if (tried && !missed) {
            continue;
        }
        auto same = std::ranges::find_if(sums, [&problem](const SumToPractise& sum) {
            return sum.problem.Operand1 == problem.Operand1 && sum.problem.Operand2 == problem.Operand2;
        });
        if (same == sums.end()) {
            same = sums.insert(sums.end(), SumToPractise{problem});
        }
        same->misses += missed ? 1 : 0;
    }
    return sums;
}

std::vector<TProblem> DrillEngine::missedProblems() const {
    std::vector<TProblem> problems;
    for (const SumToPractise& sum : sumsToPractise()) {
        problems.push_back(sum.problem);
    }
    return problems;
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
