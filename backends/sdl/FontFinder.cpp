#include "backends/sdl/FontFinder.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <system_error>

#include "platform/Log.h"

namespace glim {

// fontconfig is needed once, to name the font files, and is loaded only for that: unloaded
// again it takes its code and data with it, a quarter of a megabyte the idle window would
// otherwise keep.
struct FontFinder::Library {
    void* handle = nullptr;
    decltype(&FcInit) init = nullptr;
    decltype(&FcFini) fini = nullptr;
    decltype(&FcNameParse) nameParse = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;

    Library() {
        handle = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            Log::error("text", std::string("cannot load fontconfig: ") + (why ? why : "?"));
            return;
        }
        const bool found = bind(init, "FcInit") && bind(fini, "FcFini") && bind(nameParse, "FcNameParse") &&
                           bind(configSubstitute, "FcConfigSubstitute") &&
                           bind(defaultSubstitute, "FcDefaultSubstitute") && bind(fontMatch, "FcFontMatch") &&
                           bind(patternGetString, "FcPatternGetString") && bind(patternDestroy, "FcPatternDestroy");
        if (!found) {
            Log::error("text", "the fontconfig library found lacks the functions the game uses");
            dlclose(handle);
            handle = nullptr;
        }
    }
    ~Library() {
        if (handle) dlclose(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <typename F>
    bool bind(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(handle, name));
        return function != nullptr;
    }
};

std::optional<std::filesystem::path> FontFinder::match(const Library& fc, const char* pattern) {
    FcPattern* wanted = fc.nameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return std::nullopt;
    fc.configSubstitute(nullptr, wanted, FcMatchPattern);
    fc.defaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = fc.fontMatch(nullptr, wanted, &result);
    fc.patternDestroy(wanted);
    if (!found) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* name = nullptr;
    if (fc.patternGetString(found, FC_FILE, 0, &name) == FcResultMatch && name) {
        std::error_code ec;
        std::filesystem::path path(reinterpret_cast<const char*>(name));
        if (std::filesystem::is_regular_file(path, ec)) file = path;
    }
    fc.patternDestroy(found);
    return file;
}

std::optional<FontFiles> FontFinder::find() {
    const Library fc;
    if (!fc.handle || !fc.init()) return std::nullopt;
    std::optional<FontFiles> files;
    // fontconfig always answers with its best guess, so the bold match may be a regular face.
    std::optional<std::filesystem::path> regular = match(fc, "DejaVu Sans");
    if (!regular) regular = match(fc, "sans-serif");
    if (regular) {
        std::optional<std::filesystem::path> bold = match(fc, "DejaVu Sans:bold");
        if (!bold) bold = match(fc, "sans-serif:bold");
        files = FontFiles{*regular, bold ? *bold : *regular};
    }
    // Only the files are kept: fontconfig's configuration and font lists are not needed again.
    fc.fini();
    return files;
}

} // namespace glim
