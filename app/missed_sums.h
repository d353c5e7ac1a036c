// The missed sums region: on the results screen, the problems a drill did not get right at the first try,
// large and in the order they came, and the button that starts a drill of just those.
#pragma once

#include "app/form_controls.h"
#include "drill/problem_table.h"

#include <QString>

#include <cstdint>
#include <vector>

class MissedSums {
  public:
    explicit MissedSums(const FormControls& controls);

    // Shows the missed problems of a drill in which `attempted` problems were answered, with the button that
    // asks them once more, or the praise when none was missed; returns them as a screen reader speaks them
    // (all of them, where the window shows the first ones and counts the rest).
    QString show(const std::vector<TProblem>& missed, int32_t attempted) const;
    // Hides the sums and the button, as a drill starts.
    void hide() const;

  private:
    const FormControls& controls_;
};
