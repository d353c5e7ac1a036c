// Start-up check of the window's Japanese font against the texts of the window definition.
#include "app/startup/font_check.h"

#include "app/startup/window_system.h"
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
#include <string>

namespace {

// Whether the fonts of a fontconfig configuration (the current one for nullptr), together, have a glyph for
// every character of `text`: the fonts a platform that draws with them would find, whether or not the
// platform in use does.
bool configurationFontsDraw(FcConfig* config, const QString& text) {
    FcCharSet* characters = FcCharSetCreate();
    for (const uint character : text.toUcs4()) {
        FcCharSetAddChar(characters, character);
    }
    FcPattern* pattern = FcPatternCreate();
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcCharSet* covered = nullptr;
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, &covered, &result);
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

// Whether a font that draws `text` is installed at all: among the fonts of the system's configuration, read
// without the user's own files (which may reject fonts as FONTCONFIG_FILE may) and with its caches.
bool systemFontsDraw(const char* systemConfiguration, const QString& text) {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    const FcBool homeEnabled = FcConfigEnableHome(FcFalse);
    const bool loaded =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(systemConfiguration), FcFalse) &&
        FcConfigBuildFonts(config);
    FcConfigEnableHome(homeEnabled);
    const bool drawn = loaded && configurationFontsDraw(config, text);
    FcConfigDestroy(config);
    return drawn;
}

// The configuration in use, as the user gave it: the variable that names it, or the file fontconfig read.
std::string configurationInUse() {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        if (const char* value = environmentValue(name)) {
            return std::string(name) + "=" + value;
        }
    }
    FcChar8* file = FcConfigFilename(nullptr);
    const std::string named = file == nullptr ? "fontconfig's" : reinterpret_cast<const char*>(file);
    FcStrFree(file);
    return named + " with the user's files that it includes";
}

} // namespace

bool fontDrawsText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&metrics](uint character) { return metrics.inFontUcs4(character); });
}

void warnWhenJapaneseFontMissing(const char* systemConfiguration) {
    // The window's own font request, so that the font engine loaded here is the one the window takes from
    // Qt's cache afterwards.
    const QFont font = roleFont(FontRole::Default);
    QString texts = QString::fromUtf8(kWindowCaption);
    // A caption's line break draws no glyph.
    for (const ControlRow& row : windowDefinition())
        texts += QString::fromUtf8(row.caption).remove(u'\n');
    // A platform with fonts of its own or none (Qt's minimal one) may lack glyphs that an installed font has:
    // then the font is there, and installing it again would change nothing.
    if (fontDrawsText(font, texts) || configurationFontsDraw(nullptr, texts))
        return;
    if (!systemFontsDraw(systemConfiguration, texts)) {
        std::fputs(
            "pokorin: no installed font has the window's Japanese characters, which show as empty boxes; "
            "install the Debian package fonts-ipafont-gothic\n",
            stderr);
        return;
    }
    std::fprintf(
        stderr,
        "pokorin: the font configuration %s offers none of the installed fonts that have the window's "
        "Japanese characters, which show as empty boxes; the system's own configuration, %s, "
        "offers them\n",
        configurationInUse().c_str(), systemConfiguration);
}
