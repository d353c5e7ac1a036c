// What screen readers and UI automation find in the window: named keys they can press, named buttons and
// radio items, and the problem line and feedback as text.
#include "window_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Qt creates the interface on first request and keeps it for the object, so callers must not
// delete it.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// The assertions return from this helper only, which is why it returns void; after a failure here
// the calling test goes on.
void press(QObject* object) {
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibilityTest : public FormTest {};

TEST_F(AccessibilityTest, TheKeypadKeysAreNamedButtonsThatCanBePressed) {
    // Each table row holds a pointer to a member of the form's controls, so the loop follows the
    // table when keys are added.
    for (const KeypadKey& row : keypadTable()) {
        ImageControl* key = form->controls().*row.picture;
        EXPECT_EQ(nameOf(key), QString::fromLatin1(keyLabel(row)));
        EXPECT_EQ(accessible(key)->role(), QAccessible::Button);
    }
    // The key offers its press action even while covered, but doAction looks for the topmost child
    // at the key's centre, finds another widget and emits no click.
    press(form->controls().Image50);
    EXPECT_EQ(state().TypedValue, 0) << "the cover lies over the keys before the first drill";

    press(form->controls().BitBtn1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().DrillMode == ModeRunning; }, 2000))
        << "a pressed push button clicks after its short animation";
    // The digits build up from the left: 1, then 7, gives 17. The next press takes the last digit
    // off again and leaves 1.
    press(form->controls().Image44);
    press(form->controls().Image50);
    EXPECT_EQ(state().TypedValue, 17);
    press(form->controls().Image62);
    EXPECT_EQ(state().TypedValue, 1);
    EXPECT_EQ(nameOf(form->controls().Image50), QStringLiteral("7")) << "the key keeps its name";
    // A picture that reports no clicks keeps the graphic role and offers no press action.
    EXPECT_EQ(accessible(form->controls().Image24)->role(), QAccessible::Graphic);
}

TEST_F(AccessibilityTest, ButtonsAndRadioItemsAreNamedByTheirCaptions) {
    EXPECT_EQ(nameOf(form->controls().BitBtn1), QStringLiteral("たしざんれんしゅう"));
    EXPECT_EQ(nameOf(form->controls().BitBtn2), QStringLiteral("とちゅうでやめる"));
    EXPECT_EQ(nameOf(form->controls().BitBtn3), QStringLiteral("わかんない"));
    // Items are looked up by the index they were added with, so the group must list the drill
    // lengths in the table's order.
    for (int i = 0; i < std::ssize(kDrillLengths); ++i) {
        EXPECT_EQ(nameOf(form->controls().RadioGroup1->item(i)), QString::fromUtf8(kDrillLengths[i].label));
        EXPECT_EQ(accessible(form->controls().RadioGroup1->item(i))->role(), QAccessible::RadioButton);
    }
}

TEST_F(AccessibilityTest, TheProblemLineAndTheFeedbackReadAsText) {
    startDrill();
    // The problem is 3 + 4, so 7 is the right answer below; the leading 2 is what Edit1 shows.
    setProblem(2, 3, 4);
    form->Button32Click();
    EXPECT_EQ(accessible(form->controls().Edit1)->text(QAccessible::Value), QStringLiteral("2"));
    const std::pair<QObject*, const char*> line[] = {{form->controls().Image24, ""},
                                                     {form->controls().Image25, "3"},
                                                     {form->controls().Label6, "＋"},
                                                     {form->controls().Image26, "4"},
                                                     {form->controls().Label8, "＝"}};
    // An empty expected text also matches a name that was never set, as QString compares null and
    // empty as equal.
    for (const auto& [control, text] : line) {
        EXPECT_EQ(nameOf(control), QString::fromUtf8(text)) << control->objectName().toStdString();
    }

    // 5 is not 3 + 4, so the names must tell of a wrong answer.
    type("5");
    EXPECT_EQ(nameOf(form->controls().Image27), QStringLiteral("5"));
    EXPECT_EQ(nameOf(form->controls().Image1), QStringLiteral("ねずみ"));
    EXPECT_EQ(nameOf(form->controls().Label12), QStringLiteral("ちがうよ"));
    // The same problem is then answered with 7, and the feedback must change to match.
    type("c 7");
    EXPECT_EQ(nameOf(form->controls().Label13), QStringLiteral("ＯＫ!"));
    EXPECT_FALSE(nameOf(form->controls().Image2).isEmpty()) << "the reward is named after what it shows";
}

} // namespace
