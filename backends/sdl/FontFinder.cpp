#include "backends/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace glim {

std::optional<std::filesystem::path> FontFinder::match(const char* pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return std::nullopt;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!found) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* name = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &name) == FcResultMatch && name) {
        std::error_code ec;
        std::filesystem::path path(reinterpret_cast<const char*>(name));
        if (std::filesystem::is_regular_file(path, ec)) file = path;
    }
    FcPatternDestroy(found);
    return file;
}

std::optional<FontFiles> FontFinder::find() {
    if (!FcInit()) return std::nullopt;
    std::optional<FontFiles> files;
    // fontconfig always answers with its best guess, so the bold match may be a regular face.
    std::optional<std::filesystem::path> regular = match("DejaVu Sans");
    if (!regular) regular = match("sans-serif");
    if (regular) {
        std::optional<std::filesystem::path> bold = match("DejaVu Sans:bold");
        if (!bold) bold = match("sans-serif:bold");
        files = FontFiles{*regular, bold ? *bold : *regular};
    }
    // Only the files are kept: fontconfig's configuration and font lists are not needed again.
    FcFini();
    return files;
}

} // namespace glim
