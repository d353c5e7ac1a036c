// Laying out the sums to practise in whole lines of the label, and the button that asks them once more.
#include "app/missed_sums.h"

#include "platform/full_width_digits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QString kPraise = QStringLiteral("ぜんぶ できたね");
const QString kSeparator = QStringLiteral("　");

// The sums under one heading: those missed, and those a stopped drill of once more did not reach.
struct Group {
    QString heading;
    QStringList shown, spoken;
};

// "３＋４＝７", with how often it was missed where that is more than once: "３＋４＝７ ×２" on screen,
// "３＋４＝７ ２かい" spoken.
void addSum(Group& group, const SumToPractise& sum) {
    const TProblem& problem = sum.problem;
    const QString text = fullWidthDigits(
        QStringLiteral("%1＋%2＝%3").arg(problem.Operand1).arg(problem.Operand2).arg(problem.Answer));
    if (sum.misses > 1) {
        group.shown.append(text + fullWidthDigits(QStringLiteral(" ×%1").arg(sum.misses)));
        group.spoken.append(text + fullWidthDigits(QStringLiteral(" %1かい").arg(sum.misses)));
    } else {
        group.shown.append(text);
        group.spoken.append(text);
    }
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

// The first `shown` sums of the groups in lines, each heading on a line of its own start, and the count of
// the rest after the last sum shown.
QStringList layOut(const std::vector<Group>& groups, qsizetype shown, qsizetype rest,
                   const QFontMetrics& metrics, int width) {
    std::vector<QStringList> blocks;
    for (const Group& group : groups) {
        const qsizetype taken = std::min(shown, group.shown.size());
        shown -= taken;
        if (taken > 0 || blocks.empty()) {
            blocks.push_back(QStringList{group.heading + QStringLiteral("：")} + group.shown.mid(0, taken));
        }
    }
    if (rest > 0) {
        blocks.back().append(fullWidthDigits(QStringLiteral("ほか %1もん").arg(rest)));
    }
    QStringList lines;
    for (const QStringList& block : blocks) {
        lines += packLines(block, metrics, width);
    }
    return lines;
}

} // namespace

MissedSums::MissedSums(QLabel* label, QPushButton* onceMoreButton)
    : label_(label), onceMoreButton_(onceMoreButton) {}

QString MissedSums::show(const std::vector<SumToPractise>& sums, const Results& results) const {
    QLabel* label = label_;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    onceMoreButton_->setVisible(!sums.empty());
    if (sums.empty()) {
        // "All done" is for a drill answered to its end; a stopped one is told how far it came, and one
        // stopped before its first answer is told nothing.
        const QString words = results.allDone
                                  ? kPraise
                                  : fullWidthDigits(QStringLiteral("%1もん できたね").arg(results.attempted));
        label->setText(words);
        label->setVisible(results.attempted > 0);
        return results.attempted > 0 ? words : QString();
    }
    Group missed{QStringLiteral("まちがえた もんだい"), {}, {}};
    Group notReached{QStringLiteral("のこりの もんだい"), {}, {}};
    for (const SumToPractise& sum : sums) {
        addSum(sum.misses > 0 ? missed : notReached, sum);
    }
    std::vector<Group> groups;
    for (Group* group : {&missed, &notReached}) {
        if (!group->shown.isEmpty()) {
            groups.push_back(std::move(*group));
        }
    }
    // Up to fifty-five sums fit in no size a parent reads from a step back: the first ones show, the rest
    // are counted, and the drill of once more asks them all.
    const QFontMetrics metrics(label->font());
    const qsizetype lineCount = std::max(1, label->height() / metrics.lineSpacing());
    const auto total = std::ssize(sums);
    QStringList lines;
    for (qsizetype shown = total; shown >= 0; --shown) {
        lines = layOut(groups, shown, total - shown, metrics, label->width());
        if (lines.size() <= lineCount) {
            break;
        }
    }
    label->setText(lines.join(u'\n'));
    label->show();
    QStringList spoken;
    for (const Group& group : groups) {
        spoken.append(group.heading + QStringLiteral(": ") + group.spoken.join(QStringLiteral("、")));
    }
    return spoken.join(QStringLiteral("、"));
}

void MissedSums::hide() const {
    label_->hide();
    onceMoreButton_->hide();
}
