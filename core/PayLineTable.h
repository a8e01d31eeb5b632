#pragma once
// Every pay line of the drawable symbols evaluated once at one bet and one currency, for runs
// of millions of random spins that look a line up rather than evaluate it. The evaluation stays
// the one source: the table holds what evaluatePayLine gives, entry for entry.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/PayLine.h"
#include "rules/Constants.h"

namespace glim {

class PayLineTable {
public:
    static constexpr std::size_t kSymbols = Constants::drawableSymbols.size();
    static constexpr std::size_t kLines = kSymbols * kSymbols * kSymbols;

    PayLineTable(std::int32_t bet, double valueMultiplier);

    // Left, middle and right, each a drawable symbol (0 to kSymbols - 1).
    [[nodiscard]] static constexpr std::size_t lineIndex(int left, int middle, int right) {
        return (static_cast<std::size_t>(left) * kSymbols + static_cast<std::size_t>(middle)) * kSymbols +
               static_cast<std::size_t>(right);
    }
    [[nodiscard]] const PayLineResult& line(std::size_t index) const { return lines_[index]; }
    [[nodiscard]] const PayLineResult& at(int left, int middle, int right) const {
        return lines_[lineIndex(left, middle, right)];
    }

private:
    std::array<PayLineResult, kLines> lines_{};
};

} // namespace glim
