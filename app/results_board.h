// The results region: the counts of a drill and its time, each a number box standing beside its caption.
#pragma once

#include "app/form_controls.h"
#include "drill/drill_engine.h"

#include <QString>

// A number of the results and its caption; a screen reader names the box by its spoken name.
struct ResultRow {
    QLineEdit* FormControls::*number;
    QLabel* FormControls::*caption;
    const char* captionText;
    const char* spokenName;
};

class ResultsBoard {
  public:
    explicit ResultsBoard(const FormControls& controls);

    // Names every box for screen readers.
    void nameForAccessibility() const;
    // Hides every box and caption, the time's among them.
    void hide() const;
    // Shows the counts; returns them as a screen reader speaks them, in the order the window shows them.
    QString showCounts(const Results& results) const;
    // Shows the time; returns it as spoken.
    QString showTime(const ElapsedTime& time) const;

  private:
    const FormControls& controls_;
};
