#pragma once
// The outside services a game reaches through the engine. The program picks the real ones;
// tests and the simulator pass in-process ones.
namespace glim {

class Prefs;
class Random;
class DeviceClock;
class AudioBackend;
class Analytics;
class Notifications;
class HttpClient;
class AdsSdk;
class Share;

struct Services {
    Prefs* prefs = nullptr;
    Random* random = nullptr;
    DeviceClock* deviceClock = nullptr;
    AudioBackend* audio = nullptr;
    // Missing ones are replaced by in-memory recorders, so a test need not supply them.
    Analytics* analytics = nullptr;
    Notifications* notifications = nullptr;
    // Missing: every request fails at once, as with no network.
    HttpClient* http = nullptr;
    // Missing: ads kept in memory that load at once and are never drawn.
    AdsSdk* ads = nullptr;
    // Missing: shares and links kept in memory, never passed on.
    Share* share = nullptr;
};

} // namespace glim
