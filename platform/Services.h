#pragma once
// The outside services a game reaches through the engine. The program picks the real ones;
// tests and the simulator pass in-process ones. The engine takes them as given: GameSession is
// where a game's missing ones are filled in.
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
class PlayerSettings;

struct Services {
    Prefs* prefs = nullptr;
    Random* random = nullptr;
    DeviceClock* deviceClock = nullptr;
    AudioBackend* audio = nullptr;
    Analytics* analytics = nullptr;
    Notifications* notifications = nullptr;
    // Without one, a frame has nothing to poll.
    HttpClient* http = nullptr;
    AdsSdk* ads = nullptr;
    Share* share = nullptr;
    // Without them, sounds play at their own volume and notifications are on.
    PlayerSettings* settings = nullptr;
};

} // namespace glim
