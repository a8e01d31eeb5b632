/*
 * Plays whole spins in a headless game session and collects what each one paid. A save in memory
 * is prepared first and handed over with a fake clock and counting notifications, since the
 * session takes ownership of these services when it is built. The driver then plays one spin at a
 * time, and the machine's last pay line is added to the same totals a Monte Carlo run uses, so
 * summarizeRun can finish both.
 */
#include "tools/sim/CountingNotifications.h"
#include "tools/sim/PlaySimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/SlotMachine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "platform/Notifications.h"
#include "rules/ConstantsNumbers.h"
#include "rules/PrefKeys.h"
#include "scene/GameDriver.h"
#include "session/GameSession.h"

namespace glim::sim {

namespace {

// Leaves over 1.1 billion below the int32 limit for mana won on top.
constexpr std::int32_t kManaTopUp = 1'000'000'000;

} // namespace

PlayResult runPlaySimulation(const PlayOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    GameServices services;
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->setString(PrefKeys::hasInited, PrefKeys::kTrue);
    prefs->setInt(PrefKeys::coins, 0);
    prefs->setInt(PrefKeys::spins, kManaTopUp);
    // Past the scripted early spins, so every outcome is drawn.
    prefs->setInt(PrefKeys::numberOfSpins, 1000);
    // Already rated: the prompt would only open a window.
    prefs->setString(PrefKeys::hasRated, PrefKeys::kTrue);
    prefs->setString(PrefKeys::instructedUnlock, PrefKeys::kTrue);
    services.prefs = std::move(prefs);
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    services.notifications = std::make_unique<CountingNotifications>();
    GameSession session(std::move(services), MainScreenSettings{.noAds = true}, options.seed);
    session.engine().frame(0.0f);
    GameDriver& driver = session.driver();
    const SlotMachine& machine = *session.screen().slotMachine;

    PlayResult result;
    RunTotals& t = result.run.totals;
    for (std::int64_t i = 0; i < options.spins; ++i) {
        // Checked before each press, and set rather than added to: at 499,999,999 the balance goes
        // back to 1,000,000,000. The save was moved into the session, so it is reached through it.
        if (session.prefs().getInt(PrefKeys::spins) < kManaTopUp / 2) session.prefs().setInt(PrefKeys::spins, kManaTopUp);
        result.frames += driver.spin(machine);

        const PayLineResult& won = machine.lastPayLine;
        // A negative amount counts as nothing won, so it neither lowers the total nor adds to the
        // squares.
        const std::int64_t crypto = std::max(won.crypto, 0);
        ++t.spins;
        t.coins += won.coins;
        t.mana += won.spins;
        t.crypto += crypto;
        t.hits += won.isWin() ? 1 : 0;
        // One factor is cast first, so the product is formed in double and cannot overflow an
        // integer.
        t.coinsSquared += static_cast<double>(won.coins) * won.coins;
        t.manaSquared += static_cast<double>(won.spins) * won.spins;
        t.cryptoSquared += static_cast<double>(crypto) * static_cast<double>(crypto);
    }
    // One set of exact figures is used for the whole run, so play must stay at a single bet and at
    // Shiba's multiplier.
    summarizeRun(result.run, machine.currentBet(), ConstantsNumbers::valueMultiplieShiba);
    result.run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace glim::sim
