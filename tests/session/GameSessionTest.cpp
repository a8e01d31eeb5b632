// The one place a game is made: a game given almost nothing still plays and answers every
// listing, each frame ends with the save's flush and then the backends', ads drawn in the scene
// get its modal layer, and a backend's own record is what its listing shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "platform/SceneObject.h"
#include "session/GameSession.h"

namespace glim {
namespace {

using Lines = std::vector<std::string>;

// A save that notes each flush in a journal shared with the test.
class JournalPrefs final : public MemoryPrefs {
public:
    explicit JournalPrefs(Lines& journal) : journal_(journal) {}
    Result<void> flush() override {
        journal_.push_back("save");
        return {};
    }

private:
    Lines& journal_;
};

GameServices withClock() {
    GameServices services;
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    return services;
}

TEST(GameSession, AGameGivenOnlyAClockPlaysOfflineAndAnswersEveryListing) {
    GameSession session(withClock(), MainScreenSettings{});
    session.engine().frame(0.0f);
    for (const char* line : {"analytics", "notifications", "shares", "ads"})
        EXPECT_EQ(session.answer(line).lines.at(0).rfind("ok ", 0), 0u) << line;
    // The clock's request fails as with no network, so settling ends at once.
    EXPECT_GT(session.engine().http().inFlight(), 0u);
    EXPECT_EQ(session.answer("settle").lines, Lines{"ok"});
    EXPECT_EQ(session.answer("advance 1").lines, Lines{"ok"});
    EXPECT_EQ(session.answer("tap spinButton").lines, Lines{"ok"});
}

TEST(GameSession, EachFrameEndsWithTheSaveFlushedAndThenTheBackends) {
    Lines journal;
    GameServices services = withClock();
    services.prefs = std::make_unique<JournalPrefs>(journal);
    services.flushAtEndOfFrame = [&] { journal.push_back("backend"); };
    GameSession session(std::move(services), MainScreenSettings{});
    session.engine().frame(0.0f);
    session.engine().frame(0.0f);
    EXPECT_EQ(journal, (Lines{"save", "backend", "save", "backend"}));
    // A command that writes outside a frame is made durable before its answer.
    journal.clear();
    EXPECT_EQ(session.answer("prefs set-int coins 5").lines, Lines{"ok"});
    EXPECT_EQ(journal, Lines{"save"});
}

TEST(GameSession, AdsDrawnInTheSceneGetItsModalLayerOnceItIsBuilt) {
    std::vector<const SceneObject*> layers;
    GameServices services = withClock();
    services.drawAdsOn = [&](Engine& engine, SceneObject& layer) {
        EXPECT_NE(engine.find("spinButton"), nullptr);
        layers.push_back(&layer);
    };
    GameSession session(std::move(services), MainScreenSettings{});
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0], session.engine().find("modals"));
}

TEST(GameSession, ABackendsOwnRecordIsWhatItsListingShows) {
    GameServices services = withClock();
    services.listings.analytics = [] { return Lines{"first event", "second event"}; };
    GameSession session(std::move(services), MainScreenSettings{});
    EXPECT_EQ(session.answer("analytics").lines, (Lines{"ok 2", "first event", "second event"}));
}

} // namespace
} // namespace glim
