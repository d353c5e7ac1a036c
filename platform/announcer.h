// What a screen reader speaks as the window changes, through one voice for the whole window so that each text
// is heard whole instead of cut by the next.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

// A notification, which screen readers speak when it appears, standing in a status bar of its own, where
// they speak it as it is, without the name of its role. It draws nothing.
class Announcer : public QWidget {
    Q_OBJECT
  public:
    // When a text is spoken: at once, as an answer to what the child just did, or once the text before it has
    // had the time to be heard, as the program's own next step.
    enum class Pace { Now, AfterPrevious };

    // parent: a control that is shown as long as the window is.
    explicit Announcer(QWidget* parent);

    // Speaks the text. A step of the program still waiting for its turn gives way to a newer step; an answer
    // to the child goes before it, and it follows once the answer has been heard, unless the answer says it
    // already (the problem spoken again at the child's asking).
    void announce(const QString& text, Pace pace = Pace::Now);
    // Forgets a text still waiting for its turn: what a drill had still to say is no longer true once another
    // starts.
    void dropWaiting();

  signals:
    // Each text as it reaches the screen reader.
    void spoken(const QString& text);

  private:
    // Speaks the waiting text, whose turn has come.
    void finishWaiting();
    void speak(const QString& text);

    QTimer waiting_;
    QString waitingText_;
    QElapsedTimer sinceLast_;
    int lastDurationMs_ = 0;
};
