#include "tools/sim/CountingNotifications.h"
#include "tools/sim/EconomyPlayer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "core/SlotMachine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryPrefs.h"
#include "platform/Notifications.h"
#include "platform/SceneObject.h"
#include "progression/CryptoRewardModal.h"
#include "progression/StarRewards.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "scene/GameDriver.h"
#include "session/GameSession.h"
#include "timed/DailyComponent.h"
#include "timed/GameClock.h"
#include "timed/WheelComponent.h"
#include "tools/sim/SpinEnumeration.h"
#include "tools/sim/WatchedAdsSdk.h"

namespace glim::sim {

namespace {

// The first day played: a Thursday, so the first week crosses a weekend.
const DateTime kFirstDay = DateTime::fromDate(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
// Longest frame: the clock ticks at most once a frame, so frames stay under a second.
constexpr double kLongestFrame = 0.5;
// A visit never stalls the run: past this many frames of one wait the step gives up.
constexpr int kMaxFramesPerWait = 100000;

// The exact expected coins of one spin at each bet and currency, worked out once.
class CoinExpectations {
public:
    const ExactFigures& at(std::int32_t bet, double valueMultiplier) {
        const auto key = std::make_pair(bet, valueMultiplier);
        auto found = cache_.find(key);
        if (found == cache_.end()) found = cache_.emplace(key, enumeration_.figures(bet, valueMultiplier)).first;
        return found->second;
    }

private:
    SpinEnumeration enumeration_;
    std::map<std::pair<std::int32_t, double>, ExactFigures> cache_;
};

class ModelPlayer {
public:
    explicit ModelPlayer(const EconomyPlayerOptions& options) : options_(options) {}

    EconomyPlayerResult run() {
        result_.openedOnDay.fill(-1);
        result_.openedOnDay[0] = 0;
        for (std::int32_t day = 1; day <= options_.days; ++day) {
            day_ = EconomyDay{};
            for (const int hour : visitHours(options_.policy))
                visit(kFirstDay.addDays(day - 1).addHours(hour));
            closeDay(day);
        }
        return std::move(result_);
    }

private:
    Prefs& prefs() { return session_->prefs(); }
    std::int64_t mana() { return prefs().getInt(PrefKeys::spins); }
    std::int32_t level() { return prefs().getInt(PrefKeys::coinProgressionIndex); }

    void start(DateTime now) {
        GameServices services;
        auto clock = std::make_unique<FakeDeviceClock>(now);
        clock_ = clock.get();
        auto http = std::make_unique<FakeHttpClient>();
        // The time server, answered in process: the moment the device clock shows.
        http->setResponder([this](const std::string&) -> HttpReply {
            return std::string("{\"serverTime\":\"") + std::to_string(clock_->nowUtc().toUnixMilliseconds()) + "\"}";
        });
        auto ads = std::make_unique<WatchedAdsSdk>();
        ads_ = ads.get();
        auto prefs = std::make_unique<MemoryPrefs>();
        // Rated already: the prompt would only stand in the way of every visit.
        prefs->setString(PrefKeys::hasRated, PrefKeys::kTrue);
        services.prefs = std::move(prefs);
        services.deviceClock = std::move(clock);
        services.http = std::move(http);
        services.ads = std::move(ads);
        services.notifications = std::make_unique<CountingNotifications>();
        session_ = std::make_unique<GameSession>(std::move(services), MainScreenSettings{.noAds = true}, options_.seed);
        session_->engine().frame(0.0f);
        driver_ = &session_->driver();
        // Every ad the game shows is seen to its end and closed; a rewarded one pays.
        driver_->beforeEachFrame([this] { ads_->watchShown(); });
        machine_ = session_->screen().slotMachine;
    }

    // One visit: back to the foreground, the server's answer, everything collected, the mana
    // spun, and back to the background (which asks the server again; the answer lands at the
    // next visit, as on a phone that slept).
    void visit(DateTime now) {
        if (!session_) {
            start(now);
        } else {
            // The phone slept between visits: that time passed for the game clock too.
            Engine& engine = session_->engine();
            engine.addTimePassed((now - visitStart_).totalSeconds() - (engine.monotonicTime() - visitStartMonotonic_));
            clock_->setNow(now);
            engine.resume();
        }
        visitStart_ = now;
        visitStartMonotonic_ = session_->engine().monotonicTime();
        settle();
        // The daily coins offer themselves 5 s after the answer; the ticks credit the refill.
        wait(6.0);
        const std::int64_t atStart = mana();
        collectDaily();
        collectFreeMana();
        collectWheel();
        collectStarRewards();
        collectChallenges();
        unlockWhilePossible();
        // Star rewards won on the reels pay more mana to spin.
        for (int round = 0; round < kEconomyLevels; ++round) {
            spinAll();
            const std::int64_t before = mana();
            collectStarRewards();
            unlockWhilePossible();
            if (mana() == before) break;
        }
        // What no step of the visit explains came with the clock: the refill, or mana above
        // the cap cut back to it.
        countClockMana(mana() - atStart - explainedMana_ + spentMana_);
        explainedMana_ = 0;
        spentMana_ = 0;
        if (lastMana_ >= 0) countClockMana(atStart - lastMana_);
        day_.refillAmount = std::max<std::int64_t>(day_.refillAmount, refillAmount());
        session_->engine().pause();
        lastMana_ = mana();
    }

    void countClockMana(std::int64_t change) {
        if (change >= 0) day_.manaIn.refill += change;
        else day_.manaCutToCap -= change;
    }

    std::int64_t refillAmount() {
        const SpriteManager* rules = SpriteManager::Instance();
        return rules ? rules->getCoinsForDaily(rules->calculateLevel()) : 0;
    }

    void frame(double seconds) { driver_->frame(seconds); }

    void settle() {
        for (int i = 0; i < 600 && session_->engine().http().inFlight() > 0; ++i) frame(1.0 / 60.0);
    }

    // Play time in frames no longer than kLongestFrame, landing on each delayed call.
    void wait(double seconds) {
        Engine& engine = session_->engine();
        const double until = engine.time() + seconds;
        for (int i = 0; i < kMaxFramesPerWait && engine.time() < until; ++i) {
            double step = std::min(kLongestFrame, until - engine.time());
            if (const auto due = engine.scheduler().nextDueTime()) step = std::min(step, std::max(*due - engine.time(), 0.0) + 1e-6);
            frame(std::max(step, 1e-6));
        }
    }

    bool active(std::string_view path) {
        const SceneObject* object = driver_->find(path);
        return object && object->activeInHierarchy();
    }

    void tap(std::string_view path) {
        (void)driver_->tap(path);
        frame(0.0);
    }

    // Collects a reward popup if one is up.
    void collectPopup() {
        for (int i = 0; i < 4 && active("modals/rewardPopup/collectButton"); ++i) {
            tap("modals/rewardPopup/collectButton");
            wait(0.5);
        }
    }

    void collectDaily() {
        if (!active("modals/dailyModal")) return;
        // The video pays twice the coins.
        machine_->watchDailyVideo();
        wait(1.0);
        if (active("modals/dailyModal")) machine_->playerCollectedDaily();
        wait(0.5);
    }

    void collectFreeMana() {
        if (!active("freeManaComponent/dot")) return;
        const std::int64_t before = mana();
        machine_->showFreeCoinsAd();
        wait(1.0);
        collectPopup();
        if (active("modals/freeCoinsModal")) machine_->toggleFreeCoins();
        const std::int64_t gained = mana() - before;
        day_.manaIn.gift += gained;
        explainedMana_ += gained;
    }

    void collectWheel() {
        if (!machine_->wheelComponent || !machine_->wheelComponent->CanCollect()) return;
        tap("wheelComponent");
        wait(0.5);
        (void)driver_->swipe({540.0f, 1100.0f}, {540.0f, 900.0f}, 0.2);
        wait(0.5);
        wait(3.6);
        collectPopup();
        wait(0.5);
    }

    void collectStarRewards() {
        auto* modal = findComponent<CryptoRewardModal>(session_->engine().root());
        if (!modal) return;
        const SpriteManager& rules = *SpriteManager::Instance();
        const std::int64_t before = mana();
        for (std::int32_t i = 0; i <= level() && static_cast<std::size_t>(i) < rules.progression.size(); ++i) {
            const CryptoData* record = Constants::findCrypto(rules.progression[static_cast<std::size_t>(i)]);
            if (!record || !StarRewards::anyEligable(prefs(), *record)) continue;
            modal->UpdateData(record->type);
            const auto rewards = StarRewards::rewardsOf(*record);
            for (std::int32_t n = 1; n <= 3; ++n) modal->onRequestedReward(*rewards[static_cast<std::size_t>(n - 1)], n);
        }
        const std::int64_t gained = mana() - before;
        day_.manaIn.stars += gained;
        explainedMana_ += gained;
    }

    // The daily challenges' popup, where the game has one (found by its path, so a game without
    // challenges is played the same way).
    void collectChallenges() {
        for (int i = 0; i < 4 && active("modals/dailyChallengePopup"); ++i) {
            if (active("modals/dailyChallengePopup/collectButton")) tap("modals/dailyChallengePopup/collectButton");
            else if (active("modals/dailyChallengePopup/closeButton")) tap("modals/dailyChallengePopup/closeButton");
            else break;
            ++result_.challengeRewards;
            wait(0.5);
        }
    }

    void unlockWhilePossible() {
        const SpriteManager& rules = *SpriteManager::Instance();
        for (int guard = 0; guard < kEconomyLevels; ++guard) {
            const std::int32_t opened = level();
            if (opened < 0 || static_cast<std::size_t>(opened) + 1 >= rules.progression.size()) return;
            machine_->handleLock(rules.progression[static_cast<std::size_t>(opened) + 1]);
            if (level() == opened) return;
            // The switch animation and the level-up modal, which closes by itself.
            wait(10.0);
        }
    }

    // Closes whatever window stands open over the screen, collecting a reward it offers first;
    // true when one was closed.
    bool closeModals() {
        SceneObject* modals = driver_->find("modals");
        if (!modals) return false;
        bool closed = active("modals/rewardPopup") || active("modals/dailyChallengePopup");
        const std::int64_t before = mana();
        collectPopup();
        collectChallenges();
        // A popup's mana is a gift the player collected.
        day_.manaIn.gift += mana() - before;
        explainedMana_ += mana() - before;
        // By name, found again each time: closing a popup destroys it, and may open another.
        std::vector<std::string> open;
        for (const auto& child : modals->children())
            if (child->activeSelf() && child->name() != "backdrop") open.push_back(child->name());
        for (const std::string& name : open) {
            const std::string path = "modals/" + name;
            if (!active(path)) continue;
            if (name == "dailyModal") {
                collectDaily();
            } else if (name == "coinCollectionModal") {
                // The album the game opens on a star reward in reach: its rewards, then closed.
                collectStarRewards();
                machine_->toggleCoinCollectionModal();
            } else if (active(path + "/closeButton")) {
                tap(path + "/closeButton");
            } else {
                tap(path);
            }
            wait(0.5);
            closed = closed || !active(path);
        }
        return closed;
    }

    void chooseBet() {
        const auto& bets = machine_->multiplierArray;
        std::int32_t best = 0;
        for (std::size_t i = 0; i < bets.size(); ++i)
            if (bets[i] / Constants::baseWin <= mana()) best = static_cast<std::int32_t>(i);
        if (best != machine_->currentMultiplierIndex) {
            prefs().setInt(PrefKeys::currentMultiplierIndex, best);
            machine_->updateMultiplier(best);
        }
    }

    void spinAll() {
        for (int guard = 0; guard < 100000; ++guard) {
            chooseBet();
            const std::int32_t bet = machine_->currentBet();
            if (mana() < bet / Constants::baseWin) return;
            const bool scripted = Constants::predetrminedWinnings.contains(prefs().getInt(PrefKeys::numberOfSpins));
            const double valueMultiplier = Constants::findCrypto(SpriteManager::Instance()->currentCrypto())->valueMultiplier;
            const std::int64_t spinsBefore = prefs().getInt(PrefKeys::numberOfSpins);
            driver_->spin(*machine_, kLongestFrame, kMaxFramesPerWait);
            if (prefs().getInt(PrefKeys::numberOfSpins) == spinsBefore) {
                // Something opened over the reels (the map showing the next unlock): the player
                // closes it and spins on; a press that still does nothing ends the visit.
                if (closeModals()) continue;
                return;
            }
            const PayLineResult& won = machine_->lastPayLine;
            ++day_.spins;
            spentMana_ += bet / Constants::baseWin;
            day_.manaIn.reels += won.spins;
            explainedMana_ += won.spins;
            if (!scripted) {
                const ExactFigures& exact = expectations().at(bet, valueMultiplier);
                CoinCheck& check = result_.coinCheck;
                ++check.spins;
                check.observed += won.coins;
                check.expected += exact.coins;
                check.variance += exact.coinsStdDev * exact.coinsStdDev;
            }
        }
    }

    void closeDay(std::int32_t day) {
        day_.level = level();
        day_.coins = prefs().getInt(PrefKeys::coins);
        day_.mana = mana();
        for (const CryptoData* record : Constants::cryptoProgression)
            day_.crypto += prefs().getInt(PrefKeys::coinCountKey(record->type));
        for (std::int32_t l = 1; l <= day_.level && l < kEconomyLevels; ++l)
            if (result_.openedOnDay[static_cast<std::size_t>(l)] < 0) result_.openedOnDay[static_cast<std::size_t>(l)] = day;
        result_.days.push_back(day_);
    }

    template <class T>
    static T* findComponent(SceneObject& object) {
        if (T* found = object.getComponent<T>()) return found;
        for (const auto& child : object.children())
            if (T* found = findComponent<T>(*child)) return found;
        return nullptr;
    }

    static CoinExpectations& expectations() {
        static CoinExpectations table;
        return table;
    }

    EconomyPlayerOptions options_;
    EconomyPlayerResult result_;
    EconomyDay day_;
    std::unique_ptr<GameSession> session_;
    GameDriver* driver_ = nullptr;
    FakeDeviceClock* clock_ = nullptr;
    DateTime visitStart_;
    double visitStartMonotonic_ = 0.0;
    WatchedAdsSdk* ads_ = nullptr;
    SlotMachine* machine_ = nullptr;
    std::int64_t explainedMana_ = 0;
    std::int64_t spentMana_ = 0;
    std::int64_t lastMana_ = -1;
};

} // namespace

EconomyPlayerResult playEconomy(const EconomyPlayerOptions& options) { return ModelPlayer(options).run(); }

} // namespace glim::sim
