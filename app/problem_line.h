// The problem line region: the problem number's box, the addends' digit places, "＋" and "＝", the answer's
// places, and what the box reads to a screen reader; the voice that speaks for the whole window sits in the
// box, which is shown from start to end.
#pragma once

#include "app/region_parts.h"
#include "platform/announcer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class ProblemLine : public QObject {
    Q_OBJECT
  public:
    ProblemLine(const ProblemLineParts& parts, QObject* parent);

    // The window's one voice.
    Announcer& voice() const { return *voice_; }

    // Shows the problem's number and its addends, with the signs; the box reads the problem.
    void show(const ProblemView& problem);
    // Speaks the problem as the box reads it, at the pace.
    void announce(Announcer::Pace pace) const;
    // Speaks again what the box reads: the problem and the answer so far, or the results.
    void repeat() const;
    // The box reads the text, in place of the problem.
    void readInBox(const QString& text);
    // Moves the focus to the box, as a drill started from the keyboard does.
    void takeFocus() const;

    // A typed digit in its slot, and a slot cleared, which is spoken; the box reads the answer so far after
    // the problem.
    void showTyped(AnswerSlot slot, int32_t digit);
    void clearTyped(AnswerSlot slot);
    // The answer so far as spoken: "こたえ ３", or the word alone when it is empty.
    QString typedAnswer() const;
    // Empties the answer's places, as the pause after a right answer ends and a drill starts.
    void blankAnswer() const;
    // Blanks every place and takes the signs away, for the missed sums that stand there on the results.
    void clearForResults() const;

    // The signs laid out in their fonts, for the window to do while it waits for the child.
    std::vector<std::function<void()>> rehearsals() const;

  private:
    // Gives place the picture; without one the place keeps what it shows.
    void showDigit(ImageControl* place, DigitPicture picture) const;
    ImageControl* answerPlace(AnswerSlot slot) const;
    QString typedDigits() const;
    void readProblemAndAnswer();

    ProblemLineParts parts_;
    Announcer* voice_;
    // The problem as spoken, and what the box reads aloud.
    QString problemSentence_;
    QString boxReading_;
};
