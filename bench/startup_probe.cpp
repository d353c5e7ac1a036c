// The start-up probe starts with the process's static initialisers and watches every event of the
// application: the first event sent to a widget marks the program beginning to build its window, the
// window's polish (right after its native window is made, as it is being shown) the end of building, its
// first paint event the first frame, and a zero timer after that paint the moment the frame has been
// flushed to the window system. The launch time comes from
// POKORIN_LAUNCH_EPOCH (the shell's $EPOCHREALTIME just before exec) or else from /proc/self/stat.
#include "bench/startup_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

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
        if (stage_ == Stage::Flushing || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<const QWidget*>(watched);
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
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

  private:
    enum class Stage { Application, Building, Showing, Flushing };

    void mark(const char* phase) {
        const qint64 now = sinceStart_.nsecsElapsed();
        const double cpu = cpuMilliseconds();
        phases_.push_back({phase, static_cast<double>(now - lastMark_) * 1e-6, cpu - cpuAtLastMark_});
        lastMark_ = now;
        cpuAtLastMark_ = cpu;
    }

    void finish() {
        mark("paint");
        QCoreApplication::instance()->removeEventFilter(this);
        const double sinceStart = static_cast<double>(sinceStart_.nsecsElapsed()) * 1e-6;
        std::printf("first_frame_ms=%.2f vmhwm_kb=%ld cpu_ms=%.2f", launchToStart_ + sinceStart,
                    peakResidentKilobytes(), cpuMilliseconds());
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
    // The window whose first frame is timed: the one the program's first widget event belongs to.
    const QWidget* window_ = nullptr;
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
    probe().watch(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchApplication)

StartupWarmUp::StartupWarmUp(const char* phase, void (*work)()) {
    warmUps().push_back({phase, work});
}
