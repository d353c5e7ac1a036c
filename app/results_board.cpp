// The results' table, and showing the counts and the time in it.
#include "app/results_board.h"

#include "app/problem_view.h"
#include "platform/colors.h"
#include "platform/control_text.h"
#include "platform/full_width_digits.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <array>
#include <span>

namespace {

// Numbers show larger and in yellow once the drill gives them, each standing on its caption's baseline, as
// the words and the number of one row do. captionPoints 0 keeps the caption's own font.
QLineEdit* showRow(const ResultRow& row, const QString& text, int captionPoints) {
    QLineEdit* number = row.number;
    QLabel* caption = row.caption;
    number->show();
    setFontPoints(number, 18);
    setFontColor(number, clYellow);
    setEditText(number, text);
    caption->show();
    setCaption(caption, QString::fromUtf8(row.captionText));
    if (captionPoints > 0) {
        setFontPoints(caption, captionPoints);
    }
    standOnBaselineOf(number, caption);
    return number;
}

} // namespace

ResultsBoard::ResultsBoard(const std::array<ResultRow, 4>& counts, const std::array<ResultRow, 2>& time)
    : counts_(counts), time_(time) {}

void ResultsBoard::nameForAccessibility() const {
    for (const auto rows : {std::span<const ResultRow>(counts_), std::span<const ResultRow>(time_)}) {
        for (const ResultRow& row : rows) {
            row.number->setAccessibleName(QString::fromUtf8(row.spokenName));
        }
    }
}

void ResultsBoard::hide() const {
    for (const auto rows : {std::span<const ResultRow>(counts_), std::span<const ResultRow>(time_)}) {
        for (const ResultRow& row : rows) {
            row.number->hide();
            row.caption->hide();
        }
    }
}

QString ResultsBoard::showCounts(const Results& results) const {
    const std::array<QString, std::tuple_size_v<decltype(counts_)>> numbers = {
        QString::number(results.attempted), QString::number(results.firstTry), QString::number(results.wrong),
        rateText(results.ratePercent)};
    QStringList spoken;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QLineEdit* number = showRow(counts_[i], numbers[i], 0);
        // An empty box (no rate before a first answer) is spoken as none, not as a gap before the next.
        const QString value =
            number->text().isEmpty() ? QStringLiteral("なし") : fullWidthDigits(number->text());
        spoken.append(number->accessibleName() + u' ' + value);
    }
    return spoken.join(QStringLiteral("、"));
}

QString ResultsBoard::showTime(const ElapsedTime& time) const {
    const std::array<QString, std::tuple_size_v<decltype(time_)>> numbers = {QString::number(time.minutes),
                                                                             QString::number(time.seconds)};
    QStringList spoken;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QLineEdit* number = showRow(time_[i], numbers[i], 14);
        spoken.append(number->text() + QString::fromUtf8(time_[i].captionText));
    }
    return fullWidthDigits(spoken.join(u' '));
}
