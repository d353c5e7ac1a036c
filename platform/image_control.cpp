// The image control's drawing and mouse reporting.
#include "platform/image_control.h"

#include "platform/image_control_accessible.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(imageControlAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void ImageControl::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageControl::assignPicture(const ImageControl& source) {
    setPicture(source.picture_);
    setAccessibleName(source.accessibleName());
}

bool ImageControl::reportsClicks() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::clicked));
}

void ImageControl::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    } else {
        painter.drawImage(QPoint(0, 0), picture_);
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    // A second button pressed while one is held would store the sunken face as the face to restore.
    if (heldButton_ != Qt::NoButton) {
        return;
    }
    heldButton_ = event->button();
    emit mouseDown(event->button());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != heldButton_) {
        return;
    }
    heldButton_ = Qt::NoButton;
    // Click before mouse-up: the click may end the drill, and the key still gets its face back afterwards.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    emit mouseUp(event->button());
}

// A control that is disabled or hidden while a button is held never sees the release; report it now so the
// owner can undo what the press did.
void ImageControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        releaseHeldButton();
    }
    QWidget::changeEvent(event);
}

void ImageControl::hideEvent(QHideEvent* event) {
    releaseHeldButton();
    QWidget::hideEvent(event);
}

void ImageControl::releaseHeldButton() {
    if (heldButton_ == Qt::NoButton) {
        return;
    }
    const Qt::MouseButton button = heldButton_;
    heldButton_ = Qt::NoButton;
    emit mouseUp(button);
}
