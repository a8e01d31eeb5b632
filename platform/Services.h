#pragma once
// The outside services a game reaches through the engine. The program picks the real ones;
// tests and the simulator pass in-process ones.
namespace glim {

class Prefs;
class Random;
class DeviceClock;
class AudioBackend;

struct Services {
    Prefs* prefs = nullptr;
    Random* random = nullptr;
    DeviceClock* deviceClock = nullptr;
    AudioBackend* audio = nullptr;
};

} // namespace glim
