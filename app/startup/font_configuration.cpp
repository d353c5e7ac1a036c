// Fontconfig's start as fontconfig makes it (FcInitLoadOwnConfig), but for its listing of template files.
#include "app/startup/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace {

bool namesACacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    const bool named = folders != nullptr && FcStrListNext(folders) != nullptr;
    if (folders != nullptr) {
        FcStrListDone(folders);
    }
    return named;
}

} // namespace

void startFontconfig() {
    // FC_DEBUG's output is fontconfig's to give.
    if (const char* debug = std::getenv("FC_DEBUG"); debug != nullptr && *debug != '\0') {
        return;
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return;
    }
    // The file fontconfig would read: FONTCONFIG_FILE, or fonts.conf in FONTCONFIG_PATH or the system's
    // folder, with the files it includes, the user's among them. A missing file is fontconfig's to report,
    // once, as it falls back.
    if (FcConfigParseAndLoad(config, nullptr, FcFalse) && namesACacheFolder(config) &&
        FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config);
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
