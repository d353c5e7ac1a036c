// The window definition as data: one row per control, in the order that decides their stacking.
#pragma once

#include <span>
#include <variant>

class ImageControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TForm1;

// The member a row creates; its type says which kind of control it is.
using ControlMember = std::variant<ImageControl * TForm1::*, QLabel * TForm1::*, QLineEdit * TForm1::*,
                                   QPushButton * TForm1::*, RadioGroup * TForm1::*, QFrame * TForm1::*>;

enum class FontRole {
    Default,       // the window's font: 12 px, white
    ProblemNumber, // 19 px, white
    Button,        // 12 px, bold, green
    RadioGroup,    // 16 px, white
    ResultCaption, // 21 px, white
};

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
};

std::span<const ControlRow> windowDefinition();

inline constexpr const char* kWindowCaption = "ポコリン Verβ1.01";
inline constexpr int kClientWidth = 890;
inline constexpr int kClientHeight = 696;
