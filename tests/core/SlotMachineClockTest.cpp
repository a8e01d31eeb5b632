// The game clock set from the time server: one request at start and at every pause, the first
// answer seeding the reference dates, unusable bodies resetting the clock, network failures
// leaving it alone, and no refill granted on the strength of a reset clock.
#include <gtest/gtest.h>

#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/Log.h"
#include "rules/PrefKeys.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

using testing::GameHarness;

const DateTime kAnswer = DateTime::fromUnixMilliseconds(1'718'000'000'000);

std::string replyFor(std::string_view serverTime) {
    return R"({"serverTime":")" + std::string(serverTime) + R"("})";
}

class ClockRequest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setMinimumLevel(LogLevel::Debug);
        // A device whose clock agrees with the server's: its first answer is trusted at once.
        game.clock().setNow(kAnswer);
        game.launch();
    }
    void TearDown() override { Log::setMinimumLevel(LogLevel::Info); }

    // Answers the oldest request and lets the reply arrive.
    void answer(HttpReply reply) {
        ASSERT_TRUE(game.http().answer(std::move(reply)));
        game.frame();
        game.frame();
    }
    // A trip to the background and back, which asks the server again.
    void askAgain() {
        game.engine().pause();
        game.engine().resume();
    }
    [[nodiscard]] std::string stored(std::string_view key) { return game.prefs().getString(key); }
    [[nodiscard]] DateTime storedDate(std::string_view key) {
        return parsePackedDate(stored(key), game.clock()).value();
    }
    [[nodiscard]] TimeService& clock() { return *TimeService::Instance(); }

    MemoryLogSink log;
    ScopedLogSink scoped{&log};
    GameHarness game;
};

TEST_F(ClockRequest, AsksAtStartAndAtEveryPauseButNotOnResume) {
    EXPECT_EQ(game.http().requested().size(), 1u);
    EXPECT_EQ(game.http().requested()[0], game.slotMachine().timeServerUrl);
    game.engine().pause();
    game.engine().resume();
    game.engine().pause();
    EXPECT_EQ(game.http().requested().size(), 3u);
}

TEST_F(ClockRequest, TheFirstAnswerSeedsTheReferenceDatesAndALaterOneKeepsThem) {
    answer(replyFor("1718000000000"));
    EXPECT_EQ(clock().time, kAnswer);
    EXPECT_EQ(clock().time.kind(), DateTimeKind::Utc);
    EXPECT_TRUE(game.slotMachine().gotServerTime);
    EXPECT_TRUE(game.slotMachine().isInvoking("givePlayerDaily"));
    EXPECT_EQ(storedDate(PrefKeys::startingDate), kAnswer);
    EXPECT_EQ(storedDate(PrefKeys::lastTimeGotDaily), DateTime::fromDate(2024, 6, 3, 6, 13, 20));
    EXPECT_EQ(storedDate(PrefKeys::lastTimeGotGift), DateTime::fromDate(2024, 6, 3, 6, 13, 20));
    EXPECT_EQ(storedDate(PrefKeys::lastTimeGotWheel), DateTime::fromDate(2024, 6, 3, 6, 13, 20));
    EXPECT_EQ(storedDate(PrefKeys::lastTimeGotExtraMana), DateTime::fromDate(2024, 6, 10, 1, 13, 20));

    const std::string daily = stored(PrefKeys::lastTimeGotDaily);
    game.advance(20.0);
    askAgain();
    answer(replyFor("1718000020500"));
    EXPECT_EQ(clock().time, DateTime::fromUnixMilliseconds(1'718'000'020'500));
    EXPECT_EQ(stored(PrefKeys::lastTimeGotDaily), daily);
}

TEST_F(ClockRequest, AnUnusableBodyResetsTheClockAndSeedsNothing) {
    const std::string bodies[] = {
        replyFor("17180000abc"), "{}", "<html><body>500 Internal Server Error</body></html>",
        replyFor("9223372036854775807"), replyFor("-9223372036854775807"), "", "[1718000000000]",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        clock().UpdateTime(kAnswer);
        askAgain();
        answer(std::string(body));
        EXPECT_EQ(clock().time.ticks(), 0);
        EXPECT_FALSE(clock().holdsServerTime());
        EXPECT_FALSE(game.slotMachine().gotServerTime);
        EXPECT_EQ(stored(PrefKeys::startingDate), "");
        EXPECT_FALSE(game.slotMachine().isInvoking("givePlayerDaily"));
    }
}

TEST_F(ClockRequest, ANetworkFailureLeavesTheClockAndLogsTheLastPieceOfTheUrl) {
    answer(replyFor("1718000000000"));
    askAgain();
    answer(HttpReply(fail("Couldn't connect to server")));
    EXPECT_EQ(clock().time, kAnswer);
    EXPECT_TRUE(clock().holdsServerTime());
    // The root URL's last piece is empty.
    EXPECT_TRUE(log.contains(": Error: Couldn't connect to server"));
}

TEST_F(ClockRequest, ABadAnswerBetweenTwoGoodOnesGrantsNoRefill) {
    game.prefs().setInt(PrefKeys::spins, 20);
    answer(replyFor("1718000000000"));
    game.prefs().setString(PrefKeys::lastTimeGotExtraMana, formatPackedDate(kAnswer.addMinutes(-30), game.clock()));
    game.advance(2.0);
    askAgain();
    answer(std::string("garbage"));
    game.advance(3.0);
    askAgain();
    answer(replyFor("1718000060000"));
    game.advance(3.0);
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 20);
    EXPECT_EQ(storedDate(PrefKeys::lastTimeGotExtraMana), kAnswer.addMinutes(-30));
}

} // namespace
} // namespace glim
