// The key preview on a small test window: the window sees every key first, and the X server's repeats of a
// held key never reach Qt.
#include "platform/key_preview.h"

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// A window with an edit box and a button, and a key preview that records what it sees.
class KeyPreviewTest : public testing::Test {
  protected:
    void SetUp() override {
        window.resize(300, 100);
        edit = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("b"), &window);
        button->move(0, 50);
        preview = new KeyPreview(&window, [this](QChar key) { seen += key; });
        window.show();
        window.activateWindow();
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    KeyPreview* preview = nullptr;
    QString seen;
};

TEST_F(KeyPreviewTest, TheWindowSeesAKeyFirstAndTheFocusedEditStillGetsIt) {
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("7c"));
    EXPECT_EQ(seen, QStringLiteral("7c"));
    EXPECT_EQ(edit->text(), QStringLiteral("7c"));
}

TEST_F(KeyPreviewTest, AKeyIgnoredByTheFocusedControlIsPreviewedOnceOnItsWayUp) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_5, {}, -1);
    QTest::keyClick(button, Qt::Key_5, {}, -1);
    QTest::keyClick(&window, 'C', Qt::ShiftModifier);
    EXPECT_EQ(seen, QStringLiteral("55C"));
}

TEST_F(KeyPreviewTest, KeysOfOtherWindowsAreNotPreviewed) {
    QLineEdit other;
    other.show();
    QTest::keyClicks(&other, QStringLiteral("12"));
    EXPECT_TRUE(seen.isEmpty());
}

// The X server's key events as Qt's X11 platform hands them to the application's native filters, before it
// makes key events of them: a key held down, lifted, pressed again soon after, and others. The server repeats
// a held key as a release and a press of one time; a press that the filters drop reaches no part of Qt, its
// accessibility bridge included.
TEST_F(KeyPreviewTest, TheServersRepeatsOfAHeldKeyAreDroppedBeforeQtSeesThem) {
    const struct {
        uint8_t type, code;
        uint32_t time;
        bool dropped;
        const char* what;
    } events[] = {
        {XCB_KEY_PRESS, 14, 1000, false, "a key pressed"},
        {XCB_KEY_RELEASE, 14, 1660, false, "the server's first repeat, after its delay"},
        {XCB_KEY_PRESS, 14, 1660, true, "the server's first repeat, after its delay"},
        {XCB_KEY_RELEASE, 14, 1700, false, "the next repeat"},
        {XCB_KEY_PRESS, 14, 1700, true, "the next repeat"},
        {XCB_KEY_RELEASE, 14, 1720, false, "the finger lifts"},
        {XCB_KEY_PRESS, 14, 1762, false, "the same key again 42 ms later, as two presses 80 ms apart"},
        {XCB_KEY_RELEASE, 14, 1800, false, "released"},
        {XCB_KEY_PRESS, 15, 1800, false, "another key in the same millisecond"},
        {XCB_KEY_PRESS | 0x80, 14, 1800, true, "a client's event of that time, like the server's"},
        {XCB_KEY_RELEASE, 15, 1900, false, "released"},
        {XCB_KEY_PRESS, 15, 1901, false, "pressed a millisecond later"},
        {XCB_KEY_RELEASE, 16, 0, false, "a program's keys of no time"},
        {XCB_KEY_PRESS, 16, 0, true, "a program's keys of no time"},
        {XCB_EXPOSE, 14, 1901, false, "no key event"},
    };
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (const auto& row : events) {
        xcb_key_press_event_t event{};
        event.response_type = row.type;
        event.detail = row.code;
        event.time = row.time;
        qintptr result = 0;
        EXPECT_EQ(dispatcher->filterNativeEvent("xcb_generic_event_t", &event, &result), row.dropped)
            << row.what << " (" << int(row.type) << " of key " << int(row.code) << " at " << row.time << ")";
    }
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    qintptr result = 0;
    EXPECT_FALSE(dispatcher->filterNativeEvent("windows_generic_MSG", &press, &result))
        << "another platform's";
}

} // namespace
