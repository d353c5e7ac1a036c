// The window definition as data: one row per control, in the order that decides their stacking.
#pragma once

#include "app/form_controls.h"
#include "app/problem_view.h"
#include "app/window_fonts.h"
#include "assets/picture_table.h"
#include "drill/drill_engine.h"

#include <QChar>
#include <Qt>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

class QWidget;

// The member a row creates; its type says which kind of control it is.
using ControlMember =
    std::variant<ImageControl * FormControls::*, QLabel * FormControls::*, QLineEdit * FormControls::*,
                 QPushButton * FormControls::*, RadioGroup * FormControls::*, QFrame * FormControls::*,
                 ReadingStop * FormControls::*>;

// Where a control is placed: in the window, or in the hint panel.
enum class Parent { Window, HintPanel };

struct ControlRow {
    ControlMember member;
    const char* name;
    int left, top, width, height; // width and height 0: a label sized to its text
    bool visible;
    const char* caption;
    FontRole font = FontRole::Default;
    bool stretch = false;
    Parent parent = Parent::Window;
    // The picture an image control opens with: the one it shows, or, hidden, keeps for others to copy.
    std::optional<Picture> picture = std::nullopt;
};

std::span<const ControlRow> windowDefinition();
// The control a row is placed in, for a row not placed in the window itself.
QWidget* parentControl(const FormControls& controls, Parent parent);

// The window's timers: the pause after a right answer and the clock, each ticking at the drill's tick.
struct TimerRow {
    QTimer* FormControls::*member;
    const char* name;
};
std::span<const TimerRow> timerRows();

// The drill lengths' radio items, each with the length of drill it starts; the one selected when the window
// opens.
struct DrillLength {
    const char* label;
    int32_t problems;
};
inline constexpr DrillLength kDrillLengths[] = {
    {"１０だい", 10}, {"２０だい", 20}, {"５０だい", 50}, {"１００だい", 100}};
inline constexpr int kDrillLengthAtStart = 3;

// The order in which the focus moves; for the radio group, its selected item.
std::span<const ControlMember> focusOrder();

// Names that screen readers give to controls that show no text of their own (beside the keys, digits,
// rewards and the results' boxes, which their tables name).
struct AccessibleName {
    ControlMember member;
    const char* name;
};
std::span<const AccessibleName> accessibleNames();

using ImageMember = ImageControl* FormControls::*;

// The keypad, in the window's order: 7 8 9, 4 5 6, 1 2 3, 0 C. The window serves every key's click,
// mouse-down and mouse-up through one handler each, given the key's row, as a calculator serves its digits.
inline constexpr int32_t ClearKey = -1;
inline constexpr std::size_t KeypadKeyCount = 11;
struct KeypadKey {
    ImageMember picture;
    ImageMember pressedFace;
    int32_t digit; // 0..9, or ClearKey
};
std::span<const KeypadKey, KeypadKeyCount> keypadTable();
// "0".."9", or "C".
const char* keyLabel(const KeypadKey& key);

// The holders of the digit pictures 0..9, and at BlankDigit of the blank.
std::span<const ImageMember, BlankDigit + 1> digitHolders();

// The reward pictures, in the order of the engine's reward index.
inline constexpr int32_t RewardCount = 19;
struct Reward {
    ImageMember holder;
    const char* name;
};
std::span<const Reward, RewardCount> rewardTable();

// The hint panel's two columns of counting blocks (0 counts the first addend, 1 the second), top row first.
std::array<ImageMember, BlockRows> blockColumn(int column);

inline constexpr const char* kWindowCaption = "ポコリン Verβ1.01";
inline constexpr int kClientWidth = 890;
inline constexpr int kClientHeight = 696;
