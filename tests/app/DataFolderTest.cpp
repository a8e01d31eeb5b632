// The data folder: created, checked, and held by one game at a time.
#include "app/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using testing::Unprivileged;

class DataFolderTest : public ::testing::Test {
protected:
    // A file that is missing or empty reads as "", so the comparison in the test fails plainly
    // instead of throwing.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempFolder root_;
};

TEST_F(DataFolderTest, IsCreatedAndHeldByOneGameAtATime) {
    // Neither "a" nor "glimmerhold" exists yet, so open() has to create the parent as well.
    const fs::path folder = root_ / "a" / "glimmerhold";
    {
        auto first = DataFolder::open(folder);
        ASSERT_TRUE(first.ok()) << first.error();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(first.value().locked());
        EXPECT_EQ(read(folder / DataFolder::kLockFile), std::to_string(::getpid()) + "\n");

        // Both opens come from this one process, so the lock must conflict even with its own
        // process. POSIX record locks taken with fcntl belong to the process and would let this
        // second open through.
        auto second = DataFolder::open(folder);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("in use by another game (process " + std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << second.error();

        // Moving the folder along keeps it held.
        DataFolder moved = std::move(first).value();
        // The moved-from object is still in scope here, and the lock must now follow the new owner
        // until the block ends.
        EXPECT_FALSE(DataFolder::open(folder).ok());
    }
    EXPECT_TRUE(DataFolder::open(folder).ok()) << "let go when the game ends";
}

TEST_F(DataFolderTest, ALockFileLeftByAGameThatDiedIsTakenOver) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // open() runs. The number is above the highest process id Linux hands out, so no live process
    // can match it.
    std::ofstream(root_ / DataFolder::kLockFile) << "99999999\n";
    auto folder = DataFolder::open(root_.path());
    ASSERT_TRUE(folder.ok()) << folder.error();
    // Comparing the whole text also shows the old content is gone: writing "1234\n" over the nine
    // bytes without truncating would leave "1234\n999\n".
    EXPECT_EQ(read(root_ / DataFolder::kLockFile), std::to_string(::getpid()) + "\n");
}

TEST_F(DataFolderTest, PathsThatCannotBeUsedAreRefusedWithTheirReason) {
    std::ofstream(root_ / "file") << "x";
    // Opening a FIFO for reading normally blocks until a writer appears, so open() has to refuse
    // these without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    fs::create_directories(root_ / "fifoLock");
    ASSERT_EQ(::mkfifo((root_ / "fifoLock" / DataFolder::kLockFile).c_str(), 0600), 0);
    // "file/sub" fails differently from "file": its parent is a regular file, so no folder can be
    // created below it.
    const std::pair<fs::path, const char*> cases[] = {
        {root_ / "file", "exists but is not a folder"},
        {root_ / "file" / "sub", "cannot create the data folder"},
        {root_ / "fifo", "exists but is not a folder"},
        {root_ / "fifoLock", "is not a regular file"},
    };
    for (const auto& [path, words] : cases) {
        auto opened = DataFolder::open(path);
        ASSERT_FALSE(opened.ok()) << path;
        EXPECT_NE(opened.error().find(words), std::string::npos) << opened.error();
        EXPECT_NE(opened.error().find(path.string()), std::string::npos) << opened.error();
    }
}

// Permissions hold for an ordinary user only, so these parts drop root when the tests run as root.
TEST_F(DataFolderTest, AReadOnlyFolderIsUsedOnlyWhenItHoldsASave) {
    fs::create_directories(root_ / "empty");
    fs::create_directories(root_ / "saved");
    // A save.db of zero bytes is enough to count as a save here.
    std::ofstream(root_ / "saved" / "save.db") << "";
    fs::create_directories(root_ / "locked");
    std::ofstream(root_ / "locked" / "save.db") << "";
    std::ofstream(root_ / "locked" / DataFolder::kLockFile) << "";
    Unprivileged::handOver(root_.path());
    // Read and execute without write lets the owner list and enter the folder but not create files
    // in it. The files above therefore had to be made first.
    for (const char* name : {"empty", "saved", "locked"})
        fs::permissions(root_ / name, fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directories(root_ / "unreadable");
    // "unreadable" did not exist at the first hand-over, so the tree is handed over again before
    // its mode is cut down to write only.
    Unprivileged::handOver(root_.path());
    fs::permissions(root_ / "unreadable", fs::perms::owner_write);

    // An ASSERT that fails in here leaves only the lambda, not the test body.
    Unprivileged::run([&] {
        auto empty = DataFolder::open(root_ / "empty");
        ASSERT_FALSE(empty.ok());
        EXPECT_NE(empty.error().find("cannot be written"), std::string::npos) << empty.error();
        EXPECT_NE(empty.error().find("holds no save"), std::string::npos) << empty.error();

        auto unreadable = DataFolder::open(root_ / "unreadable");
        ASSERT_FALSE(unreadable.ok());
        EXPECT_NE(unreadable.error().find("cannot read the data folder"), std::string::npos) << unreadable.error();

        auto saved = DataFolder::open(root_ / "saved");
        ASSERT_TRUE(saved.ok()) << saved.error();
        EXPECT_FALSE(saved.value().writable());
        // A successful open is thus no proof of holding the lock; locked() has to be asked
        // separately.
        EXPECT_FALSE(saved.value().locked()) << "no lock file can be made there";

        // A lock file already there still keeps a second game out.
        auto locked = DataFolder::open(root_ / "locked");
        // Write permission on a folder governs adding and removing entries, not opening a file
        // already there, so the existing lock file can still be locked.
        ASSERT_TRUE(locked.ok()) << locked.error();
        EXPECT_TRUE(locked.value().locked());
        auto second = DataFolder::open(root_ / "locked");
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("in use by another game"), std::string::npos) << second.error();
    });
}

} // namespace
} // namespace glim
