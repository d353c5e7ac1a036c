// A place of the window that the keyboard reaches so that a screen reader can read what the window draws
// there: it lies over the drawing without hiding it and lets the pointer through.
#pragma once

#include <QWidget>

class ReadingStop : public QWidget {
    Q_OBJECT
  public:
    // Reached by Tab only; screen readers read it by its accessible name and, as a text box, the text of
    // readAloudAs.
    explicit ReadingStop(QWidget* parent);

  protected:
    // Nothing but the focus ring, as every control shows it.
    void paintEvent(QPaintEvent* event) override;
};
