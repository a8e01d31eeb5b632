#pragma once
// The game's one screen: every object, named after the field that holds it, laid out on the
// 1080 x 1920 canvas, with the values and references the game expects from its scene.
#include <string>

#include "platform/Engine.h"

namespace glim {

class SlotMachine;
class SpriteManager;

// The values that come with the scene and that the program may change from its settings.
struct MainScreenSettings {
    bool cheatMode = false;
    bool noAds = false;
    // The time server's root URL; empty keeps the scene's own default.
    std::string timeServerUrl = {};
    // The ad app id and unit ids; an empty one keeps the ad manager's default.
    std::string adAppId = {};
    std::string interstitialUnitId = {};
    std::string wheelInterstitialUnitId = {};
    std::string rewardedVideoUnitId = {};
    // The store page the rating prompt opens and the store web page the share text names;
    // empty keeps the scene's own.
    std::string storePageLink = {};
    std::string storeWebLink = {};
};

struct MainScreen {
    SpriteManager* spriteManager = nullptr;
    SlotMachine* slotMachine = nullptr;
};

// Builds the screen under the engine's root. The behaviours start on the next frame.
MainScreen buildMainScreen(Engine& engine, const MainScreenSettings& settings);

} // namespace glim
