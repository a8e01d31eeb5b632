/*
 * Builds one running game out of the given services and keeps its save durable. Gaps in the
 * services are filled first, then the engine borrows them, and the screen and the automation are
 * built on the engine. The save is flushed at the end of each frame, after an automation line and
 * in finish(), which remembers its result.
 */
#include "app/GameSession.h"

#include "automation/GameCommands.h"
#include "platform/Log.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "platform/MemoryPrefs.h"
#include "platform/MemoryShare.h"
#include "platform/SystemDeviceClock.h"

namespace glim {

GameSession::GameSession(GameServices services, const MainScreenSettings& settings, std::uint64_t seed)
    : services_(std::move(services)) {
    if (!services_.prefs) services_.prefs = std::make_unique<MemoryPrefs>();
    if (!services_.random) services_.random = std::make_unique<SeededRandom>(seed);
    if (!services_.deviceClock) services_.deviceClock = std::make_unique<SystemDeviceClock>();
    if (!services_.audio) services_.audio = std::make_unique<NullAudioBackend>();
    if (!services_.analytics) services_.analytics = std::make_unique<MemoryAnalytics>();
    if (!services_.notifications) services_.notifications = std::make_unique<MemoryNotifications>();
    if (!services_.share) services_.share = std::make_unique<MemoryShare>();
    engine_ = std::make_unique<Engine>(Services{services_.prefs.get(), services_.random.get(),
                                                services_.deviceClock.get(), services_.audio.get(),
                                                services_.analytics.get(), services_.notifications.get(),
                                                services_.http.get(), services_.ads.get(),
                                                services_.share.get()});
    // All of a frame's writes land in one transaction when the frame ends.
    engine_->onEndOfFrame.addListener([this] { (void)flushSave(); });
    screen_ = buildMainScreen(*engine_, settings);
    automation_ = std::make_unique<Automation>(*engine_);
    addGameCommands(*automation_, *engine_, std::move(services_.listings));
}

GameSession::~GameSession() {
    (void)flushSave();
    // The scene goes before the services it uses.
    automation_.reset();
    // Goes after automation_, which refers to it; services_ is destroyed only once this body is
    // done.
    engine_.reset();
}

AutomationReply GameSession::answer(std::string_view line) {
    AutomationReply reply = automation_->execute(line);
    // quit is "ok" only when everything is saved.
    if (reply.quit) {
        // Only the lines are replaced: reply.quit stays true, so the caller still leaves, and
        // exitCode() then gives 1.
        if (auto saved = finish(); !saved) reply.lines = Automation::error(saved.error()).lines;
    } else {
        (void)flushSave();
    }
    return reply;
}

Result<void> GameSession::flushSave() { return services_.prefs->flush(); }

Result<void> GameSession::finish() {
    // A repeated call does not flush again, so callers and exitCode() agree on one outcome.
    if (finished_) return finishedSaved_;
    finished_ = true;
    finishedSaved_ = flushSave();
    if (!finishedSaved_) Log::error("save", "leaving with changes that could not be saved: " + finishedSaved_.error());
    return finishedSaved_;
}

} // namespace glim
