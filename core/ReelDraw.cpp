/*
 * Turns a number into a symbol index by scanning a table of records in order and taking the first
 * whose winning range holds it; the two draws differ only in their table.
 */
#include "core/ReelDraw.h"

#include <span>

#include "rules/Constants.h"

namespace glim {

namespace {

int firstStrictlyInside(std::span<const PositionData* const> records, float r) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->winningRange.x < r && r < records[i]->winningRange.y) return static_cast<int>(i);
    return 0;
}

// The index returned is a place in this table, so reordering entries changes which symbol a number
// draws.
constexpr const PositionData* kDecorative[5] = {&Constants::position1DataScroll, &Constants::position2DataScroll,
                                                &Constants::position3DataScroll, &Constants::position4DataScroll,
                                                &Constants::position5DataScroll};

} // namespace

int payLineSymbolFor(float r) { return firstStrictlyInside(Constants::drawableSymbols, r); }
int decorativeSymbolFor(float r) { return firstStrictlyInside(kDecorative, r); }

} // namespace glim
