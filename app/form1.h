// The main window: every control under its numbered name, the regions that each own a part of them, and the
// handlers that take the drill through its steps, each one call of the engine whose answer the regions show.
#pragma once

#include "app/drill_history.h"
#include "app/feedback.h"
#include "app/form_controls.h"
#include "app/hint_panel.h"
#include "app/keypad.h"
#include "app/problem_line.h"
#include "app/region_parts.h"
#include "app/results_screen.h"
#include "app/running_list.h"
#include "drill/drill_engine.h"
#include "platform/announcer.h"
#include "platform/drawing_surface.h"
#include "platform/image_control.h"
#include "platform/radio_group.h"
#include "platform/reading_stop.h"

#include "history/progress.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HistoryKeeper;
class RecordPage;

class TForm1 : public QWidget, private FormControls {
    Q_OBJECT
  public:
    // engine: the drill the window drives and shows; history: where each drill that ends is kept, none to
    // keep nothing. Both outlive the window.
    explicit TForm1(DrillEngine& engine, QWidget* parent = nullptr, HistoryKeeper* history = nullptr);
    ~TForm1() override;

    // Shows the window centred on its screen.
    void showCentred();

    // Starting, stopping and timing a drill; after the results, a drill of the problems they missed.
    void BitBtn1Click();
    void onceMoreClick();
    void BitBtn2Click();
    void Button34Click();
    void Timer2Timer();

    // Answer entry: a digit, the clear and the keyboard; a digit key types its digit, and R speaks the
    // problem again.
    void digitClick(int32_t digit);
    void Button28Click();
    void FormKeyPress(QChar key);

    // Showing the judgement of a typed digit, and pacing.
    void Button33Click(const Judgement& judgement);
    void Timer1Timer();

    // The record of the drills kept: opened from its button on the start screen, read on the history's
    // thread and shown over the drill screen, which "もどる" brings back as it was; from it, a drill of the
    // weakest sums.
    void recordClick();
    void weakDrillClick();
    void closeRecord();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The controls of the definition's rows, each in its place; then their looks, and the order in which
    // the focus moves through them.
    void buildControls();
    QWidget* buildControl(const ControlRow& row);
    void styleControl(const ControlRow& row, QWidget* control);
    void chainFocus();
    void startTimers();
    void attachPictures();
    void nameForAccessibility();
    void composeRegions();
    void connectHandlers();
    QWidget* controlOf(const ControlMember& member) const;

    // What the drill will show, made ready while the window waits for the child after its first frame.
    std::vector<std::function<void()>> workWhileIdle();

    // The window's part of every start: a clean screen, problem 1, the keypad uncovered.
    void beginDrill(const ProblemView& first);
    // Shows the problem, and speaks it at the pace unless none is given.
    void showProblem(const ProblemView& problem, std::optional<Announcer::Pace> pace);

    // The record's button shows where a history is kept and can be used, while no drill runs and the record
    // is not on screen.
    void offerRecord();
    // The record as read; none when the history's file could not be used, which takes the button away.
    void showRecord(const std::optional<Progress>& progress);
    bool recordShown() const;

    // The drill's rules and state; the handlers show what it returns.
    DrillEngine& Engine;
    HistoryKeeper* history_;
    // When the drill on screen, or the last one, began.
    WallTime drillStarted_;
    // The window's regions, each over its own controls; children of the window.
    ProblemLine* problemLine_ = nullptr;
    Keypad* keypad_ = nullptr;
    Feedback* feedback_ = nullptr;
    HintPanel* hintPanel_ = nullptr;
    RunningList* runningList_ = nullptr;
    ResultsScreen* resultsScreen_ = nullptr;
    // The controls of the drill itself.
    DrillControlParts drill_{};
    // Whether the work while idle has begun, which it does after the first frame.
    bool idleWorkStarted_ = false;
    // The results as spoken, waiting for the time, which follows them at the next tick.
    QString resultsSentence_;
    // The drill just ended was the fastest of its size: said with its time.
    bool newBest_ = false;
    // The record page, made when first opened; what it shows; it is being read; the drill screen's
    // controls it hid and the control that had the focus, to bring back.
    RecordPage* recordPage_ = nullptr;
    Progress progress_;
    bool recordReading_ = false;
    std::vector<QPointer<QWidget>> hiddenForRecord_;
    QPointer<QWidget> focusBeforeRecord_;
};
