// Reaching the window system: one line on stderr and status 2 where it cannot be reached or gives no screen
// the window can show on, in place of Qt's abort with its advice to reinstall.
#include "app/startup/window_system.h"

#include "app/startup/held_output.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kHeadlessAdvice[] =
    "on a machine without one, run it as: xvfb-run -s '-screen 0 1280x1024x24' pokorin";

// Qt takes the platform from its last -platform argument, else from QT_QPA_PLATFORM, as a list of plugin
// names separated by ';', each perhaps followed by ':' and options; its X11 plugin takes the display from its
// last -display argument, else from DISPLAY. Qt accepts each argument with two dashes too. The application
// object removes the arguments from argv, so this is read before it exists.
struct StartRequest {
    std::string platformSetting; // how the user asked, for the message: "QT_QPA_PLATFORM=bogus"; or empty
    QString plugins;
    std::string displayArgument; // "-display :88", or empty
};

StartRequest startRequest(int argc, char** argv) {
    StartRequest request;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == "-platform") {
            request.platformSetting = std::string("-platform ") + argv[i + 1];
            request.plugins = QString::fromLocal8Bit(argv[i + 1]);
        } else if (argument == "-display") {
            request.displayArgument = std::string("-display ") + argv[i + 1];
        }
    }
    if (request.platformSetting.empty()) {
        if (const char* value = environmentValue("QT_QPA_PLATFORM")) {
            request.platformSetting = std::string("QT_QPA_PLATFORM=") + value;
            request.plugins = QString::fromLocal8Bit(value);
        }
    }
    return request;
}

QStringList requestedPlugins(const StartRequest& request) {
    QStringList plugins;
    for (const QString& entry : request.plugins.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        plugins.append(entry.section(QLatin1Char(':'), 0, 0));
    }
    return plugins;
}

// "QT_QPA_PLATFORM=wayland: ", where the user named the platform.
std::string askedBy(const StartRequest& request) {
    return request.platformSetting.empty() ? std::string() : request.platformSetting + ": ";
}

// Why a plugin that is installed opened no window, by the setting it reads.
std::string pluginProblem(const QString& plugin, const StartRequest& request) {
    if (plugin == QLatin1String("xcb")) {
        if (!request.displayArgument.empty()) {
            return "no X display could be opened at " + request.displayArgument;
        }
        if (const char* display = environmentValue("DISPLAY")) {
            return std::string("no X display could be opened at DISPLAY=") + display;
        }
        return "no X display is named (DISPLAY is not set)";
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        if (const char* display = environmentValue("WAYLAND_DISPLAY")) {
            return std::string("no Wayland compositor could be reached at WAYLAND_DISPLAY=") + display;
        }
        return "no Wayland compositor could be reached at wayland-0 (WAYLAND_DISPLAY is not set)";
    }
    return "the Qt platform plugin " + plugin.toStdString() + " could not start";
}

// While the application object is made, Qt's messages are held back: when it can reach no window system
// it says so in several lines, then aborts with advice to reinstall. That fatal message ends the program
// with one line instead; once the object exists, the held messages are passed on as they would have been.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct MessageHold {
    std::mutex mutex;
    bool holding = false;
    QtMessageHandler passOn = nullptr;
    StartRequest request;
    std::vector<HeldMessage> held;
    // How many of them already went to stderr because the process was ending.
    std::size_t written = 0;
};

MessageHold& messageHold() {
    static MessageHold hold;
    return hold;
}

const QRegularExpression& pluginMessage() {
    static const QRegularExpression expression(
        QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]+)\""));
    return expression;
}

// What is wrong, from Qt's fatal message and the messages before it. The fatal message's last line lists
// the plugins that are installed, and each plugin Qt tried and could not use said so before: none of the
// plugins asked for is installed, or each that was tried could not reach its display. Without that list,
// the fatal message is a plugin's own as it started.
std::string windowSystemProblem(const MessageHold& hold, const QString& fatalMessage) {
    static const QString availableLead = QStringLiteral("Available platform plugins are: ");
    const StartRequest& request = hold.request;
    const qsizetype lead = fatalMessage.indexOf(availableLead);
    if (lead < 0) {
        const QStringList requested = requestedPlugins(request);
        const std::string plugin = requested.isEmpty()
                                       ? "Qt's platform plugin"
                                       : "the Qt platform plugin " + requested.first().toStdString();
        return askedBy(request) + plugin +
               " could not start: " + fatalMessage.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
    }
    QString availableList = fatalMessage.mid(lead + availableLead.size()).trimmed();
    if (availableList.endsWith(QLatin1Char('.'))) {
        availableList.chop(1);
    }
    const QStringList available = availableList.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (!request.platformSetting.empty()) {
        const QStringList requested = requestedPlugins(request);
        if (std::none_of(requested.begin(), requested.end(),
                         [&available](const QString& plugin) { return available.contains(plugin); })) {
            return "no Qt platform plugin for " + request.platformSetting + "; the installed ones are " +
                   available.join(QStringLiteral(", ")).toStdString();
        }
    }
    std::string problems;
    for (const HeldMessage& message : hold.held) {
        const QRegularExpressionMatch match = pluginMessage().match(message.text);
        if (message.category == "qt.qpa.plugin" && match.hasMatch() &&
            match.captured(1) == QLatin1String("load")) {
            problems += (problems.empty() ? "" : ", and ") + pluginProblem(match.captured(2), request);
        }
    }
    if (problems.empty()) {
        problems = "no window system could be reached";
    }
    return askedBy(request) + problems + "; " + kHeadlessAdvice;
}

// Qt's Wayland plugin ends the process with _exit() right after it says that its connection broke, which no
// exit hook sees.
bool endsTheProcessAtOnce(const QString& text) {
    return text.startsWith(QLatin1String("The Wayland connection "));
}

// The context's texts may belong to a platform plugin that Qt unloads when it fails, so they are copied.
QByteArray copied(const char* text) {
    return text == nullptr ? QByteArray() : QByteArray(text);
}

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    MessageHold& hold = messageHold();
    std::unique_lock lock(hold.mutex);
    if (!hold.holding) {
        lock.unlock();
        hold.passOn(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        dropHeldOutput();
        const std::string problem = windowSystemProblem(hold, text);
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
        std::fflush(stderr);
        // Nothing of the half-made application can be cleaned up, so no exit handler may run.
        std::_Exit(kNoWindowSystemStatus);
    }
    hold.held.push_back(
        {type, copied(context.file), context.line, copied(context.function), copied(context.category), text});
    // As Qt's own handler prints it, should the process end before the hold does.
    addHeldOutput(qFormatLogMessage(type, context, text).toLocal8Bit().append('\n'));
    if (endsTheProcessAtOnce(text)) {
        writeHeldOutputNow();
        hold.written = hold.held.size();
    }
}

// Where the user named no platform, Qt tries the plugins of its own list in turn, Wayland's before X11's:
// that one of them is not installed, or finds no compositor, is no news when a later one opens the window.
bool fromPassedOverPlugin(const HeldMessage& message, const QString& opened) {
    if (message.category == "qt.qpa.plugin") {
        const QRegularExpressionMatch match = pluginMessage().match(message.text);
        return match.hasMatch() && match.captured(2) != opened;
    }
    return opened != QLatin1String("wayland") &&
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

// Whether a side of the screen, in the window's pixels, has a length that an int holds: Qt saturates the
// edges of a screen whose size does not fit.
bool sideFits(int first, int last) {
    const std::int64_t length = std::int64_t{last} - first + 1;
    return length > 0 && length < std::numeric_limits<int>::max();
}

// The screen the window would open on cannot show it: the platform gave none, or the scale factor is zero,
// negative or not a number, or so far from 1 that the screen's size in the window's pixels is lost. (An
// empty screen at a ratio of 1 is the stand-in of a compositor without outputs yet, where the window waits.)
std::string screenProblem(const StartRequest& request) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return askedBy(request) + "the Qt platform plugin " + QGuiApplication::platformName().toStdString() +
               " found no screen to show the window on";
    }
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = screen->availableGeometry();
    if (std::isfinite(ratio) && ratio > 0 &&
        (ratio == 1 || (sideFits(area.left(), area.right()) && sideFits(area.top(), area.bottom())))) {
        return {};
    }
    std::string settings;
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (const char* value = environmentValue(name)) {
            settings += (settings.empty() ? "" : " with ") + std::string(name) + "=" + value;
        }
    }
    if (settings.empty()) {
        settings = QString::number(ratio).toStdString();
    }
    return "the scale factor " + settings + " is not usable; give one such as 1 or 2";
}

} // namespace

// Without a display Qt aborts with a long message; say what is wrong in one line instead.
bool displayAvailable(int argc, char** argv) {
    const StartRequest request = startRequest(argc, argv);
    return !request.platformSetting.empty() || !request.displayArgument.empty() ||
           environmentValue("DISPLAY") != nullptr || environmentValue("WAYLAND_DISPLAY") != nullptr;
}

std::string noDisplaySetProblem() {
    return std::string("no display to open the window on (DISPLAY is not set); ") + kHeadlessAdvice;
}

void holdQtMessages(int argc, char** argv) {
    MessageHold& hold = messageHold();
    const std::lock_guard lock(hold.mutex);
    hold.request = startRequest(argc, argv);
    hold.holding = true;
    keepHeldOutput();
    hold.passOn = qInstallMessageHandler(holdMessage);
}

void passOnHeldQtMessages() {
    MessageHold& hold = messageHold();
    std::vector<HeldMessage> held;
    std::size_t written = 0;
    {
        const std::lock_guard lock(hold.mutex);
        hold.holding = false;
        dropHeldOutput();
        held.swap(hold.held);
        written = hold.written;
        qInstallMessageHandler(hold.passOn);
    }
    if (const std::string problem = screenProblem(hold.request); !problem.empty()) {
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
        std::fflush(stderr);
        // A platform without a usable screen is torn down by no code that Qt runs otherwise; its plugin leaks
        // what it set up for the screen it did not find.
        std::_Exit(kNoWindowSystemStatus);
    }
    const QString opened = QGuiApplication::platformName();
    const bool platformNamed = !hold.request.platformSetting.empty();
    for (std::size_t i = written; i < held.size(); ++i) {
        const HeldMessage& message = held[i];
        if (!platformNamed && fromPassedOverPlugin(message, opened)) {
            continue;
        }
        const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                         orNull(message.category));
        hold.passOn(message.type, context, message.text);
    }
}

const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}
