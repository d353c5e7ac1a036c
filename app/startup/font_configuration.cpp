// Fontconfig's start as fontconfig makes it (FcInitLoadOwnConfig), but for its listing of template files.
#include "app/startup/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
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

// Fontconfig's words on stderr while `load` runs, given back only if `load` says they are the last: where
// fontconfig's own start follows, it says them again. GNU libc lets a program point stderr elsewhere for a
// while, and nothing but main()'s thread runs yet.
template <typename Load> bool loadSayingOnlyTheLast(Load load) {
    char* said = nullptr;
    std::size_t length = 0;
    FILE* const console = stderr;
    FILE* const kept = open_memstream(&said, &length);
    if (kept != nullptr) {
        stderr = kept;
    }
    const bool last = load();
    if (kept != nullptr) {
        stderr = console;
        std::fclose(kept);
        if (last) {
            std::fwrite(said, 1, length, stderr);
        }
        std::free(said);
    }
    return last;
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
    // folder, with the files it includes, the user's among them. Fontconfig's own start complains of a file
    // that is missing, empty or broken anywhere, in any file it includes too, and then takes its built-in
    // configuration instead of what it parsed; where it would, or where the configuration names no cache
    // folder, which it adds with a warning, its own start runs, and it alone speaks.
    if (loadSayingOnlyTheLast([config] {
            return FcConfigParseAndLoad(config, nullptr, FcTrue) && namesACacheFolder(config);
        })) {
        if (FcConfigBuildFonts(config)) {
            FcConfigSetCurrent(config);
        }
    } else {
        FcInit();
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
