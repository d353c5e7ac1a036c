// The radio group spreads its items evenly over the room below its caption, as a one-column group does.
#include "platform/radio_group.h"

#include <QEvent>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    buttons_.setExclusive(true);
}

void RadioGroup::setItems(const QStringList& items) {
    for (QAbstractButton* old : buttons_.buttons()) {
        buttons_.removeButton(old);
        delete old;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        button->setAccessibleName(items[i]);
        buttons_.addButton(button, i);
        button->show();
    }
    layOutItems();
}

int RadioGroup::itemCount() const {
    return static_cast<int>(buttons_.buttons().size());
}

QRadioButton* RadioGroup::item(int index) const {
    return qobject_cast<QRadioButton*>(buttons_.button(index));
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layOutItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOutItems();
    }
}

void RadioGroup::layOutItems() {
    const int count = itemCount();
    if (count == 0) {
        return;
    }
    const QRect room = contentsRect();
    const int top = fontMetrics().height();
    const int rowHeight = qMax(1, (height() - top - 4) / count);
    for (int i = 0; i < count; ++i) {
        item(i)->setGeometry(room.left() + 6, top + i * rowHeight, room.width() - 8, rowHeight);
    }
}
