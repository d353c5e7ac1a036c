// Text, font size and font colour of labels and edit boxes, as the drill changes them while it runs.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Sets a label's text; the label sizes itself to it.
void setCaption(QLabel* label, const QString& text);

// Font sizes at run time are points at 96 pixels per inch; labels resize to their text, edit boxes grow to
// fit.
void setFontPoints(QWidget* control, int points);

// Draws the text once off screen in the control's font at the size, as the control would show it, so that
// the font and its glyphs are loaded before the control first shows it; the control itself is unchanged.
void rehearseText(const QWidget* control, int points, const QString& text);

void setFontColor(QWidget* control, const QColor& color);

// Sets an edit box's text and shows it from its start; a box too narrow for the text widens to the right, so
// that a number such as "100%" is never shown cut.
void setEditText(QLineEdit* edit, const QString& text);

// An edit box that the keyboard reaches keeps its text unselected, as read-only boxes of numbers should: a
// screen reader then reads the number, not "selected", and the next key cannot replace it.
void selectNothingOnFocus(QLineEdit* edit);

// Moves an edit box up or down so that its text stands on the baseline of a label's text, as words and
// numbers of one row do; the label keeps its place.
void standOnBaselineOf(QLineEdit* edit, const QLabel* label);
