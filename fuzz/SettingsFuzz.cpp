// The settings file on any bytes: it is the player's to edit. A file that loads must hold only
// values in their documented ranges, and a problem must be reported, never thrown.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Settings.h"

namespace {

// One file for the whole run, rewritten for each input.
const std::filesystem::path& settingsFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glim-fuzz-settings-" + std::to_string(::getpid()) + ".toml");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(settingsFile().c_str(), "wb");
    if (!out) return 0;
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written) return 0;

    const glim::SettingsFile loaded = glim::loadSettings(settingsFile());
    const glim::Settings& s = loaded.settings;
    if (s.volume && !(*s.volume >= 0.0f && *s.volume <= 1.0f)) __builtin_trap();
    if (s.width && (*s.width < 180 || *s.width > 8192)) __builtin_trap();
    if (s.height && (*s.height < 320 || *s.height > 8192)) __builtin_trap();
    return 0;
}
