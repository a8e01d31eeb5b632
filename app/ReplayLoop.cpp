/*
 * Plays a recording back through a newly built game and reports whether the two agree. The header
 * supplies settings, ad timings and seed, the replayer supplies the starting save, and one feed is
 * shared by the clock, HTTP, ads, notification and share services that answer the game. The
 * replayer must begin before the session is built, because a mismatch can already arise during
 * construction.
 */
#include "app/ReplayLoop.h"

#include <iostream>

#include "app/ReplayHeader.h"
#include "app/Version.h"
#include "backends/desktop/HouseAdsSdk.h"
#include "platform/MemoryPrefs.h"
#include "replay/ReplayFeed.h"
#include "replay/ReplayReader.h"
#include "replay/Replayer.h"
#include "replay/ReplayingAdsSdk.h"
#include "replay/ReplayingDeviceClock.h"
#include "replay/ReplayingHttpClient.h"
#include "replay/ReplayingNotifications.h"
#include "replay/ReplayingShare.h"
#include "replay/WatchedPrefs.h"
#include "session/GameSession.h"

namespace glim {

int runReplay(const std::filesystem::path& file, std::optional<std::uint64_t> until, std::istream& in, std::ostream& out,
              std::ostream& err, const OffscreenSettings& screenshots) {
    auto reader = replay::ReplayReader::open(file);
    if (!reader) {
        err << "glimmerhold: " << reader.error() << '\n';
        return 1;
    }
    const auto start = replayStartFrom(reader.value()->header());
    if (!start) {
        err << "glimmerhold: " << file.string() << ": " << start.error() << '\n';
        return 1;
    }
    if (start.value().gameVersion != kVersion)
        err << "glimmerhold: the replay was made by version " << start.value().gameVersion << "; this is " << kVersion << '\n';

    replay::ReplayFeed feed;
    replay::Replayer replayer(*reader.value(), feed);
    if (auto began = replayer.beginBuild(); !began) {
        err << "glimmerhold: " << file.string() << ": " << began.error() << '\n';
        return 1;
    }
    auto memory = std::make_unique<MemoryPrefs>();
    // Filled before it is wrapped, so the starting values are not reported to the replayer as
    // writes.
    memory->assign(replayer.startSave());
    auto watched = std::make_unique<replay::WatchedPrefs>(std::move(memory), [&replayer](std::string_view key) { replayer.written(key); });
    // Taken before the pointer moves into the services; the object itself stays where it is, so
    // the reference still holds for run().
    Prefs& save = *watched;

    GameServices services;
    services.prefs = std::move(watched);
    services.deviceClock = std::make_unique<replay::ReplayingDeviceClock>(feed);
    services.http = std::make_unique<replay::ReplayingHttpClient>(feed);
    // The house ads live in the scene and load on play time: shown again, with the recorded timings.
    auto house = std::make_unique<HouseAdsSdk>(start.value().houseAds);
    // The bare pointer stays good because the next step moves only the ownership of house.
    services.drawAdsOn = [ads = house.get()](Engine& engine, SceneObject& modals) { ads->attach(engine, modals); };
    services.ads = std::make_unique<replay::ReplayingAdsSdk>(std::move(house), feed);
    services.notifications = std::make_unique<replay::ReplayingNotifications>(feed);
    services.share = std::make_unique<replay::ReplayingShare>(feed);

    // Optional, so it can be built inside the try and outlive it. Declared after feed and
    // replayer, it is destroyed before them, and its services refer to both.
    std::optional<GameSession> session;
    try {
        session.emplace(std::move(services), start.value().settings, start.value().seed);
    } catch (const replay::ReplayMismatch& e) {
        out << "replay stopped: " << e.what() << '\n';
        return 1;
    }
    const replay::ReplayOutcome outcome = replayer.run(session->engine(), save, until);
    if (!until) {
        out << outcome.message << '\n';
        return outcome.exitCode();
    }
    // From here on the game runs on its own, as an offline device would.
    feed.end();
    // The outcome goes to err here, which leaves out to the commands' replies.
    err << "glimmerhold: " << outcome.message << "; reading automation commands\n";
    return runHeadless(*session, in, out, screenshots, false);
}

} // namespace glim
