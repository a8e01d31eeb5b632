#pragma once
// Writes one top-level value of the settings file the way a person would edit it: the line that
// sets the key is replaced, or a new one goes before the first table, and every other line,
// comments included, stays as it was. The new file replaces the old one whole (written beside it,
// then renamed), so a crash leaves one or the other.
#include <filesystem>
#include <string_view>

#include "common/Result.h"

namespace glim {

// value is TOML as it will stand: "0.8", "true". A missing file (and its folder) is made; a path
// that is not a regular file is refused untouched.
[[nodiscard]] Result<void> writeSetting(const std::filesystem::path& file, std::string_view key, std::string_view value);

} // namespace glim
