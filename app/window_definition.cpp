// The rows of the window definition. Pictures and labels come first and windowed controls last, so that every
// edit box, button, radio group and panel lies above the pictures and labels; among the pictures, later rows
// lie above earlier ones (the keypad cover above the keys).
#include "app/window_definition.h"

#include "app/form1.h"
#include "platform/colors.h"

#include <vector>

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

struct NamedImage {
    ImageMember member;
    const char* name;
};

// The counting blocks, placed in the panel by column and row.
constexpr NamedImage kBlocks[2][BlockRows] = {
    {{CTL(Image69)},
     {CTL(Image70)},
     {CTL(Image71)},
     {CTL(Image72)},
     {CTL(Image73)},
     {CTL(Image74)},
     {CTL(Image75)},
     {CTL(Image76)},
     {CTL(Image77)}},
    {{CTL(Image78)},
     {CTL(Image79)},
     {CTL(Image80)},
     {CTL(Image81)},
     {CTL(Image82)},
     {CTL(Image83)},
     {CTL(Image84)},
     {CTL(Image85)},
     {CTL(Image86)}},
};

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

    // The hint panel; its counting blocks follow from kBlocks.
    {CTL(Panel1), 257, 152, 152, 465, Hidden, ""},
};

const KeypadKey kKeypad[] = {
    {&TForm1::Image50, &TForm1::Image59, 7, &TForm1::Button17Click, &TForm1::Image50Click,
     &TForm1::Image50MouseDown, &TForm1::Image50MouseUp},
    {&TForm1::Image51, &TForm1::Image60, 8, &TForm1::Button18Click, &TForm1::Image51Click,
     &TForm1::Image51MouseDown, &TForm1::Image51MouseUp},
    {&TForm1::Image52, &TForm1::Image61, 9, &TForm1::Button19Click, &TForm1::Image52Click,
     &TForm1::Image52MouseDown, &TForm1::Image52MouseUp},
    {&TForm1::Image47, &TForm1::Image56, 4, &TForm1::Button20Click, &TForm1::Image47Click,
     &TForm1::Image47MouseDown, &TForm1::Image47MouseUp},
    {&TForm1::Image48, &TForm1::Image57, 5, &TForm1::Button21Click, &TForm1::Image48Click,
     &TForm1::Image48MouseDown, &TForm1::Image48MouseUp},
    {&TForm1::Image49, &TForm1::Image58, 6, &TForm1::Button22Click, &TForm1::Image49Click,
     &TForm1::Image49MouseDown, &TForm1::Image49MouseUp},
    {&TForm1::Image44, &TForm1::Image53, 1, &TForm1::Button23Click, &TForm1::Image44Click,
     &TForm1::Image44MouseDown, &TForm1::Image44MouseUp},
    {&TForm1::Image45, &TForm1::Image54, 2, &TForm1::Button24Click, &TForm1::Image45Click,
     &TForm1::Image45MouseDown, &TForm1::Image45MouseUp},
    {&TForm1::Image46, &TForm1::Image55, 3, &TForm1::Button25Click, &TForm1::Image46Click,
     &TForm1::Image46MouseDown, &TForm1::Image46MouseUp},
    {&TForm1::Image41, &TForm1::Image42, 0, &TForm1::Button26Click, &TForm1::Image41Click,
     &TForm1::Image41MouseDown, &TForm1::Image41MouseUp},
    {&TForm1::Image62, &TForm1::Image63, ClearKey, &TForm1::Button28Click, &TForm1::Image62Click,
     &TForm1::Image62MouseDown, &TForm1::Image62MouseUp},
};

constexpr ImageMember kDigitHolders[] = {&TForm1::Image22, &TForm1::Image11, &TForm1::Image14,
                                         &TForm1::Image15, &TForm1::Image16, &TForm1::Image17,
                                         &TForm1::Image18, &TForm1::Image19, &TForm1::Image20,
                                         &TForm1::Image21, &TForm1::Image23};

constexpr Reward kRewards[] = {
    {&TForm1::Image4, "ひまわり"},    {&TForm1::Image5, "トマト"},      {&TForm1::Image6, "みかん"},
    {&TForm1::Image7, "りんご"},      {&TForm1::Image8, "もも"},        {&TForm1::Image9, "ぶどう"},
    {&TForm1::Image10, "くり"},       {&TForm1::Image39, "おんなのこ"}, {&TForm1::Image29, "うさぎ"},
    {&TForm1::Image30, "くま"},       {&TForm1::Image31, "きりん"},     {&TForm1::Image32, "きのこ"},
    {&TForm1::Image33, "かに"},       {&TForm1::Image34, "うま"},       {&TForm1::Image35, "うし"},
    {&TForm1::Image36, "ライオン"},   {&TForm1::Image37, "ひよこ"},     {&TForm1::Image38, "さる"},
    {&TForm1::Image40, "おとこのこ"},
};
static_assert(std::size(kRewards) == RewardCount);

const ControlMember kFocusOrder[] = {&TForm1::RadioGroup1, &TForm1::Edit2, &TForm1::Edit3,  &TForm1::Edit4,
                                     &TForm1::Edit5,       &TForm1::Edit6, &TForm1::Edit1,  &TForm1::BitBtn1,
                                     &TForm1::BitBtn2,     &TForm1::Edit7, &TForm1::BitBtn3};

const AccessibleName kAccessibleNames[] = {
    {&TForm1::Image3, "ねずみ"},
    {&TForm1::Image64, "キーパッド（おやすみちゅう）"},
    {&TForm1::Edit1, "もんだいの ばんごう"},
    {&TForm1::Panel1, "ヒント"},
};

} // namespace

std::span<const ControlRow> windowDefinition() {
    static const std::vector<ControlRow> rows = [] {
        std::vector<ControlRow> all(std::begin(kRows), std::end(kRows));
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < BlockRows; ++row) {
                const NamedImage& block = kBlocks[column][row];
                all.push_back({block.member, block.name, kBlockColumnLeft[column], kBlockRowTop[row], 40, 40,
                               Visible, "", FontRole::Default, false, Parent::Panel1});
            }
        }
        return all;
    }();
    return rows;
}

FontStyle fontStyle(FontRole role) {
    switch (role) {
    case FontRole::ProblemNumber:
        return {19, false, clWhite};
    case FontRole::Button:
        return {12, true, clGreen};
    case FontRole::RadioGroup:
        return {16, false, clWhite};
    case FontRole::ResultCaption:
        return {21, false, clWhite};
    case FontRole::Default:
        break;
    }
    return {12, false, clWhite};
}

QFont windowFont(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

std::span<const ControlMember> focusOrder() {
    return kFocusOrder;
}

std::span<const AccessibleName> accessibleNames() {
    return kAccessibleNames;
}

std::span<const KeypadKey> keypadTable() {
    return kKeypad;
}

const char* keyLabel(const KeypadKey& key) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return key.digit == ClearKey ? "C" : digits[key.digit];
}

std::span<const ImageMember, BlankDigit + 1> digitHolders() {
    return kDigitHolders;
}

std::span<const Reward, RewardCount> rewardTable() {
    return kRewards;
}

std::array<ImageMember, BlockRows> blockColumn(int column) {
    std::array<ImageMember, BlockRows> members{};
    for (int row = 0; row < BlockRows; ++row) {
        members[row] = kBlocks[column][row].member;
    }
    return members;
}
