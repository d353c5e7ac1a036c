// The rows of the window definition. Pictures and labels come first and windowed controls last, so that every
// edit box, button, radio group and panel lies above the pictures and labels; among the pictures, later rows
// lie above earlier ones (the keypad cover above the keys).
#include "app/window_definition.h"

#include "app/region_parts.h"

#include <QFrame>

#include <algorithm>
#include <utility>

namespace {

constexpr bool Visible = true;
constexpr bool Hidden = false;
constexpr bool Stretch = true;
constexpr bool NaturalSize = false;

// Picture holders are never shown, so where they stand plays no part.
constexpr int kHolderLeft = 0;
constexpr int kHolderTop = 0;

constexpr int kBlockColumnLeft[] = {24, 88};
constexpr int kBlockRowTop[] = {16, 64, 112, 160, 216, 264, 312, 360, 408};

#define CTL(Name) &FormControls::Name, #Name
// An image control that opens with a picture: visible, showing it, or hidden, keeping it for others to copy;
// at the picture's size or at a size of its own.
#define PICTURE_ROW(Name, Left, Top, W, H, Visibility, Fit, Shown)                                           \
    { CTL(Name), Left, Top, W, H, Visibility, "", FontRole::Default, Fit, Parent::Window, Picture::Shown }
#define SHOWS(Name, Left, Top, Shown)                                                                        \
    SHOWS_SIZED(Name, Left, Top, pictureRow(Picture::Shown).width, pictureRow(Picture::Shown).height, Shown)
#define SHOWS_SIZED(Name, Left, Top, W, H, Shown)                                                            \
    PICTURE_ROW(Name, Left, Top, W, H, Visible, NaturalSize, Shown)
#define HOLDS(Name, Shown)                                                                                   \
    HOLDS_SIZED(Name, pictureRow(Picture::Shown).width, pictureRow(Picture::Shown).height, NaturalSize, Shown)
#define HOLDS_SIZED(Name, W, H, Fit, Shown)                                                                  \
    PICTURE_ROW(Name, kHolderLeft, kHolderTop, W, H, Hidden, Fit, Shown)

struct NamedImage {
    ImageMember member;
    const char* name;
};

// The counting blocks, placed in the panel by column and row. The top block of each column keeps the
// column's picture, and the others copy it when the drill shows them.
constexpr Picture kBlockPictures[2] = {Picture::BlockRed, Picture::BlockYellow};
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

constexpr ControlRow kRows[] = {
    // The problem line. A digit's place, like a digit's holder, is a pixel wider and taller than the digit's
    // picture; the places open blank.
    SHOWS_SIZED(Image24, 56, 47, 55, 73, Blank),
    SHOWS_SIZED(Image25, 112, 47, 55, 73, Blank),
    {CTL(Label6), 176, 56, 0, 0, Hidden, "Label6"},
    SHOWS_SIZED(Image26, 240, 47, 55, 73, Blank),
    {CTL(Label8), 304, 56, 0, 0, Hidden, "Label8"},
    SHOWS_SIZED(Image27, 388, 47, 55, 73, Blank),
    SHOWS_SIZED(Image68, 440, 47, 55, 73, Blank),
    SHOWS_SIZED(Image28, 544, 47, 55, 73, Blank),

    // The keypad, its face store and the dimmed cover above it. The C key is a column narrower than its face.
    SHOWS(Image50, 560, 152, Key7),
    SHOWS(Image51, 640, 152, Key8),
    SHOWS(Image52, 720, 152, Key9),
    SHOWS(Image47, 560, 224, Key4),
    SHOWS(Image48, 640, 224, Key5),
    SHOWS(Image49, 720, 224, Key6),
    SHOWS(Image44, 560, 296, Key1),
    SHOWS(Image45, 640, 296, Key2),
    SHOWS(Image46, 720, 296, Key3),
    SHOWS(Image41, 560, 368, Key0),
    SHOWS_SIZED(Image62, 640, 368, 153, 65, KeyC),
    {CTL(Image43), kHolderLeft, kHolderTop, 73, 65, Hidden, ""},
    SHOWS(Image64, 560, 152, KeypadOff),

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

    // The missed sums of the results, where the problem line stood, left of the reward; below the problem
    // number's box, whose number would otherwise read as a count of the heading beside it.
    {CTL(missedSums), 8, 44, 672, 106, Hidden, "", FontRole::MissedSums},
    // Where once more would stand: a best time has nothing to practise.
    {CTL(newBestLabel), 620, 470, 0, 0, Hidden, "しんきろく!", FontRole::MissedSums},

    // Footer.
    {CTL(Label21), 352, 680, 0, 0, Visible, kWindowCaption},
    {CTL(Label20), 760, 680, 0, 0, Visible, "え：ポコリンこうぼう"},

    // Empty pictures that never show anything.
    {CTL(Image65), 770, 472, 113, 41, Visible, ""},
    {CTL(Image66), 770, 520, 113, 41, Visible, ""},
    {CTL(Image67), 770, 568, 113, 41, Visible, ""},

    // Picture holders: digits 0..9 and the blank, the wrong-answer mouse, the rewards, the marks, pressed
    // keys.
    HOLDS_SIZED(Image22, 55, 73, NaturalSize, Digit0),
    HOLDS_SIZED(Image11, 55, 73, NaturalSize, Digit1),
    HOLDS_SIZED(Image14, 55, 73, NaturalSize, Digit2),
    HOLDS_SIZED(Image15, 55, 73, NaturalSize, Digit3),
    HOLDS_SIZED(Image16, 55, 73, NaturalSize, Digit4),
    HOLDS_SIZED(Image17, 55, 73, NaturalSize, Digit5),
    HOLDS_SIZED(Image18, 55, 73, NaturalSize, Digit6),
    HOLDS_SIZED(Image19, 55, 73, NaturalSize, Digit7),
    HOLDS_SIZED(Image20, 55, 73, NaturalSize, Digit8),
    HOLDS_SIZED(Image21, 55, 73, NaturalSize, Digit9),
    HOLDS_SIZED(Image23, 55, 73, NaturalSize, Blank),
    HOLDS_SIZED(Image3, 81, 81, Stretch, WrongMouse),
    HOLDS_SIZED(Image4, 81, 81, Stretch, RewardSunflower),
    HOLDS_SIZED(Image5, 81, 81, Stretch, RewardTomato),
    HOLDS_SIZED(Image6, 81, 81, Stretch, RewardMandarin),
    HOLDS_SIZED(Image7, 81, 81, Stretch, RewardApple),
    HOLDS_SIZED(Image8, 81, 81, Stretch, RewardPeach),
    HOLDS_SIZED(Image9, 81, 81, Stretch, RewardGrapes),
    HOLDS_SIZED(Image10, 81, 81, Stretch, RewardChestnut),
    HOLDS_SIZED(Image29, 81, 81, Stretch, RewardRabbit),
    HOLDS_SIZED(Image30, 81, 81, Stretch, RewardBear),
    HOLDS_SIZED(Image31, 81, 81, Stretch, RewardGiraffe),
    HOLDS_SIZED(Image32, 81, 81, Stretch, RewardMushrooms),
    HOLDS_SIZED(Image33, 81, 81, Stretch, RewardCrab),
    HOLDS_SIZED(Image34, 81, 81, Stretch, RewardHorse),
    HOLDS_SIZED(Image35, 81, 81, Stretch, RewardCow),
    HOLDS_SIZED(Image36, 81, 81, Stretch, RewardLion),
    HOLDS_SIZED(Image37, 81, 81, Stretch, RewardChick),
    HOLDS_SIZED(Image38, 81, 81, Stretch, RewardMonkey),
    HOLDS_SIZED(Image39, 81, 81, Stretch, RewardGirl),
    HOLDS_SIZED(Image40, 81, 81, Stretch, RewardBoy),
    HOLDS_SIZED(Image12, 25, 22, NaturalSize, MarkFirstTry),
    HOLDS_SIZED(Image13, 33, 22, NaturalSize, MarkMissed),
    HOLDS(Image42, Key0Pressed),
    HOLDS(Image53, Key1Pressed),
    HOLDS(Image54, Key2Pressed),
    HOLDS(Image55, Key3Pressed),
    HOLDS(Image56, Key4Pressed),
    HOLDS(Image57, Key5Pressed),
    HOLDS(Image58, Key6Pressed),
    HOLDS(Image59, Key7Pressed),
    HOLDS(Image60, Key8Pressed),
    HOLDS(Image61, Key9Pressed),
    HOLDS_SIZED(Image63, 153, 65, NaturalSize, KeyCPressed),

    // The running list's stop, over the list's area but for the buttons' edge, beneath every windowed
    // control.
    {CTL(solvedList), 10, 150, 422, 510, Visible, ""},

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
    // Beside the time, clear of the empty pictures to its right.
    {CTL(onceMoreButton), 616, 464, 148, 48, Hidden, "まちがえた もんだいを\nもういちど", FontRole::Button},
    // Beside the keys' first row, level with the start button, on the start screen when a history is kept.
    {CTL(recordButton), 802, 152, 80, 57, Hidden, "きろく", FontRole::Button},

    // The hint panel; its counting blocks follow from kBlocks.
    {CTL(Panel1), 257, 152, 152, 465, Hidden, ""},
};

// The rows above, then the counting blocks in the panel, column by column.
constexpr auto kDefinition = [] {
    std::array<ControlRow, std::size(kRows) + std::size(kBlocks) * BlockRows> all{};
    auto next = std::ranges::copy(kRows, all.begin()).out;
    for (std::size_t column = 0; column < std::size(kBlocks); ++column) {
        const PictureRow& picture = pictureRow(kBlockPictures[column]);
        for (int row = 0; row < BlockRows; ++row) {
            const NamedImage& block = kBlocks[column][row];
            const int left = kBlockColumnLeft[column];
            const int top = kBlockRowTop[row];
            ControlRow& placed = *next++;
            placed = {block.member, block.name, left, top, picture.width, picture.height, Visible, ""};
            placed.parent = Parent::HintPanel;
            if (row == 0) {
                placed.picture = kBlockPictures[column];
            }
        }
    }
    return all;
}();

static_assert(std::ranges::all_of(kDefinition,
                                  [](const ControlRow& row) {
                                      return !row.picture || std::holds_alternative<ImageMember>(row.member);
                                  }),
              "only image controls open with a picture");

// Every picture the program ships opens in some control, shown or kept: the build names a picture that no
// row holds, rather than ship it where no child ever sees it.
constexpr bool opensInSomeControl(Picture picture) {
    return std::ranges::any_of(kDefinition,
                               [picture](const ControlRow& row) { return row.picture == picture; });
}
template <Picture picture> struct HeldBySomeControl {
    static_assert(opensInSomeControl(picture), "no row of the window definition shows or keeps this picture");
    static constexpr bool value = true;
};
template <std::size_t... index> constexpr bool everyPictureHeld(std::index_sequence<index...>) {
    return (HeldBySomeControl<static_cast<Picture>(index)>::value && ...);
}
static_assert(everyPictureHeld(std::make_index_sequence<kPictureRows.size()>()));

// The design gives each key three handlers of the picture's name (Image50Click, Image50MouseDown,
// Image50MouseUp) and an operation that the click and the keyboard run (Button17Click for 7); here they are
// the window's one dispatch of each, and the operation follows from the digit.
constexpr KeypadKey kKeypad[KeypadKeyCount] = {
    {&FormControls::Image50, &FormControls::Image59, 7},        // Image50Click, Button17Click
    {&FormControls::Image51, &FormControls::Image60, 8},        // Image51Click, Button18Click
    {&FormControls::Image52, &FormControls::Image61, 9},        // Image52Click, Button19Click
    {&FormControls::Image47, &FormControls::Image56, 4},        // Image47Click, Button20Click
    {&FormControls::Image48, &FormControls::Image57, 5},        // Image48Click, Button21Click
    {&FormControls::Image49, &FormControls::Image58, 6},        // Image49Click, Button22Click
    {&FormControls::Image44, &FormControls::Image53, 1},        // Image44Click, Button23Click
    {&FormControls::Image45, &FormControls::Image54, 2},        // Image45Click, Button24Click
    {&FormControls::Image46, &FormControls::Image55, 3},        // Image46Click, Button25Click
    {&FormControls::Image41, &FormControls::Image42, 0},        // Image41Click, Button26Click
    {&FormControls::Image62, &FormControls::Image63, ClearKey}, // Image62Click, Button28Click
};

constexpr ImageMember kDigitHolders[] = {
    &FormControls::Image22, &FormControls::Image11, &FormControls::Image14, &FormControls::Image15,
    &FormControls::Image16, &FormControls::Image17, &FormControls::Image18, &FormControls::Image19,
    &FormControls::Image20, &FormControls::Image21, &FormControls::Image23};

constexpr Reward kRewards[] = {
    {&FormControls::Image4, "ひまわり"},    {&FormControls::Image5, "トマト"},
    {&FormControls::Image6, "みかん"},      {&FormControls::Image7, "りんご"},
    {&FormControls::Image8, "もも"},        {&FormControls::Image9, "ぶどう"},
    {&FormControls::Image10, "くり"},       {&FormControls::Image39, "おんなのこ"},
    {&FormControls::Image29, "うさぎ"},     {&FormControls::Image30, "くま"},
    {&FormControls::Image31, "きりん"},     {&FormControls::Image32, "きのこ"},
    {&FormControls::Image33, "かに"},       {&FormControls::Image34, "うま"},
    {&FormControls::Image35, "うし"},       {&FormControls::Image36, "ライオン"},
    {&FormControls::Image37, "ひよこ"},     {&FormControls::Image38, "さる"},
    {&FormControls::Image40, "おとこのこ"},
};
static_assert(std::size(kRewards) == RewardCount);

// The drill's own controls first; then the results as their captions stand from the top, the counts before
// the time, as a screen reader speaks them.
const ControlMember kFocusOrder[] = {
    &FormControls::RadioGroup1,  &FormControls::Edit1,         &FormControls::BitBtn1,
    &FormControls::recordButton, &FormControls::BitBtn2,       &FormControls::BitBtn3,
    &FormControls::solvedList,   &FormControls::Edit7,         &FormControls::Edit2,
    &FormControls::Edit3,        &FormControls::Edit4,         &FormControls::Edit5,
    &FormControls::Edit6,        &FormControls::onceMoreButton};

const AccessibleName kAccessibleNames[] = {
    {&FormControls::Image3, "ねずみ"},
    {&FormControls::Image64, "キーパッド（おやすみちゅう）"},
    {&FormControls::Edit1, "もんだいの ばんごう"},
    {&FormControls::Panel1, "ヒント"},
    {&FormControls::onceMoreButton, "まちがえた もんだいを もういちど"},
    {&FormControls::solvedList, "できた もんだい"},
};

const TimerRow kTimers[] = {{CTL(Timer1)}, {CTL(Timer2)}};

template <std::size_t N> auto controlsOf(const FormControls& controls, const ImageMember (&members)[N]) {
    std::array<ImageControl*, N> holders{};
    std::ranges::transform(members, holders.begin(), [&](ImageMember member) { return controls.*member; });
    return holders;
}

} // namespace

std::span<const ControlRow> windowDefinition() {
    return kDefinition;
}

QWidget* parentControl(const FormControls& controls, Parent parent) {
    return parent == Parent::HintPanel ? controls.Panel1 : nullptr;
}

std::span<const TimerRow> timerRows() {
    return kTimers;
}

KeypadParts keypadParts(const FormControls& controls) {
    KeypadParts parts{{}, controls.Image43, controls.Image64};
    std::ranges::transform(kKeypad, parts.keys.begin(), [&](const KeypadKey& key) {
        return KeypadParts::Key{controls.*key.picture, controls.*key.pressedFace, key.digit};
    });
    return parts;
}

ProblemLineParts problemLineParts(const FormControls& controls) {
    return {controls.Edit1,   controls.Image24,
            controls.Image25, controls.Image26,
            controls.Image27, controls.Image68,
            controls.Image28, controls.Label6,
            controls.Label8,  controlsOf(controls, kDigitHolders)};
}

FeedbackParts feedbackParts(const FormControls& controls) {
    FeedbackParts parts{controls.Image1,  controls.Image2, controls.Image3, {},
                        controls.Label12, controls.Label13};
    std::ranges::transform(kRewards, parts.rewards.begin(),
                           [&](const Reward& reward) { return controls.*reward.holder; });
    return parts;
}

HintPanelParts hintPanelParts(const FormControls& controls) {
    HintPanelParts parts{controls.Panel1, controls.BitBtn3, {}};
    for (std::size_t column = 0; column < parts.blocks.size(); ++column) {
        std::ranges::transform(kBlocks[column], parts.blocks[column].begin(),
                               [&](const NamedImage& block) { return controls.*block.member; });
    }
    return parts;
}

RunningListParts runningListParts(const FormControls& controls) {
    return {controls.Image12, controls.Image13, controls.solvedList};
}

// The counts as their captions stand, top to bottom; then the time's minutes and seconds.
ResultsParts resultsParts(const FormControls& controls) {
    return {
        {{{controls.Edit7, controls.Label22, "もんだいの　かず", "もんだいの かず"},
          {controls.Edit2, controls.Label15, "１かいで　できた　かず", "１かいで できた かず"},
          {controls.Edit3, controls.Label16, "まちがった　かず", "まちがった かず"},
          {controls.Edit4, controls.Label17, "１かいで　できた　わりあい", "１かいで できた わりあい"}}},
        {{{controls.Edit5, controls.Label14, "分", "分"}, {controls.Edit6, controls.Label19, "秒", "秒"}}},
        controls.missedSums,
        controls.onceMoreButton,
        controls.newBestLabel};
}

DrillControlParts drillControlParts(const FormControls& controls) {
    return {controls.RadioGroup1,  controls.BitBtn1, controls.BitBtn2,
            controls.recordButton, controls.Timer1,  controls.Timer2};
}

std::span<const ControlMember> focusOrder() {
    return kFocusOrder;
}

std::span<const AccessibleName> accessibleNames() {
    return kAccessibleNames;
}

std::span<const KeypadKey, KeypadKeyCount> keypadTable() {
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
