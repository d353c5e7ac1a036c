// Where the running list of solved sums stands on the window: four columns of 25 cells, and the area that a
// new drill wipes.
#pragma once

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
