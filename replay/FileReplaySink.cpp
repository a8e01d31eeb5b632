#include "replay/FileReplaySink.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace glim::replay {

namespace {

// Room kept for the limit's own line.
constexpr std::uint64_t kLimitLineRoom = 128;

} // namespace

std::string limitLine(std::uint64_t frames) {
    return nlohmann::json{{"end", "limit reached"}, {"frames", frames}}.dump();
}

Result<std::unique_ptr<FileReplaySink>> FileReplaySink::open(const std::filesystem::path& file, std::uint64_t limitBytes) {
    // Only a new name or a regular file: a folder, a FIFO or a device is not a recording's place.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fail("cannot record to " + file.string() + ": not a regular file");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write the recording to " + file.string());
    return std::unique_ptr<FileReplaySink>(new FileReplaySink(std::move(out), std::max(limitBytes, 2 * kLimitLineRoom)));
}

void FileReplaySink::put(const std::string& line) {
    out_ << line << '\n';
    bytes_ += line.size() + 1;
}

bool FileReplaySink::write(const std::string& line, std::uint64_t frames) {
    if (full_) return false;
    if (bytes_ + line.size() + 1 + kLimitLineRoom > limit_) {
        put(limitLine(frames));
        out_.flush();
        full_ = true;
        return false;
    }
    put(line);
    // Each line reaches the file at once, so a game killed mid-session leaves all but the step
    // in flight; lines are a few a second.
    out_.flush();
    return true;
}

void FileReplaySink::finish(const std::string& line) {
    if (!full_) {
        // The final save may pass the limit: it is what a replay is checked against.
        put(line);
        full_ = true;
    }
    out_.flush();
}

} // namespace glim::replay
