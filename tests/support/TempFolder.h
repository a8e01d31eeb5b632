#pragma once
// A new, empty folder for one test, named after it, removed at the end with everything in it:
// what the test made read-only too.
#include <filesystem>
#include <string_view>

namespace glim::testing {

class TempFolder {
public:
    // Named after the running test.
    TempFolder();
    // Named for what it holds: where the test's name would make its paths too long (a socket's).
    explicit TempFolder(std::string_view name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace glim::testing
