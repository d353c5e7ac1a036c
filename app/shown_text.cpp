// Showing the drill's texts in their labels.
#include "app/shown_text.h"

#include "platform/control_text.h"

#include <QLabel>

// Shows a text at its own size, or prepares that for later.
void showText(QLabel* label, const ShownText& shown) {
    label->show();
    setFontPoints(label, shown.points);
    setCaption(label, QString::fromUtf16(shown.text));
}

std::function<void()> rehearsal(const QLabel* label, const ShownText& shown) {
    // The function holds only pointers to the label and the characters, so both must outlive it.
    return [label, shown] { rehearseText(label, shown.points, QString::fromUtf16(shown.text)); };
}
