// The standard descriptors, the signal mask and SIGPIPE, set as the program needs them.
#include "app/startup/process_state.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

void settleProcessState() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free number, which is this one: those below it are open by now.
            const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (opened > STDERR_FILENO) {
                close(opened);
            }
        }
    }
    // The signals the program acts on: the termination signals and the alarm of its close's deadline. Any
    // other signal the parent blocked stays blocked, as the parent meant it.
    sigset_t handled;
    sigemptyset(&handled);
    for (const int handledSignal : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) {
        sigaddset(&handled, handledSignal);
    }
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
    signal(SIGPIPE, SIG_IGN);
}
