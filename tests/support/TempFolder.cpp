#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace glim::testing {
namespace {

namespace fs = std::filesystem;

// The running test as a file name: "Suite-Name", with what a path cannot hold made '_', and kept
// short enough for the paths tests build under it.
std::string testName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return "test";
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return name.substr(0, 80);
}

fs::path makeFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("glim-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    return pattern;
}

} // namespace

TempFolder::TempFolder() : path_(makeFolder(testName())) {}

TempFolder::TempFolder(std::string_view name) : path_(makeFolder(std::string(name))) {}

TempFolder::~TempFolder() {
    // A folder the test made read-only keeps remove_all out unless its owner may write it again;
    // each is opened up before the walk goes into it. Links are left alone: what they point to is
    // not the test's.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walk;
    for (fs::recursive_directory_iterator it(path_, fs::directory_options::skip_permission_denied, walk), end;
         !walk && it != end; it.increment(walk)) {
        if (!it->is_symlink(ignored) && it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

} // namespace glim::testing
