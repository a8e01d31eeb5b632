#include "core/PayLineTable.h"

namespace glim {

PayLineTable::PayLineTable(std::int32_t bet, double valueMultiplier) {
    const int n = static_cast<int>(kSymbols);
    std::size_t i = 0;
    for (int left = 0; left < n; ++left)
        for (int middle = 0; middle < n; ++middle)
            for (int right = 0; right < n; ++right)
                lines_[i++] = evaluatePayLine({left, middle, right}, bet, valueMultiplier, Constants::drawableSymbols);
}

} // namespace glim
