// The map of sums: its colours and marks, its plain headers on the window's green, and each cell as a tile.
#include "app/sum_map.h"

#include "app/window_fonts.h"
#include "platform/colors.h"
#include "platform/full_width_digits.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>

namespace {

// Dark ink for the light tiles.
constexpr QColor kDarkInk{0, 64, 0};

// Sums and marks on the tiles.
QFont tileFont() {
    return windowFont(15, true);
}

// Each tile stands inside its cell with a strip of the window's green around it, which the focus ring of the
// current cell takes.
constexpr int kTileInset = 3;

// A header of plain white numbers on the window's green, as the window's own captions are.
class PlainHeader : public QHeaderView {
  public:
    using QHeaderView::QHeaderView;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->fillRect(rect, clGreen);
        painter->setPen(clWhite);
        painter->setFont(windowFont(16, true));
        painter->drawText(rect, Qt::AlignCenter,
                          model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    }
};

// A sum's cell: its tile in the colour of its state, the sum above and the mark below, both in the tile's
// ink; the cells of a + b > 9 stay the window's green. The current cell carries the window's focus ring
// while the map has the focus.
class TileDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, clGreen);
        const QVariant state = index.data(SumMap::kMasteryRole);
        if (!state.isValid()) {
            return;
        }
        paintTile(*painter, option.rect.adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset),
                  masteryLook(static_cast<Mastery>(state.toInt())), index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.palette.setColor(QPalette::Window, clGreen);
            const QWidget* view = option.widget;
            view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }
};

QString sumText(const SumProgress& sum) {
    return fullWidthDigits(QStringLiteral("%1＋%2").arg(sum.operand1).arg(sum.operand2));
}

} // namespace

// Four colours cannot all stand 3:1 apart: that takes a range of luminance of 27:1, and the widest there is,
// black to white, is 21:1. Each tile holds 3:1 against the green around it, which leaves a light band and a
// dark one: the sums to practise most are dark, those never shown are the green itself, and the two light
// ones differ in hue along the blue-yellow axis that the common colour blindnesses keep, and by their marks.
MasteryLook masteryLook(Mastery mastery) {
    switch (mastery) {
    case Mastery::Mastered:
        return {QColor(255, 214, 0), kDarkInk, QStringLiteral("◎"), QStringLiteral("いつも1回目で正解")};
    case Mastery::Shaky:
        return {QColor(150, 210, 255), kDarkInk, QStringLiteral("○"), QStringLiteral("前に間違えた")};
    case Mastery::MissedLast:
        return {QColor(72, 0, 24), clWhite, QStringLiteral("×"), QStringLiteral("前回間違えた")};
    case Mastery::NeverShown:
        break;
    }
    return {clGreen, clWhite, QStringLiteral("－"), QStringLiteral("まだ出ていない"), QColor(96, 176, 96)};
}

void paintTile(QPainter& painter, const QRect& tile, const MasteryLook& look, const QString& sum) {
    painter.fillRect(tile, look.fill);
    if (look.edge.isValid()) {
        painter.setPen(look.edge);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(tile.adjusted(0, 0, -1, -1));
    }
    painter.setPen(look.ink);
    painter.setFont(tileFont());
    if (sum.isEmpty()) {
        painter.drawText(tile, Qt::AlignCenter, look.mark);
        return;
    }
    const int half = tile.height() / 2;
    painter.drawText(tile.adjusted(0, 1, 0, -half), Qt::AlignHCenter | Qt::AlignBottom, sum);
    painter.drawText(tile.adjusted(0, tile.height() - half, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter,
                     look.mark);
}

QString spokenSum(const SumProgress& sum) {
    const QString name = QStringLiteral("%1たす%2: ").arg(sum.operand1).arg(sum.operand2);
    if (sum.shown == 0) {
        return fullWidthDigits(name + QStringLiteral("まだ でていない"));
    }
    QString words =
        name + QStringLiteral("%1かい ちゅう %2かい 1かいで できた").arg(sum.shown).arg(sum.firstTry);
    if (sum.missedLast) {
        words += QStringLiteral("、さいごは まちがえた");
    }
    return fullWidthDigits(words);
}

SumMap::SumMap(QWidget* parent) : QTableWidget(kAddends, kAddends, parent) {
    setObjectName(QStringLiteral("sumMap"));
    setAccessibleName(QStringLiteral("たしざんの ちず"));
    setHorizontalHeader(new PlainHeader(Qt::Horizontal, this));
    setVerticalHeader(new PlainHeader(Qt::Vertical, this));
    setItemDelegate(new TileDelegate(this));
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, clGreen);
    palette.setColor(QPalette::Window, clGreen);
    setPalette(palette);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
    }
    horizontalHeader()->setDefaultSectionSize(kCellWidth);
    horizontalHeader()->setFixedHeight(kColumnHeaderHeight);
    verticalHeader()->setDefaultSectionSize(kCellHeight);
    verticalHeader()->setFixedWidth(kRowHeaderWidth);
    setFixedSize(kRowHeaderWidth + kAddends * kCellWidth, kColumnHeaderHeight + kAddends * kCellHeight);

    // The corner where the headers meet shows the plus sign that joins a row's addend to a column's.
    setCornerButtonEnabled(false);
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }

    for (int addend = 0; addend < kAddends; ++addend) {
        auto* across = new QTableWidgetItem(QString::number(addend));
        across->setData(Qt::AccessibleTextRole, fullWidthDigits(QStringLiteral("%1 を たす").arg(addend)));
        setHorizontalHeaderItem(addend, across);
        auto* down = new QTableWidgetItem(QString::number(addend));
        down->setData(Qt::AccessibleTextRole, fullWidthDigits(QStringLiteral("%1 に").arg(addend)));
        setVerticalHeaderItem(addend, down);
    }
    for (int row = 0; row < kAddends; ++row) {
        for (int column = 0; column < kAddends; ++column) {
            auto* cell = new QTableWidgetItem();
            // A sum's cell is reached by the arrow keys, which screen readers learn of as a selectable cell
            // (the map selects nothing); beyond the triangle there is no sum: nothing to read or reach.
            cell->setFlags(row + column <= 9 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            setItem(row, column, cell);
        }
    }
    showSums(emptyProgress().sums);
}

void SumMap::showSums(const std::array<SumProgress, kSumCount>& sums) {
    for (const SumProgress& sum : sums) {
        QTableWidgetItem* cell = item(sum.operand1, sum.operand2);
        cell->setData(Qt::DisplayRole, sumText(sum));
        cell->setData(kMasteryRole, static_cast<int>(masteryOf(sum)));
        cell->setData(Qt::AccessibleTextRole, spokenSum(sum));
    }
}

bool SumMap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner();
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void SumMap::paintCorner() const {
    QPainter painter(corner_);
    painter.fillRect(corner_->rect(), clGreen);
    painter.setPen(clYellow);
    painter.setFont(windowFont(16, true));
    painter.drawText(corner_->rect(), Qt::AlignCenter, QStringLiteral("＋"));
}

MapLegend::MapLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mapLegend"));
    QStringList words;
    for (const Mastery mastery : kMasteries) {
        const MasteryLook look = masteryLook(mastery);
        words.append(look.mark + u' ' + look.legend);
    }
    setAccessibleName(fullWidthDigits(words.join(QStringLiteral("、"))));
}

void MapLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(windowFont(13));
    const QFontMetrics metrics(painter.font());
    constexpr int tileWidth = 26, wordsGap = 6, itemGap = 20;
    int left = 0;
    for (const Mastery mastery : kMasteries) {
        const MasteryLook look = masteryLook(mastery);
        paintTile(painter, QRect(left, 0, tileWidth, height()), look, {});
        left += tileWidth + wordsGap;
        painter.setPen(clWhite);
        painter.setFont(windowFont(13));
        const int wordsWidth = metrics.horizontalAdvance(look.legend);
        painter.drawText(QRect(left, 0, wordsWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, look.legend);
        left += wordsWidth + itemGap;
    }
}
