// The announcer's notification role, and its appearance anew for each text.
#include "platform/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* announcerAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("Announcer") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(announcerAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    resize(0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

QString fullWidthDigits(QString text) {
    for (QChar& character : text) {
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            character = QChar(u'０' + (character.unicode() - u'0'));
        }
    }
    return text;
}
