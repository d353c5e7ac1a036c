// The drill's rules: starting a drill, showing a problem, typing and judging answers, the pause after a right
// answer, the results and the time. Each function changes the drill state as one event of the window does and
// returns what the window must show for it; the window only shows it.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The drill counts its time and its pause in ticks of this period.
inline constexpr std::chrono::milliseconds TickPeriod{100};

// The deck holds two passes of the 55 sums; a drill is at most this long.
inline constexpr int32_t MaxDrillSize = 100;

// A problem as the drill asks it: its number in the drill, from 1, and its sum.
struct ProblemView {
    int32_t number;
    int32_t operand1, operand2, answer;
};

// The two digit places of an answer: its first digit, and every later one.
enum class AnswerSlot { First, Second };

enum class Mark { None, FirstTry, Missed };

struct Judgement {
    bool right;
    // The problem judged.
    ProblemView problem{};
    // A right answer: its reward, drawn from the rewards the engine was made with, and the mark of the solved
    // sum.
    int32_t reward = 0;
    Mark mark = Mark::None;
    // A right answer to the drill's last problem ends the drill.
    bool resultsFollow = false;
};

// A typed digit: the slot that shows it, and the judgement of the value it makes, which comes at once.
struct TypedDigit {
    AnswerSlot slot;
    Judgement judgement;
};

struct Results {
    int32_t attempted, firstTry, wrong;
    // The first-try rate in whole percent, truncated; none when no answer has been judged.
    std::optional<int32_t> ratePercent;
    // Every problem of the drill was answered, each at the first try: a drill stopped early is not done.
    bool allDone = false;
    // These results ended a running drill; the same results shown again (the stop button on the results
    // screen, or before any drill) end none.
    bool endedDrill = false;
};

// A sum still to practise after a drill, once however often the drill asked it.
struct SumToPractise {
    TProblem problem;
    // How many of the drill's problems with this sum were missed at the first try; 0 for a sum of a drill of
    // given problems that the drill did not reach before it was stopped.
    int32_t misses = 0;
};

struct ElapsedTime {
    int32_t minutes, seconds;
};

struct PauseTick {
    bool ended = false;                     // the pause is over and the answer's places are empty
    std::optional<ProblemView> nextProblem; // shown when the pause ends on a right answer that still stands
};

// How one problem of a drill went: its sum, the wrong answers it took, and when it was shown and answered
// right, in the drill's time in tenths of a second; a problem never answered right has no right time.
struct ProblemOutcome {
    int32_t operand1, operand2;
    int32_t wrongAnswers = 0;
    int32_t shownAtTenths = 0;
    std::optional<int32_t> rightAtTenths;
    bool rightAtFirstTry() const { return rightAtTenths.has_value() && wrongAnswers == 0; }
};

// Given every deck the engine deals, as records 1..its length, before its first problem is shown; it may
// change the sums of chosen records (each with its answer). A test chooses the sums it needs through it.
using DeckSource = std::function<void(std::span<TProblem> deck)>;

class DrillEngine {
  public:
    // rewards: how many rewards a right answer draws from (at least 1); deckSource: none, or what every
    // freshly dealt deck goes through.
    explicit DrillEngine(int32_t rewards, RandomSource random = RandomSource(), DeckSource deckSource = {})
        : rewards_(std::max(rewards, 1)), random_(random), deckSource_(std::move(deckSource)) {}

    // The drill state, to read.
    const DrillState& state() const { return state_; }
    // How each problem the current or last drill has shown went, in the order shown.
    const std::vector<ProblemOutcome>& outcomes() const { return outcomes_; }

    // A new drill of drillSize problems (1..MaxDrillSize) on a fresh deck. It starts clean: the problems
    // done, the wrong answers and a pause still running are reset. Returns problem 1.
    ProblemView start(int32_t drillSize);
    // A new drill of exactly the given problems (each a sum with its answer; duplicates stay), in a uniform
    // shuffle, as long as they are; it starts clean as any drill does. No drill starts for an empty list or
    // one longer than MaxDrillSize. Returns problem 1.
    std::optional<ProblemView> startWith(std::span<const TProblem> problems);
    // A new drill of the sums the last drill leaves to practise (sumsToPractise), as startWith starts it;
    // none when it leaves none.
    std::optional<ProblemView> startOnceMore();

    // Advances to the next problem of the deck, marks it shown and clears the typed value.
    ProblemView showNextProblem();

    // Appends a digit to the typed value and judges the value against the problem on screen: every digit is
    // judged the moment it is typed. A digit is taken only while a drill runs and waits for an answer, and
    // only into a free slot: before the first drill, on the results screen and in the pause after a right
    // answer a key changes nothing, so a double click or a held key never turns a right answer into a wrong
    // one and the results stay as they were shown; a third digit, after two of any kind ("0 0" too), waits
    // for a clear.
    std::optional<TypedDigit> typeDigit(int32_t digit);
    // Drops the last typed digit; returns the slot to blank. Taken when a digit would be, whatever the slots
    // hold.
    std::optional<AnswerSlot> clearDigit();

    // One tick of the pause after a right answer; at its end the next problem comes.
    PauseTick pauseTick();

    // Ends the drill and gives its results: the counts and the first-try rate of the problems done;
    // FirstTryCount keeps its count. The typed value goes, and a pause still running only ends when its ticks
    // are done; no further problem comes until the next start. Ending an ended drill gives the same results.
    Results finish();

    // The sums the last drill leaves to practise, each once, in the order they first came: those missed at
    // the first try and, for a drill of given problems stopped early, those it did not reach (the problem on
    // screen among them unless it was answered). A drill of the deck stopped early has missed only what it
    // missed: a hundred problems were never all meant to be done.
    std::vector<SumToPractise> sumsToPractise() const;
    // The problems of sumsToPractise, as the next drill of startWith takes them.
    std::vector<TProblem> missedProblems() const;

    // One tick of the clock: counts the time while a drill runs; the first tick after the drill ends gives
    // the time.
    std::optional<ElapsedTime> timeTick();

  private:
    // Hands the deck just dealt to the deck source, if there is one.
    void passDealtDeck();
    // Starts the drill on the deck as it stands: the counters are reset and problem 1 is shown.
    ProblemView begin(int32_t drillSize);
    bool running() const;
    // A drill runs and no right answer is pausing before the next problem.
    bool takesKeys() const;
    Judgement checkAnswer();

    DrillState state_;
    std::vector<ProblemOutcome> outcomes_;
    int32_t rewards_;
    RandomSource random_;
    DeckSource deckSource_;
};
