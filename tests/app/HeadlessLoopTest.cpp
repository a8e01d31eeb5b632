// The headless loop: one answer for every line read, and a line over the cap refused unread.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessLoop.h"
#include "automation/Automation.h"
#include "common/BoundedLineReader.h"
#include "platform/FakeDeviceClock.h"
#include "session/GameSession.h"

namespace glim {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> play(const std::string& script) {
    GameServices services;
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    GameSession session(std::move(services), MainScreenSettings{});
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(runHeadless(session, in, out), 0);
    return linesOf(out.str());
}

TEST(HeadlessLoop, EveryLineGetsOneAnswerBlankOnesAndCommentsIncluded) {
    const auto answers = play("\n   \n# spin once\r\nbogus\nprefs get coins\r\n\nprefs get coins");
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok", "ok", "error unknown command: bogus", "ok int 50000", "ok",
                                                 "ok int 50000"}));
}

TEST(HeadlessLoop, ALineOverTheCapIsRefusedAndTheNextLineStillRuns) {
    const std::size_t cap = Automation::kMaxLineBytes;
    // At the cap it is read and run (as an unknown command); one byte more is refused.
    const std::string atCap(cap, 'x');
    const std::string overCap = "prefs set-int coins 1 " + std::string(cap, ' ');
    const auto answers = play(atCap + "\n" + overCap + "\nprefs get coins\n" + std::string(3 * cap, 'y'));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].rfind("error unknown command: xxx", 0), 0u);
    EXPECT_EQ(answers[1], "error line longer than 65536 bytes; nothing done");
    EXPECT_EQ(answers[2], "ok int 50000");
    EXPECT_EQ(answers[3], answers[1]);
}

// One line of a given length, made as it is read; each time it makes more it notes how much the
// string being filled holds by then.
class EndlessLine : public std::streambuf {
public:
    EndlessLine(std::size_t bytes, const std::string& watched) : left_(bytes), watched_(watched) {}
    std::size_t largest = 0;

protected:
    int_type underflow() override {
        largest = std::max(largest, watched_.capacity());
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, sizeof chunk_);
        std::fill(chunk_, chunk_ + n, 'z');
        if (n == left_) chunk_[n - 1] = '\n';
        left_ -= n;
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::size_t left_ = 0;
    const std::string& watched_;
    char chunk_[4096] = {};
};

TEST(BoundedLineReader, SkipsAHugeLineWithoutHoldingItAndReadsOn) {
    std::string line;
    EndlessLine source(64u << 20, line);
    std::istream in(&source);
    BoundedLineReader reader(in, 1024);
    EXPECT_EQ(reader.next(line), BoundedLineReader::Status::TooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_LE(source.largest, 2048u);
    EXPECT_EQ(reader.next(line), BoundedLineReader::Status::End);
}

} // namespace
} // namespace glim
