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
