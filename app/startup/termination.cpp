// The termination signals: a byte on a pipe that the message loop watches, and an alarm that gives the signal
// its default action when the close does not end in time. Only async-signal-safe calls run in the handlers.
#include "app/startup/termination.h"

#include "app/startup/held_output.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr unsigned kCloseDeadlineSeconds = 2;

int terminationPipe[2] = {-1, -1};
// The first termination signal's number, 0 until one comes.
volatile sig_atomic_t firstSignal = 0;

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Only the first signal sets the clock: signals that follow must not put the deadline off.
void onTermination(int signal) {
    const int savedErrno = errno;
    if (firstSignal == 0) {
        firstSignal = signal;
        alarm(kCloseDeadlineSeconds);
    }
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(terminationPipe[1], &byte, 1);
    errno = savedErrno;
}

// The close did not end in time: the first signal again, with its default action. What Qt said while the
// program held its messages, should the deadline come during the start-up, is written first.
void onCloseDeadline(int) {
    const int signal = firstSignal;
    if (signal == 0) {
        return;
    }
    writeHeldOutputNow();
    setAction(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    _exit(128 + signal);
}

} // namespace

void catchTerminationSignals() {
    if (pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        terminationPipe[0] = terminationPipe[1] = -1;
    }
    setAction(SIGALRM, onCloseDeadline);
    for (const int signal : kTerminationSignals) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            setAction(signal, onTermination);
        }
    }
}

bool terminationRequested() {
    return firstSignal != 0;
}

void quitOnTermination() {
    if (terminationPipe[0] < 0) {
        return;
    }
    // The byte of a signal that came before is still in the pipe: the loop quits on its first turn.
    auto* notifier =
        new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
}

void terminationDone() {
    if (terminationRequested()) {
        alarm(0);
    }
}
