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

    // The eleven keypad pictures, in the keypad table's order.
    std::array<ImageControl*, 11> keypadKeys() const;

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

    // Answer entry: the ten digits (the keypad table gives each its digit), the clear and the keyboard.
    void Button17Click() { appendDigitOf(&TForm1::Button17Click); }
    void Button18Click() { appendDigitOf(&TForm1::Button18Click); }
    void Button19Click() { appendDigitOf(&TForm1::Button19Click); }
    void Button20Click() { appendDigitOf(&TForm1::Button20Click); }
    void Button21Click() { appendDigitOf(&TForm1::Button21Click); }
    void Button22Click() { appendDigitOf(&TForm1::Button22Click); }
    void Button23Click() { appendDigitOf(&TForm1::Button23Click); }
    void Button24Click() { appendDigitOf(&TForm1::Button24Click); }
    void Button25Click() { appendDigitOf(&TForm1::Button25Click); }
    void Button26Click() { appendDigitOf(&TForm1::Button26Click); }
    void Button28Click();
    void FormKeyPress(QChar key);

    // The keypad: a click runs the key's operation, a mouse button held on it shows its pressed face.
    void Image41Click() { clickKey(Image41); }
    void Image41MouseDown(Qt::MouseButton) { pressKey(Image41); }
    void Image41MouseUp(Qt::MouseButton) { releaseKey(Image41); }
    void Image44Click() { clickKey(Image44); }
    void Image44MouseDown(Qt::MouseButton) { pressKey(Image44); }
    void Image44MouseUp(Qt::MouseButton) { releaseKey(Image44); }
    void Image45Click() { clickKey(Image45); }
    void Image45MouseDown(Qt::MouseButton) { pressKey(Image45); }
    void Image45MouseUp(Qt::MouseButton) { releaseKey(Image45); }
    void Image46Click() { clickKey(Image46); }
    void Image46MouseDown(Qt::MouseButton) { pressKey(Image46); }
    void Image46MouseUp(Qt::MouseButton) { releaseKey(Image46); }
    void Image47Click() { clickKey(Image47); }
    void Image47MouseDown(Qt::MouseButton) { pressKey(Image47); }
    void Image47MouseUp(Qt::MouseButton) { releaseKey(Image47); }
    void Image48Click() { clickKey(Image48); }
    void Image48MouseDown(Qt::MouseButton) { pressKey(Image48); }
    void Image48MouseUp(Qt::MouseButton) { releaseKey(Image48); }
    void Image49Click() { clickKey(Image49); }
    void Image49MouseDown(Qt::MouseButton) { pressKey(Image49); }
    void Image49MouseUp(Qt::MouseButton) { releaseKey(Image49); }
    void Image50Click() { clickKey(Image50); }
    void Image50MouseDown(Qt::MouseButton) { pressKey(Image50); }
    void Image50MouseUp(Qt::MouseButton) { releaseKey(Image50); }
    void Image51Click() { clickKey(Image51); }
    void Image51MouseDown(Qt::MouseButton) { pressKey(Image51); }
    void Image51MouseUp(Qt::MouseButton) { releaseKey(Image51); }
    void Image52Click() { clickKey(Image52); }
    void Image52MouseDown(Qt::MouseButton) { pressKey(Image52); }
    void Image52MouseUp(Qt::MouseButton) { releaseKey(Image52); }
    void Image62Click() { clickKey(Image62); }
    void Image62MouseDown(Qt::MouseButton) { pressKey(Image62); }
    void Image62MouseUp(Qt::MouseButton) { releaseKey(Image62); }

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
    void appendDigitOf(void (TForm1::*operation)());
    void appendTypedDigit(int32_t digit);
    const KeypadKey& keyOf(const ImageControl* picture) const;
    void clickKey(const ImageControl* key);
    void pressKey(ImageControl* key);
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
