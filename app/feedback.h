// The feedback region: a reward and "ＯＫ!" for a right answer, the mouse and "ちがうよ" for a wrong one, and
// the judgement spoken with the answer it judged.
#pragma once

#include "app/region_parts.h"
#include "drill/drill_engine.h"

#include <QObject>

#include <functional>
#include <vector>

class Announcer;

class Feedback : public QObject {
    Q_OBJECT
  public:
    Feedback(const FeedbackParts& parts, Announcer& voice, QObject* parent);

    // Shows the judgement of the answer, and speaks it with the answer as spoken.
    void show(const Judgement& judgement, const QString& answer) const;
    // Takes away the mouse and "ちがうよ", as a clear or the next problem does.
    void hideWrong() const;
    // Takes away "ＯＫ!", as the end of the pause and a start do.
    void hideRight() const;

    // The words laid out in their fonts, for the window to do while it waits for the child.
    std::vector<std::function<void()>> rehearsals() const;

  private:
    FeedbackParts parts_;
    Announcer& voice_;
};
