// Start-up check of the window's Japanese font: without one, Qt draws every Japanese text as empty boxes
// and says nothing, so the program names the Debian package that brings the font.
#pragma once

class QFont;
class QString;

// Whether `font`, with the fallback fonts Qt would take for it, has a glyph for every character of `text`.
bool fontDrawsText(const QFont& font, const QString& text);

// Prints one line on stderr when the window's font cannot draw the window's texts and no installed font can
// either, and nothing otherwise. Needs the QApplication.
void warnWhenJapaneseFontMissing();
