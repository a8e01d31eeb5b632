// The looked-up pay lines are the evaluated ones.
#include <gtest/gtest.h>

#include "core/PayLineTable.h"
#include "rules/Constants.h"

namespace glim {
namespace {

// Compares complete results, not just coins, so the table can replace the evaluation wherever a
// line is looked up.
TEST(PayLineTable, HoldsTheEvaluationOfEveryLineAtEveryBetAndCurrency) {
    std::vector<double> multipliers{0.0};  // what the payout passes with no currency
    for (const CryptoData* crypto : Constants::cryptoProgression) multipliers.push_back(crypto->valueMultiplier);
    const int n = static_cast<int>(PayLineTable::kSymbols);
    for (const std::int32_t bet : {100, 200, 300, 500})
        for (const double multiplier : multipliers) {
            // A table belongs to one bet and one multiplier, so each combination gets its own; the
            // three loops then visit each line of kSymbols symbols, including repeated ones.
            const PayLineTable table(bet, multiplier);
            for (int l = 0; l < n; ++l)
                for (int m = 0; m < n; ++m)
                    for (int r = 0; r < n; ++r)
                        EXPECT_EQ(table.at(l, m, r),
                                  evaluatePayLine({l, m, r}, bet, multiplier, Constants::drawableSymbols))
                            << l << m << r << " bet " << bet << " multiplier " << multiplier;
        }
}

} // namespace
} // namespace glim
