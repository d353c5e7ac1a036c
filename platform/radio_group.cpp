// The radio group spreads its items evenly over the room below its caption, as a one-column group does.
#include "platform/radio_group.h"

#include <QEvent>
#include <QPainter>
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
        // A white circle stands out on any window colour, and the chosen item's dark dot stands out in it;
        // the style draws the circle with the base colour and the dot with the text colour.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        button->setPalette(palette);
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

// A classic etched frame with the caption set into its top edge. Drawn here rather than by the style, whose
// group box frame is a picture that costs the window's first paint an image plugin load.
void RadioGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int frameTop = metrics.height() / 2;
    const QRect frame(0, frameTop, width() - 2, height() - frameTop - 2);
    const QColor window = palette().color(QPalette::Window);
    painter.setPen(window.darker(160));
    painter.drawRect(frame);
    painter.setPen(window.lighter(150));
    painter.drawRect(frame.translated(1, 1));
    const QString caption = title();
    if (!caption.isEmpty()) {
        const QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
        painter.fillRect(text, window);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter, caption);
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
    const int top = fontMetrics().height();
    const int rowHeight = qMax(1, (height() - top - 4) / count);
    for (int i = 0; i < count; ++i) {
        item(i)->setGeometry(8, top + i * rowHeight, width() - 12, rowHeight);
    }
}
