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

// The counts in the order their captions stand, top to bottom; then the time's minutes and seconds.
constexpr ResultRow kCountRows[] = {
    {&FormControls::Edit7, &FormControls::Label22, "もんだいの　かず", "もんだいの かず"},
    {&FormControls::Edit2, &FormControls::Label15, "１かいで　できた　かず", "１かいで できた かず"},
    {&FormControls::Edit3, &FormControls::Label16, "まちがった　かず", "まちがった かず"},
    {&FormControls::Edit4, &FormControls::Label17, "１かいで　できた　わりあい", "１かいで できた わりあい"},
};
constexpr ResultRow kTimeRows[] = {
    {&FormControls::Edit5, &FormControls::Label14, "分", "分"},
    {&FormControls::Edit6, &FormControls::Label19, "秒", "秒"},
};

// Numbers show larger and in yellow once the drill gives them, each standing on its caption's baseline, as
// the words and the number of one row do. captionPoints 0 keeps the caption's own font.
QLineEdit* showRow(const FormControls& controls, const ResultRow& row, const QString& text,
                   int captionPoints) {
    QLineEdit* number = controls.*row.number;
    QLabel* caption = controls.*row.caption;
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

ResultsBoard::ResultsBoard(const FormControls& controls) : controls_(controls) {}

void ResultsBoard::nameForAccessibility() const {
    for (const auto rows : {std::span<const ResultRow>(kCountRows), std::span<const ResultRow>(kTimeRows)}) {
        for (const ResultRow& row : rows) {
            (controls_.*row.number)->setAccessibleName(QString::fromUtf8(row.spokenName));
        }
    }
}

void ResultsBoard::hide() const {
    for (const auto rows : {std::span<const ResultRow>(kCountRows), std::span<const ResultRow>(kTimeRows)}) {
        for (const ResultRow& row : rows) {
            (controls_.*row.number)->hide();
            (controls_.*row.caption)->hide();
        }
    }
}

QString ResultsBoard::showCounts(const Results& results) const {
    const std::array<QString, std::size(kCountRows)> numbers = {
        QString::number(results.attempted), QString::number(results.firstTry), QString::number(results.wrong),
        rateText(results.ratePercent)};
    QStringList spoken;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QLineEdit* number = showRow(controls_, kCountRows[i], numbers[i], 0);
        // An empty box (no rate before a first answer) is spoken as none, not as a gap before the next.
        const QString value =
            number->text().isEmpty() ? QStringLiteral("なし") : fullWidthDigits(number->text());
        spoken.append(number->accessibleName() + u' ' + value);
    }
    return spoken.join(QStringLiteral("、"));
}

QString ResultsBoard::showTime(const ElapsedTime& time) const {
    const std::array<QString, std::size(kTimeRows)> numbers = {QString::number(time.minutes),
                                                               QString::number(time.seconds)};
    QStringList spoken;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QLineEdit* number = showRow(controls_, kTimeRows[i], numbers[i], 14);
        spoken.append(number->text() + QString::fromUtf8(kTimeRows[i].captionText));
    }
    return fullWidthDigits(spoken.join(u' '));
}
