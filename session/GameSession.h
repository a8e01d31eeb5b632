#pragma once
// One running game, and the one place a game is made: the services the program chose (the
// missing ones filled in), the engine and the main screen built on them, the automation command
// set, and every flush at the end of a frame. The headless program, the window, the tests'
// harness and the simulator each make their game here.
#include <cstdint>
#include <memory>
#include <string_view>

#include "automation/Automation.h"
#include "common/Result.h"
#include "platform/Engine.h"
#include "scene/GameDriver.h"
#include "scene/MainScreen.h"
#include "session/GameServices.h"

namespace glim {

class GameSession {
public:
    // Missing services are filled with in-process ones (see GameServices); seed seeds the
    // random source when there is none.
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
    // What the commands, the tests and the simulator play the game with.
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
    void fillMissingServices(std::uint64_t seed);
    void wrapForRecording(replay::SessionRecorder& recorder);

    GameServices services_;
    std::unique_ptr<Engine> engine_;
    MainScreen screen_;
    std::unique_ptr<Automation> automation_;
    bool finished_ = false;
    Result<void> finishedSaved_;
};

} // namespace glim
