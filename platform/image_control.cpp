// The image control's drawing and mouse reporting.
#include "platform/image_control.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

const QImage& ImageControl::picture() const {
    if (picture_.isNull() && pictureSource_) {
        picture_ = pictureSource_(1.0);
    }
    return picture_;
}

QImage ImageControl::pictureAt(qreal devicePixelRatio) const {
    if (pictureSource_ && !qFuzzyCompare(devicePixelRatio, 1.0)) {
        return pictureSource_(devicePixelRatio);
    }
    return picture();
}

PictureSource ImageControl::pictureSource() const {
    if (pictureSource_) {
        return pictureSource_;
    }
    return [picture = picture()](qreal) { return picture; };
}

void ImageControl::setPicture(const QImage& picture) {
    pictureSource_ = nullptr;
    picture_ = picture;
    pictureSize_ = picture.size();
    pictureOpaque_ = !picture.isNull() && !picture.hasAlphaChannel();
    updateOpacity();
    update();
}

void ImageControl::setPictureSource(QSize size, PictureSource source) {
    pictureSource_ = std::move(source);
    picture_ = QImage();
    pictureSize_ = size;
    pictureOpaque_ = true;
    updateOpacity();
    update();
}

void ImageControl::updateOpacity() {
    const bool covers = stretch_ || (pictureSize_.width() >= width() && pictureSize_.height() >= height());
    setAttribute(Qt::WA_OpaquePaintEvent, pictureOpaque_ && !pictureSize_.isEmpty() && covers);
}

void ImageControl::assignPicture(const ImageControl& source) {
    if (source.pictureSource_) {
        setPictureSource(source.pictureSize_, source.pictureSource_);
        picture_ = source.picture_;
    } else {
        setPicture(source.picture());
    }
    setAccessibleName(source.accessibleName());
}

bool ImageControl::reportsClicks() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::clicked));
}

void ImageControl::setStretch(bool stretch) {
    stretch_ = stretch;
    updateOpacity();
    update();
}

void ImageControl::resizeEvent(QResizeEvent* event) {
    updateOpacity();
    QWidget::resizeEvent(event);
}

void ImageControl::paintEvent(QPaintEvent*) {
    const QImage shown = pictureAt(devicePixelRatioF());
    QPainter painter(this);
    if (shown.isNull()) {
        // A source that failed to make its picture still owes the window every pixel it promised to paint.
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            painter.fillRect(rect(), palette().window());
        }
        return;
    }
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), shown);
    } else {
        drawAtNaturalSize(painter, QPoint(0, 0), shown, devicePixelRatioF());
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    // A second button pressed while one is held would store the sunken face as the face to restore.
    if (heldButton_ != Qt::NoButton) {
        return;
    }
    heldButton_ = event->button();
    ++pressCount_;
    // While another button is held elsewhere, the window may hand this button's release to another control:
    // watch every control's mouse events until the held button is up.
    QCoreApplication::instance()->installEventFilter(this);
    emit mouseDown(event->button());
}

// Every mouse event reaches a window first and then, usually, the control under the pointer or the one that
// took the press. The first one that tells the held button is up and is not this control's own may still be
// on its way here; if it has not arrived once it has been dispatched, the release went elsewhere. Qt drops
// the release of a press that no control held (the press made while another button was held on a control
// that has since hidden): a left release over this control is still its click.
bool ImageControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == this || heldButton_ == Qt::NoButton ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & heldButton_)) {
        const bool clickHere =
            type == QEvent::MouseButtonRelease && mouse->button() == heldButton_ &&
            releaseClicks(mouse->button(), mapFromGlobal(mouse->globalPosition()).toPoint());
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, press = pressCount_, clickHere] {
            if (press == pressCount_) {
                finishPress(clickHere);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool ImageControl::releaseClicks(Qt::MouseButton button, QPoint pos) const {
    return button == Qt::LeftButton && rect().contains(pos);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != heldButton_) {
        return;
    }
    finishPress(releaseClicks(event->button(), event->position().toPoint()));
}

// A control that is disabled or hidden while a button is held never sees the release; report it now so the
// owner can undo what the press did.
void ImageControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        finishPress(false);
    }
    QWidget::changeEvent(event);
}

void ImageControl::hideEvent(QHideEvent* event) {
    finishPress(false);
    QWidget::hideEvent(event);
}

// Click before mouse-up: the click may end the drill, and the key still gets its face back afterwards.
void ImageControl::finishPress(bool click) {
    if (heldButton_ == Qt::NoButton) {
        return;
    }
    const Qt::MouseButton button = heldButton_;
    heldButton_ = Qt::NoButton;
    QCoreApplication::instance()->removeEventFilter(this);
    if (click) {
        emit clicked();
    }
    emit mouseUp(button);
}
