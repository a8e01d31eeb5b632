#pragma once
// Reads a replay file a line at a time: the header first, then the steps.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Result.h"

namespace glim::replay {

class ReplayReader {
public:
    [[nodiscard]] static Result<std::unique_ptr<ReplayReader>> open(const std::filesystem::path& file);

    [[nodiscard]] const nlohmann::json& header() const { return header_; }
    // The next line; nothing at the end of the file; an error names the line that is not JSON.
    [[nodiscard]] Result<std::optional<nlohmann::json>> next();

private:
    explicit ReplayReader(std::ifstream in, std::string name) : in_(std::move(in)), name_(std::move(name)) {}

    std::ifstream in_;
    std::string name_;
    nlohmann::json header_;
    std::uint64_t line_ = 0;
};

} // namespace glim::replay
