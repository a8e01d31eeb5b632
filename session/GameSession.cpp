/*
 * Builds one game from its services and keeps its save durable while it runs. Construction is
 * strictly ordered: gaps in the services are filled, recording wrappers go around them, the engine
 * takes plain pointers to the result, and the screen and automation commands are built on that
 * engine. From then on each end of frame, each automation line and the destructor flush the same
 * save. finish() makes the closing flush once and remembers its result, which decides the exit
 * code.
 */
#include "session/GameSession.h"

#include "automation/GameCommands.h"
#include "platform/Log.h"
#include "platform/MemoryAdsSdk.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "platform/MemoryPrefs.h"
#include "platform/MemoryShare.h"
#include "platform/OfflineHttpClient.h"
#include "platform/SystemDeviceClock.h"
#include "replay/RecordingAdsSdk.h"
#include "replay/RecordingDeviceClock.h"
#include "replay/RecordingHttpClient.h"
#include "replay/RecordingNotifications.h"
#include "replay/RecordingShare.h"
#include "replay/WatchedPrefs.h"

namespace glim {

GameSession::GameSession(GameServices services, const MainScreenSettings& settings, std::uint64_t seed)
    : services_(std::move(services)) {
    fillMissingServices(seed);
    if (services_.recorder) wrapForRecording(*services_.recorder);
    // The engine gets raw pointers while services_ keeps ownership, so replacing a service after
    // this line would leave the engine with a dangling one. That is why wrapping happens before.
    engine_ = std::make_unique<Engine>(Services{services_.prefs.get(), services_.random.get(),
                                                services_.deviceClock.get(), services_.audio.get(),
                                                services_.analytics.get(), services_.notifications.get(),
                                                services_.http.get(), services_.ads.get(),
                                                services_.share.get(), services_.settings.get()});
    // All of a frame's writes land in one transaction when the frame ends.
    engine_->onEndOfFrame.addListener([this] {
        (void)flushSave();
        // This runs even when the flush above failed: its result is dropped here and the next
        // frame flushes again.
        if (services_.flushAtEndOfFrame) services_.flushAtEndOfFrame();
    });
    if (services_.recorder) engine_->setObserver(services_.recorder);
    screen_ = buildMainScreen(*engine_, settings);
    if (services_.drawAdsOn) {
        // The modal layer can be looked up only after buildMainScreen; if the scene has none, the
        // callback is skipped.
        if (SceneObject* modals = engine_->find("modals")) services_.drawAdsOn(*engine_, *modals);
    }
    automation_ = std::make_unique<Automation>(*engine_);
    // The listings are moved out, so services().listings must not be relied on after construction.
    addGameCommands(*automation_, *engine_, std::move(services_.listings));
    if (services_.recorder) services_.recorder->sceneBuilt();
}

void GameSession::wrapForRecording(replay::SessionRecorder& recorder) {
    GameServices& s = services_;
    // The save at start is the one the game sees before it builds anything.
    recorder.start(*s.prefs);
    // Each wrapper takes over the service it replaces, so the old one lives on inside it. The
    // callback holds the recorder by reference, so the recorder must outlive the session.
    s.prefs = std::make_unique<replay::WatchedPrefs>(std::move(s.prefs), [&recorder](std::string_view key) { recorder.written(key); });
    s.deviceClock = std::make_unique<replay::RecordingDeviceClock>(std::move(s.deviceClock), recorder);
    s.http = std::make_unique<replay::RecordingHttpClient>(std::move(s.http), recorder);
    s.ads = std::make_unique<replay::RecordingAdsSdk>(std::move(s.ads), recorder);
    s.notifications = std::make_unique<replay::RecordingNotifications>(std::move(s.notifications), recorder);
    s.share = std::make_unique<replay::RecordingShare>(std::move(s.share), recorder);
}

// A service that was passed in is left alone; seed therefore has no effect when the caller brings
// its own random source.
void GameSession::fillMissingServices(std::uint64_t seed) {
    GameServices& s = services_;
    if (!s.prefs) s.prefs = std::make_unique<MemoryPrefs>();
    if (!s.random) s.random = std::make_unique<SeededRandom>(seed);
    if (!s.deviceClock) s.deviceClock = std::make_unique<SystemDeviceClock>();
    if (!s.audio) s.audio = std::make_unique<NullAudioBackend>();
    if (!s.analytics) s.analytics = std::make_unique<MemoryAnalytics>();
    if (!s.notifications) s.notifications = std::make_unique<MemoryNotifications>();
    if (!s.http) s.http = std::make_unique<OfflineHttpClient>();
    if (!s.ads) s.ads = std::make_unique<MemoryAdsSdk>();
    if (!s.share) s.share = std::make_unique<MemoryShare>();
    if (!s.settings) s.settings = std::make_unique<MemoryPlayerSettings>();
}

GameSession::~GameSession() {
    (void)flushSave();
    // The scene goes before the services it uses.
    automation_.reset();
    engine_.reset();
}

AutomationReply GameSession::answer(std::string_view line) {
    AutomationReply reply = automation_->execute(line);
    // quit is "ok" only when everything is saved.
    if (reply.quit) {
        // On a failed save only the lines are replaced; reply.quit stays true, so the caller still
        // leaves.
        if (auto saved = finish(); !saved) reply.lines = Automation::error(saved.error()).lines;
    } else {
        (void)flushSave();
    }
    return reply;
}

Result<void> GameSession::flushSave() { return services_.prefs->flush(); }

Result<void> GameSession::finish() {
    // After a failed first call, later calls return that same error without flushing again, even
    // if a retry would now succeed.
    if (finished_) return finishedSaved_;
    finished_ = true;
    finishedSaved_ = flushSave();
    if (services_.recorder) services_.recorder->finish();
    if (!finishedSaved_) Log::error("save", "leaving with changes that could not be saved: " + finishedSaved_.error());
    return finishedSaved_;
}

} // namespace glim
