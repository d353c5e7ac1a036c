// The start-up probe starts with the process's static initialisers and watches every event of the
// application: the first event sent to a widget marks the program beginning to build its window, the
// window's polish (right after its native window is made, as it is being shown) the end of building, its
// first paint event the first frame, and a zero timer after that paint the moment the frame has been
// flushed to the window system. Then it clicks the window's first push button through the window, as the
// window system would, and times until the click's effect (a paint of another widget than the button and
// its window) has been flushed: the first input answered. The launch time comes from
// POKORIN_LAUNCH_EPOCH (the shell's $EPOCHREALTIME just before exec) or else from /proc/self/stat.
//
// With POKORIN_STARTUP_INSTRUCTIONS=1, for runs under callgrind (bench/instructions.sh), the probe has
// callgrind dump its counts when the first frame has been flushed ("first_frame": everything from exec) and
// when the first input has been answered ("first_input": the click and its paint), and ends the process
// there, so that no teardown is counted.
//
// With POKORIN_STARTUP_CLICK_WHEN_IDLE=1 the probe clicks only once the window has finished the work it does
// while waiting for input (its child object named kIdleWorkName, which the window deletes when done), and,
// under callgrind, dumps that work's count as "idle_work" first: the first click of a child who looks before
// pressing.
//
// The probe also checks the start-up itself, and exits with status 3 and one line on stderr when it is
// unsound: a thread started before the application object exists (Qt takes whichever thread first touches
// it for its main thread, so such a thread can steal the event loop), an application object whose thread is
// not the one that runs main(), or a window that does not answer its first click within the time limit.
#include "bench/startup_probe.h"

#include "platform/idle_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Static initialisers run on the thread that then runs main().
const pthread_t mainThread = pthread_self();
std::atomic<int> threadsBeforeApplication{0};

// Exits at once with a message; safe in a signal handler.
[[noreturn]] void failFast(const char* message) {
    const ssize_t written = write(STDERR_FILENO, message, std::char_traits<char>::length(message));
    static_cast<void>(written);
    _exit(3);
}

void fail(const char* message) {
    std::fprintf(stderr, "startup probe: %s\n", message);
    std::fflush(stderr);
    _exit(3);
}

// Long enough for a run under valgrind; a healthy start answers in well under a second.
constexpr unsigned kAnswerTimeLimitSeconds = 30;

double millisecondsSinceLaunch() {
    if (const char* launched = std::getenv("POKORIN_LAUNCH_EPOCH");
        launched != nullptr && *launched != '\0') {
        const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
        return (now.count() - std::strtod(launched, nullptr)) * 1e3;
    }
    // Field 22, the start time in ticks since boot, counted after the command name in parentheses, which may
    // itself hold spaces; /proc/uptime says how long ago the boot was, at the same resolution.
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeAfterName = 22 - 3;
    if (fields.size() <= startTimeAfterName) {
        return -1;
    }
    const double started = fields[startTimeAfterName].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double sinceBoot = uptime.readAll().split(' ').value(0).toDouble();
    return (sinceBoot - started) * 1e3;
}

// CPU time of all the process's threads since exec: on a busy machine it varies far less than wall time.
double cpuMilliseconds() {
    return static_cast<double>(std::clock()) * 1e3 / CLOCKS_PER_SEC;
}

long peakResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

struct WarmUp {
    const char* phase;
    void (*work)();
};

std::vector<WarmUp>& warmUps() {
    static std::vector<WarmUp> registered;
    return registered;
}

// The first widget that a click of the user would start the program with: the window's first push button.
QPushButton* firstPushButton(QWidget* window) {
    return window->findChild<QPushButton*>();
}

// A left click at the middle of the widget, sent to its window as the window system delivers it, so that
// the window routes it to the control under the pointer.
void clickThroughWindow(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

class StartupProbe : public QObject {
  public:
    StartupProbe() : cpuAtLastMark_(cpuMilliseconds()) {
        sinceStart_.start();
        launchToStart_ = millisecondsSinceLaunch();
        phases_.push_back({"exec", launchToStart_, cpuAtLastMark_});
    }

    void watch(QCoreApplication* application) { application->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (stage_ == Stage::Flushing || stage_ == Stage::AnswerFlushing || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<const QWidget*>(watched);
        if (stage_ == Stage::Answering) {
            if (event->type() == QEvent::Paint && widget != clicked_ && !widget->isAncestorOf(clicked_)) {
                stage_ = Stage::AnswerFlushing;
                QTimer::singleShot(0, this, [this] { finish(); });
            }
            return false;
        }
        if (stage_ == Stage::Application) {
            mark("application");
            stage_ = Stage::Building;
            window_ = widget->window();
            if (qEnvironmentVariableIntValue("POKORIN_STARTUP_BREAKDOWN") == 1) {
                for (const WarmUp& warmUp : warmUps()) {
                    warmUp.work();
                    mark(warmUp.phase);
                }
            }
        }
        if (widget != window_) {
            return false;
        }
        if (stage_ == Stage::Building && (event->type() == QEvent::Polish || event->type() == QEvent::Show)) {
            mark("window");
            stage_ = Stage::Showing;
        }
        if (stage_ == Stage::Showing && event->type() == QEvent::Paint) {
            mark("show");
            stage_ = Stage::Flushing;
            // The window's children paint after it, and the backing store is flushed to the window system
            // once they all have; a zero timer runs when control is back in the event loop, after the flush.
            QTimer::singleShot(0, this, [this] { firstFrameShown(); });
        }
        return false;
    }

  private:
    enum class Stage { Application, Building, Showing, Flushing, Answering, AnswerFlushing };

    void mark(const char* phase) {
        const qint64 now = sinceStart_.nsecsElapsed();
        const double cpu = cpuMilliseconds();
        phases_.push_back({phase, static_cast<double>(now - lastMark_) * 1e-6, cpu - cpuAtLastMark_});
        lastMark_ = now;
        cpuAtLastMark_ = cpu;
    }

    void firstFrameShown() {
        if (countingInstructions_) {
            CALLGRIND_DUMP_STATS_AT("first_frame");
        }
        mark("paint");
        firstFrame_ = launchToStart_ + static_cast<double>(sinceStart_.nsecsElapsed()) * 1e-6;
        firstFrameCpu_ = cpuMilliseconds();
        firstFrameResident_ = peakResidentKilobytes();
        // A window without a push button (the empty window) has no input to answer.
        clicked_ = firstPushButton(const_cast<QWidget*>(window_));
        if (clicked_ == nullptr) {
            if (countingInstructions_) {
                _exit(0);
            }
            finish();
            return;
        }
        if (qEnvironmentVariableIntValue("POKORIN_STARTUP_CLICK_WHEN_IDLE") == 1) {
            clickWhenIdle();
            return;
        }
        click();
    }

    void click() {
        stage_ = Stage::Answering;
        clickThroughWindow(clicked_);
    }

    // Looks again every 10 ms: a timer of its own would take turns with the window's idle work.
    void clickWhenIdle() {
        if (window_->findChild<QObject*>(QLatin1String(kIdleWorkName)) != nullptr) {
            QTimer::singleShot(10, this, [this] { clickWhenIdle(); });
            return;
        }
        if (countingInstructions_) {
            CALLGRIND_DUMP_STATS_AT("idle_work");
        }
        click();
    }

    void finish() {
        if (countingInstructions_) {
            CALLGRIND_DUMP_STATS_AT("first_input");
            _exit(0);
        }
        QCoreApplication::instance()->removeEventFilter(this);
        alarm(0);
        std::printf("first_frame_ms=%.2f vmhwm_kb=%ld cpu_ms=%.2f", firstFrame_, firstFrameResident_,
                    firstFrameCpu_);
        if (clicked_ != nullptr) {
            mark("input");
            std::printf(" first_input_ms=%.2f first_input_cpu_ms=%.2f",
                        launchToStart_ + static_cast<double>(sinceStart_.nsecsElapsed()) * 1e-6,
                        cpuMilliseconds());
        }
        for (const Phase& phase : phases_) {
            std::printf(" %s_ms=%.2f %s_cpu_ms=%.2f", phase.name, phase.milliseconds, phase.name,
                        phase.cpuMilliseconds);
        }
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    struct Phase {
        const char* name;
        double milliseconds;
        double cpuMilliseconds;
    };
    Stage stage_ = Stage::Application;
    const bool countingInstructions_ = qEnvironmentVariableIntValue("POKORIN_STARTUP_INSTRUCTIONS") == 1;
    // The window whose first frame is timed: the one the program's first widget event belongs to.
    const QWidget* window_ = nullptr;
    // The push button clicked after the first frame.
    QPushButton* clicked_ = nullptr;
    double firstFrame_ = 0;
    double firstFrameCpu_ = 0;
    long firstFrameResident_ = 0;
    double cpuAtLastMark_ = 0;
    double launchToStart_ = 0;
    QElapsedTimer sinceStart_;
    qint64 lastMark_ = 0;
    std::vector<Phase> phases_;
};

StartupProbe& probe() {
    static StartupProbe instance;
    return instance;
}

// The clock starts with the static initialisers, before main().
const bool probeStarted = (probe(), true);

void watchApplication() {
    if (threadsBeforeApplication > 0) {
        fail("a thread was started before the application object existed");
    }
    if (!pthread_equal(pthread_self(), mainThread) ||
        QCoreApplication::instance()->thread() != QThread::currentThread()) {
        fail("the application object does not belong to the thread that runs main()");
    }
    std::signal(SIGALRM, [](int) { failFast("startup probe: the window did not answer its first click\n"); });
    alarm(kAnswerTimeLimitSeconds);
    probe().watch(QCoreApplication::instance());
}

} // namespace

// Every thread of the process starts here, also those that libraries start: counts the ones started before
// the application object exists, then starts the thread as the C library would.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    // Reads one static pointer; the platform's own threads start once it is set.
    if (QCoreApplication::instance() == nullptr) {
        ++threadsBeforeApplication;
    }
    return create(thread, attributes, run, argument);
}

Q_COREAPP_STARTUP_FUNCTION(watchApplication)

StartupWarmUp::StartupWarmUp(const char* phase, void (*work)()) {
    warmUps().push_back({phase, work});
}
