// The main window: building it from its definition, composing its regions, and the handlers that take the
// drill through its steps.
#include "app/form1.h"

#include "app/history_keeper.h"
#include "app/picture_set.h"
#include "app/record_page.h"
#include "app/window_definition.h"
#include "assets/picture_table.h"
#include "platform/accessibility.h"
#include "platform/button_keys.h"
#include "platform/colors.h"
#include "platform/control_text.h"
#include "platform/focus_style.h"
#include "platform/idle_work.h"
#include "platform/image_control.h"
#include "platform/key_preview.h"
#include "platform/radio_group.h"
#include "platform/reading_stop.h"
#include "platform/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <span>
#include <utility>

namespace {

void applyFont(QWidget* control, FontRole role) {
    const FontStyle style = fontStyle(role);
    control->setFont(roleFont(role));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::ButtonText, style.color);
    control->setPalette(palette);
}

} // namespace

TForm1::TForm1(DrillEngine& engine, QWidget* parent, HistoryKeeper* history)
    : QWidget(parent), Engine(engine), history_(history) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clGreen);
    palette.setColor(QPalette::WindowText, clWhite);
    palette.setColor(QPalette::Base, clGreen);
    palette.setColor(QPalette::Text, clWhite);
    setPalette(palette);
    setFont(roleFont(FontRole::Default));
    resize(kClientWidth, kClientHeight);

    // Screen readers and UI automation learn of every control through the program's own interfaces, which
    // must be in place before the first control asks for one.
    installAccessibility();
    buildControls();
    chainFocus();
    startTimers();
    installFocusStyle(this);
    attachPictures();
    composeRegions();
    nameForAccessibility();
    connectHandlers();
}

TForm1::~TForm1() {
    // The record being read is given to no window once this one goes.
    if (history_ != nullptr) {
        history_->stopReplies();
    }
    // The controls outlive this part of the window: a key held down while the window is destroyed reports
    // its release as it goes, and that must not reach the regions or the handlers of a window that is no
    // longer whole.
    for (QObject* region : std::initializer_list<QObject*>{keypad_, hintPanel_, resultsScreen_, feedback_,
                                                           runningList_, problemLine_}) {
        delete region;
    }
    for (QObject* control : findChildren<QObject*>()) {
        control->disconnect(this);
    }
}

// Each control is styled as it is made, before the next: the items that a radio group makes of its captions
// take their place in the focus chain after the group, as its own children.
void TForm1::buildControls() {
    for (const ControlRow& row : windowDefinition()) {
        styleControl(row, buildControl(row));
    }
}

QWidget* TForm1::buildControl(const ControlRow& row) {
    QWidget* placedIn = row.parent == Parent::Window ? this : parentControl(*this, row.parent);
    QWidget* control = std::visit(
        [&](auto member) -> QWidget* {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
            auto* created = new Control(placedIn);
            this->*member = created;
            return created;
        },
        row.member);
    control->setObjectName(QString::fromLatin1(row.name));
    control->move(row.left, row.top);
    if (row.width > 0) {
        control->resize(row.width, row.height);
    }
    return control;
}

void TForm1::styleControl(const ControlRow& row, QWidget* control) {
    // The window's own font and colours are the default role's: its controls take them from the window.
    if (row.font != FontRole::Default) {
        applyFont(control, row.font);
    }
    const QString caption = QString::fromUtf8(row.caption);

    if (auto* image = qobject_cast<ImageControl*>(control)) {
        image->setStretch(row.stretch);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setAutoFillBackground(true);
        // A hidden label is sized to its text as it first shows, as Qt sizes a control never resized:
        // laying out now the captions of the results, which may never show, would load their font.
        if (row.visible) {
            setCaption(label, caption);
        } else {
            label->setText(caption);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(caption);
        // The boxes show the problem number and the results: a child's keys must never change what a
        // parent reads there.
        edit->setReadOnly(true);
        selectNothingOnFocus(edit);
        readAsShown(edit);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(caption);
        button->setAutoDefault(false);
        // Reached by Tab only: a button that took the focus from a click would start or stop the drill
        // again at the next space bar a child bangs on.
        button->setFocusPolicy(Qt::TabFocus);
        pressWithReturnAndEnter(button);
    } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
        group->setTitle(caption);
        QStringList items;
        for (const DrillLength& length : kDrillLengths) {
            items.append(QString::fromUtf8(length.label));
        }
        group->setItems(items);
        group->setItemIndex(kDrillLengthAtStart);
    } else if (auto* panel = qobject_cast<QFrame*>(control)) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAutoFillBackground(true);
    }
    control->setVisible(row.visible);
}

// Keyboard focus order; the result boxes take part only while they are shown. A radio group takes part by
// its selected item, which has the focus as the window opens.
void TForm1::chainFocus() {
    QWidget* previous = nullptr;
    QWidget* first = nullptr;
    for (const ControlMember& member : focusOrder()) {
        QWidget* control = controlOf(member);
        if (auto* group = qobject_cast<RadioGroup*>(control)) {
            control = group->item(group->itemIndex());
        }
        if (previous != nullptr) {
            setTabOrder(previous, control);
        } else {
            first = control;
        }
        previous = control;
    }
    first->setFocus();
}

void TForm1::startTimers() {
    for (const TimerRow& row : timerRows()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(row.name));
        this->*row.member = timer;
    }
    for (const TimerRow& row : timerRows()) {
        QTimer* timer = this->*row.member;
        timer->setInterval(TickPeriod);
        timer->start();
    }
}

// Each picture is decoded when it is first drawn or copied: the first frame needs only the blank digit and
// the cover (the keys lie beneath it), and the rest follow as the drill shows them.
void TForm1::attachPictures() {
    for (const ControlRow& row : windowDefinition()) {
        if (row.picture) {
            const PictureRow& picture = pictureRow(*row.picture);
            ImageControl* control = this->*std::get<ImageMember>(row.member);
            control->setPictureSource(sizeOf(picture),
                                      [&picture](qreal ratio) { return embeddedPicture(picture, ratio); });
        }
    }
}

// Each region names what it shows as it takes its controls: the keys by their labels, and every picture a
// place receives carries its name along, so the problem line and the feedback read as text. Here, the
// controls that show no text of their own.
void TForm1::nameForAccessibility() {
    for (const AccessibleName& named : accessibleNames()) {
        controlOf(named.member)->setAccessibleName(QString::fromUtf8(named.name));
    }
}

void TForm1::composeRegions() {
    problemLine_ = new ProblemLine(problemLineParts(*this), this);
    keypad_ = new Keypad(keypadParts(*this), this);
    feedback_ = new Feedback(feedbackParts(*this), problemLine_->voice(), this);
    hintPanel_ = new HintPanel(hintPanelParts(*this), problemLine_->voice(), this);
    resultsScreen_ = new ResultsScreen(resultsParts(*this), this);
    runningList_ = new RunningList(runningListParts(*this), *this, roleFont(FontRole::Default));
    drill_ = drillControlParts(*this);
}

void TForm1::connectHandlers() {
    connect(drill_.startButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(drill_.stopButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(resultsScreen_, &ResultsScreen::onceMoreRequested, this, [this] { onceMoreClick(); });
    connect(drill_.pauseTimer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(drill_.clockTimer, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(keypad_, &Keypad::digitPressed, this, [this](int32_t digit) { digitClick(digit); });
    connect(keypad_, &Keypad::clearPressed, this, [this] { Button28Click(); });
    connect(drill_.recordButton, &QPushButton::clicked, this, [this] { recordClick(); });
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

QWidget* TForm1::controlOf(const ControlMember& member) const {
    return std::visit([this](auto pointer) -> QWidget* { return this->*pointer; }, member);
}

void TForm1::showCentred() {
    showPlaced(this);
}

// The surface follows the window to a screen of another pixel ratio when it is next painted there. Once the
// first frame is painted, what the drill will show is made ready while the window waits for the child.
void TForm1::paintEvent(QPaintEvent* event) {
    if (!idleWorkStarted_) {
        idleWorkStarted_ = true;
        doWhileIdle(this, workWhileIdle());
    }
    DrawingSurface& surface = runningList_->surface();
    surface.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    surface.paint(painter, event->rect());
}

// The history's file, opened in the frame after the first, which shows what the child needs (the record's
// button, a parent's, comes once the file proves usable); the signs that the first problem shows and the
// words of the first judgement in their fonts, then every picture at the window's ratio, the digits and keys
// first; one piece at a time, so that a click never waits long, and whatever is needed before its turn is
// made on demand as ever.
std::vector<std::function<void()>> TForm1::workWhileIdle() {
    std::vector<std::function<void()>> pieces{[this] {
        // Opened now, a first drill's save at its results never waits on SQLite's loading and a new file;
        // the button comes once the file proves usable.
        if (history_ != nullptr) {
            history_->open([this] {
                QMetaObject::invokeMethod(
                    this, [this] { offerRecord(); }, Qt::QueuedConnection);
            });
        }
    }};
    std::ranges::move(problemLine_->rehearsals(), std::back_inserter(pieces));
    std::ranges::move(feedback_->rehearsals(), std::back_inserter(pieces));
    for (const PictureRow& row : pictureTable()) {
        pieces.push_back([this, &row] { embeddedPicture(row, devicePixelRatioF()); });
    }
    return pieces;
}

// Starting a drill of the chosen length.
void TForm1::BitBtn1Click() {
    // A radio group always has an item selected; were it ever to have none, the first length stands in.
    const auto lengths = std::span(kDrillLengths);
    const int item = drill_.lengths->itemIndex();
    beginDrill(Engine.start(lengths[item >= 0 && item < std::ssize(lengths) ? item : 0].problems));
}

// After the results, a drill of the sums they left to practise.
void TForm1::onceMoreClick() {
    if (const std::optional<ProblemView> first = Engine.startOnceMore()) {
        beginDrill(*first);
    }
}

void TForm1::beginDrill(const ProblemView& first) {
    drillStarted_ = wallTimeNow();
    // What the last drill had still to say (its next problem, its results) is no longer true.
    problemLine_->voice().dropWaiting();
    // Started from the keyboard, a start button would take the next space bar as another start and wipe the
    // child's work: the focus moves on to the problem number, before the start button in the Tab order. A
    // screen reader then speaks the problem as it reads that box, so it is not announced a second time. The
    // focus moves first: a focused button that hides (once more) hands the focus on to the next control,
    // which a screen reader would speak instead, and a screen reader that sees the box's text change before
    // the box takes the focus moves there in silence. It reads the box after this handler, with the new
    // problem.
    const bool fromKeyboard = drill_.startButton->hasFocus() || resultsScreen_->onceMoreHasFocus();
    if (fromKeyboard) {
        problemLine_->takeFocus();
    }
    feedback_->hideRight();
    problemLine_->blankAnswer();
    runningList_->clear();
    resultsScreen_->hide();
    resultsSentence_.clear();
    showProblem(first, fromKeyboard ? std::nullopt : std::optional(Announcer::Pace::Now));
    keypad_->uncover();
    hintPanel_->reset();
    offerRecord();
}

void TForm1::showProblem(const ProblemView& problem, std::optional<Announcer::Pace> pace) {
    feedback_->hideWrong();
    problemLine_->show(problem);
    hintPanel_->showBlocks(problem);
    if (pace) {
        problemLine_->announce(*pace);
    }
}

void TForm1::BitBtn2Click() {
    Button34Click();
}

// Ending the drill with its results; the signs go with the problem line, where the missed sums now stand.
void TForm1::Button34Click() {
    const Results results = Engine.finish();
    // Kept before the results show, so that a drill whose results a child saw is on disk however the program
    // ends: the keeper's thread writes it while the window waits, a moment at most.
    newBest_ = false;
    if (results.endedDrill && history_ != nullptr) {
        newBest_ = history_->keep(drillRecord(Engine, results, drillStarted_, wallTimeNow())).newBest;
    }
    offerRecord();
    // Spoken with the time, which the next tick gives.
    resultsSentence_ = resultsScreen_->show(results, Engine.sumsToPractise());
    problemLine_->clearForResults();
    keypad_->cover();
}

void TForm1::Timer2Timer() {
    if (const std::optional<ElapsedTime> time = Engine.timeTick()) {
        QString shown = resultsScreen_->showTime(*time);
        if (std::exchange(newBest_, false)) {
            shown += u'、' + resultsScreen_->showNewBest();
        }
        const QString results =
            resultsSentence_.isEmpty() ? shown : std::exchange(resultsSentence_, QString()) + u'、' + shown;
        problemLine_->readInBox(results);
        // After the last judgement, which the results follow at once, has been heard.
        problemLine_->voice().announce(results, Announcer::Pace::AfterPrevious);
    }
}

// A digit typed on the keypad or the keyboard, judged the moment it is typed.
void TForm1::digitClick(int32_t digit) {
    const std::optional<TypedDigit> typed = Engine.typeDigit(digit);
    if (!typed) {
        return;
    }
    problemLine_->showTyped(typed->slot, digit);
    // The judgement is spoken with the answer it judged.
    Button33Click(typed->judgement);
}

void TForm1::Button28Click() {
    const std::optional<AnswerSlot> slot = Engine.clearDigit();
    if (!slot) {
        return;
    }
    feedback_->hideWrong();
    problemLine_->clearTyped(*slot);
}

// R speaks again what the problem number's box reads: the problem and the answer so far, or the results. Any
// other character does what a click on the keypad key it stands for does.
void TForm1::FormKeyPress(QChar key) {
    // The record has keys of its own; the drill screen beneath it takes none.
    if (recordShown()) {
        return;
    }
    if (key == QLatin1Char('r') || key == QLatin1Char('R')) {
        problemLine_->repeat();
        return;
    }
    keypad_->type(key);
}

void TForm1::Button33Click(const Judgement& judgement) {
    feedback_->show(judgement, problemLine_->typedAnswer());
    if (!judgement.right) {
        return;
    }
    hintPanel_->close();
    runningList_->add(judgement);
    if (judgement.resultsFollow) {
        Button34Click();
    }
}

void TForm1::Timer1Timer() {
    const PauseTick tick = Engine.pauseTick();
    if (!tick.ended) {
        return;
    }
    feedback_->hideRight();
    problemLine_->blankAnswer();
    if (tick.nextProblem) {
        // Spoken once the judgement has been heard.
        showProblem(*tick.nextProblem, Announcer::Pace::AfterPrevious);
    }
}

void TForm1::offerRecord() {
    const bool kept = history_ != nullptr && history_->fileState() == HistoryKeeper::FileState::Usable;
    drill_.recordButton->setVisible(kept && Engine.state().DrillMode != ModeRunning && !recordShown());
}

bool TForm1::recordShown() const {
    return recordPage_ != nullptr && !recordPage_->isHidden();
}

// A double click reads the record once; the page shows when the history's thread has read it, behind any
// drill it is still writing.
void TForm1::recordClick() {
    if (history_ == nullptr || recordReading_ || recordShown() || Engine.state().DrillMode == ModeRunning) {
        return;
    }
    recordReading_ = true;
    const WallTime now = wallTimeNow();
    history_->readProgress(now.utcSeconds, now.utcOffsetMinutes, [this](std::optional<Progress> progress) {
        QMetaObject::invokeMethod(
            this, [this, progress = std::move(progress)] { showRecord(progress); }, Qt::QueuedConnection);
    });
}

void TForm1::showRecord(const std::optional<Progress>& progress) {
    recordReading_ = false;
    // A drill started while the record was read keeps the screen.
    if (!progress || Engine.state().DrillMode == ModeRunning) {
        offerRecord();
        return;
    }
    // In the pause after a drill's last right answer, what the pause's end hides would come back with the
    // drill screen: the page waits for it.
    if (Engine.state().OkPause != 0) {
        QTimer::singleShot(TickPeriod, this, [this, progress] { showRecord(progress); });
        recordReading_ = true;
        return;
    }
    progress_ = *progress;
    if (recordPage_ == nullptr) {
        recordPage_ = new RecordPage(this);
        recordPage_->setObjectName(QStringLiteral("recordPage"));
        connect(recordPage_, &RecordPage::backRequested, this, [this] { closeRecord(); });
        connect(recordPage_, &RecordPage::weakDrillRequested, this, [this] { weakDrillClick(); });
    }
    recordPage_->showProgress(progress_);
    focusBeforeRecord_ = focusWidget();
    hiddenForRecord_.clear();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != recordPage_ && !control->isHidden()) {
            hiddenForRecord_.emplace_back(control);
            control->hide();
        }
    }
    recordPage_->setGeometry(rect());
    recordPage_->show();
    recordPage_->raise();
    recordPage_->focusFirstControl();
}

void TForm1::closeRecord() {
    if (!recordShown()) {
        return;
    }
    recordPage_->hide();
    for (const QPointer<QWidget>& control : std::exchange(hiddenForRecord_, {})) {
        if (control != nullptr) {
            control->show();
        }
    }
    if (focusBeforeRecord_ != nullptr) {
        focusBeforeRecord_->setFocus();
    }
}

// A drill of the weakest sums starts as any drill does. The page held the focus, so it starts as from the
// start button's keys: the focus goes on to the problem's box, which a screen reader reads.
void TForm1::weakDrillClick() {
    std::vector<TProblem> problems;
    for (const SumProgress& sum : weakestSums(progress_)) {
        problems.push_back({sum.operand1, sum.operand2, sum.operand1 + sum.operand2, StatusNotShown});
    }
    closeRecord();
    drill_.startButton->setFocus();
    if (const std::optional<ProblemView> first = Engine.startWith(problems)) {
        beginDrill(*first);
    }
}
