// The main window as it opens: every control of the definition, stacking, focus order, timers and the
// surface.
#include "window_fixture.h"

#include "app/running_list.h"
#include "assets/picture_table.h"
#include "platform/picture_decoder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

// Holds the expected window as two tables and compares the opened form with them, control by
// control. The tests find controls by object name, so the names in kDefinition and kHolders are
// what tie a row to its widget. Other tests compare pictures with what the embedded table decodes
// to, sample pixels of a screenshot, and walk Qt's child list and focus chain for stacking and tab
// order. The last two draw on the form's canvas, directly or through a whole drill, and check what
// it keeps. Kind says which widget class a row must have.
enum Kind { Image, Label, Edit, Button, Radio, Panel };
constexpr bool V = true;  // visible at start-up
constexpr bool H = false; // hidden at start-up
const QColor white(255, 255, 255);
const QColor green(0, 128, 0);

// One row of the definition. Left and top count from the parent, not from the window: Image69 at
// 24, 16 inside Panel1 at 257, 152 stands at 281, 168 in the window. A row that leaves out the
// parent belongs to Form1.
struct Expected {
    const char* name;
    Kind kind;
    int left, top, width, height; // 0 × 0: a label sized to its text
    // Whether the control itself is shown, apart from its parent: the pictures on Panel1 count as
    // visible here although the panel opens hidden.
    bool visible;
    // Null skips the text comparison, as for Label20; an empty string does not skip it and demands
    // an empty text.
    const char* text;
    int fontPixels;
    // Looked up under a palette role that depends on the kind, so one field serves buttons, edits
    // and labels alike.
    QColor fontColor;
    const char* parent = "Form1";
};

// The window definition, control by control.
const Expected kDefinition[] = {
    {"Edit1", Edit, 8, 8, 49, 27, V, "", 19, white},
    {"Image24", Image, 56, 47, 55, 73, V, "", 12, white},
    {"Image25", Image, 112, 47, 55, 73, V, "", 12, white},
    {"Label6", Label, 176, 56, 0, 0, H, "Label6", 12, white},
    {"Image26", Image, 240, 47, 55, 73, V, "", 12, white},
    {"Label8", Label, 304, 56, 0, 0, H, "Label8", 12, white},
    {"Image27", Image, 388, 47, 55, 73, V, "", 12, white},
    {"Image68", Image, 440, 47, 55, 73, V, "", 12, white},
    {"Image28", Image, 544, 47, 55, 73, V, "", 12, white},
    {"Image50", Image, 560, 152, 73, 65, V, "", 12, white},
    {"Image51", Image, 640, 152, 73, 65, V, "", 12, white},
    {"Image52", Image, 720, 152, 73, 65, V, "", 12, white},
    {"Image47", Image, 560, 224, 73, 65, V, "", 12, white},
    {"Image48", Image, 640, 224, 73, 65, V, "", 12, white},
    {"Image49", Image, 720, 224, 73, 65, V, "", 12, white},
    {"Image44", Image, 560, 296, 73, 65, V, "", 12, white},
    {"Image45", Image, 640, 296, 73, 65, V, "", 12, white},
    {"Image46", Image, 720, 296, 73, 65, V, "", 12, white},
    {"Image41", Image, 560, 368, 73, 65, V, "", 12, white},
    {"Image62", Image, 640, 368, 153, 65, V, "", 12, white},
    {"Image64", Image, 560, 152, 233, 281, V, "", 12, white},
    {"Image1", Image, 688, 8, 100, 100, H, "", 12, white},
    {"Image2", Image, 696, 8, 100, 100, H, "", 12, white},
    {"Label12", Label, 688, 96, 0, 0, H, "", 12, white},
    {"Label13", Label, 720, 112, 0, 0, H, "Label13", 12, white},
    {"BitBtn1", Button, 432, 152, 121, 57, V, "たしざんれんしゅう", 12, green},
    {"BitBtn2", Button, 432, 216, 121, 57, V, "とちゅうでやめる", 12, green},
    {"BitBtn3", Button, 432, 280, 121, 57, V, "わかんない", 12, green},
    {"RadioGroup1", Radio, 432, 344, 121, 89, V, "もんだいの数", 16, white},
    {"Label18", Label, 440, 440, 0, 0, V, "キーボードの数字キーからも入力できます。消すときはＣのキーです。",
     12, white},
    {"Label22", Label, 440, 520, 0, 0, H, "Label22", 21, white},
    {"Edit7", Edit, 664, 520, 57, 20, H, "Edit7", 12, white},
    {"Label15", Label, 440, 560, 0, 0, H, "Label15", 21, white},
    {"Edit2", Edit, 664, 560, 57, 20, H, "Edit2", 12, white},
    {"Label16", Label, 440, 600, 0, 0, H, "Label16", 21, white},
    {"Edit3", Edit, 664, 600, 57, 20, H, "Edit3", 12, white},
    {"Label17", Label, 440, 640, 0, 0, H, "Label17", 21, white},
    {"Edit4", Edit, 688, 640, 57, 20, H, "Edit4", 12, white},
    {"Edit5", Edit, 432, 472, 41, 20, H, "Edit5", 12, white},
    {"Label14", Label, 480, 472, 0, 0, H, "Label14", 12, white},
    {"Edit6", Edit, 528, 472, 41, 20, H, "Edit6", 12, white},
    {"Label19", Label, 576, 472, 0, 0, H, "Label19", 12, white},
    {"Panel1", Panel, 257, 152, 152, 465, H, "", 12, white},
    {"Image69", Image, 24, 16, 40, 40, V, "", 12, white, "Panel1"},
    {"Image70", Image, 24, 64, 40, 40, V, "", 12, white, "Panel1"},
    {"Image71", Image, 24, 112, 40, 40, V, "", 12, white, "Panel1"},
    {"Image72", Image, 24, 160, 40, 40, V, "", 12, white, "Panel1"},
    {"Image73", Image, 24, 216, 40, 40, V, "", 12, white, "Panel1"},
    {"Image74", Image, 24, 264, 40, 40, V, "", 12, white, "Panel1"},
    {"Image75", Image, 24, 312, 40, 40, V, "", 12, white, "Panel1"},
    {"Image76", Image, 24, 360, 40, 40, V, "", 12, white, "Panel1"},
    {"Image77", Image, 24, 408, 40, 40, V, "", 12, white, "Panel1"},
    {"Image78", Image, 88, 16, 40, 40, V, "", 12, white, "Panel1"},
    {"Image79", Image, 88, 64, 40, 40, V, "", 12, white, "Panel1"},
    {"Image80", Image, 88, 112, 40, 40, V, "", 12, white, "Panel1"},
    {"Image81", Image, 88, 160, 40, 40, V, "", 12, white, "Panel1"},
    {"Image82", Image, 88, 216, 40, 40, V, "", 12, white, "Panel1"},
    {"Image83", Image, 88, 264, 40, 40, V, "", 12, white, "Panel1"},
    {"Image84", Image, 88, 312, 40, 40, V, "", 12, white, "Panel1"},
    {"Image85", Image, 88, 360, 40, 40, V, "", 12, white, "Panel1"},
    {"Image86", Image, 88, 408, 40, 40, V, "", 12, white, "Panel1"},
    {"Label21", Label, 352, 680, 0, 0, V, "ポコリン Verβ1.01", 12, white},
    {"Label20", Label, 760, 680, 0, 0, V, nullptr, 12, white},
};

// There is no flag for visibility, because the test demands that each listed holder is hidden. A
// shown picture belongs in kDefinition instead.
struct Holder {
    const char* name;
    int width, height;
    bool stretch;
};

// Hidden picture holders: only their sizes and stretch settings matter.
const Holder kHolders[] = {
    {"Image22", 55, 73, false}, {"Image11", 55, 73, false},  {"Image14", 55, 73, false},
    {"Image15", 55, 73, false}, {"Image16", 55, 73, false},  {"Image17", 55, 73, false},
    {"Image18", 55, 73, false}, {"Image19", 55, 73, false},  {"Image20", 55, 73, false},
    {"Image21", 55, 73, false}, {"Image23", 55, 73, false},  {"Image3", 81, 81, true},
    {"Image4", 81, 81, true},   {"Image5", 81, 81, true},    {"Image6", 81, 81, true},
    {"Image7", 81, 81, true},   {"Image8", 81, 81, true},    {"Image9", 81, 81, true},
    {"Image10", 81, 81, true},  {"Image29", 81, 81, true},   {"Image30", 81, 81, true},
    {"Image31", 81, 81, true},  {"Image32", 81, 81, true},   {"Image33", 81, 81, true},
    {"Image34", 81, 81, true},  {"Image35", 81, 81, true},   {"Image36", 81, 81, true},
    {"Image37", 81, 81, true},  {"Image38", 81, 81, true},   {"Image39", 81, 81, true},
    {"Image40", 81, 81, true},  {"Image12", 25, 22, false},  {"Image13", 33, 22, false},
    {"Image42", 73, 65, false}, {"Image53", 73, 65, false},  {"Image54", 73, 65, false},
    {"Image55", 73, 65, false}, {"Image56", 73, 65, false},  {"Image57", 73, 65, false},
    {"Image58", 73, 65, false}, {"Image59", 73, 65, false},  {"Image60", 73, 65, false},
    {"Image61", 73, 65, false}, {"Image63", 153, 65, false}, {"Image43", 73, 65, false},
};

// Tries the text-bearing widget classes in turn, since QWidget has no common text accessor. The
// radio group answers with its title through the QGroupBox branch.
QString textOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        return button->text();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    // Pictures and panels end here. Qt treats a null QString as equal to an empty one, so their
    // rows can give "" as the expected text.
    return {};
}

// Checks the class by qobject_cast, so a subclass passes too. That is why the panel needs a second
// condition.
bool isKind(const QWidget* control, Kind kind) {
    switch (kind) {
    case Image:
        return qobject_cast<const ImageControl*>(control) != nullptr;
    case Label:
        return qobject_cast<const QLabel*>(control) != nullptr;
    case Edit:
        return qobject_cast<const QLineEdit*>(control) != nullptr;
    case Button:
        return qobject_cast<const QPushButton*>(control) != nullptr;
    case Radio:
        return qobject_cast<const RadioGroup*>(control) != nullptr;
    case Panel:
        // QLabel derives from QFrame, so the first cast alone would accept a label where a panel
        // is expected.
        return qobject_cast<const QFrame*>(control) != nullptr &&
               qobject_cast<const QLabel*>(control) == nullptr;
    }
    // Reached only by a value outside the enumerators; the switch has no default, which lets the
    // compiler warn when a new Kind lacks a case.
    return false;
}

// Adds nothing to FormTest, but gives these tests a suite name of their own. The form, screen()
// and state() used below come from that base.
class WindowTest : public FormTest {};

TEST_F(WindowTest, EveryControlStandsAsTheDefinitionGivesIt) {
    for (const Expected& e : kDefinition) {
        SCOPED_TRACE(e.name);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(e.name));
        // An assertion rather than an expectation: the lines below dereference the control, so a
        // missing one has to end the test here.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(isKind(control, e.kind));
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(e.parent));
        EXPECT_EQ(control->pos(), QPoint(e.left, e.top));
        // A zero width marks a label that sizes itself. Its exact size depends on the installed
        // fonts, so it is held against its own size hint instead of a number.
        if (e.width > 0) {
            EXPECT_EQ(control->size(), QSize(e.width, e.height));
        } else {
            EXPECT_GT(control->width(), 0);
            EXPECT_EQ(control->size(), control->sizeHint()) << "a label is sized to its text";
        }
        // isHidden() reports only the control's own flag. isVisible() would also be false for the
        // children of a hidden panel and would fail the rows under Panel1.
        EXPECT_EQ(!control->isHidden(), e.visible);
        EXPECT_TRUE(control->isEnabled());
        if (e.text != nullptr) {
            EXPECT_EQ(textOf(control), QString::fromUtf8(e.text));
        }
        EXPECT_EQ(control->font().pixelSize(), e.fontPixels);
        EXPECT_TRUE(control->font().families().contains(QStringLiteral("IPAPGothic")));
        // The first family is the one the window asks for; the check above only needs the other to
        // be among the fallbacks.
        EXPECT_EQ(control->font().families().first(), QStringLiteral("ＭＳ Ｐゴシック"));
        // Qt draws the text of buttons, of edits and of labels from different palette roles, so
        // the colour must be read from the role of the kind in hand.
        const QPalette::ColorRole role = e.kind == Button ? QPalette::ButtonText
                                         : e.kind == Edit ? QPalette::Text
                                                          : QPalette::WindowText;
        EXPECT_EQ(control->palette().color(role), e.fontColor);
    }
}

TEST_F(WindowTest, HoldersAreHiddenImagesOfTheirSizes) {
    for (const Holder& h : kHolders) {
        SCOPED_TRACE(h.name);
        auto* holder = form->findChild<ImageControl*>(QString::fromLatin1(h.name));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->isHidden());
        EXPECT_EQ(holder->size(), QSize(h.width, h.height));
        EXPECT_EQ(holder->stretch(), h.stretch);
    }
    // These three are shown but carry no picture, which fits neither table, so they are checked by
    // hand. NoControlIsLeftOutOfTheDefinition names them again for the same reason.
    for (const char* name : {"Image65", "Image66", "Image67"}) {
        auto* empty = form->findChild<ImageControl*>(QString::fromLatin1(name));
        ASSERT_NE(empty, nullptr);
        EXPECT_FALSE(empty->isHidden());
        EXPECT_EQ(empty->size(), QSize(113, 41));
        EXPECT_TRUE(empty->picture().isNull());
    }
    EXPECT_TRUE(form->Image1->stretch());
    EXPECT_TRUE(form->Image2->stretch());
    EXPECT_TRUE(form->Image43->picture().isNull());
}

// Decodes each table row afresh and compares the image with the one in the holder, so a picture
// put into the wrong control fails even if its size fits.
TEST_F(WindowTest, EveryHolderCarriesThePictureOfItsRole) {
    for (const PictureRow& row : pictureTable()) {
        SCOPED_TRACE(row.holder);
        const DecodedPicture expected = decodeEmbedded(row);
        ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
        auto* holder = form->findChild<ImageControl*>(QString::fromLatin1(row.holder));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->picture(), expected.image);
    }
    // The slots open with the same picture as Image23, and so look blank until something else is
    // put into them.
    for (ImageControl* slot :
         {form->Image24, form->Image25, form->Image26, form->Image27, form->Image68, form->Image28}) {
        EXPECT_EQ(slot->picture(), form->Image23->picture());
    }
    // Controls that must open without a picture. Four of them stand on Panel1, at the top and
    // bottom of its two columns or next to them.
    for (ImageControl* empty : {form->Image43, form->Image65, form->Image66, form->Image67, form->Image1,
                                form->Image2, form->Image70, form->Image77, form->Image79, form->Image86}) {
        EXPECT_TRUE(empty->picture().isNull()) << empty->objectName().toStdString();
    }
}

// The keypad and digit tables against the pictures that the holders carry: a key typing another digit than
// its face shows, or a digit shown by the picture of another, cannot pass.
TEST_F(WindowTest, TheKeypadAndTheDigitHoldersAgreeWithTheirPictures) {
    // Goes from a form member to its object name and from there to the table row that fills it. A
    // holder without a row yields an empty string, which fails the comparison with a path.
    const auto resourceOf = [this](ImageMember member) {
        const QString name = (form.get()->*member)->objectName();
        for (const PictureRow& row : pictureTable()) {
            if (name == QLatin1String(row.holder)) {
                return QString::fromLatin1(row.resource);
            }
        }
        return QString();
    };
    std::set<int32_t> digits;
    for (const KeypadKey& key : keypadTable()) {
        // For the digit 7 the face is "7" and the pictures are key-7.jpg and key-7-pressed.jpg;
        // for ClearKey the file names use "c" while the label, compared in upper case, is "C".
        const QString face = key.digit == ClearKey ? QStringLiteral("c") : QString::number(key.digit);
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(resourceOf(key.picture), QStringLiteral(":/pictures/key-%1.jpg").arg(face));
        EXPECT_EQ(resourceOf(key.pressedFace), QStringLiteral(":/pictures/key-%1-pressed.jpg").arg(face));
        EXPECT_EQ(QString::fromLatin1(keyLabel(key)), face.toUpper());
        digits.insert(key.digit);
    }
    // Ten digits and the clear. The set drops duplicates, so a key that repeats another's digit in
    // place of its own leaves fewer than eleven.
    EXPECT_EQ(digits.size(), 11u) << "every digit and the clear have one key";
    for (int32_t digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(resourceOf(digitHolders()[digit]), QStringLiteral(":/pictures/digit-%1.jpg").arg(digit));
    }
    // The blank has its own index in the digit table, outside the loop over 0 to 9.
    EXPECT_EQ(resourceOf(digitHolders()[BlankDigit]), QStringLiteral(":/pictures/blank.jpg"));
}

TEST_F(WindowTest, AtStartUpTheSlotsVanishIntoTheGreenAndTheCoverShowsADimmedKeypad) {
    const QImage shot = screen();
    for (ImageControl* slot :
         {form->Image24, form->Image25, form->Image26, form->Image27, form->Image68, form->Image28}) {
        const QRect area = slot->geometry();
        // Every third pixel is enough to find a visible slot and keeps the test quick: a slot of
        // 55 × 73 gives 19 columns of 25 samples. QRect's right and bottom are the last pixels
        // inside, hence the inclusive comparisons.
        for (int y = area.top(); y <= area.bottom(); y += 3) {
            for (int x = area.left(); x <= area.right(); x += 3) {
                // An assertion stops at the first differing pixel instead of reporting hundreds of
                // them.
                ASSERT_TRUE(near(shot.pixel(x, y), green, 2)) << slot->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(form->Image62->picture().width(), 154)
        << "the C key's picture is one column wider than its key";
    // 560, 152 is the corner shared by the cover Image64 and the key Image50 below it, so this
    // point lies one pixel inside both.
    EXPECT_TRUE(near(shot.pixel(560 + 1, 152 + 30), QColor(72, 255, 72), 12))
        << "raised edge of the dimmed 7";
    bool dimmedDigit = false;
    // Searches the middle of the key, 580 to 612 across and 162 to 206 down, because the exact
    // strokes of the digit are not fixed here. Both loops test the flag, so the first match ends
    // the search.
    for (int x = 560 + 20; x < 560 + 53 && !dimmedDigit; ++x) {
        for (int y = 152 + 10; y < 152 + 55 && !dimmedDigit; ++y) {
            dimmedDigit = near(shot.pixel(x, y), QColor(6, 171, 7), 12);
        }
    }
    EXPECT_TRUE(dimmedDigit) << "the 7 under the cover is drawn in light green";
}

// Guards the two tables themselves. A picture control dropped from them would otherwise just go
// unchecked by the tests that loop over the rows.
TEST_F(WindowTest, NoControlIsLeftOutOfTheDefinition) {
    std::set<QString> named;
    for (const Expected& e : kDefinition) {
        named.insert(QString::fromLatin1(e.name));
    }
    for (const Holder& h : kHolders) {
        named.insert(QString::fromLatin1(h.name));
    }
    for (const char* name : {"Image65", "Image66", "Image67"}) {
        named.insert(QString::fromLatin1(name));
    }
    for (int n = 1; n <= 86; ++n) {
        EXPECT_TRUE(named.count(QStringLiteral("Image%1").arg(n))) << "Image" << n;
    }
    // The loop above proves that Image1 to Image86 are listed; this count catches an additional
    // picture control on the form under another name. The search is recursive, so the pictures on
    // Panel1 are included.
    EXPECT_EQ(form->findChildren<ImageControl*>().size(), 86);
}

TEST_F(WindowTest, TheWindowItself) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ポコリン Verβ1.01"));
    // Lower bounds, since the window may open larger; the controls keep fixed positions either
    // way.
    EXPECT_GE(form->width(), 890);
    EXPECT_GE(form->height(), 696);
    EXPECT_EQ(form->palette().color(QPalette::Window), green);
    EXPECT_EQ(form->font().pixelSize(), 12);
    EXPECT_EQ(form->RadioGroup1->itemCount(), 4);
    const char* items[] = {"１０だい", "２０だい", "５０だい", "１００だい"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->RadioGroup1->item(i)->text(), QString::fromUtf8(items[i]));
    }
    // Counted from zero, so the group opens on its last item, １００だい.
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 3);
    EXPECT_TRUE(form->BitBtn1->font().bold());
    // The definition leaves this text open, so it only has to be there.
    EXPECT_EQ(form->Label20->text().size() > 0, true);
    for (QTimer* timer : {form->Timer1, form->Timer2}) {
        EXPECT_EQ(timer->interval(), 100);
    }
    // A second form, built here, shows what the constructor alone does with the timers, whatever
    // the fixture has done with its own.
    TForm1 running;
    EXPECT_TRUE(running.Timer1->isActive());
    EXPECT_TRUE(running.Timer2->isActive());
}

// Positions are absolute. At 600 × 400 both checked controls lie partly or wholly beyond the
// client area, and they must stay there rather than be moved into view.
TEST_F(WindowTest, TheWindowGrowsAndShrinksWithoutMovingItsControls) {
    form->resize(1100, 800);
    EXPECT_EQ(form->Image62->pos(), QPoint(640, 368));
    form->resize(600, 400);
    EXPECT_EQ(form->Label21->pos(), QPoint(352, 680));
    EXPECT_EQ(form->Image64->pos(), QPoint(560, 152));
}

TEST_F(WindowTest, TheCoverTakesEveryPressOnTheKeypad) {
    for (ImageControl* key : form->keypadKeys()) {
        const QPoint centre = key->geometry().center();
        // childAt() returns the topmost visible child at the point, the same one that would
        // receive a mouse press, so this proves the stacking for each key.
        EXPECT_EQ(form->childAt(centre), form->Image64) << key->objectName().toStdString();
    }
    const QImage before = form->Image50->picture();
    clickAt(form->Image50->geometry().center());
    // Neither the key's face nor the typed number may change when the click lands on the cover.
    EXPECT_EQ(form->Image50->picture(), before);
    EXPECT_EQ(state().TypedValue, 0);
}

TEST_F(WindowTest, WindowedControlsLieAbovePicturesAndLabels) {
    // Among widgets of one parent, Qt paints later children above earlier ones, so an index in
    // this list is also a stacking position.
    const QList<QObject*> order = form->children();
    int lastPictureOrLabel = -1;
    // Starts past the end of the list, so that std::min takes the first windowed control found.
    int firstWindowed = static_cast<int>(order.size());
    for (int i = 0; i < order.size(); ++i) {
        QObject* child = order[i];
        // Labels must be sorted out before the QFrame test below, because a QLabel is a QFrame too
        // and would otherwise count as a windowed control.
        if (qobject_cast<ImageControl*>(child) || qobject_cast<QLabel*>(child)) {
            lastPictureOrLabel = i;
        } else if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPushButton*>(child) ||
                   qobject_cast<QGroupBox*>(child) || qobject_cast<QFrame*>(child)) {
            firstWindowed = std::min(firstWindowed, i);
        }
    }
    EXPECT_LT(lastPictureOrLabel, firstWindowed);
    form->Panel1->show();
    // The point 262, 157 is inside the panel but above and left of its first picture, which starts
    // at 24, 16 within it, so the panel itself must answer.
    EXPECT_EQ(form->childAt(QPoint(257 + 5, 152 + 5)), form->Panel1);
    form->Image1->show();
    form->Label12->setText(QStringLiteral("ちがうよ"));
    // The label opens with no text; without the new size the geometry used below would not fit the
    // words.
    form->Label12->adjustSize();
    form->Label12->show();
    // Label12 starts at 688, 96, within the lower rows of Image1, which spans 8 to 107 down. The
    // overlap is what makes the stacking matter.
    EXPECT_EQ(form->childAt(form->Label12->geometry().center()), form->Label12)
        << "the words lie over the mouse";
}

TEST_F(WindowTest, FocusMovesInTheDefinedOrder) {
    // These edits open hidden and the walk below skips hidden controls, so they are shown first to
    // take their places in the order.
    for (QWidget* result : {static_cast<QWidget*>(form->Edit2), static_cast<QWidget*>(form->Edit3),
                            static_cast<QWidget*>(form->Edit4), static_cast<QWidget*>(form->Edit5),
                            static_cast<QWidget*>(form->Edit6), static_cast<QWidget*>(form->Edit7)}) {
        result->show();
    }
    form->activateWindow();
    form->RadioGroup1->item(3)->setFocus();
    QWidget* const expected[] = {form->Edit2, form->Edit3,   form->Edit4,   form->Edit5, form->Edit6,
                                 form->Edit1, form->BitBtn1, form->BitBtn2, form->Edit7, form->BitBtn3};
    // The walk follows Qt's focus chain instead of sending Tab keys, so it does not depend on
    // which window is active.
    QWidget* current = form->RadioGroup1->item(3);
    for (QWidget* next : expected) {
        current = current->nextInFocusChain();
        // The chain also holds labels, pictures and other widgets that cannot take the focus.
        // Visibility is asked relative to the form, so it does not matter whether the form itself
        // is on screen.
        while (current->focusPolicy() == Qt::NoFocus || !current->isVisibleTo(form.get())) {
            current = current->nextInFocusChain();
        }
        EXPECT_EQ(current, next) << next->objectName().toStdString();
    }
}

TEST_F(WindowTest, TheDrawingSurfaceKeepsWhatWasDrawnOnIt) {
    form->Panel1->show();
    form->Canvas.textOut(300, 300, QStringLiteral("8＋1=9"));
    QImage mark(9, 9, QImage::Format_RGB32);
    mark.fill(Qt::black);
    form->Canvas.draw(20, 640, mark);
    form->update();
    // Looks for one light pixel rather than an exact glyph shape. White has a lightness of 255 and
    // the window's green 64, so 200 separates text from background.
    auto whiteNear = [](const QImage& shot, QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (QColor(shot.pixel(x, y)).lightness() > 200) {
                    return true;
                }
            }
        }
        return false;
    };
    // Lies wholly within Panel1, which covers 257 to 408 across and 152 to 616 down, so the panel
    // must hide the text while it is shown.
    const QRect textArea(300, 300, 50, 14);
    EXPECT_FALSE(whiteNear(screen(), textArea)) << "the panel lies above the surface";
    form->Panel1->hide();
    QImage shot = screen();
    EXPECT_TRUE(whiteNear(shot, textArea)) << "hiding the panel uncovers the text";
    // The centre of the mark, which covers 20 to 28 across and 640 to 648 down.
    EXPECT_EQ(QColor(shot.pixel(24, 644)), QColor(Qt::black));
    form->repaint();
    shot = screen();
    EXPECT_TRUE(whiteNear(shot, textArea)) << "a repaint keeps the text";
    // Bare window outside Edit1, which begins at 8, 8: the surface must not cover the background
    // where nothing was drawn.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), green);
}

// A window stretched far (nothing but a window manager stops it) and back keeps no pixels for that size: the
// surface holds what the drill draws on it, which lies in the list area.
TEST_F(WindowTest, TheDrawingSurfaceStaysTheSizeOfWhatIsDrawnWhateverTheWindowsSize) {
    form->resize(6000, 5000);
    // Lets the pending events of the large size run before the window shrinks again, so that the
    // large size really takes effect.
    QCoreApplication::processEvents();
    form->resize(kClientWidth, kClientHeight);
    startDrill(3);
    // Answers the whole drill so the surface receives all that a full one draws. ProblemTable is
    // read from index 1 to 100, and runPause() comes after each answer, before the next is typed.
    for (int32_t k = 1; k <= 100; ++k) {
        type(std::to_string(state().ProblemTable[k].Answer).c_str());
        runPause();
    }
    // Without all hundred problems answered the size check would pass on a half-empty list and
    // prove nothing.
    ASSERT_EQ(state().AttemptedCount, 100);
    // Taken in device-independent pixels, so the limits hold at any display scale.
    const QSize kept = form->Canvas.pixels().deviceIndependentSize().toSize();
    EXPECT_LE(kept.width(), kListArea.right);
    EXPECT_LE(kept.height(), kListArea.bottom);
}

} // namespace
