// A text that the drill shows in a label of its own size: the signs of the problem line and the words of a
// judgement.
#pragma once

#include <QString>

#include <functional>

class QLabel;

struct ShownText {
    int points;
    const char16_t* text;
};

// Shows the text in the label, at its size.
void showText(QLabel* label, const ShownText& shown);
// Lays the text out in the label's font at its size without showing it, so that showing it later is quick.
std::function<void()> rehearsal(const QLabel* label, const ShownText& shown);
