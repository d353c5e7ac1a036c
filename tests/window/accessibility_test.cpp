// What screen readers and UI automation find in the window: named keys they can press, named buttons and
// radio items, the problem line and feedback as text, and what the window speaks as notifications.
#include "window_fixture.h"

#include "platform/accessibility.h"
#include "platform/announcer.h"
#include "platform/full_width_digits.h"
#include "platform/reading_stop.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// Each control's accessible name is the UTF-8 text beside it.
void expectNames(std::initializer_list<std::pair<QObject*, const char*>> named) {
    for (const auto& [control, name] : named) {
        EXPECT_EQ(nameOf(control), QString::fromUtf8(name)) << control->objectName().toStdString();
    }
}

void press(QObject* object) {
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibilityTest : public FormTest {};

// Every notification that appears, with what it says: a screen reader speaks one when it is shown.
class NotificationEar : public QObject {
  public:
    std::vector<std::string> heard;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface* shown = accessible(watched);
            if (shown != nullptr && shown->role() == QAccessible::Notification) {
                heard.push_back(shown->text(QAccessible::Name).toStdString());
            }
        }
        return false;
    }
};

// A text waiting for its turn is spoken at the latest this long after the text before it, which is given
// three seconds to be heard at the most.
constexpr int kLongestTurnMs = 3500;

// Waits until the voice has said all it still waits to say: until a whole turn passes without a text.
void waitForTheRest(Announcer& voice) {
    QSignalSpy said(&voice, &Announcer::spoken);
    while (said.wait(kLongestTurnMs)) {
    }
}

class SpokenTest : public FormTest {
  protected:
    void SetUp() override {
        QCoreApplication::instance()->installEventFilter(&ear_);
        FormTest::SetUp();
    }
    void TearDown() override {
        FormTest::TearDown();
        QCoreApplication::instance()->removeEventFilter(&ear_);
    }
    // What was spoken since the last call.
    std::vector<std::string> spoken() { return std::exchange(ear_.heard, {}); }
    // The window's voice.
    Announcer& voice() const {
        auto* const voice = form->findChild<Announcer*>();
        if (voice == nullptr) {
            ADD_FAILURE() << "the window has no voice";
            std::abort();
        }
        return *voice;
    }
    // What was spoken since the last call, and everything the voice still says, once it has said it.
    std::vector<std::string> spokenToTheEnd() {
        waitForTheRest(voice());
        return spoken();
    }
    // Waits for the voice's next text, a turn at the most.
    void waitForTheNextText() {
        QSignalSpy said(&voice(), &Announcer::spoken);
        ASSERT_TRUE(said.wait(kLongestTurnMs)) << "nothing was spoken";
    }

  private:
    NotificationEar ear_;
};

// The same with the window active, as it is when a child types into it or clicks in it.
class ActiveSpokenTest : public SpokenTest {
  protected:
    void SetUp() override {
        SpokenTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Every control that takes the keyboard focus, in turn: a screen reader speaks each one.
class FocusTrail : public QObject {
  public:
    FocusTrail() { QCoreApplication::instance()->installEventFilter(this); }
    ~FocusTrail() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<QObject*> took;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            took.push_back(watched);
        }
        return false;
    }
};

std::vector<std::string> texts(std::initializer_list<const char*> utf8) {
    return {utf8.begin(), utf8.end()};
}

TEST_F(AccessibilityTest, TheKeypadKeysAreNamedButtonsThatCanBePressed) {
    for (const KeypadKey& row : keypadTable()) {
        ImageControl* key = control(*form, row.picture);
        EXPECT_EQ(nameOf(key), QString::fromLatin1(keyLabel(row)));
        EXPECT_EQ(accessible(key)->role(), QAccessible::Button);
    }
    press(control<ImageControl>(*form, "Image50"));
    EXPECT_EQ(state().TypedValue, 0) << "the cover lies over the keys before the first drill";

    press(control<QPushButton>(*form, "BitBtn1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().DrillMode == ModeRunning; }, 2000))
        << "a pressed push button clicks after its short animation";
    press(control<ImageControl>(*form, "Image44"));
    press(control<ImageControl>(*form, "Image50"));
    EXPECT_EQ(state().TypedValue, 17);
    press(control<ImageControl>(*form, "Image62"));
    EXPECT_EQ(state().TypedValue, 1);
    EXPECT_EQ(nameOf(control<ImageControl>(*form, "Image50")), QStringLiteral("7"))
        << "the key keeps its name";
    EXPECT_EQ(accessible(control<ImageControl>(*form, "Image24"))->role(), QAccessible::Graphic);
}

TEST_F(AccessibilityTest, ButtonsAndRadioItemsAreNamedByTheirCaptions) {
    EXPECT_EQ(nameOf(control<QPushButton>(*form, "BitBtn1")), QStringLiteral("たしざんれんしゅう"));
    EXPECT_EQ(nameOf(control<QPushButton>(*form, "BitBtn2")), QStringLiteral("とちゅうでやめる"));
    EXPECT_EQ(nameOf(control<QPushButton>(*form, "BitBtn3")), QStringLiteral("わかんない"));
    for (int i = 0; i < std::ssize(kDrillLengths); ++i) {
        EXPECT_EQ(nameOf(control<RadioGroup>(*form, "RadioGroup1")->item(i)),
                  QString::fromUtf8(kDrillLengths[i].label));
        EXPECT_EQ(accessible(control<RadioGroup>(*form, "RadioGroup1")->item(i))->role(),
                  QAccessible::RadioButton);
    }
}

TEST_F(AccessibilityTest, TheProblemLineAndTheFeedbackReadAsText) {
    chooseSum(2, 3, 4);
    startDrill();
    answerUpTo(2);
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("2"));
    expectNames({{control<ImageControl>(*form, "Image24"), ""},
                 {control<ImageControl>(*form, "Image25"), "3"},
                 {control<QLabel>(*form, "Label6"), "＋"},
                 {control<ImageControl>(*form, "Image26"), "4"},
                 {control<QLabel>(*form, "Label8"), "＝"}});

    type("5");
    EXPECT_EQ(nameOf(control<ImageControl>(*form, "Image27")), QStringLiteral("5"));
    EXPECT_EQ(nameOf(control<ImageControl>(*form, "Image1")), QStringLiteral("ねずみ"));
    EXPECT_EQ(nameOf(control<QLabel>(*form, "Label12")), QStringLiteral("ちがうよ"));
    type("c 7");
    EXPECT_EQ(nameOf(control<QLabel>(*form, "Label13")), QStringLiteral("ＯＫ!"));
    EXPECT_FALSE(nameOf(control<ImageControl>(*form, "Image2")).isEmpty())
        << "the reward is named after what it shows";
}

// What a screen reader reads in a control that is read as a text: all of its one line.
QString readIn(QObject* control) {
    QAccessibleTextInterface* text = accessible(control)->textInterface();
    if (text == nullptr) {
        ADD_FAILURE() << "no text to read in " << control->objectName().toStdString();
        return {};
    }
    int start = -1, end = -1;
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, text->text(0, text->characterCount())) << "the line at the caret is all the text";
    text->attributes(0, &start, &end);
    EXPECT_EQ(end - start, text->characterCount()) << "one run of attributes over the whole text";
    return line;
}

TEST_F(SpokenTest, EachProblemItsJudgementWithTheAnswerAndTheHintAreSpokenOnceAndTheBoxReadsTheProblem) {
    chooseSum(2, 3, 4);
    startDrill();
    type(std::to_string(state().ProblemTable[1].Answer).c_str());
    spoken();
    runPause();
    // Problem 2 comes once the judgement of problem 1 has been heard; the hint is asked for after it.
    waitForTheNextText();
    control<QPushButton>(*form, "BitBtn3")->click();
    EXPECT_EQ(spoken(), texts({"もんだい ２: ３ たす ４ は？", "ヒント: ひだり ３こ、みぎ ４こ"}));

    const struct {
        const char* keys;
        std::vector<std::string> spoken;
        const char* boxReads;
    } steps[] = {
        {"5", texts({"ちがうよ、こたえ ５"}), "もんだい ２: ３ たす ４ は？ こたえ ５"},
        {"r", texts({"もんだい ２: ３ たす ４ は？ こたえ ５"}), "もんだい ２: ３ たす ４ は？ こたえ ５"},
        {"c", texts({"こたえ"}), "もんだい ２: ３ たす ４ は？"},
        {"R", texts({"もんだい ２: ３ たす ４ は？"}), "もんだい ２: ３ たす ４ は？"},
        {"7", texts({"ＯＫ! ３＋４=７"}), "もんだい ２: ３ たす ４ は？ こたえ ７"},
    };
    for (const auto& step : steps) {
        type(step.keys);
        EXPECT_EQ(spoken(), step.spoken) << step.keys;
        EXPECT_EQ(readIn(control<QLineEdit>(*form, "Edit1")), QString::fromUtf8(step.boxReads)) << step.keys;
    }
    runPause();
    EXPECT_EQ(spoken(), texts({})) << "the next problem waits until the judgement has been heard";
    EXPECT_TRUE(readIn(control<QLineEdit>(*form, "Edit1")).startsWith(QStringLiteral("もんだい ３: ")))
        << "the box reads it";
    const std::vector<std::string> next = spokenToTheEnd();
    ASSERT_EQ(next.size(), 1U);
    EXPECT_TRUE(next[0].starts_with("もんだい ３: ")) << next[0];
}

// Whatever the child does while the next problem waits for the judgement to be heard (the hint, a digit, a
// clear, R) is answered at once, and the problem is still spoken once, after it.
TEST_F(SpokenTest, TheNextProblemIsSpokenOnceWhateverTheChildDoesWhileItWaits) {
    const std::string problem = "もんだい ２: ３ たす ４ は？";
    const struct {
        const char* name;
        std::function<void(TForm1&)> act;
        std::vector<std::string> answered;
        bool problemFollows;
    } cases[] = {
        {"the hint", [](TForm1& form) { control<QPushButton>(form, "BitBtn3")->click(); },
         texts({"ヒント: ひだり ３こ、みぎ ４こ"}), true},
        {"a wrong digit", [](TForm1& form) { form.FormKeyPress(QLatin1Char('5')); },
         texts({"ちがうよ、こたえ ５"}), true},
        {"a digit and its clear",
         [](TForm1& form) {
             form.FormKeyPress(QLatin1Char('5'));
             form.FormKeyPress(QLatin1Char('c'));
         },
         texts({"ちがうよ、こたえ ５", "こたえ"}), true},
        {"R, which speaks the problem itself",
         [](TForm1& form) { form.FormKeyPress(QLatin1Char('r')); },
         {problem},
         false},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        chooseSum(1, 1, 1);
        chooseSum(2, 3, 4);
        startDrill();
        type("2");
        runPause();
        const std::vector<std::string> judged = spoken();
        ASSERT_FALSE(judged.empty());
        EXPECT_EQ(judged.back(), "ＯＫ! １＋１=２");
        step.act(*form);
        EXPECT_EQ(spoken(), step.answered) << "answered at once";
        EXPECT_EQ(spokenToTheEnd(), step.problemFollows ? std::vector<std::string>{problem} : texts({}));
    }
}

// A start, from the keyboard or with the mouse, by the start button or by once more (which hides as it is
// pressed), drops what the drill before had still to say: its next problem, its results. From the keyboard
// the focus goes straight to the problem number's box, whose reading a screen reader speaks, with no other
// control taking it on the way, and the problem is not spoken a second time; a click, which gives a button no
// focus, leaves the focus where it is, and the problem is spoken.
TEST_F(ActiveSpokenTest, AStartDropsWhatTheLastDrillHadToSayAndSpeaksTheFirstProblemOnce) {
    const struct {
        const char* name;
        bool fromResults;
        QPushButton* FormControls::*button;
        std::optional<Qt::Key> key;
    } cases[] = {
        {"the start button's space bar, the next problem waiting", false, &FormControls::BitBtn1,
         Qt::Key_Space},
        {"a click on the start button, the next problem waiting", false, &FormControls::BitBtn1,
         std::nullopt},
        {"the start button's space bar, the results waiting", true, &FormControls::BitBtn1, Qt::Key_Space},
        {"once more's space bar, the results waiting", true, &FormControls::onceMoreButton, Qt::Key_Space},
        {"once more's Return, the results waiting", true, &FormControls::onceMoreButton, Qt::Key_Return},
        {"a click on once more, the results waiting", true, &FormControls::onceMoreButton, std::nullopt},
    };
    for (const auto& start : cases) {
        SCOPED_TRACE(start.name);
        chooseSum(1, 1, 1);
        startDrill();
        if (start.fromResults) {
            type("5");
            form->BitBtn2Click();
            tick();
        } else {
            type("2");
            runPause();
        }
        spoken();
        QPushButton* button = control(*form, start.button);
        ASSERT_TRUE(button->isVisible());
        if (start.key) {
            button->setFocus(Qt::TabFocusReason);
        }
        FocusTrail trail;
        if (start.key) {
            QTest::keyClick(window(), *start.key);
        } else {
            QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button));
        }
        ASSERT_EQ(state().DrillMode, ModeRunning);
        ASSERT_EQ(state().CurrentNo, 1);
        const QString first = readIn(control<QLineEdit>(*form, "Edit1"));
        EXPECT_TRUE(first.startsWith(QStringLiteral("もんだい １: "))) << first.toStdString();
        if (start.key) {
            EXPECT_EQ(trail.took, std::vector<QObject*>{control<QLineEdit>(*form, "Edit1")});
            EXPECT_EQ(spokenToTheEnd(), texts({})) << "the box's reading is the problem";
        } else {
            EXPECT_EQ(trail.took, std::vector<QObject*>{});
            EXPECT_EQ(spokenToTheEnd(), std::vector<std::string>{first.toStdString()});
        }
    }
}

TEST_F(SpokenTest, TheResultsAreSpokenOnceWithTheirCaptionsTheMissedSumsAndTheTime) {
    startDrill();
    const int32_t answer = state().ProblemTable[state().CurrentNo].Answer;
    type(std::to_string((answer + 1) % 10).c_str());
    type("c");
    type(std::to_string(answer).c_str());
    tick(12);
    spokenToTheEnd();
    form->BitBtn2Click();
    EXPECT_EQ(spoken(), texts({})) << "the results wait for their time";
    tick();
    const std::vector<std::string> said = spokenToTheEnd();
    const TProblem& missed = state().ProblemTable[1];
    const QString sum = fullWidthDigits(
        QStringLiteral("%1＋%2＝%3").arg(missed.Operand1).arg(missed.Operand2).arg(missed.Answer));
    const std::string results = "もんだいの かず １、１かいで できた かず ０、まちがった かず １、"
                                "１かいで できた わりあい ０%、まちがえた もんだい: " +
                                sum.toStdString() + "、０分 １秒";
    EXPECT_EQ(said, std::vector<std::string>{results});
    EXPECT_EQ(readIn(control<QLineEdit>(*form, "Edit1")).toStdString(), results);
    tick(20);
    EXPECT_EQ(spokenToTheEnd(), texts({})) << "spoken once";
}

TEST_F(SpokenTest, TheRunningListIsReadWithItsMarksFromItsStopAfterTheDrillsButtons) {
    chooseSum(1, 2, 5);
    chooseSum(2, 1, 3);
    startDrill();
    type("7");
    runPause();
    type("5 c 4");
    const QString list = QStringLiteral("２＋５=７ ○、１＋３=４ △");
    ReadingStop* stop = control<ReadingStop>(*form, "solvedList");
    EXPECT_EQ(readIn(stop), list);
    EXPECT_EQ(nameOf(stop), QStringLiteral("できた もんだい"));
    EXPECT_EQ(accessible(form.get())->text(QAccessible::Description), list);
    EXPECT_EQ(control<QPushButton>(*form, "BitBtn3")->nextInFocusChain(), stop);
    EXPECT_EQ(stop->focusPolicy(), Qt::TabFocus);
    startDrill();
    EXPECT_EQ(readIn(stop), QString()) << "a new drill clears the list";
}

// A voice that speaks the program's own next step only once the text before it has had the time to be heard,
// and answers the child at once.
TEST(AnnouncerTest, TheNextStepWaitsForTheLastTextAndForTheChildsAnswerAndANewerStepTakesItsPlace) {
    // As the window does before it makes its controls.
    installAccessibility();
    QWidget parent;
    parent.show();
    Announcer voice(&parent);
    std::vector<QString> heard;
    QObject::connect(&voice, &Announcer::spoken, [&heard](const QString& text) { heard.push_back(text); });
    QElapsedTimer clock;
    clock.start();
    voice.announce(QStringLiteral("ＯＫ! ３＋４=７"));
    voice.announce(QStringLiteral("もんだい ３: １ たす ２ は？"), Announcer::Pace::AfterPrevious);
    EXPECT_EQ(heard.size(), 1U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2; }, 5000));
    EXPECT_GE(clock.elapsed(), 1000) << "a text is given more than a second";
    EXPECT_EQ(heard.back(), QStringLiteral("もんだい ３: １ たす ２ は？"));
    EXPECT_EQ(voice.accessibleName(), heard.back()) << "the notification says it";

    voice.announce(QStringLiteral("もんだい ４: ２ たす ２ は？"), Announcer::Pace::AfterPrevious);
    voice.announce(QStringLiteral("もんだい ５: ３ たす ２ は？"), Announcer::Pace::AfterPrevious);
    clock.restart();
    voice.announce(QStringLiteral("ちがうよ、こたえ ５"));
    EXPECT_EQ(heard.back(), QStringLiteral("ちがうよ、こたえ ５")) << "the child's answer comes at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 4; }, 5000));
    EXPECT_GE(clock.elapsed(), 1000) << "the waiting step follows once the answer has been heard";
    EXPECT_EQ(heard.back(), QStringLiteral("もんだい ５: ３ たす ２ は？"))
        << "the newer step took the older one's place";

    // The problem asked for again is the waiting problem said: it is not said once more after it.
    voice.announce(QStringLiteral("もんだい ６: ４ たす ２ は？"), Announcer::Pace::AfterPrevious);
    voice.announce(QStringLiteral("もんだい ６: ４ たす ２ は？ こたえ ５"));
    waitForTheRest(voice);
    EXPECT_EQ(heard.size(), 5U);
    // A start drops what the drill before it had still to say, waiting for the answer before it to be heard.
    voice.announce(QStringLiteral("ＯＫ! ４＋２=６"));
    voice.announce(QStringLiteral("もんだい ７: １ たす １ は？"), Announcer::Pace::AfterPrevious);
    EXPECT_EQ(heard.size(), 6U);
    voice.dropWaiting();
    waitForTheRest(voice);
    EXPECT_EQ(heard.size(), 6U);
    EXPECT_EQ(heard.back(), QStringLiteral("ＯＫ! ４＋２=６"));

    QAccessibleInterface* bar = accessible(voice.parent());
    EXPECT_EQ(accessible(&voice)->role(), QAccessible::Notification);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar) << "screen readers speak it without its role's name";
}

TEST_F(AccessibilityTest, TheResultBoxesReadTheirWholeNumberUnselectedAndFollowTheCaptionsFromTheTop) {
    startDrill();
    type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
    form->BitBtn2Click();
    tick();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    control<QPushButton>(*form, "BitBtn3")->setFocus();
    const struct {
        QLineEdit* box;
        const char* caption;
    } order[] = {
        {control<QLineEdit>(*form, "Edit7"), "もんだいの かず"},
        {control<QLineEdit>(*form, "Edit2"), "１かいで できた かず"},
        {control<QLineEdit>(*form, "Edit3"), "まちがった かず"},
        {control<QLineEdit>(*form, "Edit4"), "１かいで できた わりあい"},
        {control<QLineEdit>(*form, "Edit5"), "分"},
        {control<QLineEdit>(*form, "Edit6"), "秒"},
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<ReadingStop>(*form, "solvedList"));
    for (const auto& row : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), row.box) << row.caption;
        EXPECT_FALSE(row.box->hasSelectedText()) << row.caption;
        EXPECT_EQ(nameOf(row.box), QString::fromUtf8(row.caption));
        EXPECT_EQ(readIn(row.box), row.box->text()) << row.caption;
        EXPECT_FALSE(row.box->text().isEmpty()) << row.caption;
    }
    control<QLineEdit>(*form, "Edit4")->setText(QStringLiteral("100%"));
    EXPECT_EQ(readIn(control<QLineEdit>(*form, "Edit4")), QStringLiteral("100%"))
        << "read as it shows, whole";
}

TEST_F(AccessibilityTest, TheResultBoxesAreNamedByTheirCaptionsAndTheWindowIsAWindow) {
    expectNames({{control<QLineEdit>(*form, "Edit7"), "もんだいの かず"},
                 {control<QLineEdit>(*form, "Edit2"), "１かいで できた かず"},
                 {control<QLineEdit>(*form, "Edit3"), "まちがった かず"},
                 {control<QLineEdit>(*form, "Edit4"), "１かいで できた わりあい"},
                 {control<QLineEdit>(*form, "Edit5"), "分"},
                 {control<QLineEdit>(*form, "Edit6"), "秒"}});
    EXPECT_EQ(accessible(form.get())->role(), QAccessible::Window);
    EXPECT_NE(accessible(control<QFrame>(*form, "Panel1"))->role(), QAccessible::Window)
        << "only the window is one";
}

TEST_F(AccessibilityTest, TheKeysAreUnavailableWhileTheCoverLiesOnThem) {
    const auto covered = [&] {
        std::vector<bool> states;
        for (ImageControl* key : keypadKeys(*form)) {
            states.push_back(accessible(key)->state().disabled);
        }
        return states;
    };
    const std::vector<bool> all(KeypadKeyCount, true);
    const std::vector<bool> none(KeypadKeyCount, false);
    EXPECT_EQ(covered(), all) << "before the first drill";
    startDrill();
    EXPECT_EQ(covered(), none);
    form->BitBtn2Click();
    EXPECT_EQ(covered(), all) << "on the results";
}

} // namespace
