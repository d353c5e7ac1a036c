// The record page's days: a chart of the last 30 days for parents (drills a day as bars, the first-try rate
// as dots on a line), and a row of stamps for the last 7 days for the child.
#pragma once

#include "history/progress.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

using Days = std::array<DayProgress, kDaysShown>;

// The date of a local day number (days since 1970-01-01) as parents read it: "12月17日".
QString dayDate(int64_t day);

class DaysChart : public QWidget {
  public:
    explicit DaysChart(QWidget* parent);

    // days: oldest first, days.back() is today.
    void showDays(const Days& days, int64_t today);
    // Where the bar of a day (0 the oldest) stands at its full height, and where its rate's 0 and 100 % lie.
    QRect plotArea() const;
    QRect daySlot(int day) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The drills that the top of the left scale stands for.
    int32_t scaleTop() const;

    Days days_{};
    int64_t today_ = 0;
};

class WeekStamps : public QWidget {
  public:
    explicit WeekStamps(QWidget* parent);

    // days: the last kDaysShown days, oldest first; the stamps show the last seven.
    void showDays(const Days& days, int64_t today);
    // The circle of the stamp of a day of the week shown, 0 the oldest and 6 today.
    QRect stampCircle(int day) const;

    static constexpr int kDays = 7;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<bool, kDays> stamped_{};
    std::array<QString, kDays> names_{};
};
