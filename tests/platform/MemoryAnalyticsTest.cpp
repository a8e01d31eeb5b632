// The in-memory analytics behind the tests and the automation listing: what is recorded, and
// the one-line-per-event text format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryAnalytics.h"

namespace glim {
namespace {

TEST(MemoryAnalytics, ListingLines) {
    // One event and the exact line it must give; the label names the failing case in the trace.
    struct Case {
        const char* label;
        std::string name;
        AnalyticsParameters parameters;
        std::string line;
    };
    const std::vector<Case> cases{
        {"no parameters", "maxBetClicked", {}, "maxBetClicked"},
        {"one integer", "increasedBet", {{"bet", 200}}, R"(increasedBet {"bet":200})"},
        {"negative integer", "decreasedBet", {{"bet", -5}}, R"(decreasedBet {"bet":-5})"},
        {"sender's order kept", "bought", {{"item", std::string("welcome package")}, {"purchaseNumber", 1}},
         R"(bought {"item":"welcome package","purchaseNumber":1})"},
        {"order not sorted", "x", {{"b", 1}, {"a", 2}}, R"(x {"b":1,"a":2})"},
        {"quotes and backslashes", "bought", {{"item", std::string("say \"hi\" \\o/")}},
         R"(bought {"item":"say \"hi\" \\o/"})"},
        {"control characters", "bought", {{"item", std::string("a\nb\tc\x01")}}, R"(bought {"item":"a\nb\tc\u0001"})"},
        {"escaped key", "x", {{"k\"ey", 3}}, R"(x {"k\"ey":3})"},
        {"name with a line break stays one line", "bad\nname", {}, R"(bad\nname)"},
        {"UTF-8 kept", "bought", {{"item", std::string("caf\xC3\xA9")}}, "bought {\"item\":\"caf\xC3\xA9\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new recorder for each case, so the line at index 0 is the one just sent.
        MemoryAnalytics analytics;
        analytics.customEvent(c.name, c.parameters);
        ASSERT_EQ(analytics.lines().size(), 1u);
        EXPECT_EQ(analytics.lines()[0], c.line);
        // A break in a name or value would split one event over two lines of the listing.
        EXPECT_EQ(analytics.lines()[0].find('\n'), std::string::npos);
    }
}

TEST(MemoryAnalytics, RecordsEventsInSendingOrder) {
    MemoryAnalytics memory;
    // Sends through the base type and reads through the derived one, so both must reach the same
    // record.
    Analytics& analytics = memory;
    analytics.customEvent("maxBetClicked");
    analytics.customEvent("increasedBet", {{"bet", 100}});
    analytics.customEvent("maxBetClicked");

    ASSERT_EQ(memory.events().size(), 3u);
    EXPECT_EQ(memory.events()[0], (AnalyticsEvent{"maxBetClicked", {}}));
    // Events compare by name and parameters together.
    EXPECT_EQ(memory.events()[1], (AnalyticsEvent{"increasedBet", {{"bet", 100}}}));
    EXPECT_EQ(memory.count("maxBetClicked"), 2u);
    EXPECT_EQ(memory.count("MaxBetClicked"), 0u) << "names are case-sensitive";
    EXPECT_EQ(memory.lines(), (std::vector<std::string>{"maxBetClicked", R"(increasedBet {"bet":100})", "maxBetClicked"}));

    memory.clear();
    EXPECT_TRUE(memory.lines().empty());
}

TEST(MemoryAnalytics, IntegerAndTextValuesStayDistinct) {
    MemoryAnalytics analytics;
    analytics.customEvent("e", {{"n", 7}, {"s", std::string("7")}});
    const AnalyticsParameters& p = analytics.events()[0].parameters;
    // std::get throws when the variant holds another type, so these two lines check the stored
    // type as well as the value. In the listing the quotes alone tell 7 from "7".
    EXPECT_EQ(std::get<std::int32_t>(p[0].value), 7);
    EXPECT_EQ(std::get<std::string>(p[1].value), "7");
    EXPECT_EQ(analytics.lines()[0], R"(e {"n":7,"s":"7"})");
}

} // namespace
} // namespace glim
