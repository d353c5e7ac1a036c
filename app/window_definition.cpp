// The rows of the window definition. Pictures and labels come first and windowed controls last, so that every
// edit box, button, radio group and panel lies above the pictures and labels; among the pictures, later rows
// lie above earlier ones (the keypad cover above the keys).
#include "app/window_definition.h"

#include "app/form1.h"

namespace {

constexpr bool Visible = true;
constexpr bool Hidden = false;
constexpr bool Stretch = true;

// Picture holders are never shown, so where they stand plays no part.
constexpr int kHolderLeft = 0;
constexpr int kHolderTop = 0;

constexpr int kBlockColumnLeft[] = {24, 88};
constexpr int kBlockRowTop[] = {16, 64, 112, 160, 216, 264, 312, 360, 408};

#define CTL(Name) &TForm1::Name, #Name
#define HOLDER(Name, W, H, ...)                                                                              \
    { CTL(Name), kHolderLeft, kHolderTop, W, H, Hidden, "", FontRole::Default, __VA_ARGS__ }
#define BLOCK(Name, Column, Row)                                                                             \
    {                                                                                                        \
        CTL(Name), kBlockColumnLeft[Column], kBlockRowTop[Row], 40, 40, Visible, "", FontRole::Default,      \
            false, Parent::Panel1                                                                            \
    }

const ControlRow kRows[] = {
    // The problem line.
    {CTL(Image24), 56, 47, 55, 73, Visible, ""},
    {CTL(Image25), 112, 47, 55, 73, Visible, ""},
    {CTL(Label6), 176, 56, 0, 0, Hidden, "Label6"},
    {CTL(Image26), 240, 47, 55, 73, Visible, ""},
    {CTL(Label8), 304, 56, 0, 0, Hidden, "Label8"},
    {CTL(Image27), 388, 47, 55, 73, Visible, ""},
    {CTL(Image68), 440, 47, 55, 73, Visible, ""},
    {CTL(Image28), 544, 47, 55, 73, Visible, ""},

    // The keypad, its face store and the dimmed cover above it.
    {CTL(Image50), 560, 152, 73, 65, Visible, ""},
    {CTL(Image51), 640, 152, 73, 65, Visible, ""},
    {CTL(Image52), 720, 152, 73, 65, Visible, ""},
    {CTL(Image47), 560, 224, 73, 65, Visible, ""},
    {CTL(Image48), 640, 224, 73, 65, Visible, ""},
    {CTL(Image49), 720, 224, 73, 65, Visible, ""},
    {CTL(Image44), 560, 296, 73, 65, Visible, ""},
    {CTL(Image45), 640, 296, 73, 65, Visible, ""},
    {CTL(Image46), 720, 296, 73, 65, Visible, ""},
    {CTL(Image41), 560, 368, 73, 65, Visible, ""},
    {CTL(Image62), 640, 368, 153, 65, Visible, ""},
    HOLDER(Image43, 73, 65),
    {CTL(Image64), 560, 152, 233, 281, Visible, ""},

    // Feedback.
    {CTL(Image1), 688, 8, 100, 100, Hidden, "", FontRole::Default, Stretch},
    {CTL(Image2), 696, 8, 100, 100, Hidden, "", FontRole::Default, Stretch},
    {CTL(Label12), 688, 96, 0, 0, Hidden, ""},
    {CTL(Label13), 720, 112, 0, 0, Hidden, "Label13"},

    {CTL(Label18), 440, 440, 0, 0, Visible,
     "キーボードの数字キーからも入力できます。消すときはＣのキーです。"},

    // Results captions and the time units.
    {CTL(Label22), 440, 520, 0, 0, Hidden, "Label22", FontRole::ResultCaption},
    {CTL(Label15), 440, 560, 0, 0, Hidden, "Label15", FontRole::ResultCaption},
    {CTL(Label16), 440, 600, 0, 0, Hidden, "Label16", FontRole::ResultCaption},
    {CTL(Label17), 440, 640, 0, 0, Hidden, "Label17", FontRole::ResultCaption},
    {CTL(Label14), 480, 472, 0, 0, Hidden, "Label14"},
    {CTL(Label19), 576, 472, 0, 0, Hidden, "Label19"},

    // Footer.
    {CTL(Label21), 352, 680, 0, 0, Visible, "ポコリン Verβ1.01"},
    {CTL(Label20), 760, 680, 0, 0, Visible, "え：ポコリンこうぼう"},

    // Empty pictures that never show anything.
    {CTL(Image65), 770, 472, 113, 41, Visible, ""},
    {CTL(Image66), 770, 520, 113, 41, Visible, ""},
    {CTL(Image67), 770, 568, 113, 41, Visible, ""},

    // Picture holders: digits 0..9 and the blank, the wrong-answer mouse, the rewards, the marks, pressed
    // keys.
    HOLDER(Image22, 55, 73),
    HOLDER(Image11, 55, 73),
    HOLDER(Image14, 55, 73),
    HOLDER(Image15, 55, 73),
    HOLDER(Image16, 55, 73),
    HOLDER(Image17, 55, 73),
    HOLDER(Image18, 55, 73),
    HOLDER(Image19, 55, 73),
    HOLDER(Image20, 55, 73),
    HOLDER(Image21, 55, 73),
    HOLDER(Image23, 55, 73),
    HOLDER(Image3, 81, 81, Stretch),
    HOLDER(Image4, 81, 81, Stretch),
    HOLDER(Image5, 81, 81, Stretch),
    HOLDER(Image6, 81, 81, Stretch),
    HOLDER(Image7, 81, 81, Stretch),
    HOLDER(Image8, 81, 81, Stretch),
    HOLDER(Image9, 81, 81, Stretch),
    HOLDER(Image10, 81, 81, Stretch),
    HOLDER(Image29, 81, 81, Stretch),
    HOLDER(Image30, 81, 81, Stretch),
    HOLDER(Image31, 81, 81, Stretch),
    HOLDER(Image32, 81, 81, Stretch),
    HOLDER(Image33, 81, 81, Stretch),
    HOLDER(Image34, 81, 81, Stretch),
    HOLDER(Image35, 81, 81, Stretch),
    HOLDER(Image36, 81, 81, Stretch),
    HOLDER(Image37, 81, 81, Stretch),
    HOLDER(Image38, 81, 81, Stretch),
    HOLDER(Image39, 81, 81, Stretch),
    HOLDER(Image40, 81, 81, Stretch),
    HOLDER(Image12, 25, 22),
    HOLDER(Image13, 33, 22),
    HOLDER(Image42, 73, 65),
    HOLDER(Image53, 73, 65),
    HOLDER(Image54, 73, 65),
    HOLDER(Image55, 73, 65),
    HOLDER(Image56, 73, 65),
    HOLDER(Image57, 73, 65),
    HOLDER(Image58, 73, 65),
    HOLDER(Image59, 73, 65),
    HOLDER(Image60, 73, 65),
    HOLDER(Image61, 73, 65),
    HOLDER(Image63, 153, 65),

    // Windowed controls, above every picture and label.
    {CTL(Edit1), 8, 8, 49, 27, Visible, "", FontRole::ProblemNumber},
    {CTL(BitBtn1), 432, 152, 121, 57, Visible, "たしざんれんしゅう", FontRole::Button},
    {CTL(BitBtn2), 432, 216, 121, 57, Visible, "とちゅうでやめる", FontRole::Button},
    {CTL(BitBtn3), 432, 280, 121, 57, Visible, "わかんない", FontRole::Button},
    {CTL(RadioGroup1), 432, 344, 121, 89, Visible, "もんだいの数", FontRole::RadioGroup},
    {CTL(Edit7), 664, 520, 57, 20, Hidden, "Edit7"},
    {CTL(Edit2), 664, 560, 57, 20, Hidden, "Edit2"},
    {CTL(Edit3), 664, 600, 57, 20, Hidden, "Edit3"},
    {CTL(Edit4), 688, 640, 57, 20, Hidden, "Edit4"},
    {CTL(Edit5), 432, 472, 41, 20, Hidden, "Edit5"},
    {CTL(Edit6), 528, 472, 41, 20, Hidden, "Edit6"},

    // The hint panel and its two columns of counting blocks.
    {CTL(Panel1), 257, 152, 152, 465, Hidden, ""},
    BLOCK(Image69, 0, 0),
    BLOCK(Image70, 0, 1),
    BLOCK(Image71, 0, 2),
    BLOCK(Image72, 0, 3),
    BLOCK(Image73, 0, 4),
    BLOCK(Image74, 0, 5),
    BLOCK(Image75, 0, 6),
    BLOCK(Image76, 0, 7),
    BLOCK(Image77, 0, 8),
    BLOCK(Image78, 1, 0),
    BLOCK(Image79, 1, 1),
    BLOCK(Image80, 1, 2),
    BLOCK(Image81, 1, 3),
    BLOCK(Image82, 1, 4),
    BLOCK(Image83, 1, 5),
    BLOCK(Image84, 1, 6),
    BLOCK(Image85, 1, 7),
    BLOCK(Image86, 1, 8),
};

} // namespace

std::span<const ControlRow> windowDefinition() {
    return kRows;
}
