// The results region: the counts of a drill and its time, each a number box standing beside its caption.
#pragma once

#include "app/region_parts.h"
#include "drill/drill_engine.h"

#include <QString>

#include <array>

class ResultsBoard {
  public:
    ResultsBoard(const std::array<ResultRow, 4>& counts, const std::array<ResultRow, 2>& time);

    // Names every box for screen readers.
    void nameForAccessibility() const;
    // Hides every box and caption, the time's among them.
    void hide() const;
    // Shows the counts; returns them as a screen reader speaks them, in the order the window shows them.
    QString showCounts(const Results& results) const;
    // Shows the time; returns it as spoken.
    QString showTime(const ElapsedTime& time) const;

  private:
    std::array<ResultRow, 4> counts_;
    std::array<ResultRow, 2> time_;
};
