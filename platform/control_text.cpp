// Label and edit box updates that keep the control's size fitted to its text.
#include "platform/control_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {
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
    QFont font = control->font();
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    control->setFont(font);
    fitToText(control);
}

void setFontColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}
