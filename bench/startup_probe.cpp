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
#include <sys/resource.h>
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

// User and system time of the whole process so far: on a busy machine it varies far less than wall time.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) * 1e-3;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

} // namespace

StartupProbe::StartupProbe() : launchToMain_(millisecondsSinceLaunch()) {
    sinceMain_.start();
}

void StartupProbe::mark(const char* phase) {
    const qint64 now = sinceMain_.nsecsElapsed();
    phases_.push_back({phase, static_cast<double>(now - lastMark_) * 1e-6});
    lastMark_ = now;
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
    std::printf("first_frame_ms=%.2f vmhwm_kb=%ld cpu_ms=%.2f exec_ms=%.2f", launchToMain_ + sinceMain,
                peakResidentKilobytes(), cpuMilliseconds(), launchToMain_);
    for (const Phase& phase : phases_) {
        std::printf(" %s_ms=%.2f", phase.name, phase.milliseconds);
    }
    std::printf("\n");
    std::fflush(stdout);
    QCoreApplication::quit();
}
