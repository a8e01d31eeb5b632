/*
 * Changes one top-level key of a settings file and keeps the other lines in their order. It reads
 * the file if there is one, replaces the key's line or adds a new one, writes everything to a
 * second file and renames that over the first. An existing file that cannot be read is an error
 * and is not overwritten.
 */
#include "app/SettingsWriter.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Settings.h"

namespace glim {
namespace {

bool isTableHeader(std::string_view line) {
    const auto start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line[start] == '[';
}

// "volume = 0.8", "volume=0.8 # loud": the key, then optional blanks and "=".
bool setsKey(std::string_view line, std::string_view key) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, key.size()) != key) return false;
    // Only blanks may stand between the key and "=", so volume does not match a line that sets
    // volumeStep.
    const auto rest = line.find_first_not_of(" \t", start + key.size());
    return rest != std::string_view::npos && line[rest] == '=';
}

} // namespace

// The value goes in as it stands, so a text must come with its TOML quotes.
Result<void> writeSetting(const std::filesystem::path& file, std::string_view key, std::string_view value) {
    std::error_code ec;
    std::string text;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        auto read = readRegularFile(file);
        if (!read) return Error{read.error()};
        text = std::move(read).value();
    } else if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return Error{"cannot make " + file.parent_path().string() + ": " + ec.message()};
    }

    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string setting = std::string(key) + " = " + std::string(value);
    // A key below a table header belongs to that table, so the search ends at the first header and
    // a new line goes just before it. With the lines noAds, [window], width, it becomes the
    // second; without a table it goes last.
    std::size_t firstTable = lines.size();
    bool replaced = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isTableHeader(lines[i])) {
            firstTable = i;
            break;
        }
        if (setsKey(lines[i], key)) {
            lines[i] = setting;
            replaced = true;
            break;
        }
    }
    if (!replaced) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(firstTable), setting);

    // Kept in the same folder, so the rename stays within one file system and the old file stays
    // whole until then.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        // Buffered text may fail only when it is flushed, so the stream is checked after this.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return Error{"cannot write " + temporary.string()};
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return Error{"cannot replace " + file.string() + ": " + ec.message()};
    }
    return {};
}

} // namespace glim
