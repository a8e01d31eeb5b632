#pragma once
// The desktop program's backends for one game: the save in the data folder, the system clock,
// analytics written beside the save, the desktop's notifications, HTTP (https through libcurl), the house
// ads and, with a window, sound and the clipboard. Each comes with what it needs of the game
// (its flush, its place in the scene, its listing), which GameSession then does.
#include <filesystem>

#include "app/LateAudio.h"
#include "backends/desktop/DesktopNotifications.h"
#include "backends/desktop/HouseAdsSdk.h"
#include "common/Result.h"
#include "session/GameServices.h"

namespace glim {

struct DesktopServicesOptions {
    // Headless, sound stays silent and shares and links stay in memory: a script never opens a
    // browser.
    bool headless = false;
    HouseAdsOptions houseAds;
    // The art, for the notifications' icons.
    std::filesystem::path art;
};

struct DesktopServices {
    GameServices services;
    // The sound the window attaches after its first frame; nullptr headless.
    LateAudio* audio = nullptr;
    // The desktop's notifications, which the settings screen can turn off.
    DesktopNotifications* notifications = nullptr;
};

// Fails, having touched nothing, when the save cannot be used: starting on an empty save
// instead would look like lost progress.
[[nodiscard]] Result<DesktopServices> makeDesktopServices(const std::filesystem::path& dataFolder,
                                                          const DesktopServicesOptions& options);

} // namespace glim
