/*
 * Renames a save and its SQLite companion files to a time-stamped name that is still free.
 * moveAside() gets the name from keptName(), lists the moves with the main file last, and walks
 * back through those already done if one fails.
 */
#include "backends/sqlite/DamagedSave.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace glim {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.native() + suffix); }

// A leftover companion alone also takes the name: a rename could overwrite it, or SQLite would
// pair it with the wrong main file.
bool taken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(candidate, ec)) return true;
    for (const char* companion : kCompanions)
        if (fs::exists(withSuffix(candidate, companion), ec)) return true;
    return false;
}

} // namespace

fs::path DamagedSave::keptName(const fs::path& file, std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // UTC keeps the name independent of the local time zone; a stamp such as 20261223T071500Z is
    // 16 characters, well within the 32.
    gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);

    std::string base = file.native() + ".corrupt-" + stamp.data();
    fs::path candidate = base;
    for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

Result<fs::path> DamagedSave::moveAside(const fs::path& file, std::chrono::system_clock::time_point when) {
    fs::path kept = keptName(file, when);

    // Companions first: a stray -wal beside a missing main file would be deleted by SQLite when it
    // creates the fresh save, while a main file left behind is just found damaged again.
    std::vector<std::pair<fs::path, fs::path>> moves;
    for (const char* companion : kCompanions) moves.emplace_back(withSuffix(file, companion), withSuffix(kept, companion));
    moves.emplace_back(file, kept);

    std::vector<std::pair<fs::path, fs::path>> done;
    for (const auto& [from, to] : moves) {
        std::error_code ec;
        // A save need not have every companion, so an absent one is no failure.
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {
            // Only companions can be in done here, since the main file is the last move. Errors on
            // the way back go to a separate code, so the message below still gives the first one.
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                std::error_code ignored;
                fs::rename(it->second, it->first, ignored);
            }
            return fail("could not rename " + from.string() + " to " + to.string() + ": " + ec.message());
        }
        done.emplace_back(from, to);
    }
    return kept;
}

} // namespace glim
