// The reading stop's focus, ring and name.
#include "platform/reading_stop.h"

#include "platform/accessibility.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// Tab focus leaves out focus by click, and mouse events pass to whatever lies beneath the stop.
ReadingStop::ReadingStop(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    readAloudAs(this, QString());
}

// Without focus nothing is painted; with it, the style draws the ring from this widget's own
// rectangle and state.
void ReadingStop::paintEvent(QPaintEvent*) {
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QStyleOptionFocusRect ring;
    ring.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
}
