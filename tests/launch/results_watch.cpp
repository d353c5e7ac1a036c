// Watches a rectangle of the real window, about once a millisecond, for the moment the drill's results show:
// the keypad's cover hides the white glyph of a key while the results show, and a running drill shows it.
//
//   results_watch wait <window> <x> <y> <width> <height> white|covered <timeout ms>
//     Waits until the rectangle shows the glyph (white) or hides it (covered). Status 0 once it does, 1 at
//     the timeout or when the window is gone.
//   results_watch kill <window> <x> <y> <width> <height> <pid> <max delay µs> <timeout ms> <armed file>
//     Waits until the glyph shows, then creates the armed file (the caller may then stop the drill), then
//     waits until it is covered and, after a random delay of 0 to <max delay> µs, sends SIGKILL to the pid.
//     Prints "killed <delay µs>" and exits with status 0; 1 at the timeout or when the window is gone first.
//
// A pixel counts as white when each of its channels is above 80 %; the glyph shows when more than 2 % of the
// rectangle is white, and is covered when not one pixel in 500 is (a frame half drawn is neither).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

bool windowGone = false;

// A window destroyed under the watch (its program killed or ended) is an answer, not a reason to exit.
int noteError(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadMatch || error->error_code == BadDrawable) {
        windowGone = true;
    }
    return 0;
}

enum class Glyph { Shown, Covered, Between };

struct Rect {
    int x, y, width, height;
};

// The shift that brings a channel's mask down to bit 0, and the channel's largest value.
struct Channel {
    unsigned long mask;
    int shift;
    unsigned long max;
};

Channel channelOf(unsigned long mask) {
    Channel channel{mask, 0, 0};
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++channel.shift;
    }
    channel.max = mask;
    return channel;
}

bool bright(unsigned long pixel, const Channel& channel) {
    const unsigned long value = (pixel & channel.mask) >> channel.shift;
    return channel.max != 0 && value * 5 > channel.max * 4;
}

// What the rectangle shows now; none when the window can no longer be read.
std::optional<Glyph> look(Display* display, Window window, const Rect& rect) {
    XImage* image = XGetImage(display, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || windowGone) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return std::nullopt;
    }
    const Channel red = channelOf(image->red_mask);
    const Channel green = channelOf(image->green_mask);
    const Channel blue = channelOf(image->blue_mask);
    long white = 0;
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            if (bright(pixel, red) && bright(pixel, green) && bright(pixel, blue)) {
                ++white;
            }
        }
    }
    XDestroyImage(image);
    const long all = static_cast<long>(rect.width) * rect.height;
    if (white * 50 > all) {
        return Glyph::Shown;
    }
    return white * 500 < all ? Glyph::Covered : Glyph::Between;
}

void sleepMicroseconds(long microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

// Polls until the rectangle shows `wanted`: true then, false at the deadline or when the window is gone.
bool waitFor(Display* display, Window window, const Rect& rect, Glyph wanted,
             std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const std::optional<Glyph> seen = look(display, window, rect);
        if (!seen) {
            return false;
        }
        if (*seen == wanted) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        sleepMicroseconds(1000);
    }
}

long numberOf(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "results_watch: not a number: %s\n", text);
        std::exit(2);
    }
    return value;
}

int usage() {
    std::fputs("usage: results_watch wait <window> <x> <y> <width> <height> white|covered <timeout ms>\n"
               "       results_watch kill <window> <x> <y> <width> <height> <pid> <max delay us> <timeout ms>"
               " <armed file>\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 7) {
        return usage();
    }
    const std::string mode = argv[1];
    const bool waiting = mode == "wait" && argc == 9;
    const bool killing = mode == "kill" && argc == 11;
    if (!waiting && !killing) {
        return usage();
    }
    const auto window = static_cast<Window>(numberOf(argv[2]));
    const Rect rect{static_cast<int>(numberOf(argv[3])), static_cast<int>(numberOf(argv[4])),
                    static_cast<int>(numberOf(argv[5])), static_cast<int>(numberOf(argv[6]))};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("results_watch: cannot open the display\n", stderr);
        return 2;
    }
    XSetErrorHandler(noteError);
    const auto now = std::chrono::steady_clock::now();
    int status = 1;
    if (waiting) {
        const std::string state = argv[7];
        if (state != "white" && state != "covered") {
            return usage();
        }
        const auto deadline = now + std::chrono::milliseconds(numberOf(argv[8]));
        status = waitFor(display, window, rect, state == "white" ? Glyph::Shown : Glyph::Covered, deadline)
                     ? 0
                     : 1;
    } else {
        const auto pid = static_cast<pid_t>(numberOf(argv[7]));
        const long maxDelay = numberOf(argv[8]);
        const auto deadline = now + std::chrono::milliseconds(numberOf(argv[9]));
        const char* armed = argv[10];
        if (waitFor(display, window, rect, Glyph::Shown, deadline)) {
            const int fd = ::open(armed, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
            }
            if (waitFor(display, window, rect, Glyph::Covered, deadline)) {
                std::random_device seed;
                std::uniform_int_distribution<long> delays(0, maxDelay);
                const long delay = delays(seed);
                sleepMicroseconds(delay);
                if (::kill(pid, SIGKILL) == 0) {
                    std::printf("killed %ld\n", delay);
                    status = 0;
                } else {
                    std::fprintf(stderr, "results_watch: cannot kill %d: %s\n", static_cast<int>(pid),
                                 std::strerror(errno));
                }
            }
        }
    }
    XCloseDisplay(display);
    return status;
}
