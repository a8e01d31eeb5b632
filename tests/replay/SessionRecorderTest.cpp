// What the recorder writes for the steps the engine reports, and how a file is bounded.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "replay/FileReplaySink.h"
#include "replay/RecordingDeviceClock.h"
#include "replay/SessionRecorder.h"
#include "replay/WatchedPrefs.h"
#include "support/TempFolder.h"

namespace glim::replay {
namespace {

using Step = EngineObserver::Step;

// Sink that keeps the recorder's output in memory as parsed JSON, so tests can look fields up
// instead of comparing text. A line that is not valid JSON throws in parse and fails the test.
// Since write returns true each time, the recorder never meets a limit here, and the closing line
// from finish lands in the same list as the others.
class KeptLines final : public ReplaySink {
public:
    explicit KeptLines(std::vector<nlohmann::json>& lines) : lines_(lines) {}
    bool write(const std::string& line, std::uint64_t) override {
        lines_.push_back(nlohmann::json::parse(line));
        return true;
    }
    void finish(const std::string& line) override { lines_.push_back(nlohmann::json::parse(line)); }

private:
    std::vector<nlohmann::json>& lines_;
};

class SessionRecorderTest : public ::testing::Test {
protected:
    // Leaves two lines behind before a test body runs: the header with the seed and the starting
    // save, and the build step.
    SessionRecorderTest() : recorder(std::make_unique<KeptLines>(lines), nlohmann::json{{"seed", 3}}) {
        auto memory = std::make_unique<MemoryPrefs>();
        // Set before the prefs are wrapped, so the 100 coins belong to the starting save and are
        // not reported as a change.
        memory->setInt("coins", 100);
        save = std::make_unique<WatchedPrefs>(std::move(memory), [this](std::string_view key) { recorder.written(key); });
        recorder.start(*save);
        recorder.sceneBuilt();
    }
    // Runs inside between the start and the end of the step, which is what makes its input,
    // readings and writes part of that frame. The same calls made outside count as happening
    // between steps.
    void frame(float dt, const std::function<void()>& inside = {}) {
        recorder.stepStarting(Step::Frame, dt);
        if (inside) inside();
        recorder.stepEnded();
    }

    // Declared before the recorder, whose sink holds a reference to it: members are built in this
    // order and destroyed in reverse, so the list outlives the sink.
    std::vector<nlohmann::json> lines;
    SessionRecorder recorder;
    std::unique_ptr<WatchedPrefs> save;
};

TEST_F(SessionRecorderTest, OnlyFramesWithSomethingFromOutsideOrANewLengthAreWritten) {
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["save"]["coins"], 100);
    EXPECT_EQ(lines[0]["seed"], 3);
    EXPECT_EQ(lines[1]["do"], "build");
    for (int i = 0; i < 100; ++i) frame(0.5f);
    EXPECT_EQ(lines.size(), 3u) << "the first frame gives the length, the rest cost nothing";
    frame(0.25f);
    ASSERT_EQ(lines.size(), 4u);
    // Frames count from 1 and unwritten ones count too: after 100 frames of 0.5, the first of 0.25
    // is number 101.
    EXPECT_EQ(lines[3]["f"], 101);
    EXPECT_EQ(lines[3]["dt"], 0.25);

    // Input, a clock reading, a key that changed; a key written with its own value is no change.
    RecordingDeviceClock clock(std::make_unique<FakeDeviceClock>(), recorder);
    frame(0.25f, [&] {
        recorder.inputDispatching({Input::Pending{Input::Kind::Down, {{10.0f, 20.0f}, 0}, {}}});
        (void)clock.nowUtc();
        save->setInt("coins", 150);
        save->setInt("coins", 150);
    });
    // Frame 103 has the same length and rewrites the value already there, so it adds no line and
    // the total stays at five.
    frame(0.25f, [&] { save->setInt("coins", 150); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4]["in"][0], nlohmann::json::parse(R"(["down",10.0,20.0,0])"));
    EXPECT_EQ(lines[4]["clock"][0][0], "u");
    EXPECT_EQ(lines[4]["save"], nlohmann::json::parse(R"({"coins":150})"));

    // Readings between steps are not the game's; a write between steps is a step of its own.
    (void)clock.nowUtc();
    save->setString("name", "x");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5]["do"], "pref");
    // 103 frames have run, so the write is filed under the one to come.
    EXPECT_EQ(lines[5]["f"], 104) << "before the next frame";
    EXPECT_EQ(lines[5]["value"], "x");

    // Time passed between frames goes with the next one.
    recorder.timePassed(1.5);
    // The length is still 0.25; the passed time alone gets this frame written.
    frame(0.25f);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6]["p"][0], 1.5);

    recorder.finish();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7]["end"], "save");
    EXPECT_EQ(lines[7]["frames"], 104);
    EXPECT_EQ(lines[7]["save"], nlohmann::json::parse(R"({"coins":150,"name":"x"})"));
    // A new length would normally earn a line, so this shows that finish really ended the
    // recording.
    frame(0.125f);
    EXPECT_EQ(lines.size(), 8u) << "nothing after the last line";
}

TEST(FileReplaySink, AFileAtItsLimitSaysSoInItsLastLine) {
    const testing::TempFolder folder;
    auto sink = FileReplaySink::open(folder / "r.replay", 1000);
    ASSERT_TRUE(sink);
    // With its line break each line takes 91 bytes, so at most ten fit in 1000. The sink has to
    // stop early enough to fit its own last line as well, as the size check below confirms.
    const std::string line(90, 'x');
    int written = 0;
    while (sink.value()->write(line, static_cast<std::uint64_t>(written))) ++written;
    EXPECT_GT(written, 5);
    // Still refused, and the 99 must not reach the file: the last line keeps the frame number of
    // the first refused write, which equals the count of accepted lines.
    EXPECT_FALSE(sink.value()->write(line, 99));
    // Has no effect on a full file, whose last line is already written; hence one line more than
    // were accepted, not two.
    sink.value()->finish(R"({"end":"save"})");
    std::ifstream in(folder / "r.replay");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(written) + 1);
    EXPECT_EQ(nlohmann::json::parse(lines.back()), nlohmann::json::parse(R"({"end":"limit reached","frames":)" +
                                                                          std::to_string(written) + "}"));
    EXPECT_LE(std::filesystem::file_size(folder / "r.replay"), 1000u);

    // A missing parent folder is not created; opening fails instead.
    EXPECT_FALSE(FileReplaySink::open(folder / "no" / "such" / "folder.replay"));
    const auto onAFolder = FileReplaySink::open(folder.path());
    ASSERT_FALSE(onAFolder);
    EXPECT_NE(onAFolder.error().find("not a regular file"), std::string::npos) << onAFolder.error();
}

} // namespace
} // namespace glim::replay
