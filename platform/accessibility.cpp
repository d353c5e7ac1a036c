// What screen readers and UI automation are told of our controls. An image control that reports clicks is a
// push button; the press action works only where a pointer could press it (enabled and not covered by another
// control), and a shown button that a pointer cannot press is reported unavailable. An announcer is a
// notification. A top-level window built directly on QWidget is a window: Qt reports it as a filler, which
// screen readers pass over instead of announcing it by its role and title when it is activated.
#include "platform/accessibility.h"

#include "platform/image_control.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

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
