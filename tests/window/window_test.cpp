// The main window as it opens, against the properties its definition must have: every row built as it says,
// every picture in the control that opens with it, every control inside its window and clear of those it
// must not cover, stacking, focus order, timers and the surface.
#include "window_fixture.h"

#include "app/running_list.h"
#include "assets/picture_table.h"
#include "platform/colors.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// The control that the row of the member creates, found by the row's name as a control of the member's kind.
QWidget* controlOf(const TForm1& form, const ControlMember& member) {
    return std::visit([&form](auto pointer) -> QWidget* { return control(form, pointer); }, member);
}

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
    return {};
}

bool isWindowed(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPushButton*>(control) ||
           qobject_cast<const QGroupBox*>(control) ||
           (qobject_cast<const QFrame*>(control) && !qobject_cast<const QLabel*>(control));
}

std::string describe(const QWidget* control) {
    const QRect r = control->geometry();
    return QStringLiteral("%1 at (%2,%3) %4x%5")
        .arg(control->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

void expectApart(const QWidget* one, const QWidget* other, const char* moment) {
    EXPECT_FALSE(one->geometry().intersects(other->geometry()))
        << moment << ": " << describe(one) << " overlaps " << describe(other);
}

// No two of the controls overlap.
void expectApart(const std::vector<QWidget*>& controls, const char* moment) {
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            expectApart(controls[i], controls[j], moment);
        }
    }
}

class WindowTest : public FormTest {
  protected:
    // Each control inside the client area, or inside the panel's frame for the panel's own.
    void expectEveryControlInside(const char* moment) const {
        const QRect window(0, 0, kClientWidth, kClientHeight);
        const QRect panel = control<QFrame>(*form, "Panel1")->contentsRect();
        for (const ControlRow& row : windowDefinition()) {
            const QWidget* control = controlOf(*form, row.member);
            const QRect room = row.parent == Parent::HintPanel ? panel : window;
            EXPECT_TRUE(room.contains(control->geometry())) << moment << ": " << describe(control);
        }
    }

    // The words, numbers, buttons and boxes on show, which a child or a parent reads, cover none of each
    // other, and the buttons, boxes and panel no picture on show. Words may stand on a picture, as the
    // feedback's do on the mouse.
    void expectTextApart(const char* moment) const {
        std::vector<QWidget*> texts;
        std::vector<QWidget*> pictures;
        for (const ControlRow& row : windowDefinition()) {
            QWidget* control = controlOf(*form, row.member);
            // The running list's stop draws nothing but its focus ring over the list that the window draws.
            if (control->isHidden() || row.parent != Parent::Window || qobject_cast<ReadingStop*>(control)) {
                continue;
            }
            (qobject_cast<ImageControl*>(control) ? pictures : texts).push_back(control);
        }
        expectApart(texts, moment);
        for (const QWidget* text : texts) {
            if (isWindowed(text)) {
                for (const QWidget* picture : pictures) {
                    expectApart(text, picture, moment);
                }
            }
        }
    }
};

TEST_F(WindowTest, EveryRowOfTheDefinitionIsBuiltAsItSays) {
    QWidget* const panel = control<QFrame>(*form, "Panel1");
    for (const ControlRow& row : windowDefinition()) {
        SCOPED_TRACE(row.name);
        // A control of the row's kind under the row's name, and no other control under that name.
        QWidget* control = controlOf(*form, row.member);
        EXPECT_EQ(form->findChildren<QObject*>(QString::fromLatin1(row.name)).size(), 1);
        EXPECT_EQ(control->parentWidget(), row.parent == Parent::HintPanel ? panel : form.get());
        EXPECT_EQ(control->pos(), QPoint(row.left, row.top));
        if (row.width > 0) {
            EXPECT_EQ(control->size(), QSize(row.width, row.height));
        } else {
            // A hidden one as it first shows.
            const bool hidden = control->isHidden();
            control->show();
            EXPECT_GT(control->width(), 0);
            EXPECT_EQ(control->size(), control->sizeHint()) << "a label is sized to its text";
            control->setHidden(hidden);
        }
        EXPECT_EQ(!control->isHidden(), row.visible);
        EXPECT_TRUE(control->isEnabled());
        if (auto* image = qobject_cast<ImageControl*>(control)) {
            EXPECT_EQ(image->stretch(), row.stretch);
        } else {
            EXPECT_EQ(textOf(control), QString::fromUtf8(row.caption));
        }
        const FontStyle style = fontStyle(row.font);
        EXPECT_EQ(control->font().pixelSize(), style.pixelHeight);
        EXPECT_EQ(control->font().bold(), style.bold);
        // The first preferred family installed here, alone, and the font drawn is that family.
        EXPECT_EQ(control->font().families(), QStringList{QStringLiteral("IPAPGothic")});
        EXPECT_EQ(QFontInfo(control->font()).family(), QStringLiteral("IPAPGothic"));
        const QPalette::ColorRole role = qobject_cast<QPushButton*>(control) ? QPalette::ButtonText
                                         : qobject_cast<QLineEdit*>(control) ? QPalette::Text
                                                                             : QPalette::WindowText;
        EXPECT_EQ(control->palette().color(role), style.color);
    }
}

TEST_F(WindowTest, NoControlIsLeftOutOfTheDefinition) {
    std::set<QString> defined;
    for (const ControlRow& row : windowDefinition()) {
        EXPECT_TRUE(defined.insert(QString::fromLatin1(row.name)).second) << row.name << " has two rows";
    }
    for (const QWidget* parent :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(control<QFrame>(*form, "Panel1"))}) {
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(defined.count(child->objectName())) << describe(child) << " has no row";
        }
    }
    for (int n = 1; n <= 86; ++n) {
        EXPECT_TRUE(defined.count(QStringLiteral("Image%1").arg(n))) << "Image" << n;
    }
}

// What a control opens with is the picture its row names, whole: a visible one is its picture's size but for
// the pixel some of them were drawn with (a digit's place a pixel larger, the C key a column narrower).
TEST_F(WindowTest, EveryImageControlOpensWithThePictureOfItsRow) {
    for (const ControlRow& row : windowDefinition()) {
        const auto* member = std::get_if<ImageMember>(&row.member);
        if (member == nullptr) {
            continue;
        }
        SCOPED_TRACE(row.name);
        const ImageControl* holder = control(*form, *member);
        if (!row.picture) {
            EXPECT_TRUE(holder->picture().isNull());
            continue;
        }
        const PictureRow& picture = pictureRow(*row.picture);
        const DecodedPicture expected = decodeEmbedded(picture);
        ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
        EXPECT_EQ(holder->picture(), expected.image);
        if (row.visible && !row.stretch) {
            EXPECT_LE(std::abs(holder->width() - picture.width), 1);
            EXPECT_LE(std::abs(holder->height() - picture.height), 1);
        }
    }
}

// The tables the drill reads and the pictures their controls open with: a key typing another digit than its
// face shows, a digit shown by the picture of another, or a reward, mark or block in the wrong control
// cannot pass. Only the blank digit opens in more than one control: the six places of the problem line open
// blank.
TEST_F(WindowTest, EveryRoleHoldsItsOwnPicture) {
    const auto resourceOf = [](ImageMember member) {
        const std::optional<Picture> picture = rowOf(member).picture;
        return picture ? QString::fromLatin1(pictureRow(*picture).resource) : QString();
    };
    std::set<int32_t> digits;
    for (const KeypadKey& key : keypadTable()) {
        const QString face = key.digit == ClearKey ? QStringLiteral("c") : QString::number(key.digit);
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(resourceOf(key.picture), QStringLiteral(":/pictures/key-%1.jpg").arg(face));
        EXPECT_EQ(resourceOf(key.pressedFace), QStringLiteral(":/pictures/key-%1-pressed.jpg").arg(face));
        EXPECT_TRUE(control(*form, key.pressedFace)->isHidden());
        EXPECT_EQ(QString::fromLatin1(keyLabel(key)), face.toUpper());
        digits.insert(key.digit);
    }
    EXPECT_EQ(digits.size(), 11u) << "every digit and the clear have one key";
    for (int32_t digit = 0; digit <= BlankDigit; ++digit) {
        EXPECT_EQ(resourceOf(digitHolders()[digit]),
                  digit == BlankDigit ? QStringLiteral(":/pictures/blank.jpg")
                                      : QStringLiteral(":/pictures/digit-%1.jpg").arg(digit));
        EXPECT_TRUE(control(*form, digitHolders()[digit])->isHidden());
    }
    std::set<QString> rewards;
    for (const Reward& reward : rewardTable()) {
        EXPECT_TRUE(resourceOf(reward.holder).startsWith(QLatin1String(":/pictures/reward-"))) << reward.name;
        EXPECT_TRUE(control(*form, reward.holder)->isHidden()) << reward.name;
        rewards.insert(resourceOf(reward.holder));
    }
    EXPECT_EQ(rewards.size(), rewardTable().size()) << "each reward is a picture of its own";
    const struct {
        ImageMember holder;
        const char* resource;
    } named[] = {{&FormControls::Image3, ":/pictures/wrong-mouse.jpg"},
                 {&FormControls::Image12, ":/pictures/mark-first-try.jpg"},
                 {&FormControls::Image13, ":/pictures/mark-missed.jpg"},
                 {blockColumn(0)[0], ":/pictures/block-red.bmp"},
                 {blockColumn(1)[0], ":/pictures/block-yellow.bmp"}};
    for (const auto& role : named) {
        EXPECT_EQ(resourceOf(role.holder), QString::fromLatin1(role.resource));
    }

    std::map<Picture, int> controlsOpeningWith;
    for (const ControlRow& row : windowDefinition()) {
        if (row.picture) {
            ++controlsOpeningWith[*row.picture];
        }
    }
    for (const auto& [picture, controls] : controlsOpeningWith) {
        if (picture != Picture::Blank) {
            EXPECT_EQ(controls, 1) << pictureRow(picture).resource;
        }
    }
}

TEST_F(WindowTest, AtStartUpTheSlotsVanishIntoTheGreenAndTheCoverShowsADimmedKeypad) {
    const QImage shot = screen();
    for (ImageControl* slot :
         {control<ImageControl>(*form, "Image24"), control<ImageControl>(*form, "Image25"),
          control<ImageControl>(*form, "Image26"), control<ImageControl>(*form, "Image27"),
          control<ImageControl>(*form, "Image68"), control<ImageControl>(*form, "Image28")}) {
        const QRect area = slot->geometry();
        for (int y = area.top(); y <= area.bottom(); y += 3) {
            for (int x = area.left(); x <= area.right(); x += 3) {
                ASSERT_TRUE(near(shot.pixel(x, y), clGreen, 2)) << slot->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(control<ImageControl>(*form, "Image62")->picture().width(), 154)
        << "the C key's picture is one column wider than its key";
    const QPoint seven = control<ImageControl>(*form, "Image64")->pos(); // the cover's top left key
    EXPECT_TRUE(near(shot.pixel(seven + QPoint(1, 30)), QColor(72, 255, 72), 12))
        << "raised edge of the dimmed 7";
    bool dimmedDigit = false;
    for (int x = seven.x() + 20; x < seven.x() + 53 && !dimmedDigit; ++x) {
        for (int y = seven.y() + 10; y < seven.y() + 55 && !dimmedDigit; ++y) {
            dimmedDigit = near(shot.pixel(x, y), QColor(6, 171, 7), 12);
        }
    }
    EXPECT_TRUE(dimmedDigit) << "the 7 under the cover is drawn in light green";
}

TEST_F(WindowTest, TheWindowItself) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ポコリン Verβ1.01"));
    EXPECT_GE(form->width(), 890);
    EXPECT_GE(form->height(), 696);
    EXPECT_EQ(form->palette().color(QPalette::Window), clGreen);
    EXPECT_EQ(form->font().pixelSize(), 12);
    EXPECT_EQ(control<RadioGroup>(*form, "RadioGroup1")->itemCount(), 4);
    const char* items[] = {"１０だい", "２０だい", "５０だい", "１００だい"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(control<RadioGroup>(*form, "RadioGroup1")->item(i)->text(), QString::fromUtf8(items[i]));
    }
    EXPECT_EQ(control<RadioGroup>(*form, "RadioGroup1")->itemIndex(), 3);
    EXPECT_TRUE(control<QPushButton>(*form, "BitBtn1")->font().bold());
    EXPECT_EQ(control<QLabel>(*form, "Label20")->text().size() > 0, true);
    for (QTimer* timer : {control<QTimer>(*form, "Timer1"), control<QTimer>(*form, "Timer2")}) {
        EXPECT_EQ(timer->interval(), 100);
    }
    DrillEngine drill{RewardCount};
    TForm1 running(drill);
    EXPECT_TRUE(control<QTimer>(running, "Timer1")->isActive());
    EXPECT_TRUE(control<QTimer>(running, "Timer2")->isActive());
}

TEST_F(WindowTest, TheWindowGrowsAndShrinksWithoutMovingItsControls) {
    for (const QSize size : {QSize(1100, 800), QSize(600, 400)}) {
        form->resize(size);
        for (const ControlRow& row : windowDefinition()) {
            EXPECT_EQ(controlOf(*form, row.member)->pos(), QPoint(row.left, row.top)) << row.name;
        }
    }
}

// At start-up, with a problem and the wrong-answer mouse on show, and on the results screen with its numbers
// and time: every control stays inside the window, and nothing that shows text covers another.
TEST_F(WindowTest, EveryControlStaysInsideTheWindowAndTextStaysApart) {
    expectEveryControlInside("at start-up");
    expectTextApart("at start-up");

    startDrill();
    control<QPushButton>(*form, "BitBtn3")->click();
    const int32_t wrong = (state().ProblemTable[state().CurrentNo].Answer + 1) % 10;
    type(std::to_string(wrong).c_str());
    expectEveryControlInside("after a wrong answer");
    expectTextApart("after a wrong answer");

    type("c");
    answerUpTo(3);
    form->BitBtn2Click();
    tick();
    ASSERT_FALSE(control<QLineEdit>(*form, "Edit6")->isHidden()) << "the time is shown";
    expectEveryControlInside("on the results screen");
    expectTextApart("on the results screen");
}

// The keys lie side by side, each wholly under the cover.
TEST_F(WindowTest, TheKeysLieApartUnderTheCover) {
    const auto keypad = keypadKeys(*form);
    const std::vector<QWidget*> keys(keypad.begin(), keypad.end());
    expectApart(keys, "the keypad");
    for (const QWidget* key : keys) {
        EXPECT_TRUE(control<ImageControl>(*form, "Image64")->geometry().contains(key->geometry()))
            << describe(key);
    }
}

TEST_F(WindowTest, TheCoverTakesEveryPressOnTheKeypad) {
    for (ImageControl* key : keypadKeys(*form)) {
        const QPoint centre = key->geometry().center();
        EXPECT_EQ(form->childAt(centre), control<ImageControl>(*form, "Image64"))
            << key->objectName().toStdString();
    }
    const QImage before = control<ImageControl>(*form, "Image50")->picture();
    clickAt(control<ImageControl>(*form, "Image50")->geometry().center());
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), before);
    EXPECT_EQ(state().TypedValue, 0);
}

// The window stacks its controls in the order of their rows, which puts every windowed control above every
// picture and label, and the keypad's cover above its keys.
TEST_F(WindowTest, WindowedControlsLieAbovePicturesAndLabelsAndTheCoverAboveTheKeys) {
    std::vector<QObject*> rowsOfTheWindow;
    for (const ControlRow& row : windowDefinition()) {
        if (row.parent == Parent::Window) {
            rowsOfTheWindow.push_back(controlOf(*form, row.member));
        }
    }
    std::vector<QObject*> stacked;
    for (QObject* child : form->children()) {
        if (child->isWidgetType()) {
            stacked.push_back(child);
        }
    }
    EXPECT_EQ(stacked, rowsOfTheWindow);
    const auto firstWindowed = std::ranges::find_if(
        rowsOfTheWindow, [](QObject* control) { return isWindowed(static_cast<QWidget*>(control)); });
    EXPECT_TRUE(std::all_of(firstWindowed, rowsOfTheWindow.end(),
                            [](QObject* control) { return isWindowed(static_cast<QWidget*>(control)); }));
    const auto cover = std::ranges::find(rowsOfTheWindow, control<ImageControl>(*form, "Image64"));
    for (ImageControl* key : keypadKeys(*form)) {
        EXPECT_LT(std::ranges::find(rowsOfTheWindow, key), cover) << describe(key);
    }

    control<QFrame>(*form, "Panel1")->show();
    EXPECT_EQ(form->childAt(control<QFrame>(*form, "Panel1")->pos() + QPoint(5, 5)),
              control<QFrame>(*form, "Panel1"));
    control<ImageControl>(*form, "Image1")->show();
    control<QLabel>(*form, "Label12")->setText(QStringLiteral("ちがうよ"));
    control<QLabel>(*form, "Label12")->adjustSize();
    control<QLabel>(*form, "Label12")->show();
    EXPECT_EQ(form->childAt(control<QLabel>(*form, "Label12")->geometry().center()),
              control<QLabel>(*form, "Label12"))
        << "the words lie over the mouse";
}

// Every edit box, button and the radio group take the focus in turn, each once, in the order defined; the
// result boxes take part once they are shown.
TEST_F(WindowTest, FocusMovesThroughEveryWindowedControlInTheDefinedOrder) {
    const QWidget* panel = control<QFrame>(*form, "Panel1");
    for (const ControlRow& row : windowDefinition()) {
        QWidget* control = controlOf(*form, row.member);
        if (isWindowed(control) && control != panel) {
            EXPECT_EQ(std::ranges::count(focusOrder(), row.member), 1) << row.name;
            control->show();
        }
    }
    form->activateWindow();
    QWidget* current = control<RadioGroup>(*form, "RadioGroup1")
                           ->item(control<RadioGroup>(*form, "RadioGroup1")->itemIndex());
    current->setFocus();
    for (const ControlMember& member : focusOrder().subspan(1)) {
        current = current->nextInFocusChain();
        while (current->focusPolicy() == Qt::NoFocus || !current->isVisibleTo(form.get())) {
            current = current->nextInFocusChain();
        }
        EXPECT_EQ(current, controlOf(*form, member)) << rowOf(member).name;
    }
}

TEST_F(WindowTest, TheDrawingSurfaceKeepsWhatWasDrawnOnIt) {
    control<QFrame>(*form, "Panel1")->show();
    surfaceOf(*form).textOut(300, 300, QStringLiteral("8＋1=9"));
    QImage mark(9, 9, QImage::Format_RGB32);
    mark.fill(Qt::black);
    surfaceOf(*form).draw(20, 640, mark);
    form->update();
    auto whiteNear = [](const QImage& shot, QRect area) { return lightPixelsIn(shot, area) > 0; };
    const QRect textArea(300, 300, 50, 14);
    EXPECT_FALSE(whiteNear(screen(), textArea)) << "the panel lies above the surface";
    control<QFrame>(*form, "Panel1")->hide();
    QImage shot = screen();
    EXPECT_TRUE(whiteNear(shot, textArea)) << "hiding the panel uncovers the text";
    EXPECT_EQ(QColor(shot.pixel(24, 644)), QColor(Qt::black));
    form->repaint();
    shot = screen();
    EXPECT_TRUE(whiteNear(shot, textArea)) << "a repaint keeps the text";
    EXPECT_EQ(QColor(shot.pixel(5, 5)), clGreen);
}

// A window stretched far (nothing but a window manager stops it) and back keeps no pixels for that size: the
// surface holds what the drill draws on it, which lies in the list area.
TEST_F(WindowTest, TheDrawingSurfaceStaysTheSizeOfWhatIsDrawnWhateverTheWindowsSize) {
    form->resize(6000, 5000);
    QCoreApplication::processEvents();
    form->resize(kClientWidth, kClientHeight);
    startDrill(3);
    for (int32_t k = 1; k <= 100; ++k) {
        type(std::to_string(state().ProblemTable[k].Answer).c_str());
        runPause();
    }
    ASSERT_EQ(state().AttemptedCount, 100);
    const QSize kept = surfaceOf(*form).pixels().deviceIndependentSize().toSize();
    EXPECT_LE(kept.width(), kListArea.right);
    EXPECT_LE(kept.height(), kListArea.bottom);
}

} // namespace
