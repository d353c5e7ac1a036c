// Laying out the missed sums in whole lines of the label, and the button that asks them once more.
#include "app/missed_sums.h"

#include "platform/full_width_digits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace {

const QString kHeading = QStringLiteral("まちがえた もんだい");
const QString kPraise = QStringLiteral("ぜんぶ できたね");
const QString kSeparator = QStringLiteral("　");

QString sumText(const TProblem& problem) {
    return fullWidthDigits(
        QStringLiteral("%1＋%2＝%3").arg(problem.Operand1).arg(problem.Operand2).arg(problem.Answer));
}

// The words in lines no wider than width, each word whole: a sum broken over two lines reads as two sums.
QStringList packLines(const QStringList& words, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& word : words) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + kSeparator + word) <= width) {
            lines.last() += kSeparator + word;
        } else {
            lines.append(word);
        }
    }
    return lines;
}

} // namespace

MissedSums::MissedSums(const FormControls& controls) : controls_(controls) {}

QString MissedSums::show(const std::vector<TProblem>& missed, int32_t attempted) const {
    QLabel* label = controls_.missedSums;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.onceMoreButton->setVisible(!missed.empty());
    if (missed.empty()) {
        // A drill stopped before its first answer has nothing to praise.
        label->setText(kPraise);
        label->setVisible(attempted > 0);
        return attempted > 0 ? kPraise : QString();
    }
    QStringList sums;
    for (const TProblem& problem : missed) {
        sums.append(sumText(problem));
    }
    // Up to a hundred sums fit in no size a parent reads from a step back: the first ones show, the rest are
    // counted, and the drill of once more asks them all.
    const QFontMetrics metrics(label->font());
    const qsizetype lineCount = std::max(1, label->height() / metrics.lineSpacing());
    QStringList lines;
    for (qsizetype shown = sums.size(); shown >= 0; --shown) {
        QStringList words = QStringList{kHeading + QStringLiteral("：")} + sums.mid(0, shown);
        if (shown < sums.size()) {
            words.append(fullWidthDigits(QStringLiteral("ほか %1もん").arg(sums.size() - shown)));
        }
        lines = packLines(words, metrics, label->width());
        if (lines.size() <= lineCount) {
            break;
        }
    }
    label->setText(lines.join(u'\n'));
    label->show();
    return kHeading + QStringLiteral(": ") + sums.join(QStringLiteral("、"));
}

void MissedSums::hide() const {
    controls_.missedSums->hide();
    controls_.onceMoreButton->hide();
}
