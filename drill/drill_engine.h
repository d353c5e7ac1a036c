// The drill's rules: starting a drill, showing a problem, typing and judging answers, the pause after a right
// answer, the results and the time. Each function changes the drill state as one event of the window does and
// returns what the window must show for it; the window only shows it.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Both timers tick at this period; the drill counts its time and its pause in their ticks.
inline constexpr std::chrono::milliseconds TickPeriod{100};

// The picture a digit place is given: a digit 0..9, or BlankDigit for the blank picture. No value means that
// there is no picture for it, and the place keeps the one it shows.
inline constexpr int32_t BlankDigit = 10;
using DigitPicture = std::optional<int32_t>;

inline constexpr int32_t RewardCount = 19;
inline constexpr int BlockRows = 9;
// The deck holds two passes of the 55 sums; a drill is at most this long.
inline constexpr int32_t MaxDrillSize = 100;

struct ProblemView {
    int32_t number;          // the problem number, from 1
    DigitPicture tens, ones; // the first addend's two places
    DigitPicture operand2;   // the second addend's one place
    // For each column (0 counts the first addend, 1 the second) and each row from the top: is its block
    // shown.
    std::array<std::array<bool, BlockRows>, 2> blocks;
};

// The two answer slots after "＝": the first digit of an answer, and every later one.
enum class AnswerSlot { First, Second };

enum class Mark { None, FirstTry, Missed };

struct Judgement {
    bool right;
    // A right answer: the reward picture (0..RewardCount-1), and the solved sum for the running list, at the
    // problem's number, with its mark.
    int32_t reward = 0;
    int32_t problemNumber = 0;
    std::string sumText; // UTF-8, e.g. "3＋4=7"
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
    std::string rateText; // "66%", or empty when no answer has been judged
    // Every problem of the drill was answered, each at the first try: a drill stopped early is not done.
    bool allDone = false;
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
    bool ended = false;                     // "ＯＫ!" goes and the answer slots are blanked
    std::optional<ProblemView> nextProblem; // shown when the pause ends on a right answer that still stands
};

class DrillEngine {
  public:
    explicit DrillEngine(RandomSource random = RandomSource()) : random_(random) {}

    // The drill state, to read.
    const DrillState& state() const { return state_; }

    // A new drill of drillSize problems (1..MaxDrillSize) on a fresh deck. It starts clean: the problems
    // done, the wrong answers and an OK pause still running are reset, and the window hides "ＯＫ!" and
    // blanks the answer slots. Returns problem 1.
    ProblemView start(int32_t drillSize);
    // A new drill of exactly the given problems (each a sum with its answer; duplicates stay), in a uniform
    // shuffle, as long as they are; it starts clean as any drill does. No drill starts for an empty list or
    // one longer than MaxDrillSize. Returns problem 1.
    std::optional<ProblemView> startWith(std::span<const TProblem> problems);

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

    // One tick of Timer1, which counts the pause after a right answer; at its end the next problem comes.
    PauseTick pauseTick();

    // Ends the drill: the counts and the first-try rate of the problems done; FirstTryCount keeps its count.
    // The typed value goes, and a pause still running only takes "ＯＫ!" away when it ends; no further
    // problem comes until the next start.
    Results results();

    // The sums the last drill leaves to practise, each once, in the order they first came: those missed at
    // the first try and, for a drill of given problems stopped early, those it did not reach (the problem on
    // screen among them unless it was answered). A drill of the deck stopped early has missed only what it
    // missed: a hundred problems were never all meant to be done.
    std::vector<SumToPractise> sumsToPractise() const;
    // The problems of sumsToPractise, as the next drill of startWith takes them.
    std::vector<TProblem> missedProblems() const;

    // One tick of Timer2: counts the time while a drill runs; the first tick after the results gives the
    // time.
    std::optional<ElapsedTime> timeTick();

    // The one seam for tests: record number of the deck becomes operand1 + operand2. A problem already on
    // screen is judged against its new sum from the next digit on.
    void setProblem(int32_t number, int32_t operand1, int32_t operand2);

  private:
    // Starts the drill on the deck as it stands: the counters are reset and problem 1 is shown.
    ProblemView begin(int32_t drillSize);
    bool running() const;
    // A drill runs and no right answer is pausing before the next problem.
    bool takesKeys() const;
    Judgement checkAnswer();

    DrillState state_;
    RandomSource random_;
};

// The picture of a value 0..9; no picture for any other value.
DigitPicture digitPicture(int32_t value);
