// Start-up check of the window's Japanese font against the texts of the window definition.
#include "app/startup/font_check.h"

#include "app/window_definition.h"
#include "app/window_fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>

namespace {

// Whether fontconfig's fonts, together, have a glyph for every character of `text`: the fonts a platform that
// draws with them would find, whether or not the platform in use does.
bool installedFontsDraw(const QString& text) {
    FcCharSet* characters = FcCharSetCreate();
    for (const uint character : text.toUcs4()) {
        FcCharSetAddChar(characters, character);
    }
    FcPattern* pattern = FcPatternCreate();
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcCharSet* covered = nullptr;
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, &covered, &result);
    const bool drawn = covered != nullptr && FcCharSetIsSubset(characters, covered);
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    if (covered != nullptr) {
        FcCharSetDestroy(covered);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(characters);
    return drawn;
}

} // namespace

bool fontDrawsText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&metrics](uint character) { return metrics.inFontUcs4(character); });
}

void warnWhenJapaneseFontMissing() {
    // The window's own font request, so that the font engine loaded here is the one the window takes from
    // Qt's cache afterwards.
    const QFont font = roleFont(FontRole::Default);
    QString texts = QString::fromUtf8(kWindowCaption);
    // A caption's line break draws no glyph.
    for (const ControlRow& row : windowDefinition())
        texts += QString::fromUtf8(row.caption).remove(u'\n');
    // A platform with fonts of its own or none (Qt's minimal one) may lack glyphs that an installed font has:
    // then the font is there, and installing it again would change nothing.
    if (!fontDrawsText(font, texts) && !installedFontsDraw(texts))
        std::fputs(
            "pokorin: no installed font has the window's Japanese characters, which show as empty boxes; "
            "install the Debian package fonts-ipafont-gothic\n",
            stderr);
}
