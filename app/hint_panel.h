// The hint panel region: Panel1 and its two columns of counting blocks, and the hint they speak.
#pragma once

#include "app/form_controls.h"
#include "app/problem_view.h"

#include <QString>

#include <array>

class HintPanel {
  public:
    // Reads its controls from the window's as it uses them, so it can be made before they are.
    explicit HintPanel(const FormControls& controls) : controls_(controls) {}

    // Each column's lower places take a copy of the block at its top, and the panel closes.
    void reset();
    // The problem's blocks in both columns, and the hint the panel speaks of them.
    void showBlocks(const ProblemView& problem);
    // Opens the panel; returns what a screen reader is told of it.
    QString open();
    void close();

  private:
    // A column from its top row down: 0 counts the first addend, 1 the second.
    std::array<ImageControl*, BlockRows> blocksOf(int column) const;

    const FormControls& controls_;
};
