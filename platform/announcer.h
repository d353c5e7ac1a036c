// A control that only screen readers notice: it speaks each text it is given, and draws nothing.
#pragma once

#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // Screen readers speak a notification when it appears, so each text shows the control anew.
    void announce(const QString& text);
};
