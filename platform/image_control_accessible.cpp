// An image control that reports clicks is a push button to screen readers and UI automation; the press
// action works only where a pointer could press it (enabled and not covered by another control), and a
// shown button that a pointer cannot press is reported unavailable.
#include "platform/image_control_accessible.h"

#include "platform/image_control.h"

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

} // namespace

QAccessibleInterface* imageControlAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ImageControl") && object != nullptr && object->isWidgetType()) {
        return new ImageControlAccessible(static_cast<ImageControl*>(object));
    }
    return nullptr;
}
