// The controls each region of the window works on, under names that say what they are, as the window
// definition gives them out once the controls exist.
#pragma once

#include "app/form_controls.h"
#include "app/problem_view.h"
#include "app/window_definition.h"

#include <array>

class QLineEdit;
class QPushButton;
class QTimer;

// The holders of the digit pictures 0..9, and at BlankDigit of the blank.
using DigitHolders = std::array<ImageControl*, BlankDigit + 1>;

struct KeypadParts {
    struct Key {
        ImageControl* picture;
        ImageControl* pressedFace;
        int32_t digit; // 0..9, or ClearKey
    };
    // In the window's order: 7 8 9, 4 5 6, 1 2 3, 0 C.
    std::array<Key, KeypadKeyCount> keys;
    // Keeps the face of the key that is down while the key shows its pressed face.
    ImageControl* faceStore;
    // The dimmed keypad above the keys between drills.
    ImageControl* cover;
};

struct ProblemLineParts {
    // The problem number's box, where the focus stands through a drill and a screen reader reads the problem.
    QLineEdit* numberBox;
    // The first addend's tens and ones, the second addend, the answer's two digits and the place after them.
    ImageControl *tens, *ones, *operand2, *answerFirst, *answerSecond, *answerAfter;
    QLabel *plusSign, *equalsSign;
    DigitHolders digits;
};

struct FeedbackParts {
    // Where the wrong-answer mouse and a reward show, and the holder of the mouse's picture.
    ImageControl *mouse, *reward, *mousePicture;
    // The holders of the rewards, in the order of the engine's reward index.
    std::array<ImageControl*, RewardCount> rewards;
    QLabel *wrongWords, *rightWords;
};

struct HintPanelParts {
    QFrame* panel;
    QPushButton* button;
    // Each column from its top row down: 0 counts the first addend, 1 the second.
    std::array<std::array<ImageControl*, BlockRows>, 2> blocks;
};

struct RunningListParts {
    // The holders of the marks of a sum solved at the first try and of one missed first.
    const ImageControl *firstTryMark, *missedMark;
    // Where a screen reader reads the list, over the list that the window draws.
    ReadingStop* stop;
};

// A number of the results and its caption; a screen reader names the box by its spoken name.
struct ResultRow {
    QLineEdit* number;
    QLabel* caption;
    const char* captionText;
    const char* spokenName;
};

struct ResultsParts {
    // The counts in the order their captions stand, top to bottom: problems, first try, wrong, rate.
    std::array<ResultRow, 4> counts;
    // The time's minutes and seconds.
    std::array<ResultRow, 2> time;
    // The sums to practise, and the button that starts a drill of just those.
    QLabel* missedSums;
    QPushButton* onceMoreButton;
    // "しんきろく!", beside the time of a drill done faster than ever.
    QLabel* newBest;
};

// The window's own controls that no region owns: the drill lengths, the start and stop buttons, and the
// timers of the pause and of the clock.
struct DrillControlParts {
    RadioGroup* lengths;
    QPushButton *startButton, *stopButton;
    // Opens the record of the drills kept; shown only when no drill runs and a history is kept.
    QPushButton* recordButton;
    QTimer *pauseTimer, *clockTimer;
};

KeypadParts keypadParts(const FormControls& controls);
ProblemLineParts problemLineParts(const FormControls& controls);
FeedbackParts feedbackParts(const FormControls& controls);
HintPanelParts hintPanelParts(const FormControls& controls);
RunningListParts runningListParts(const FormControls& controls);
ResultsParts resultsParts(const FormControls& controls);
DrillControlParts drillControlParts(const FormControls& controls);
