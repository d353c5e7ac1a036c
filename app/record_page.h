// The record page "きろく": how a child's sums went (the map of the 55 sums), the days practised, the best
// times, and the buttons back and to a drill of the weakest sums. It covers the window's client area.
#pragma once

#include "history/progress.h"

#include <QWidget>

#include <array>

class DaysChart;
class MapLegend;
class QLabel;
class QPushButton;
class SumMap;
class WeekStamps;

class RecordPage : public QWidget {
    Q_OBJECT
  public:
    explicit RecordPage(QWidget* parent);

    // Fills every part of the page from the record.
    void showProgress(const Progress& progress);
    // Whether the page offers a drill of the weakest sums: only when the record has some.
    bool offersWeakDrill() const;
    // Gives the keyboard focus to the page's first control, the map.
    void focusFirstControl();

  signals:
    void backRequested();
    void weakDrillRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go round the page's own controls: the map, the weak sums' drill, back.
    bool focusNextPrevChild(bool next) override;

  private:
    struct BestRow {
        QLabel *size, *time, *date;
    };

    SumMap* map_;
    MapLegend* legend_;
    WeekStamps* stamps_;
    DaysChart* chart_;
    std::array<BestRow, kBestSizes.size()> bests_{};
    QPushButton* weakDrillButton_;
    QPushButton* backButton_;
};
