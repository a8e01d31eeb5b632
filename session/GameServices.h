#pragma once
// Everything outside the game that one game is made from. The program fills in its real
// backends; GameSession fills in whatever is left out with in-process stand-ins, once, so tests
// and the simulator name only what they care about.
#include <functional>
#include <memory>

#include "automation/ServiceCommands.h"
#include "platform/AdsSdk.h"
#include "platform/Analytics.h"
#include "platform/AudioBackend.h"
#include "platform/DeviceClock.h"
#include "platform/HttpClient.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/PlayerSettings.h"
#include "platform/Share.h"
#include "replay/SessionRecorder.h"

namespace glim {

class Engine;
class SceneObject;

struct GameServices {
    // Missing: a save kept in memory.
    std::unique_ptr<Prefs> prefs;
    // Missing: a random source seeded with the session's seed.
    std::unique_ptr<Random> random;
    // Missing: the system's clock.
    std::unique_ptr<DeviceClock> deviceClock;
    // Missing: silence.
    std::unique_ptr<AudioBackend> audio;
    // Missing: events kept in memory (the `analytics` listing).
    std::unique_ptr<Analytics> analytics;
    // Missing: a schedule kept in memory (the `notifications` listing).
    std::unique_ptr<Notifications> notifications;
    // Missing: no network; every request fails.
    std::unique_ptr<HttpClient> http;
    // Missing: ads kept in memory that load at once and are never drawn.
    std::unique_ptr<AdsSdk> ads;
    // Missing: shares and links kept in memory (the `shares` listing), never passed on.
    std::unique_ptr<Share> share;
    // Missing: settings kept in memory, at full volume with notifications on.
    std::unique_ptr<PlayerSettings> settings;

    // What the program's backends need of the game beyond their interfaces, said by the
    // program that made them.
    // Work a backend keeps for the end of the frame, done right after the save's flush.
    std::function<void()> flushAtEndOfFrame;
    // Ads that are drawn in the scene get its modal layer, above everything, once it is built.
    std::function<void(Engine& engine, SceneObject& modalLayer)> drawAdsOn;
    // How the automation listings read backends that keep their own record.
    ServiceListings listings;
    // Records the session: every service (the missing ones filled in) is wrapped in one that
    // writes down what it answers, and the engine reports each step. Owned by the program; it
    // writes its last line when the session finishes.
    replay::SessionRecorder* recorder = nullptr;
};

} // namespace glim
