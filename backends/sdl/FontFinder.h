#pragma once
// The label font's files, found through fontconfig: DejaVu Sans where it is installed, else
// whatever sans-serif face the system offers.
#include <filesystem>
#include <optional>

namespace glim {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // the regular face when there is no bold one
};

class FontFinder {
public:
    // Nothing when fontconfig knows no usable font file.
    [[nodiscard]] static std::optional<FontFiles> find();

private:
    struct Library;
    [[nodiscard]] static std::optional<std::filesystem::path> match(const Library& fc, const char* pattern);
};

} // namespace glim
