// What screen readers and UI automation are told of our controls. An image control that reports clicks is a
// push button; the press action works only where a pointer could press it (enabled and not covered by another
// control), and a shown button that a pointer cannot press is reported unavailable. An announcer is a
// notification; a control marked as one is a status bar. A top-level window built directly on QWidget is a
// window: Qt reports it as a filler, which screen readers pass over instead of announcing it by its role and
// title when it is activated. A control read aloud as a text is a read-only text box whose text is the one it
// was given, or the one it shows: through Qt's own interface of a line edit, a screen reader reads "10" as
// "1".
#include "platform/accessibility.h"

#include "platform/image_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char kReadAloud[] = "readAloudText";
constexpr char kStatusBar[] = "reportedAsStatusBar";
constexpr char kReadAsShown[] = "readAsShown";

class ReadAloudAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ReadAloudAccessible(QWidget* control) : QAccessibleWidget(control, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? readText() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text, with nothing selected and the caret at its start.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = readText();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end =
            endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(readText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text: a screen reader that reads a text run by run reads all
    // of it, where an empty run at each offset would leave out the last character.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // The text is one line: a screen reader that reads the line at the caret reads all of it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        if (boundary != QAccessible::LineBoundary && boundary != QAccessible::NoBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        }
        const QString all = readText();
        *startOffset = 0;
        *endOffset = static_cast<int>(all.size());
        return all;
    }

  private:
    // The text given, or else what the box shows.
    QString readText() const {
        const QVariant given = widget()->property(kReadAloud);
        if (given.isValid()) {
            return given.toString();
        }
        const auto* box = qobject_cast<const QLineEdit*>(widget());
        return box != nullptr ? box->text() : QString();
    }
};

class ImageControlAccessible : public QAccessibleWidget {
  public:
    explicit ImageControlAccessible(ImageControl* control) : QAccessibleWidget(control) {}

    QAccessible::Role role() const override {
        return control()->reportsClicks() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (control()->reportsClicks() && control()->isVisible() && !pressableByPointer()) {
            state.disabled = true;
        }
        return state;
    }

    QStringList actionNames() const override {
        return control()->reportsClicks() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && control()->reportsClicks() && pressableByPointer()) {
            control()->pressForAccessibility();
        }
    }

  private:
    ImageControl* control() const { return static_cast<ImageControl*>(widget()); }

    bool pressableByPointer() const {
        const ImageControl* image = control();
        const QWidget* parent = image->parentWidget();
        if (!image->isEnabled() || !image->isVisible() || parent == nullptr) {
            return false;
        }
        return parent->childAt(image->geometry().center()) == image;
    }
};

bool isPlainWindow(const QString& className, QObject* object) {
    return className == QLatin1String(object->metaObject()->className()) &&
           object->metaObject()->superClass() == &QWidget::staticMetaObject &&
           static_cast<QWidget*>(object)->isWindow();
}

QAccessibleInterface* accessibleOf(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (object->property(kReadAloud).isValid() || object->property(kReadAsShown).toBool()) {
        return new ReadAloudAccessible(static_cast<QWidget*>(object));
    }
    if (object->property(kStatusBar).toBool()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == QLatin1String("ImageControl")) {
        return new ImageControlAccessible(static_cast<ImageControl*>(object));
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (isPlainWindow(className, object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {

// Sets the property by which the factory answers for the control. Qt keeps the interface it made for the
// control before the property was first set: forgotten, the next question makes ours.
void markFor(QWidget* control, const char* property, const QVariant& value) {
    const bool first = !control->property(property).isValid();
    control->setProperty(property, value);
    if (first) {
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

} // namespace

void readAloudAs(QWidget* control, const QString& text) {
    markFor(control, kReadAloud, text);
}

void readAsShown(QLineEdit* box) {
    markFor(box, kReadAsShown, true);
}

void reportAsStatusBar(QWidget* control) {
    markFor(control, kStatusBar, true);
}
