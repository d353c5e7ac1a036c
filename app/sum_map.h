// The map of the 55 sums on the record page: a triangle table, first addend down and second across, each
// sum's cell coloured and marked by how it went in its latest showings; screen readers read it as a table.
#pragma once

#include "history/progress.h"

#include <QColor>
#include <QString>
#include <QTableWidget>

#include <array>

class QPainter;

// How a sum's state shows: the tile's colour, the colour of the sum and the mark on it, the mark (so that a
// parent who cannot tell the colours apart reads the state), the legend's words for parents, and a thin edge
// that outlines a tile of the window's own green.
struct MasteryLook {
    QColor fill;
    QColor ink;
    QString mark;
    QString legend;
    QColor edge = {};
};
MasteryLook masteryLook(Mastery mastery);

// The states in the legend's order.
inline constexpr std::array<Mastery, 4> kMasteries{Mastery::Mastered, Mastery::Shaky, Mastery::MissedLast,
                                                   Mastery::NeverShown};

// Paints a tile in the look of a state: the sum above and the mark below, or the mark alone without a sum.
void paintTile(QPainter& painter, const QRect& tile, const MasteryLook& look, const QString& sum);

// What a screen reader reads for a sum's cell: "３たす４: ５かい ちゅう ４かい １かいで できた".
QString spokenSum(const SumProgress& sum);

class SumMap : public QTableWidget {
    Q_OBJECT
  public:
    static constexpr int kAddends = 10;
    static constexpr int kCellWidth = 52;
    static constexpr int kCellHeight = 38;
    static constexpr int kRowHeaderWidth = 24;
    static constexpr int kColumnHeaderHeight = 22;
    // The data role of a sum's cell that holds its Mastery as an int; the cells of a + b > 9 have none.
    static constexpr int kMasteryRole = Qt::UserRole + 1;

    explicit SumMap(QWidget* parent);

    // Colours and marks each sum's cell, and gives it its words for screen readers.
    void showSums(const std::array<SumProgress, kSumCount>& sums);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintCorner() const;

    // Qt's button in the corner where the headers meet, which the map paints itself.
    QWidget* corner_ = nullptr;
};

// The legend under the map: each state's tile with its mark, and its words.
class MapLegend : public QWidget {
  public:
    explicit MapLegend(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
