// The running list region: the solved sums drawn with their marks on the window's surface, four columns of 25
// cells, and the same list as text for those who cannot see the drawing.
#pragma once

#include "app/region_parts.h"
#include "drill/drill_engine.h"
#include "platform/drawing_surface.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>

struct ListCell {
    int textX, textY; // top-left corner of the sum's text
    int markX, markY; // top-left corner of its mark, 14 px left of the text and 3 px lower
};

// The cell of problem number n (1..100): column (n - 1) div 25, row (n - 1) mod 25.
constexpr ListCell listCell(int32_t problemNo) {
    constexpr int rows = 25, columnStep = 100, rowStep = 18, firstX = 40, firstY = 200;
    const int column = (problemNo - 1) / rows;
    const int row = (problemNo - 1) % rows;
    const int textX = columnStep * column + firstX;
    const int textY = rowStep * row + firstY;
    return {textX, textY, textX - 14, textY + 3};
}

// Every cell lies inside this rectangle (right and bottom exclusive), which the start of a drill paints over.
struct ListArea {
    int left, top, right, bottom;
};
inline constexpr ListArea kListArea{10, 150, 440, 660};

class RunningList : public QObject {
    Q_OBJECT
  public:
    // Draws on the surface of window, in its font, which the window paints beneath every control.
    RunningList(const RunningListParts& parts, QWidget& window, const QFont& font);

    // The client area's own drawing surface, beneath every control, on which the list is drawn.
    DrawingSurface& surface() { return surface_; }

    // Each repaints what it changed and gives screen readers the list as it now stands.
    // Paints over the list's area and forgets its text.
    void clear();
    // Draws a right answer's sum in its problem's cell, with its mark.
    void add(const Judgement& right);

  private:
    void showToReaders() const;

    RunningListParts parts_;
    QWidget& window_;
    DrawingSurface surface_;
    // The list as text, in the order its cells are drawn.
    QString spoken_;
};
