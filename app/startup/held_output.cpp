// The held messages' text in a fixed buffer that exit hooks and signal handlers write with write(2) alone,
// so that writing it is async-signal-safe.
#include "app/startup/held_output.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace {

// The signals by which abort() and faults end a process.
constexpr int kEndingSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction previousActions[std::size(kEndingSignals)];

// Start-up says a few lines at most; a message that would overflow this is left out whole.
constexpr std::size_t kCapacity = 64 * 1024;
char keptText[kCapacity];
std::atomic<std::size_t> keptLength{0};
std::atomic<bool> keeping{false};
// Whether this file's handlers stand in for the previous ones; read and written on main()'s thread.
bool handlersInstalled = false;

void writeKept() {
    if (!keeping.exchange(false)) {
        return;
    }
    const std::size_t length = keptLength.load(std::memory_order_acquire);
    for (std::size_t written = 0; written < length;) {
        const ssize_t result = write(STDERR_FILENO, keptText + written, length - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            break;
        }
        written += static_cast<std::size_t>(result);
    }
}

void restorePreviousActions() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
}

// Writes the text, then lets the signal take its course as it would have: a fault returns to the faulting
// instruction, which faults again into the previous handler (a sanitizer's) or the default action; a signal
// that was sent (abort() raises one) is raised again, to be delivered with the previous action on return.
void onEndingSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    writeKept();
    restorePreviousActions();
    if (info == nullptr || info->si_code <= 0) {
        raise(signal);
    }
    errno = savedErrno;
}

} // namespace

void keepHeldOutput() {
    keptLength.store(0);
    struct sigaction action = {};
    action.sa_sigaction = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &action, &previousActions[i]);
    }
    handlersInstalled = true;
    static const bool hooked = [] {
        std::atexit(writeKept);
        std::at_quick_exit(writeKept);
        return true;
    }();
    static_cast<void>(hooked);
    keeping.store(true);
}

void addHeldOutput(QByteArrayView lines) {
    const std::size_t length = keptLength.load(std::memory_order_relaxed);
    const auto size = static_cast<std::size_t>(lines.size());
    if (size > kCapacity - length) {
        return;
    }
    std::memcpy(keptText + length, lines.data(), size);
    keptLength.store(length + size, std::memory_order_release);
}

void writeHeldOutputNow() {
    writeKept();
}

void dropHeldOutput() {
    keeping.store(false);
    if (handlersInstalled) {
        restorePreviousActions();
        handlersInstalled = false;
    }
    keptLength.store(0);
}
