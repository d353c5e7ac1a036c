// The drill's rules: starting a drill, showing a problem, typing and judging answers, the pause after a right
// answer, the results and the time. Each function changes the drill state as one event of the window does and
// returns what the window must show for it; the window only shows it.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"
#include "drill/running_list.h"

#include <array>
#include <optional>
#include <string>

// The picture a digit place is given: a digit 0..9, or BlankDigit for the blank picture. No value means that
// there is no picture for it, and the place keeps the one it shows.
inline constexpr int32_t BlankDigit = 10;
using DigitPicture = std::optional<int32_t>;

inline constexpr int32_t RewardCount = 19;
inline constexpr int BlockRows = 9;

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
    // A right answer: the reward picture (0..RewardCount-1), the solved sum written into its list cell, its
    // mark.
    int32_t reward = 0;
    ListCell cell{};
    std::string cellText; // UTF-8, e.g. "3＋4=7"
    Mark mark = Mark::None;
    // A right answer to the drill's last problem ends the drill.
    bool resultsFollow = false;
};

struct Results {
    int32_t attempted, firstTry, wrong;
    std::string rateText; // "66%", or empty when no answer has been judged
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
    DrillState& state() { return state_; }
    const DrillState& state() const { return state_; }
    RandomSource& random() { return random_; }

    // A new drill of the radio item's size (0..3 → 10, 20, 50, 100 problems) on a fresh deck. It starts
    // clean: the problems done, the wrong answers and an OK pause still running are reset, and the window
    // hides "ＯＫ!" and blanks the answer slots. Returns problem 1.
    ProblemView start(int radioItem);

    // Advances to the next problem of the deck, marks it shown and clears the typed value.
    ProblemView showNextProblem();

    // Appends a digit to the typed value (wrapping at 32 bits); returns the slot that shows it. The window
    // judges the answer right after. Only a running drill takes digits: before the first drill and on the
    // results screen a key changes nothing, so the results stay as they were shown.
    std::optional<AnswerSlot> typeDigit(int32_t digit);
    // Drops the last typed digit; returns the slot to blank. Only while a drill runs, as typing.
    std::optional<AnswerSlot> clearDigit();

    // Judges the typed value against the problem on screen; nothing at all unless a drill runs.
    std::optional<Judgement> checkAnswer();

    // One tick of Timer1, which counts the pause after a right answer.
    PauseTick pauseTick();

    // Ends the drill: the counts and the first-try rate of the problems done. The typed value goes, and a
    // pause still running only takes "ＯＫ!" away when it ends; no further problem comes until the next
    // start.
    Results results();

    // One tick of Timer2: counts the time while a drill runs; the first tick after the results gives the
    // time.
    std::optional<ElapsedTime> timeTick();

  private:
    bool running() const;

    DrillState state_;
    RandomSource random_;
};

// The picture of a value 0..9; no picture for any other value.
DigitPicture digitPicture(int32_t value);
