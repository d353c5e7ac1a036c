// The hint panel region: its button, the panel and its two columns of counting blocks, and the hint they
// speak.
#pragma once

#include "app/region_parts.h"

#include <QObject>

class Announcer;

class HintPanel : public QObject {
    Q_OBJECT
  public:
    // Its button opens the panel and speaks the hint.
    HintPanel(const HintPanelParts& parts, Announcer& voice, QObject* parent);

    // Each column's lower places take a copy of the block at its top, and the panel closes.
    void reset() const;
    // The problem's blocks in both columns, and the hint the panel speaks of them.
    void showBlocks(const ProblemView& problem) const;
    // Opens the panel and speaks the hint.
    void open() const;
    void close() const;

  private:
    HintPanelParts parts_;
    Announcer& voice_;
};
