// Label and edit box updates that keep the control's size fitted to its text.
#include "platform/control_text.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

namespace {

// An edit box selects all its text when Tab or a shortcut gives it the focus; given the focus for any other
// reason, it selects nothing.
class FocusWithoutSelection : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) {
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason) {
            return false;
        }
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

void fitToText(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->adjustSize();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const int needed = edit->sizeHint().height();
        if (edit->height() < needed) {
            edit->resize(edit->width(), needed);
        }
    }
}

// Font sizes at run time are points at 96 pixels per inch.
QFont fontAtPoints(const QWidget* control, int points) {
    QFont font = control->font();
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}
} // namespace

void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void setEditText(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
    // The frame and the edit box's own margin of 2 pixels on each side, and a pixel for the cursor.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    const int needed =
        edit->fontMetrics().horizontalAdvance(text) + 2 * frame + margins.left() + margins.right() + 5;
    if (edit->width() < needed) {
        edit->resize(needed, edit->height());
    }
}

void setFontPoints(QWidget* control, int points) {
    control->setFont(fontAtPoints(control, points));
    fitToText(control);
}

void rehearseText(const QWidget* control, int points, const QString& text) {
    const QFont font = fontAtPoints(control, points);
    const QFontMetrics metrics(font, control);
    const qreal ratio = control->devicePixelRatioF();
    // The backing store's format, so that the glyphs are rendered as the window will want them.
    QImage scratch((QSizeF(metrics.boundingRect(text).size()) * ratio).toSize().expandedTo(QSize(1, 1)),
                   QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    // Fonts are made for a device's resolution: at the control's, the label later finds those made here.
    scratch.setDotsPerMeterX(qRound(control->logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(control->logicalDpiY() / 0.0254));
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(QPoint(0, metrics.ascent()), text);
}

void setFontColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

namespace {
// Where a single line of a label's text stands: centred up and down in its contents, as QLabel draws it.
int labelBaseline(const QLabel* label) {
    const QFontMetrics metrics = label->fontMetrics();
    const QRect contents = label->contentsRect();
    return label->y() + contents.top() + (contents.height() - metrics.height()) / 2 + metrics.ascent();
}

// Where an edit box's text stands: centred up and down inside its frame and text margins, as QLineEdit
// draws it.
int editBaseline(const QLineEdit* edit) {
    const QFontMetrics metrics = edit->fontMetrics();
    const int frame =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins margins = edit->textMargins();
    const int inner = edit->height() - 2 * frame - margins.top() - margins.bottom();
    return edit->y() + frame + margins.top() + (inner - metrics.height() + 1) / 2 + metrics.ascent();
}
} // namespace

void standOnBaselineOf(QLineEdit* edit, const QLabel* label) {
    edit->move(edit->x(), edit->y() + labelBaseline(label) - editBaseline(edit));
}

void selectNothingOnFocus(QLineEdit* edit) {
    edit->installEventFilter(new FocusWithoutSelection(edit));
}
