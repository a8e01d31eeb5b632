// What each pattern on the pay line pays, before and after the bet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/PayLine.h"
#include "core/ReelDraw.h"
#include "rules/Constants.h"
#include "rules/ConstantsNumbers.h"
#include "platform/Random.h"

namespace glim {
namespace {

constexpr const auto& kRecords = Constants::drawableSymbols;

constexpr double kShiba = ConstantsNumbers::valueMultiplieShiba;

// The line holds symbol indices from left to right, and the counts after the multiplier are the
// expected result with the bet already applied.
struct PayCase {
    std::array<int, 3> line;
    std::int32_t bet;
    double valueMultiplier;
    std::int32_t coins, spins, crypto, matchCount;
};

// The place of the odd symbol matters as well as the pair: 0 0 2 and 2 0 0 pay 800, but 0 2 0 pays
// 1200, and 4 4 0 leaves 100 coins where 4 0 4 leaves 200. Three different symbols can still pay
// coins with a match count of 0. Prizes grow in proportion to the bet, 0 0 2 going from 800 at 100
// to 1600 at 200, apart from the exception marked in the table.
TEST(PayLine, PaysEveryPatternAsTheTableSays) {
    const PayCase cases[] = {
        {{0, 0, 0}, 100, kShiba, 3000, 0, 0, 3},
        {{0, 0, 2}, 100, kShiba, 800, 0, 0, 2},
        {{2, 0, 0}, 100, kShiba, 800, 0, 0, 2},
        {{0, 2, 0}, 100, kShiba, 1200, 0, 0, 2},
        {{2, 0, 2}, 100, kShiba, 2600, 0, 0, 2},
        {{1, 1, 1}, 100, kShiba, 0, 6, 0, 3},
        {{4, 4, 4}, 100, kShiba, 0, 0, 3000, 3},
        {{4, 4, 0}, 100, kShiba, 100, 0, 500, 2},
        {{0, 2, 3}, 100, kShiba, 800, 0, 0, 0},
        {{1, 2, 4}, 100, kShiba, 200, 0, 0, 0},
        {{1, 0, 1}, 100, kShiba, 200, 2, 0, 2},
        {{3, 3, 3}, 100, kShiba, 100000, 0, 0, 3},
        {{0, 0, 2}, 200, kShiba, 1600, 0, 0, 2},
        {{1, 1, 0}, 200, kShiba, 200, 4, 0, 2},
        // Coins beside a crypto pair are not scaled by the bet.
        {{4, 4, 0}, 200, kShiba, 100, 0, 1000, 2},
        {{2, 2, 2}, 500, kShiba, 50000, 0, 0, 3},
        {{4, 4, 4}, 300, ConstantsNumbers::valueMultiplierEtherium, 0, 0, 450, 3},
        // Bitcoin's multiplier is negative: a crypto win comes out negative and pays nothing.
        {{4, 4, 4}, 100, ConstantsNumbers::valueMultiplierBitcoin, 0, 0, -30, 3},
        {{4, 0, 4}, 100, ConstantsNumbers::valueMultiplierBitcoin, 200, 0, -5, 2},
    };
    for (const PayCase& c : cases) {
        const PayLineResult r = evaluatePayLine(c.line, c.bet, c.valueMultiplier, kRecords);
        // Names the line and the bet, as the four checks below would otherwise not tell which row
        // failed.
        const std::string what = std::to_string(c.line[0]) + " " + std::to_string(c.line[1]) + " " +
                                 std::to_string(c.line[2]) + " bet " + std::to_string(c.bet);
        EXPECT_EQ(r.coins, c.coins) << what;
        EXPECT_EQ(r.spins, c.spins) << what;
        EXPECT_EQ(r.crypto, c.crypto) << what;
        EXPECT_EQ(r.matchCount, c.matchCount) << what;
    }
}

// Off and Untouched are different answers: Off marks the odd reel beside a pair, while Untouched
// means that no reel matched and the line leaves the highlights alone.
TEST(PayLine, HighlightsTheMatchedReels) {
    using H = Highlight;
    struct Case {
        std::array<int, 3> line;
        std::array<H, 3> lights;
    };
    const Case cases[] = {
        {{2, 0, 2}, {H::On, H::Off, H::On}},
        {{0, 0, 2}, {H::On, H::On, H::Off}},
        {{2, 0, 0}, {H::Off, H::On, H::On}},
        {{1, 1, 1}, {H::On, H::On, H::On}},
        {{0, 1, 2}, {H::Untouched, H::Untouched, H::Untouched}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluatePayLine(c.line, 100, kShiba, kRecords).highlights, c.lights) << c.line[0] << c.line[1] << c.line[2];
}

TEST(PayLine, SymbolsWithoutADrawableRecordArePaidByTheirOwnRecord) {
    // 5 and 6 are only ever forced; their pairs and triples pay what the pay table shows.
    const PayLineResult triple = evaluatePayLine({6, 6, 6}, 100, kShiba, kRecords);
    EXPECT_EQ(triple.coins, 200000);
    // Compared by address: the result points at the constant record itself. Symbol indices start
    // at 0 and the record names at 1, so index 6 is position7Data.
    EXPECT_EQ(triple.matched, &Constants::position7Data);
    const PayLineResult pair = evaluatePayLine({5, 5, 0}, 200, kShiba, kRecords);
    // The bet of 200 doubles both parts: 300 for the pair of 5s and 100 for the single 0 at the
    // side.
    EXPECT_EQ(pair.coins, 2 * (300 + 100));
    // An index with no record anywhere matches but pays nothing for it.
    const PayLineResult unknown = evaluatePayLine({12, 12, 12}, 100, kShiba, kRecords);
    // A full match count does not mean a win, so callers have to ask isWin and must expect a null
    // matched record.
    EXPECT_EQ(unknown.matchCount, 3);
    EXPECT_EQ(unknown.matched, nullptr);
    EXPECT_FALSE(unknown.isWin());
}

TEST(ReelDraw, BoundariesFallToTheFirstSymbol) {
    struct Case {
        float r;
        int payLine;
        int decorative;
    };
    const Case cases[] = {
        {0.0f, 0, 0},   {0.01f, 0, 0},  {20.0f, 0, 0},  {20.5f, 0, 1},  {35.0f, 0, 0}, {35.01f, 1, 2},
        {55.0f, 0, 3},  {60.0f, 2, 3},  {73.0f, 0, 3},  {76.0f, 3, 4},  {80.0f, 0, 4}, {85.0f, 4, 0},
        {99.99f, 4, 0}, {100.0f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(payLineSymbolFor(c.r), c.payLine) << c.r;
        EXPECT_EQ(decorativeSymbolFor(c.r), c.decorative) << c.r;
    }
}

// The rule the draw stands for, as a plain cascade over the records.
template <std::size_t N>
int firstStrictlyInside(const std::array<const PositionData*, N>& records, float r) {
    // Slow but plain, and so the reference for the real draw. Both comparisons are strict, and the
    // earliest record that fits wins.
    for (std::size_t i = 0; i < N; ++i)
        if (records[i]->winningRange.x < r && r < records[i]->winningRange.y) return static_cast<int>(i);
    // 0 stands both for the first symbol and for a number that lies in no range.
    return 0;
}

TEST(ReelDraw, AgreesWithTheCascadeOnAFineGridAndAroundEveryBoundary) {
    // The braced list below needs one common pointer type, so both tables must hold the same
    // number of records.
    const auto& decorative = kDecorativeSymbols;
    std::vector<float> values;
    // 2^20 + 1 evenly spaced values, both ends included, about 0.0001 apart. That step can jump
    // over a wrong answer right at a bound, which is why the loops below add the edges.
    for (int k = 0; k <= (1 << 20); ++k) values.push_back(100.0f * static_cast<float>(k) / static_cast<float>(1 << 20));
    for (const auto* records : {&kRecords, &decorative})
        for (const PositionData* record : *records)
            for (const float edge : {record->winningRange.x, record->winningRange.y}) {
                float below = edge;
                float above = edge;
                // Takes each bound itself and the 63 nearest floats on either side. The targets -1
                // and 101 lie outside the draw's range, so stepping continues outward even from 0
                // or 100.
                for (int ulp = 0; ulp < 64; ++ulp) {
                    values.push_back(below);
                    values.push_back(above);
                    below = std::nextafter(below, -1.0f);
                    above = std::nextafter(above, 101.0f);
                }
            }
    // Mismatches are counted and checked once, as a check per value would run more than a million
    // times and could flood the output.
    int mismatches = 0;
    for (const float r : values) {
        mismatches += payLineSymbolFor(r) != firstStrictlyInside(kRecords, r);
        mismatches += decorativeSymbolFor(r) != firstStrictlyInside(decorative, r);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ReelDraw, AGapBetweenRangesHoldsNothing) {
    // Copies, because the test rewrites the ranges and the constants must stay as they are.
    std::array<PositionData, 3> records{Constants::position1Data, Constants::position2Data, Constants::position3Data};
    records[0].winningRange = {10.0f, 20.0f};
    records[1].winningRange = {30.0f, 40.0f};
    records[2].winningRange = {40.0f, 50.0f};
    const std::array<const PositionData*, 3> list{&records[0], &records[1], &records[2]};
    // Order is required before a draw is built. Touching ranges such as 30-40 and 40-50 still
    // count as ordered.
    ASSERT_TRUE(ReelDraw<3>::ordered(list));
    const ReelDraw draw(list);
    // 5, 25 and 55 lie in no range, and 40 is a bound of two ranges and belongs to neither, so
    // each gives 0. Only 15 gives 0 by really falling in the first range.
    const std::pair<float, int> cases[] = {{5.0f, 0},  {15.0f, 0}, {25.0f, 0}, {30.0f, 0}, {35.0f, 1},
                                           {40.0f, 0}, {45.0f, 2}, {50.0f, 0}, {55.0f, 0}};
    for (const auto& [r, symbol] : cases) EXPECT_EQ(draw.symbolFor(r), symbol) << r;
}

// The reels draw from the generator's bits: what they land on must be what the float draw
// would give for every one of the 2^24 values, and valueOfBits must be the generator's own value.
TEST(ReelDraw, TheDrawFromBitsIsTheFloatDrawForEveryValue) {
    SeededRandom::Stream drawn = SeededRandom(7).stream();
    int wrongValues = 0;
    for (int k = 0; k < 4096; ++k) {
        // Copies the stream before the draw, so both read the same raw number: one through
        // range(), the other as bits. Copying after the draw would compare neighbouring numbers.
        SeededRandom::Stream bitsOf = drawn;
        const float value = drawn.range(0.0f, 100.0f);
        // The shift keeps the upper 24 of the 32 bits, which is the form the bit draws take.
        wrongValues += value != ReelDraw<5>::valueOfBits(bitsOf.nextU32() >> 8);
    }
    EXPECT_EQ(wrongValues, 0);

    // Ranges with a gap and a shared bound, beside the game's two draws.
    std::array<PositionData, 3> records{Constants::position1Data, Constants::position2Data, Constants::position3Data};
    records[0].winningRange = {10.0f, 20.0f};
    records[1].winningRange = {30.0f, 40.0f};
    records[2].winningRange = {40.0f, 50.0f};
    const ReelDraw gapped(std::array<const PositionData*, 3>{&records[0], &records[1], &records[2]});
    int mismatches = 0;
    // Goes through all 16'777'216 possible inputs, so the comparison is exhaustive and not a
    // sample; the same bits feed the three draws.
    for (std::uint32_t bits = 0; bits < (1u << 24); ++bits) {
        const float r = ReelDraw<5>::valueOfBits(bits);
        mismatches += payLineSymbolForBits(bits) != payLineSymbolFor(r);
        mismatches += decorativeSymbolForBits(bits) != decorativeSymbolFor(r);
        mismatches += gapped.symbolForBits(bits) != gapped.symbolFor(r);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ReelDraw, OverlappingOrFallingRangesAreNotOrdered) {
    std::array<PositionData, 2> records{Constants::position1Data, Constants::position2Data};
    // One table for each broken rule: 40-60 starts before 0-50 ends, 0-10 comes after 50-60, and
    // 20-10 has its bounds reversed.
    const std::pair<Vec2, Vec2> tables[] = {{{0.0f, 50.0f}, {40.0f, 60.0f}}, {{50.0f, 60.0f}, {0.0f, 10.0f}},
                                            {{20.0f, 10.0f}, {30.0f, 40.0f}}};
    for (const auto& [first, second] : tables) {
        records[0].winningRange = first;
        records[1].winningRange = second;
        EXPECT_FALSE(ReelDraw<2>::ordered({&records[0], &records[1]})) << first.x << " " << second.x;
    }
}

} // namespace
} // namespace glim
