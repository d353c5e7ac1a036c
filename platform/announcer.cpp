// The announcer's appearance anew for each text; its notification role is the accessibility factory's.
#include "platform/announcer.h"

#include "platform/accessibility.h"

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    resize(0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}
