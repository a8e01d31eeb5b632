// Sharing on the desktop: the clipboard gets the subject and text, and a link reaches the URL
// handler as its one argument, verbatim, with no shell in between; other links never start it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>


#include "backends/desktop/DesktopShare.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

class DesktopShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in handler: writes how many arguments it got and each on its own line.
        handler = folder / "handler";
        std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "args").string() << "\"\n";
        fs::permissions(handler, fs::perms::owner_all);
    }

    // What the handler wrote, once it has exited.
    std::string handled(DesktopShare& share) {
        for (int i = 0; i < 500 && !share.reap(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(folder / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempFolder folder;
    fs::path handler;
};

TEST_F(DesktopShareTest, ALinkReachesTheHandlerAsOneArgumentVerbatim) {
    DesktopShare share(nullptr, handler.string());
    // Shell syntax in a link stays text: nothing is run, nothing is split.
    const std::string link = "https://example.org/?a=1;touch${IFS}" + (folder / "pwned").string() + "&b=$(id)|`id`";
    ASSERT_TRUE(share.openLink(link));
    EXPECT_EQ(handled(share), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(DesktopShareTest, OtherLinksNeverStartTheHandlerAndAMissingHandlerIsAnError) {
    DesktopShare share(nullptr, handler.string());
    for (const char* link : {"file:///etc/passwd", "-e", "https://a b", "javascript:x", "market://", "ftp://x"})
        EXPECT_FALSE(share.openLink(link)) << link;
    EXPECT_TRUE(share.reap());
    EXPECT_FALSE(fs::exists(folder / "args"));

    DesktopShare missing(nullptr, (folder / "no-such-handler").string());
    const Result<void> opened = missing.openLink("https://example.org/");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("cannot start"), std::string::npos);
}

TEST_F(DesktopShareTest, TheClipboardGetsSubjectAndTextOrTheShareFails) {
    std::string clipboard;
    DesktopShare share([&clipboard](const std::string& text) {
        clipboard = text;
        return Result<void>();
    });
    ASSERT_TRUE(share.shareText("Free coins", "You got free coins.\n https://x/"));
    EXPECT_EQ(clipboard, "Free coins\nYou got free coins.\n https://x/");

    DesktopShare refusing([](const std::string&) { return Result<void>(fail("no clipboard")); });
    EXPECT_FALSE(refusing.shareText("a", "b"));
    DesktopShare none(nullptr);
    EXPECT_FALSE(none.shareText("a", "b"));
}

} // namespace
} // namespace glim
