#pragma once
// A recording written to a file as it happens, up to a size: the line that would pass the limit
// is replaced by one saying the limit was reached, and nothing after it is written.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/Result.h"
#include "replay/ReplaySink.h"

namespace glim::replay {

class FileReplaySink final : public ReplaySink {
public:
    static constexpr std::uint64_t kDefaultLimitBytes = 256ull << 20;

    [[nodiscard]] static Result<std::unique_ptr<FileReplaySink>> open(const std::filesystem::path& file,
                                                                     std::uint64_t limitBytes = kDefaultLimitBytes);

    bool write(const std::string& line, std::uint64_t frames) override;
    void finish(const std::string& line) override;
    [[nodiscard]] std::uint64_t bytesWritten() const { return bytes_; }

private:
    FileReplaySink(std::ofstream out, std::uint64_t limit) : out_(std::move(out)), limit_(limit) {}
    void put(const std::string& line);

    std::ofstream out_;
    std::uint64_t limit_;
    std::uint64_t bytes_ = 0;
    bool full_ = false;
};

// The last line of a recording that reached its limit.
[[nodiscard]] std::string limitLine(std::uint64_t frames);

} // namespace glim::replay
