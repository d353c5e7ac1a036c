// The results region: the counts and the time of a drill, the sums it leaves to practise, and the button that
// asks them once more.
#pragma once

#include "app/missed_sums.h"
#include "app/region_parts.h"
#include "app/results_board.h"

#include <QObject>
#include <QString>

class ResultsScreen : public QObject {
    Q_OBJECT
  public:
    ResultsScreen(const ResultsParts& parts, QObject* parent);

    // Shows the results and the sums still to practise; returns them as a screen reader speaks them, the
    // counts first.
    QString show(const Results& results, const std::vector<SumToPractise>& sums) const;
    // Shows the time; returns it as spoken.
    QString showTime(const ElapsedTime& time) const;
    // Says beside the time that the drill was the fastest of its size; returns it as spoken.
    QString showNewBest() const;
    // Hides everything of the results, as a drill starts.
    void hide() const;
    // The button of once more has the keyboard's focus.
    bool onceMoreHasFocus() const;

  signals:
    // The child asked for a drill of the sums to practise.
    void onceMoreRequested();

  private:
    ResultsParts parts_;
    ResultsBoard board_;
    MissedSums missedSums_;
};
