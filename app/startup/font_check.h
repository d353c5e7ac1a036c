// Start-up check of the window's Japanese font: without one, Qt draws every Japanese text as empty boxes
// and says nothing, so the program names the Debian package that brings the font, or, where such a font is
// installed and the font configuration in use hides it, that configuration.
#pragma once

class QFont;
class QString;

// Whether `font`, with the fallback fonts Qt would take for it, has a glyph for every character of `text`.
bool fontDrawsText(const QFont& font, const QString& text);

// Fontconfig's own configuration file as Debian installs it, which the system's fonts are found through.
constexpr char kSystemFontConfiguration[] = "/etc/fonts/fonts.conf";

// Prints one line on stderr when the window's font cannot draw the window's texts and no font of the
// configuration in use can either, and nothing otherwise: the font package to install where the fonts of
// `systemConfiguration`, read without the user's own files, cannot draw them either, and else the
// configuration in use (FONTCONFIG_FILE, say), which leaves those fonts out. Needs the QApplication.
void warnWhenJapaneseFontMissing(const char* systemConfiguration = kSystemFontConfiguration);
