/*
 * Opens a replay, takes its first JSON line as the header and hands out the rest one at a time.
 */
#include "replay/ReplayReader.h"

namespace glim::replay {

Result<std::unique_ptr<ReplayReader>> ReplayReader::open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the replay " + file.string());
    std::unique_ptr<ReplayReader> reader(new ReplayReader(std::move(in), file.filename().string()));
    auto header = reader->next();
    if (!header) return fail(header.error());
    // No error and no value means the file ended before a line with text.
    if (!header.value()) return fail(file.string() + " is empty, not a replay");
    reader->header_ = std::move(*header.value());
    return reader;
}

Result<std::optional<nlohmann::json>> ReplayReader::next() {
    std::string text;
    while (std::getline(in_, text)) {
        // Blank lines are counted though skipped, so an error gives the line's real place in the
        // file.
        ++line_;
        if (text.empty()) continue;
        // With false, bad JSON comes back as a discarded value instead of an exception.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return fail("line " + std::to_string(line_) + " of " + name_ + " is not a JSON object");
        return std::optional<nlohmann::json>(std::move(parsed));
    }
    return std::optional<nlohmann::json>();
}

} // namespace glim::replay
