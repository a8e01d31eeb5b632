#pragma once
// Where the game keeps its save and logs: the folder named on the command line, else
// $XDG_DATA_HOME/glimmerhold, else ~/.local/share/glimmerhold.
#include <filesystem>
#include <string>

#include "common/Result.h"

namespace glim {

[[nodiscard]] std::filesystem::path defaultDataFolder();
// The game's folder under an XDG base directory: $<variable>/glimmerhold when the variable
// holds an absolute path (XDG says a relative one must be ignored), else ~/<fallback>/glimmerhold;
// empty when neither is known.
[[nodiscard]] std::filesystem::path xdgGameFolder(const char* variable, const char* homeFallback);
// Creates the folder if needed; a path that exists but is not a folder, or cannot be created,
// is an error that names it.
[[nodiscard]] Result<std::filesystem::path> prepareDataFolder(const std::filesystem::path& folder);

} // namespace glim
