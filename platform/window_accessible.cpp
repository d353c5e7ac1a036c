// Screen readers announce a window by its role and title when it is activated; Qt reports a plain QWidget
// as a filler, which they pass over.
#include "platform/window_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()) ||
        object->metaObject()->superClass() != &QWidget::staticMetaObject) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}
