// The main window: every control under its numbered name, the drill state, and the handlers of the drill.
#pragma once

#include "app/form_controls.h"
#include "app/window_definition.h"
#include "drill/drill_engine.h"
#include "platform/announcer.h"
#include "platform/drawing_surface.h"
#include "platform/image_control.h"
#include "platform/radio_group.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// A text that the drill shows in a label of its own size: the signs of the problem line and the words of a
// judgement.
struct ShownText {
    QLabel* FormControls::*label;
    int points;
    const char16_t* text;
};
inline constexpr ShownText kPlusSign{&FormControls::Label6, 36, u"＋"};
inline constexpr ShownText kEqualsSign{&FormControls::Label8, 36, u"＝"};
inline constexpr ShownText kWrongWords{&FormControls::Label12, 20, u"ちがうよ"};
inline constexpr ShownText kRightWords{&FormControls::Label13, 20, u"ＯＫ!"};

class TForm1 : public QWidget, private FormControls {
    Q_OBJECT
  public:
    // random: the drill's generator; tests and fuzz runs give one that replays.
    explicit TForm1(QWidget* parent = nullptr, RandomSource random = RandomSource());
    ~TForm1() override;

    // Shows the window centred on its screen.
    void showCentred();

    // The keypad pictures, in the keypad table's order.
    std::array<ImageControl*, KeypadKeyCount> keypadKeys() const;

    // The controls, to read and to drive as a user would; only the window itself changes which they are.
    const FormControls& controls() const { return *this; }

    // The drill, to read; setProblem is the one seam through which tests choose the sums they need.
    const DrillEngine& engine() const { return Engine; }
    void setProblem(int32_t number, int32_t operand1, int32_t operand2) {
        Engine.setProblem(number, operand1, operand2);
    }
    // The client area's own drawing surface, beneath every control.
    DrawingSurface Canvas;

    // Starting, stopping and timing a drill.
    void BitBtn1Click();
    void BitBtn2Click();
    void Button34Click();
    void Timer2Timer();

    // Showing a problem and the hint panel.
    void Button32Click();
    void BitBtn3Click();

    // Answer entry: the ten digits (each types the digit of the keypad row it is given), the clear and the
    // keyboard.
    void Button17Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button18Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button19Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button20Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button21Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button22Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button23Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button24Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button25Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button26Click(const KeypadKey& key) { appendTypedDigit(key.digit); }
    void Button28Click(const KeypadKey& key);
    void FormKeyPress(QChar key);

    // The keypad: a click runs the key's operation, a mouse button held on it shows its pressed face.
    void Image41Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image41MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image41MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image44Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image44MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image44MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image45Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image45MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image45MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image46Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image46MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image46MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image47Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image47MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image47MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image48Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image48MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image48MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image49Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image49MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image49MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image50Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image50MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image50MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image51Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image51MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image51MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image52Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image52MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image52MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }
    void Image62Click(const KeypadKey& key) { (this->*key.operation)(key); }
    void Image62MouseDown(const KeypadKey& key, Qt::MouseButton) { pressKey(key); }
    void Image62MouseUp(const KeypadKey& key, Qt::MouseButton) { releaseKey(this->*key.picture); }

    // Showing the judgement of a typed digit, and pacing.
    void Button33Click(const Judgement& judgement);
    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void createControls();
    void attachPictures();
    void nameForAccessibility();
    void connectHandlers();
    QWidget* controlOf(const ControlMember& member) const;

    // Shows the text in its label, at its size.
    void showText(const ShownText& shown);
    // What the drill will show, made ready while the window waits for the child after its first frame.
    std::vector<std::function<void()>> workWhileIdle();

    // Gives place the picture; without one the place keeps what it shows.
    void showDigit(ImageControl* place, DigitPicture picture);
    ImageControl* answerSlot(AnswerSlot slot) const;
    void appendTypedDigit(int32_t digit);
    void pressKey(const KeypadKey& key);
    void releaseKey(ImageControl* key);
    void blankAnswerSlots();
    void showProblem(const ProblemView& problem);
    void showResults(const Results& results);
    // A column of the hint panel from its top row down: 0 counts the first addend, 1 the second.
    std::array<ImageControl*, BlockRows> blocksOf(int column) const;

    // The drill's rules and state; the handlers show what it returns.
    DrillEngine Engine;
    // The key that is down, showing its pressed face, if any.
    ImageControl* sunkenKey_ = nullptr;
    // Whether the work while idle has begun, which it does after the first frame.
    bool idleWorkStarted_ = false;

    // What a screen reader speaks as the window shows it, one voice per stream so that a problem, the
    // typed answer, its judgement and the time each reach the child instead of replacing one another.
    Announcer* problemVoice_ = nullptr;
    Announcer* answerVoice_ = nullptr;
    Announcer* feedbackVoice_ = nullptr;
    Announcer* timeVoice_ = nullptr;
    // The running list as text, in the order its cells are drawn, for those who cannot see the drawing.
    QString solvedSums_;
    void announceAnswer();
};
