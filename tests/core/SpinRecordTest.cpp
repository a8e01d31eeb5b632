// The saved form of a spin in flight: what is written reads back the same, and a text that is
// not a record says why.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/SpinRecord.h"

namespace glim {
namespace {

TEST(SpinRecord, WritesOneLineThatReadsBackTheSame) {
    const SpinRecord spin{500, eCryptoCurrency::Etherium, {4, 4, 0}};
    EXPECT_EQ(spin.toText(), "500 Etherium 4 4 0");
    const Result<SpinRecord> back = SpinRecord::parse(spin.toText());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), spin);
    const Result<SpinRecord> forced = SpinRecord::parse("100 Shiba 15 0 6");
    ASSERT_TRUE(forced) << forced.error();
    EXPECT_EQ(forced.value(), (SpinRecord{100, eCryptoCurrency::Shiba, {15, 0, 6}}));
}

TEST(SpinRecord, WritesTheWidestFieldsInFull) {
    // Not records the game makes, but the text must not be cut short: every field at its widest.
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    const SpinRecord widest{low, static_cast<eCryptoCurrency>(low), {low, low, low}};
    const std::string field = std::to_string(low);
    EXPECT_EQ(widest.toText(), field + " " + field + " " + field + " " + field + " " + field);
    SpinRecord::TextRoom room;
    const SpinRecord spin{100, eCryptoCurrency::Litecoin, {15, 0, 6}};
    EXPECT_EQ(spin.writeText(room), "100 Litecoin 15 0 6");
}

TEST(SpinRecord, RejectsWhatIsNotARecordAndSaysWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "five fields"},
        {"100 Shiba 4 4", "five fields"},
        {"100 Shiba 4 4 4 4", "five fields"},
        {"100  Shiba 4 4 4", "five fields"},
        {"100 Shiba 4 4 4 ", "five fields"},
        {"0 Shiba 4 4 4", "bet"},
        {"-100 Shiba 4 4 4", "bet"},
        {"150 Shiba 4 4 4", "bet"},
        {"+100 Shiba 4 4 4", "bet"},
        {"99999999999 Shiba 4 4 4", "bet"},
        {"100 shiba 4 4 4", "currency"},
        {"100 7 4 4 4", "currency"},
        {"100 Shiba 16 4 4", "symbol"},
        {"100 Shiba 4 -1 4", "symbol"},
        {"100 Shiba 4 4 x", "symbol"},
    };
    for (const Case& c : cases) {
        const Result<SpinRecord> parsed = SpinRecord::parse(c.text);
        ASSERT_FALSE(parsed) << '"' << c.text << '"';
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << '"' << c.text << "\": " << parsed.error();
    }
}

} // namespace
} // namespace glim
