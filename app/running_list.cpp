// Drawing the solved sums and their marks, and keeping them as text.
#include "app/running_list.h"

#include "app/problem_view.h"
#include "platform/accessibility.h"
#include "platform/colors.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"
#include "platform/reading_stop.h"

#include <QWidget>

RunningList::RunningList(const RunningListParts& parts, QWidget& window, const QFont& font)
    : QObject(&window), parts_(parts), window_(window), surface_(clGreen, font, clWhite) {
    setObjectName(QStringLiteral("runningList"));
}

void RunningList::clear() {
    spoken_.clear();
    surface_.setPenColor(clGreen);
    window_.update(surface_.rectangle(kListArea.left, kListArea.top, kListArea.right, kListArea.bottom));
    showToReaders();
}

void RunningList::add(const Judgement& right) {
    const QString sum = sumText(right.problem);
    const ListCell cell = listCell(right.problem.number);
    QRect drawn = surface_.textOut(cell.textX, cell.textY, sum);
    QString listed = fullWidthDigits(sum);
    if (right.mark != Mark::None) {
        const ImageControl* mark = right.mark == Mark::FirstTry ? parts_.firstTryMark : parts_.missedMark;
        drawn |= surface_.draw(cell.markX, cell.markY, mark->pictureSource());
        listed += right.mark == Mark::FirstTry ? QStringLiteral(" ○") : QStringLiteral(" △");
    }
    // The drawn list is pixels only: the window carries it as text in the order its cells are drawn.
    spoken_ += (spoken_.isEmpty() ? QString() : QStringLiteral("、")) + listed;
    window_.update(drawn);
    showToReaders();
}

// The drawn list is read as the window's description, and where a screen reader stops on it.
void RunningList::showToReaders() const {
    window_.setAccessibleDescription(spoken_);
    readAloudAs(parts_.stop, spoken_);
}
