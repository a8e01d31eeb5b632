// The whole game against a time server that lies once: far ahead, a year ahead, an hour back,
// 1970, a day ahead, back and forth. Within a run and as the first answer of a launch, a wrong
// answer pays nothing, stores nothing, moves no challenge day and is said as a warning; the
// right answers that follow are trusted and grant nothing for the lie either.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/Log.h"
#include "rules/PrefKeys.h"
#include "support/GameHarness.h"
#include "timed/GameClock.h"
#include "timed/TimeService.h"
#include "timed/TimeTrust.h"

namespace glim {
namespace {

using testing::GameHarness;

// A Monday.
const DateTime kNow = DateTime::fromUnixMilliseconds(1'718'000'000'000);

std::string replyAt(DateTime time) {
    return R"({"serverTime":")" + std::to_string(time.toUnixMilliseconds()) + R"("})";
}

struct Lie {
    const char* name;
    DateTime answer;
};

std::vector<Lie> lies() {
    return {
        {"year 9999", DateTime::fromDate(9999, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc)},
        {"a year ahead", kNow.addDays(365)},
        {"two hours back", kNow.addHours(-2)},
        {"1970", DateTime::fromUnixMilliseconds(0)},
        {"the next weekday", kNow.addDays(1)},
    };
}

class TrustedClock : public ::testing::Test {
protected:
    // A player who collected everything half an hour ago and finished today's challenges.
    static void seedSave(GameHarness& game) {
        MemoryPrefs& prefs = game.prefs();
        const DeviceClock& device = game.clock();
        prefs.setString(PrefKeys::hasInited, "true");
        prefs.setInt(PrefKeys::spins, 20);
        prefs.setInt(PrefKeys::coins, 5000);
        for (std::string_view key : {PrefKeys::startingDate, PrefKeys::lastTimeGotDaily})
            prefs.setString(key, formatPackedDate(kNow.addMinutes(-30), device));
        for (std::string_view key : {PrefKeys::lastTimeGotExtraMana, PrefKeys::lastTimeGotGift, PrefKeys::lastTimeGotWheel})
            prefs.setString(key, formatPackedDate(kNow.addMinutes(-30), device));
        prefs.setString(PrefKeys::challengeDay, "Monday");
        prefs.setString(PrefKeys::challengeDate, GameClock::dayOf(kNow));
        prefs.setInt(PrefKeys::todaysChallengeStep, -1);
    }
    // A device whose clock reads kNow, with that player's save.
    static std::unique_ptr<GameHarness> player() {
        auto game = std::make_unique<GameHarness>();
        game->clock().setNow(kNow);
        seedSave(*game);
        return game;
    }
    // A trip to the background, which asks the server, and its answer.
    static void tripAndAnswer(GameHarness& game, DateTime time) {
        game.engine().pause();
        game.engine().resume();
        answer(game, time);
    }
    static void answer(GameHarness& game, DateTime time) {
        ASSERT_TRUE(game.http().answer(HttpReply(replyAt(time))));
        game.frame();
        game.frame();
    }
    // Nothing was paid and no date or day moved.
    static void expectNothingMoved(GameHarness& game, const std::vector<std::string>& datesBefore) {
        MemoryPrefs& prefs = game.prefs();
        EXPECT_EQ(prefs.getInt(PrefKeys::spins), 20);
        EXPECT_EQ(prefs.getInt(PrefKeys::coins), 5000);
        EXPECT_EQ(prefs.getInt(PrefKeys::todaysChallengeStep), -1);
        EXPECT_EQ(prefs.getString(PrefKeys::challengeDay), "Monday");
        EXPECT_EQ(dates(game), datesBefore);
        EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    }
    static std::vector<std::string> dates(GameHarness& game) {
        std::vector<std::string> values;
        for (std::string_view key : {PrefKeys::startingDate, PrefKeys::lastTimeGotDaily, PrefKeys::lastTimeGotExtraMana,
                                     PrefKeys::lastTimeGotGift, PrefKeys::lastTimeGotWheel, PrefKeys::challengeDate})
            values.push_back(game.prefs().getString(key));
        return values;
    }

    MemoryLogSink log;
    ScopedLogSink scoped{&log};
};

TEST_F(TrustedClock, AWrongAnswerWithinARunMovesNothingAndTheClockRunsOn) {
    for (const Lie& lie : lies()) {
        SCOPED_TRACE(lie.name);
        log.lines.clear();
        auto game = player();
        game->launch();
        answer(*game, kNow);
        ASSERT_TRUE(TimeService::Instance()->holdsServerTime());
        game->advance(10.0);
        const auto before = dates(*game);

        tripAndAnswer(*game, lie.answer);
        game->advance(10.0);
        EXPECT_TRUE(log.contains("not trusted"));
        EXPECT_TRUE(TimeService::Instance()->holdsServerTime());
        EXPECT_EQ(TimeService::Instance()->GetTime(), kNow.addSeconds(20)) << "the last trusted time plus the time passed";
        expectNothingMoved(*game, before);

        // The right time again, as the same clock has it: trusted, and the lie left no gap to fill.
        tripAndAnswer(*game, kNow.addSeconds(21));
        game->advance(6.0);
        EXPECT_EQ(TimeService::Instance()->GetTime(), kNow.addSeconds(27));
        expectNothingMoved(*game, before);
    }
}

TEST_F(TrustedClock, AWrongFirstAnswerIsHeldAndTheRightOneThatFollowsIsTrusted) {
    for (const Lie& lie : lies()) {
        SCOPED_TRACE(lie.name);
        log.lines.clear();
        auto game = player();
        // The last run trusted the clock an hour ago, by the device's clock too.
        game->prefs().setString(PrefKeys::trustedTime,
                                TimeTrust::formatSaved({kNow.addHours(-1), kNow.addHours(-1)}));
        game->launch();
        const auto before = dates(*game);

        answer(*game, lie.answer);
        EXPECT_TRUE(log.contains("held until a second answer confirms it"));
        EXPECT_FALSE(TimeService::Instance()->holdsServerTime());
        ASSERT_EQ(game->http().unanswered(), 1u) << "the game asks again at once";
        answer(*game, kNow);
        EXPECT_TRUE(TimeService::Instance()->holdsServerTime());
        EXPECT_EQ(TimeService::Instance()->GetTime(), kNow);
        game->advance(6.0);
        expectNothingMoved(*game, before);
    }
}

TEST_F(TrustedClock, ASaveLeftAheadOfTheTrustedTimeIsBroughtBackAndThePlayerIsNotLockedOut) {
    const auto made = player();
    GameHarness& game = *made;
    // What an older build stored after one answer of year 9999.
    const std::string far = formatPackedDate(DateTime::fromDate(9999, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc), game.clock());
    for (std::string_view key : {PrefKeys::lastTimeGotDaily, PrefKeys::lastTimeGotExtraMana, PrefKeys::lastTimeGotGift,
                                 PrefKeys::lastTimeGotWheel})
        game.prefs().setString(key, far);
    game.launch();
    answer(game, kNow);
    EXPECT_TRUE(log.contains("lastTimeGotWheel was 9999-12-31"));
    for (std::string_view key : {PrefKeys::lastTimeGotDaily, PrefKeys::lastTimeGotExtraMana, PrefKeys::lastTimeGotGift,
                                 PrefKeys::lastTimeGotWheel})
        EXPECT_EQ(parsePackedDate(game.prefs().getString(key), game.clock()).value(), kNow) << key;
    // An hour on, each hourly reward is due again.
    game.advance(3601.0);
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 20 + 10) << "the refill";
    EXPECT_TRUE(game.object("wheelComponent/dot").activeSelf());
}

TEST_F(TrustedClock, ABadAnswerWhileAPopupIsOpenMakesItsRewardWait) {
    const auto made = player();
    GameHarness& game = *made;
    game.prefs().setString(PrefKeys::lastTimeGotGift, formatPackedDate(kNow.addHours(-2), game.clock()));
    game.launch();
    answer(game, kNow);
    // The free mana's popup, as after a video watched to its end.
    game.slotMachine().instanciateManaReward();
    game.frame();
    tripAndAnswer(game, kNow);  // the answer the trip asked for is fine...
    game.engine().pause();
    game.engine().resume();
    ASSERT_TRUE(game.http().answer(HttpReply(std::string("<html>500</html>"))));
    game.frame();
    game.frame();
    ASSERT_FALSE(TimeService::Instance()->holdsServerTime());
    game.tap("modals/rewardPopup/collectButton");
    game.frame();
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 20) << "no free mana from a clock reset by a bad answer";
    EXPECT_TRUE(game.object("modals/rewardPopup").activeSelf()) << "the reward waits";
    // The game asked again; a good answer lets the same popup pay.
    answer(game, kNow.addSeconds(1));
    game.tap("modals/rewardPopup/collectButton");
    game.frame();
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 30);
}

} // namespace
} // namespace glim
