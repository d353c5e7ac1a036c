// The harnesses' clock: the launch time comes from POKORIN_LAUNCH_EPOCH (the shell's $EPOCHREALTIME
// just before exec) or else from the process's start time in /proc, in ticks since boot.
#include "bench/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

double secondsOf(const timespec& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double millisecondsSinceLaunch() {
    timespec now{};
    if (const char* launched = std::getenv("POKORIN_LAUNCH_EPOCH");
        launched != nullptr && *launched != '\0') {
        clock_gettime(CLOCK_REALTIME, &now);
        return (secondsOf(now) - std::strtod(launched, nullptr)) * 1e3;
    }
    // Field 22 of /proc/self/stat, after the command name in parentheses, which may itself hold spaces.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeAfterName = 22 - 3;
    if (fields.size() <= startTimeAfterName) {
        return -1;
    }
    const double started = fields[startTimeAfterName].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (secondsOf(now) - started) * 1e3;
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

// CPU time of all the process's threads since exec: on a busy machine it varies far less than wall time.
double cpuMilliseconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return secondsOf(used) * 1e3;
}

} // namespace

StartupProbe::StartupProbe() : launchToMain_(millisecondsSinceLaunch()), cpuAtLastMark_(cpuMilliseconds()) {
    sinceMain_.start();
    phases_.push_back({"exec", launchToMain_, cpuAtLastMark_});
}

void StartupProbe::mark(const char* phase) {
    const qint64 now = sinceMain_.nsecsElapsed();
    const double cpu = cpuMilliseconds();
    phases_.push_back({phase, static_cast<double>(now - lastMark_) * 1e-6, cpu - cpuAtLastMark_});
    lastMark_ = now;
    cpuAtLastMark_ = cpu;
}

void StartupProbe::reportFirstFrame(QWidget* window) {
    window_ = window;
    window->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && !painting_) {
        painting_ = true;
        mark("show_to_paint");
        // The window's children paint after it, and the backing store is flushed to the window system
        // once they all have; a zero timer runs when control is back in the event loop, after the flush.
        QTimer::singleShot(0, this, [this] { finish(); });
    }
    return false;
}

void StartupProbe::finish() {
    mark("paint");
    const double sinceMain = static_cast<double>(sinceMain_.nsecsElapsed()) * 1e-6;
    std::printf("first_frame_ms=%.2f vmhwm_kb=%ld cpu_ms=%.2f", launchToMain_ + sinceMain,
                peakResidentKilobytes(), cpuMilliseconds());
    for (const Phase& phase : phases_) {
        std::printf(" %s_ms=%.2f %s_cpu_ms=%.2f", phase.name, phase.milliseconds, phase.name,
                    phase.cpuMilliseconds);
    }
    std::printf("\n");
    std::fflush(stdout);
    QCoreApplication::quit();
}
