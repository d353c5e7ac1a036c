// Reaching the window system: one line on stderr and status 2 where it cannot be reached, in place of Qt's
// abort with its advice to reinstall.
#include "app/startup/window_system.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kHeadlessAdvice[] =
    "on a machine without one, run it as: xvfb-run -s '-screen 0 1280x1024x24' pokorin";

// Qt takes the platform from its last -platform argument, else from QT_QPA_PLATFORM, as a list of plugin
// names separated by ';', each perhaps followed by ':' and options. The application object removes the
// argument from argv, so this is read before it exists.
struct PlatformRequest {
    std::string setting; // how the user asked, for the message: "QT_QPA_PLATFORM=bogus"
    QString plugins;
};

PlatformRequest platformRequest(int argc, char** argv) {
    PlatformRequest request;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            request = {std::string("-platform ") + argv[i + 1], QString::fromLocal8Bit(argv[i + 1])};
        }
    }
    if (request.setting.empty()) {
        if (const char* value = environmentValue("QT_QPA_PLATFORM")) {
            request = {std::string("QT_QPA_PLATFORM=") + value, QString::fromLocal8Bit(value)};
        }
    }
    return request;
}

// What is wrong, from Qt's fatal message, whose last line lists the plugins that are installed: none of
// the plugins asked for, or else a display that cannot be opened.
std::string windowSystemProblem(const PlatformRequest& request, const QString& fatalMessage) {
    static const QString availableLead = QStringLiteral("Available platform plugins are: ");
    const qsizetype lead = fatalMessage.indexOf(availableLead);
    QString availableList = lead < 0 ? QString() : fatalMessage.mid(lead + availableLead.size()).trimmed();
    if (availableList.endsWith(QLatin1Char('.'))) {
        availableList.chop(1);
    }
    const QStringList available = availableList.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (!request.setting.empty() && !available.isEmpty()) {
        bool anyInstalled = false;
        for (const QString& plugin : request.plugins.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            anyInstalled = anyInstalled || available.contains(plugin.section(QLatin1Char(':'), 0, 0));
        }
        if (!anyInstalled) {
            return "no Qt platform plugin for " + request.setting + "; the installed ones are " +
                   available.join(QStringLiteral(", ")).toStdString();
        }
    }
    std::string displays;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* value = environmentValue(name)) {
            displays += (displays.empty() ? "" : " or ") + std::string(name) + "=" + value;
        }
    }
    if (displays.empty()) {
        return noDisplaySetProblem();
    }
    return "no display could be opened at " + displays + "; " + kHeadlessAdvice;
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
    PlatformRequest request;
    std::vector<HeldMessage> held;
};

MessageHold& messageHold() {
    static MessageHold hold;
    return hold;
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
        const std::string problem = windowSystemProblem(hold.request, text);
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
        std::fflush(stderr);
        // Nothing of the half-made application can be cleaned up, so no exit handler may run.
        std::_Exit(kNoWindowSystemStatus);
    }
    hold.held.push_back(
        {type, copied(context.file), context.line, copied(context.function), copied(context.category), text});
}

// Where the user named no platform, Qt tries the plugins of its own list in turn, Wayland's before X11's:
// that one of them is not installed, or finds no compositor, is no news when a later one opens the window.
bool fromPassedOverPlugin(const HeldMessage& message, const QString& opened) {
    static const QRegularExpression pluginMessage(
        QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]+)\""));
    if (message.category == "qt.qpa.plugin") {
        const QRegularExpressionMatch match = pluginMessage.match(message.text);
        return match.hasMatch() && match.captured(2) != opened;
    }
    return opened != QLatin1String("wayland") &&
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

} // namespace

// Without a display Qt aborts with a long message; say what is wrong in one line instead.
bool displayAvailable() {
    return environmentValue("QT_QPA_PLATFORM") != nullptr || environmentValue("DISPLAY") != nullptr ||
           environmentValue("WAYLAND_DISPLAY") != nullptr;
}

std::string noDisplaySetProblem() {
    return std::string("no display to open the window on (DISPLAY is not set); ") + kHeadlessAdvice;
}

void holdQtMessages(int argc, char** argv) {
    MessageHold& hold = messageHold();
    const std::lock_guard lock(hold.mutex);
    hold.request = platformRequest(argc, argv);
    hold.holding = true;
    hold.passOn = qInstallMessageHandler(holdMessage);
}

void passOnHeldQtMessages() {
    MessageHold& hold = messageHold();
    std::vector<HeldMessage> held;
    bool platformNamed = false;
    {
        const std::lock_guard lock(hold.mutex);
        hold.holding = false;
        held.swap(hold.held);
        platformNamed = !hold.request.setting.empty();
        qInstallMessageHandler(hold.passOn);
    }
    const QString opened = QGuiApplication::platformName();
    for (const HeldMessage& message : held) {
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
