#include "tools/sim/BannerOdds.h"

#include "core/PayLine.h"
#include "rules/ConstantsNumbers.h"
#include "tools/sim/SpinSampler.h"
#include "widgets/WinModal.h"

namespace glim::sim {

BannerOdds bannerOdds(const SpinEnumeration& enumeration, std::int32_t bet) {
    BannerOdds odds;
    odds.bet = bet;
    for (const PayLineOdds& line : enumeration.lines()) {
        // Coins do not depend on the currency played; only a win shows the banner.
        const PayLineResult won =
            evaluatePayLine(line.symbols, bet, ConstantsNumbers::valueMultiplieShiba, kDrawableRecords);
        const int stars = won.isWin() ? WinModal::starsFor(WinModal::timesWonFor(won.coins, bet)) : 0;
        odds.stars[static_cast<std::size_t>(stars == 0 ? 0 : stars - 1)] += line.probability;
    }
    return odds;
}

} // namespace glim::sim
