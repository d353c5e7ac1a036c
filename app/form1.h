// The main window: every control under its numbered name, the drill state, and the handlers of the drill.
#pragma once

#include "app/window_definition.h"
#include "drill/drill_engine.h"
#include "platform/drawing_surface.h"
#include "platform/image_control.h"
#include "platform/radio_group.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // random: the drill's generator; tests and fuzz runs give one that replays.
    explicit TForm1(QWidget* parent = nullptr, RandomSource random = RandomSource());
    ~TForm1() override;

    // Shows the window centred on its screen.
    void showCentred();

    // The keypad pictures, in the keypad table's order.
    std::array<ImageControl*, KeypadKeyCount> keypadKeys() const;

    // Controls, as the window definition names them.
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr;
    QLabel *Label6 = nullptr, *Label8 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr,
           *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QFrame* Panel1 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;
    ImageControl *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr,
                 *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
                 *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Image12 = nullptr,
                 *Image13 = nullptr, *Image14 = nullptr, *Image15 = nullptr, *Image16 = nullptr,
                 *Image17 = nullptr, *Image18 = nullptr, *Image19 = nullptr, *Image20 = nullptr,
                 *Image21 = nullptr, *Image22 = nullptr, *Image23 = nullptr, *Image24 = nullptr,
                 *Image25 = nullptr, *Image26 = nullptr, *Image27 = nullptr, *Image28 = nullptr,
                 *Image29 = nullptr, *Image30 = nullptr, *Image31 = nullptr, *Image32 = nullptr,
                 *Image33 = nullptr, *Image34 = nullptr, *Image35 = nullptr, *Image36 = nullptr,
                 *Image37 = nullptr, *Image38 = nullptr, *Image39 = nullptr, *Image40 = nullptr,
                 *Image41 = nullptr, *Image42 = nullptr, *Image43 = nullptr, *Image44 = nullptr,
                 *Image45 = nullptr, *Image46 = nullptr, *Image47 = nullptr, *Image48 = nullptr,
                 *Image49 = nullptr, *Image50 = nullptr, *Image51 = nullptr, *Image52 = nullptr,
                 *Image53 = nullptr, *Image54 = nullptr, *Image55 = nullptr, *Image56 = nullptr,
                 *Image57 = nullptr, *Image58 = nullptr, *Image59 = nullptr, *Image60 = nullptr,
                 *Image61 = nullptr, *Image62 = nullptr, *Image63 = nullptr, *Image64 = nullptr,
                 *Image65 = nullptr, *Image66 = nullptr, *Image67 = nullptr, *Image68 = nullptr,
                 *Image69 = nullptr, *Image70 = nullptr, *Image71 = nullptr, *Image72 = nullptr,
                 *Image73 = nullptr, *Image74 = nullptr, *Image75 = nullptr, *Image76 = nullptr,
                 *Image77 = nullptr, *Image78 = nullptr, *Image79 = nullptr, *Image80 = nullptr,
                 *Image81 = nullptr, *Image82 = nullptr, *Image83 = nullptr, *Image84 = nullptr,
                 *Image85 = nullptr, *Image86 = nullptr;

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
};
