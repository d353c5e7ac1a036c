// The main window: every control under its numbered name, the regions that show the drill, and the handlers
// that take the drill through its steps.
#pragma once

#include "app/form_controls.h"
#include "app/hint_panel.h"
#include "app/keypad.h"
#include "app/missed_sums.h"
#include "app/results_board.h"
#include "app/running_list.h"
#include "app/window_definition.h"
#include "drill/drill_engine.h"
#include "platform/announcer.h"
#include "platform/drawing_surface.h"
#include "platform/image_control.h"
#include "platform/radio_group.h"
#include "platform/reading_stop.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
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
    // engine: the drill the window drives and shows; it outlives the window.
    explicit TForm1(DrillEngine& engine, QWidget* parent = nullptr);
    // A window over a drill of its own, drawn by random.
    explicit TForm1(QWidget* parent = nullptr, RandomSource random = RandomSource());
    ~TForm1() override;

    // Shows the window centred on its screen.
    void showCentred();

    // The keypad pictures, in the keypad table's order.
    std::array<ImageControl*, KeypadKeyCount> keypadKeys() const { return keypad_.keys(); }

    // The controls, to read and to drive as a user would; only the window itself changes which they are.
    const FormControls& controls() const { return *this; }

    // Starting, stopping and timing a drill; after the results, a drill of the problems they missed.
    void BitBtn1Click();
    void onceMoreClick();
    void BitBtn2Click();
    void Button34Click();
    void Timer2Timer();

    // The hint panel.
    void BitBtn3Click();

    // Answer entry: the clear and the keyboard; a digit key types its digit, and R speaks the problem again.
    void Button28Click();
    void FormKeyPress(QChar key);

    // Showing the judgement of a typed digit, and pacing.
    void Button33Click(const Judgement& judgement);
    void Timer1Timer();

    // The one door for tests, tools and benchmarks, which the program never goes through: the drill behind
    // the window, the surface beneath the controls, and the seam through which a test chooses the sums it
    // needs.
    class TestDoor {
      public:
        explicit TestDoor(TForm1& form) : form_(form) {}
        const DrillEngine& engine() const { return form_.Engine; }
        DrawingSurface& surface() const { return form_.runningList_.surface(); }
        // Shows the next problem of the deck at once, as the end of the pause after a right answer does.
        void showNextProblem() const {
            form_.showProblem(form_.Engine.showNextProblem(), Announcer::Pace::Now);
        }
        // The screen reader's voice.
        Announcer& voice() const { return *form_.voice_; }

      private:
        TForm1& form_;
    };
    TestDoor testDoor() { return TestDoor(*this); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TForm1(DrillEngine* engine, std::unique_ptr<DrillEngine> own, QWidget* parent);
    void createControls();
    void attachPictures();
    void nameForAccessibility();
    void connectHandlers();
    QWidget* controlOf(const ControlMember& member) const;

    // Every key of the keypad: a click types its digit or clears, a mouse button held on it sinks it.
    void keyClick(const KeypadKey& key);
    void keyMouseDown(const KeypadKey& key);
    void keyMouseUp(const KeypadKey& key);

    // Shows the text in its label, at its size.
    void showText(const ShownText& shown);
    // What the drill will show, made ready while the window waits for the child after its first frame.
    std::vector<std::function<void()>> workWhileIdle();

    // Gives place the picture; without one the place keeps what it shows.
    void showDigit(ImageControl* place, DigitPicture picture);
    ImageControl* answerSlot(AnswerSlot slot) const;
    void appendTypedDigit(int32_t digit);
    void blankAnswerSlots();
    // Speaks the problem at the pace, unless none is given.
    void showProblem(const ProblemView& problem, std::optional<Announcer::Pace> pace);
    // The window's part of every start: a clean screen, problem 1, the keypad uncovered.
    void beginDrill(const ProblemView& first);
    void showResults(const Results& results);
    void announceAnswer();
    // What screen readers read in the problem number's box: the problem and the answer typed so far, or the
    // results.
    void readInProblemBox(const QString& text);
    void readProblemAndAnswer();
    QString typedDigits() const;
    QString typedAnswer() const;
    void showListToReaders();

    // A drill the window made itself, when it was given none.
    std::unique_ptr<DrillEngine> ownEngine_;
    // The drill's rules and state; the handlers show what it returns.
    DrillEngine& Engine;
    // The window's regions, each over its own controls.
    Keypad keypad_;
    HintPanel hintPanel_;
    ResultsBoard resultsBoard_;
    MissedSums missedSums_;
    RunningList runningList_;
    // Whether the work while idle has begun, which it does after the first frame.
    bool idleWorkStarted_ = false;

    // What a screen reader speaks as the window shows it, one text at a time.
    Announcer* voice_ = nullptr;
    // The problem as spoken, and what the problem number's box reads aloud.
    QString problemSentence_;
    QString problemBoxReading_;
    // The results as spoken, waiting for the time, which follows them at the next tick.
    QString resultsSentence_;
};
