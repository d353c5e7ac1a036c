// The missed sums region: on the results screen, the sums a drill leaves to practise, large and in the order
// they came, and the button that starts a drill of just those; or the words for a drill with none.
#pragma once

#include "drill/drill_engine.h"

#include <QString>

#include <vector>

class QLabel;
class QPushButton;

class MissedSums {
  public:
    MissedSums(QLabel* label, QPushButton* onceMoreButton);

    // Shows the sums still to practise after a drill with these results, under their headings (missed, and
    // not reached), with the button that asks them once more; with none, the praise of a drill all done, or
    // how many problems a stopped drill got right. Returns it as a screen reader speaks it (every sum, where
    // the window shows the first ones and counts the rest).
    QString show(const std::vector<SumToPractise>& sums, const Results& results) const;
    // Hides the sums and the button, as a drill starts.
    void hide() const;

  private:
    QLabel* label_;
    QPushButton* onceMoreButton_;
};
