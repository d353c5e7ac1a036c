// Drawing the solved sums and their marks, and keeping them as text.
#include "app/running_list.h"

#include "app/problem_view.h"
#include "platform/colors.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"

RunningList::RunningList(const FormControls& controls, const QFont& font)
    : controls_(controls), surface_(clGreen, font, clWhite) {}

QRect RunningList::clear() {
    spoken_.clear();
    surface_.setPenColor(clGreen);
    return surface_.rectangle(kListArea.left, kListArea.top, kListArea.right, kListArea.bottom);
}

QRect RunningList::add(const Judgement& right) {
    const QString sum = sumText(right.problem);
    const ListCell cell = listCell(right.problem.number);
    QRect drawn = surface_.textOut(cell.textX, cell.textY, sum);
    QString listed = fullWidthDigits(sum);
    if (right.mark != Mark::None) {
        const ImageControl* mark = right.mark == Mark::FirstTry ? controls_.Image12 : controls_.Image13;
        drawn |= surface_.draw(cell.markX, cell.markY, mark->pictureSource());
        listed += right.mark == Mark::FirstTry ? QStringLiteral(" ○") : QStringLiteral(" △");
    }
    // The drawn list is pixels only: the window carries it as text in the order its cells are drawn.
    spoken_ += (spoken_.isEmpty() ? QString() : QStringLiteral("、")) + listed;
    return drawn;
}
