// The window definition as data: one row per control, in the order that decides their stacking.
#pragma once

#include "app/form_controls.h"
#include "assets/picture_table.h"
#include "drill/drill_engine.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

class TForm1;

// The member a row creates; its type says which kind of control it is.
using ControlMember =
    std::variant<ImageControl * FormControls::*, QLabel * FormControls::*, QLineEdit * FormControls::*,
                 QPushButton * FormControls::*, RadioGroup * FormControls::*, QFrame * FormControls::*>;

enum class FontRole {
    Default,       // the window's font: 12 px, white
    ProblemNumber, // 19 px, white
    Button,        // 12 px, bold, green
    RadioGroup,    // 16 px, white
    ResultCaption, // 21 px, white
};

struct FontStyle {
    int pixelHeight;
    bool bold;
    QColor color;
};
FontStyle fontStyle(FontRole role);
// The typefaces the window was laid out for, the most preferred first.
inline constexpr const char* kPreferredFamilies[] = {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic",
                                                     "Noto Sans CJK JP"};
// The families a font of the window asks for: the first of `preferred` that `installed` names (in any case),
// alone, or where none is, all of `preferred` in order.
QStringList windowFamilies(std::span<const char* const> preferred, const QStringList& installed);
// The window's typeface at a height in pixels: the first preferred family installed, alone. A request that
// names families that are not installed, or several, has Qt ask fontconfig for each one's fallbacks, a sort
// of all installed fonts each time; a glyph the family lacks still comes from fontconfig's fallbacks.
// Needs the application object.
QFont windowFont(int pixelHeight, bool bold = false);

enum class Parent { Window, Panel1 };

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

// RadioGroup1's items, each with the length of drill it starts; the one selected when the window opens.
struct DrillLength {
    const char* label;
    int32_t problems;
};
inline constexpr DrillLength kDrillLengths[] = {
    {"１０だい", 10}, {"２０だい", 20}, {"５０だい", 50}, {"１００だい", 100}};
inline constexpr int kDrillLengthAtStart = 3;

// The order in which the focus moves; for RadioGroup1, its selected item.
std::span<const ControlMember> focusOrder();

// Names that screen readers give to controls that show no text of their own (beside the keys, digits and
// rewards, which their tables name).
struct AccessibleName {
    ControlMember member;
    const char* name;
};
std::span<const AccessibleName> accessibleNames();

using ImageMember = ImageControl* FormControls::*;

// The keypad, in the window's order: 7 8 9, 4 5 6, 1 2 3, 0 C. Each handler is given its key's row, as a
// handler is given the control that sent its event.
inline constexpr int32_t ClearKey = -1;
inline constexpr std::size_t KeypadKeyCount = 11;
struct KeypadKey {
    ImageMember picture;
    ImageMember pressedFace;
    int32_t digit;                               // 0..9, or ClearKey
    void (TForm1::*operation)(const KeypadKey&); // what a click on the key, or its key on the keyboard, runs
    void (TForm1::*click)(const KeypadKey&);
    void (TForm1::*mouseDown)(const KeypadKey&, Qt::MouseButton);
    void (TForm1::*mouseUp)(const KeypadKey&, Qt::MouseButton);
};
std::span<const KeypadKey, KeypadKeyCount> keypadTable();
// The key of the keypad that a typed character stands for: a digit 0..9, ClearKey, or none.
std::optional<int32_t> keypadKeyOf(QChar character);
// "0".."9", or "C".
const char* keyLabel(const KeypadKey& key);

// The holders of the digit pictures 0..9, and at BlankDigit of the blank.
std::span<const ImageMember, BlankDigit + 1> digitHolders();

// The reward pictures, in the order of the engine's reward index.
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
