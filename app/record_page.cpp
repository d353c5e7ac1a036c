// The record page's parts in their fixed places, filled from a child's progress.
#include "app/record_page.h"

#include "app/days_chart.h"
#include "app/sum_map.h"
#include "app/window_definition.h"
#include "app/window_fonts.h"
#include "platform/button_keys.h"
#include "platform/colors.h"
#include "platform/focus_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Where the parts stand: the map and its legend on the left, the chart of the days across the bottom, the
// stamps, the best times and the buttons on the right.
constexpr QPoint kTitleAt{16, 6};
constexpr QPoint kMapAt{16, 44};
constexpr QRect kLegendArea{40, 452, 540, 22};
constexpr QRect kChartArea{16, 484, 858, 204};
constexpr int kRightColumn = 584;
constexpr int kRightWidth = 290;
constexpr QPoint kStampsHeadingAt{kRightColumn, 44};
constexpr QRect kStampsArea{kRightColumn, 74, kRightWidth, 60};
constexpr QPoint kBestsHeadingAt{kRightColumn, 150};
constexpr int kBestsTop = 182;
constexpr int kBestRowHeight = 28;
// The best rows' columns: the size, the time, the day.
constexpr std::array<QRect, 3> kBestColumns{QRect(kRightColumn, 0, 64, 24),
                                            QRect(kRightColumn + 66, 0, 116, 24),
                                            QRect(kRightColumn + 190, 0, 100, 24)};
constexpr QRect kWeakDrillArea{kRightColumn, 320, 240, 56};
constexpr QRect kBackArea{kRightColumn, 390, 121, 56};

QLabel* textLabel(QWidget* parent, int pixels, bool bold, QColor colour, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setFont(windowFont(pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel* heading(QWidget* parent, QPoint at, int pixels, QColor colour, const QString& text) {
    QLabel* label = textLabel(parent, pixels, true, colour, text);
    label->move(at);
    label->adjustSize();
    return label;
}

// A push button as the window's own: white face, green bold words, reached by Tab and pressed by Space,
// Return or Enter.
QPushButton* windowButton(QWidget* parent, const QRect& area, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(area);
    button->setFont(roleFont(FontRole::Button));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, fontStyle(FontRole::Button).color);
    button->setPalette(palette);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    pressWithReturnAndEnter(button);
    return button;
}

QString bestTime(int32_t seconds) {
    return QStringLiteral("%1ふん %2びょう").arg(seconds / 60).arg(seconds % 60);
}

} // namespace

RecordPage::RecordPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recordPage"));
    setAccessibleName(QStringLiteral("きろく"));
    setGeometry(0, 0, kClientWidth, kClientHeight);
    // The page covers the drill screen in the window's green; its words and controls bring their own colours.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clGreen);
    setPalette(palette);

    heading(this, kTitleAt, 28, clYellow, QStringLiteral("きろく"));
    map_ = new SumMap(this);
    map_->move(kMapAt);
    legend_ = new MapLegend(this);
    legend_->setGeometry(kLegendArea);
    chart_ = new DaysChart(this);
    chart_->setGeometry(kChartArea);

    heading(this, kStampsHeadingAt, 18, clWhite, QStringLiteral("がんばった ひ"));
    stamps_ = new WeekStamps(this);
    stamps_->setGeometry(kStampsArea);

    heading(this, kBestsHeadingAt, 18, clWhite, QStringLiteral("いちばん はやい きろく"));
    for (std::size_t i = 0; i < bests_.size(); ++i) {
        const int top = kBestsTop + static_cast<int>(i) * kBestRowHeight;
        const int32_t size = kBestSizes[i];
        BestRow& row = bests_[i];
        row.size = textLabel(this, 16, false, clWhite, QStringLiteral("%1だい").arg(size));
        row.time = textLabel(this, 16, false, clYellow);
        row.date = textLabel(this, 16, false, clWhite);
        const std::array<QLabel*, 3> columns{row.size, row.time, row.date};
        const std::array<const char*, 3> names{"bestSize%1", "bestTime%1", "bestDate%1"};
        for (std::size_t column = 0; column < columns.size(); ++column) {
            columns[column]->setGeometry(kBestColumns[column].translated(0, top));
            columns[column]->setObjectName(QString::fromLatin1(names[column]).arg(size));
        }
        row.size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    weakDrillButton_ = windowButton(this, kWeakDrillArea, "weakDrillButton",
                                    QStringLiteral("にがてな もんだい を れんしゅう"));
    backButton_ = windowButton(this, kBackArea, "backButton", QStringLiteral("もどる"));
    connect(weakDrillButton_, &QPushButton::clicked, this, &RecordPage::weakDrillRequested);
    connect(backButton_, &QPushButton::clicked, this, &RecordPage::backRequested);

    installFocusStyle(this);
    showProgress(emptyProgress());
}

void RecordPage::showProgress(const Progress& progress) {
    map_->showSums(progress.sums);
    stamps_->showDays(progress.days, progress.today);
    chart_->showDays(progress.days, progress.today);
    for (std::size_t i = 0; i < bests_.size(); ++i) {
        const std::optional<PersonalBest> best = bestOf(progress, kBestSizes[i]);
        bests_[i].time->setText(best ? bestTime(best->seconds) : QStringLiteral("まだ ない"));
        bests_[i].date->setText(best ? dayDate(localDay(best->startedUtc, best->utcOffsetMinutes))
                                     : QString());
    }
    weakDrillButton_->setVisible(!weakestSums(progress).empty());
}

bool RecordPage::offersWeakDrill() const {
    return !weakDrillButton_->isHidden();
}

// The map takes the focus before its cell is made current: a screen reader hears of a cell as it becomes
// current in a focused table, and of the table alone as it takes the focus.
void RecordPage::focusFirstControl() {
    const QModelIndex cell =
        map_->currentIndex().isValid() ? map_->currentIndex() : map_->model()->index(0, 0);
    map_->setFocus(Qt::TabFocusReason);
    map_->setCurrentIndex(QModelIndex());
    map_->setCurrentIndex(cell);
}

void RecordPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit backRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool RecordPage::focusNextPrevChild(bool next) {
    std::vector<QWidget*> chain{map_};
    if (offersWeakDrill()) {
        chain.push_back(weakDrillButton_);
    }
    chain.push_back(backButton_);
    const auto count = std::ssize(chain);
    const auto at = std::ranges::find(chain, focusWidget()) - chain.begin();
    const auto to = at == count ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
