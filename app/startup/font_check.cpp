// Start-up check of the window's Japanese font against the texts of the window definition.
#include "app/startup/font_check.h"

#include "app/window_definition.h"
#include "app/window_fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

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
    bool drawable = fontDrawsText(font, QString::fromUtf8(kWindowCaption));
    for (const ControlRow& row : windowDefinition())
        drawable = drawable && fontDrawsText(font, QString::fromUtf8(row.caption));
    if (!drawable)
        std::fputs(
            "pokorin: no installed font has the window's Japanese characters, which show as empty boxes; "
            "install the Debian package fonts-ipafont-gothic\n",
            stderr);
}
