#pragma once
// One running game: the services the program chose, the engine and the main screen built on
// it. The headless program, the window and the simulator each hold one.
#include <cstdint>
#include <memory>

#include "platform/AdsSdk.h"
#include "platform/Analytics.h"
#include "platform/AudioBackend.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Share.h"
#include "automation/Automation.h"
#include "automation/ServiceCommands.h"
#include "scene/MainScreen.h"

namespace glim {

struct GameServices {
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Random> random;
    std::unique_ptr<DeviceClock> deviceClock;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<HttpClient> http;
    // Missing: ads kept in memory that load at once and are never drawn.
    std::unique_ptr<AdsSdk> ads;
    // Missing: shares and links kept in memory (the `shares` listing), never passed on.
    std::unique_ptr<Share> share;
    // How the automation listings read backends that keep their own record.
    ServiceListings listings;
};

class GameSession {
public:
    // Missing services are filled with in-process ones: an in-memory save, a random source
    // seeded with seed, the system clock, silence, and in-memory analytics and notifications.
    GameSession(GameServices services, const MainScreenSettings& settings, std::uint64_t seed = 0);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] Prefs& prefs() { return *services_.prefs; }
    [[nodiscard]] GameServices& services() { return services_; }
    [[nodiscard]] MainScreen& screen() { return screen_; }
    // The whole automation command set but the screenshot, which the loop with a front end adds.
    [[nodiscard]] Automation& automation() { return *automation_; }
    [[nodiscard]] GameDriver& driver() { return automation_->driver(); }

    // Runs one automation line. Commands such as prefs set-int write outside a frame, so the
    // save is made durable before the answer; a quit with changes that cannot be saved answers
    // "error ..." naming them.
    AutomationReply answer(std::string_view line);

    // Makes the save durable. Failures are logged by the store and retried on the next call.
    Result<void> flushSave();
    // The last flush before the program exits. When changes could not be saved the error names
    // them and is logged: leaving is then not a success (exitCode() is 1). Later calls repeat the
    // first answer.
    Result<void> finish();
    [[nodiscard]] int exitCode() const { return finished_ && !finishedSaved_.ok() ? 1 : 0; }

private:
    GameServices services_;
    std::unique_ptr<Engine> engine_;
    MainScreen screen_;
    std::unique_ptr<Automation> automation_;
    bool finished_ = false;
    Result<void> finishedSaved_;
};

} // namespace glim
