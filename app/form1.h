// The main window: every control under its numbered name, the drill state, and the handlers of the drill.
#pragma once

#include "drill/drill_engine.h"
#include "platform/drawing_surface.h"
#include "platform/image_control.h"
#include "platform/radio_group.h"

#include <QWidget>

#include <array>

class KeyPreview;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// Applies a macro to each keypad key: its picture, its pressed face, the operation its click runs, its label.
#define POKORIN_FOR_EACH_KEY(KEY)                                                                            \
    KEY(Image50, Image59, Button17Click, "7")                                                                \
    KEY(Image51, Image60, Button18Click, "8")                                                                \
    KEY(Image52, Image61, Button19Click, "9")                                                                \
    KEY(Image47, Image56, Button20Click, "4")                                                                \
    KEY(Image48, Image57, Button21Click, "5")                                                                \
    KEY(Image49, Image58, Button22Click, "6")                                                                \
    KEY(Image44, Image53, Button23Click, "1")                                                                \
    KEY(Image45, Image54, Button24Click, "2")                                                                \
    KEY(Image46, Image55, Button25Click, "3")                                                                \
    KEY(Image41, Image42, Button26Click, "0")                                                                \
    KEY(Image62, Image63, Button28Click, "C")

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window centred on its screen.
    void showCentred();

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

    // The drill's rules and state; the handlers show what it returns.
    DrillEngine Engine;
    DrillState& State = Engine.state();
    RandomSource& Random = Engine.random();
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

    // Answer entry: the ten digits, the clear, the keyboard and the keypad.
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button28Click();
    void FormKeyPress(QChar key);
#define POKORIN_DECLARE_KEY_HANDLERS(Key, PressedFace, Operation, Label)                                     \
    void Key##Click();                                                                                       \
    void Key##MouseDown(Qt::MouseButton button);                                                             \
    void Key##MouseUp(Qt::MouseButton button);
    POKORIN_FOR_EACH_KEY(POKORIN_DECLARE_KEY_HANDLERS)
#undef POKORIN_DECLARE_KEY_HANDLERS

    // Judging and pacing.
    void Button33Click();
    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createControls();
    void attachPictures();
    void nameForAccessibility();
    void connectHandlers();

    // The holder of digit 0..9, or of the blank for BlankDigit.
    ImageControl* digitHolder(int32_t digit) const;
    // Gives place the picture; without one the place keeps what it shows.
    void showDigit(ImageControl* place, DigitPicture picture);
    ImageControl* answerSlot(AnswerSlot slot) const;
    void appendTypedDigit(int32_t digit);
    void blankAnswerSlots();
    void showProblem(const ProblemView& problem);
    void showJudgement(const Judgement& judgement);
    void showResults(const Results& results);
    void pressKey(ImageControl* key, const ImageControl* pressedFace);
    // The eleven keypad pictures.
    std::array<ImageControl*, 11> keypadKeys() const;
    // A column of the hint panel from its top row down: 0 counts the first addend, 1 the second.
    std::array<ImageControl*, 9> blockColumn(int column) const;
    void releaseKey(ImageControl* key);

    KeyPreview* keyPreview_ = nullptr;
    // The key that is down, showing its pressed face, if any.
    ImageControl* sunkenKey_ = nullptr;
};

extern TForm1* Form1;
