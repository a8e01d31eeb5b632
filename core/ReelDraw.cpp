#include "core/ReelDraw.h"

#include "rules/Constants.h"

namespace glim {

namespace {

template <std::size_t N>
int firstStrictlyInside(const PositionData* const (&records)[N], float r) {
    for (std::size_t i = 0; i < N; ++i)
        if (records[i]->winningRange.x < r && r < records[i]->winningRange.y) return static_cast<int>(i);
    return 0;
}

constexpr const PositionData* kPayLine[5] = {&Constants::position1Data, &Constants::position2Data,
                                             &Constants::position3Data, &Constants::position4Data,
                                             &Constants::position5Data};
constexpr const PositionData* kDecorative[5] = {&Constants::position1DataScroll, &Constants::position2DataScroll,
                                                &Constants::position3DataScroll, &Constants::position4DataScroll,
                                                &Constants::position5DataScroll};

} // namespace

int payLineSymbolFor(float r) { return firstStrictlyInside(kPayLine, r); }
int decorativeSymbolFor(float r) { return firstStrictlyInside(kDecorative, r); }

} // namespace glim
