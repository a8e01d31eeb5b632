#include "app/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace glim {

std::filesystem::path xdgGameFolder(const char* variable, const char* homeFallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / "glimmerhold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / homeFallback / "glimmerhold";
    return {};
}

std::filesystem::path defaultDataFolder() {
    const auto folder = xdgGameFolder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? std::filesystem::current_path() / "glimmerhold-data" : folder;
}

Result<std::filesystem::path> prepareDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) {
        if (!std::filesystem::is_directory(folder, ec))
            return fail("the data folder " + folder.string() + " exists but is not a folder");
        return folder;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

} // namespace glim
