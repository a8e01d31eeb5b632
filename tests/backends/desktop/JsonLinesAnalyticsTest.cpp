// Analytics written as JSON lines in the data folder: one valid object per event, text escaped
// by the JSON writer, and a file that cannot be written costing nothing but a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/desktop/JsonLinesAnalytics.h"
#include "platform/FakeDeviceClock.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Fixture with a temporary data folder, a clock the tests move by hand and a log sink that records
// lines, so both the file's bytes and the warnings can be checked exactly.
class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    static std::vector<std::string> readLines(const fs::path& file) {
        // Binary mode keeps the bytes as written. getline drops the newline and also returns a
        // last line that has none, so a torn record counts as a line.
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static void writeFile(const fs::path& file, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the code under test opens it. Earlier contents are replaced.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    testing::TempFolder root;
    FakeDeviceClock clock;
    MemoryLogSink log;
    // Declared after log, so it is destroyed first and never outlives the sink it points to.
    ScopedLogSink scopedLog{&log};
};

TEST_F(JsonLinesAnalyticsTest, WritesOneValidJsonObjectPerEvent) {
    JsonLinesAnalytics analytics(root.path(), clock);
    Analytics& sink = analytics;
    sink.customEvent("maxBetClicked");
    // The fake clock starts at midnight on 2026-01-01, so 90.5 s later the second line must read
    // 00:01:30.500.
    clock.advance(TimeSpan::fromSeconds(90.5));
    sink.customEvent("increasedBet", {{"bet", 200}});
    // A quote, a newline, a backslash and a control character: a newline written unescaped would
    // split the record and give five lines instead of four.
    sink.customEvent("bought", {{"item", std::string("say \"hi\"\n\\ \x01")}, {"purchaseNumber", 1}});
    sink.customEvent("odd\"name", {{"k\"ey", -7}});

    EXPECT_EQ(analytics.file(), root / "analytics.jsonl");
    // Read while analytics is still alive, so the events must reach the file without waiting for
    // the destructor.
    const std::vector<std::string> lines = readLines(analytics.file());
    ASSERT_EQ(lines.size(), 4u);
    // Compared as text, which also fixes the order of the keys and the empty object for an event
    // without parameters.
    EXPECT_EQ(lines[0], R"({"time":"2026-01-01T00:00:00.000Z","event":"maxBetClicked","parameters":{}})");
    EXPECT_EQ(lines[1], R"({"time":"2026-01-01T00:01:30.500Z","event":"increasedBet","parameters":{"bet":200}})");

    // Whatever the text, each line reads back as the event that was sent.
    const Json bought = Json::parse(lines[2]);
    EXPECT_EQ(bought["event"], "bought");
    EXPECT_EQ(bought["parameters"]["item"], "say \"hi\"\n\\ \x01");
    EXPECT_EQ(bought["parameters"]["purchaseNumber"], 1);
    // The JSON library finds 1 and 1.0 equal, so the type needs a check of its own.
    EXPECT_TRUE(bought["parameters"]["purchaseNumber"].is_number_integer());
    const Json odd = Json::parse(lines[3]);
    EXPECT_EQ(odd["event"], "odd\"name");
    EXPECT_EQ(odd["parameters"]["k\"ey"], -7);

    EXPECT_EQ(analytics.session().count("increasedBet"), 1u);
    EXPECT_EQ(analytics.session().lines().size(), 4u);
    EXPECT_EQ(analytics.failedWrites(), 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonLinesAnalyticsTest, AppendsAcrossRunsAndKeepsATornLineFromSwallowingTheNext) {
    const fs::path file = root / "analytics.jsonl";
    // One whole record, then one cut off in the middle of its time and without a newline, as a
    // write that stopped partway leaves it.
    writeFile(file, "{\"time\":\"2025-12-31T23:00:00.000Z\",\"event\":\"levelUp\",\"parameters\":{\"level\":1}}\n{\"time\":\"20");
    {
        JsonLinesAnalytics analytics(root.path(), clock);
        analytics.customEvent("maxBetClicked");
    }
    {
        JsonLinesAnalytics analytics(root.path(), clock);
        analytics.customEvent("decreasedBet", {{"bet", 100}});
        // This run's listing holds this run's events only.
        EXPECT_EQ(analytics.session().lines(), (std::vector<std::string>{R"(decreasedBet {"bet":100})"}));
    }
    const std::vector<std::string> lines = readLines(file);
    // The whole record, the torn one and one from each run. The first run has to end the torn line
    // before it writes, or its event would be glued to it; a needless line break from the second
    // run would make five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Json::parse(lines[0])["event"], "levelUp");
    EXPECT_EQ(lines[1], "{\"time\":\"20");
    EXPECT_EQ(Json::parse(lines[2])["event"], "maxBetClicked");
    EXPECT_EQ(Json::parse(lines[3])["event"], "decreasedBet");
}

TEST_F(JsonLinesAnalyticsTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
    JsonLinesAnalytics analytics(root.path(), clock);
    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it. C3 alone
    // becomes the replacement character EF BF BD and the "(" stays.
    EXPECT_NO_THROW(analytics.customEvent("bought", {{"item", std::string("bad \xC3\x28 byte")}}));
    const std::vector<std::string> lines = readLines(analytics.file());
    ASSERT_EQ(lines.size(), 1u);
    const Json line = Json::parse(lines[0]);
    EXPECT_EQ(line["parameters"]["item"], "bad \xEF\xBF\xBD( byte");
    EXPECT_EQ(analytics.failedWrites(), 0u);
}

TEST_F(JsonLinesAnalyticsTest, CreatesAMissingDataFolder) {
    // Two folder levels are missing, so creating just the last one would not be enough.
    JsonLinesAnalytics analytics(root / "new" / "glimmerhold", clock);
    analytics.customEvent("maxBetClicked");
    EXPECT_EQ(readLines(root / "new" / "glimmerhold" / "analytics.jsonl").size(), 1u);
}

TEST_F(JsonLinesAnalyticsTest, UnopenableFileIsLoggedOnceAndTheGameGoesOn) {
    // A data folder below a plain file can be neither created nor opened, even by root.
    writeFile(root / "plainFile", "x");
    JsonLinesAnalytics analytics(root / "plainFile" / "data", clock);
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(analytics.customEvent("increasedBet", {{"bet", 100 * i}}));

    // All three failures are counted, but just the first is logged.
    EXPECT_EQ(analytics.failedWrites(), 3u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].tag, "analytics");
    EXPECT_TRUE(log.contains("analytics.jsonl"));
    // The session listing still has every event sent.
    EXPECT_EQ(analytics.session().lines().size(), 3u);
}

TEST_F(JsonLinesAnalyticsTest, FullDiskIsLoggedOnceAndTheGameGoesOn) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Here the file opens and the write fails, since /dev/full reports a full disk on writing; in
    // the test above the opening itself fails.
    fs::create_symlink("/dev/full", root / "analytics.jsonl");
    JsonLinesAnalytics analytics(root.path(), clock);
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(analytics.customEvent("maxBetClicked"));

    EXPECT_EQ(analytics.failedWrites(), 3u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(analytics.session().count("maxBetClicked"), 3u);
}

} // namespace
} // namespace glim
