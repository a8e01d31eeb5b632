#include "app/DesktopServices.h"

#include <memory>
#include <optional>
#include <string_view>

#include "app/SchemeHttpClient.h"
#include "backends/desktop/DbusNotificationSender.h"
#include "backends/desktop/DesktopNotifications.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"
#include "platform/SystemDeviceClock.h"
#include "rules/PrefTypes.h"

namespace glim {

namespace {

// The save learns each key's type from the game's table, so SQLite stays out of the game.
std::optional<SavedType> savedTypeOf(std::string_view key) {
    const auto type = PrefTypes::of(key);
    if (!type) return std::nullopt;
    switch (*type) {
    case PrefType::Int: return SavedType::Int;
    case PrefType::Flag: return SavedType::Flag;
    case PrefType::String:
    case PrefType::Date: return SavedType::Text;
    }
    return std::nullopt;
}

} // namespace

Result<DesktopServices> makeDesktopServices(const std::filesystem::path& dataFolder,
                                            const DesktopServicesOptions& options) {
    SqlitePrefs::Options saveOptions;
    saveOptions.typeOf = savedTypeOf;
    auto save = SqlitePrefs::open(dataFolder / "save.db", saveOptions);
    if (!save) return fail("cannot use the save: " + save.error());

    DesktopServices made;
    GameServices& services = made.services;
    // The notification schedule is kept in the same save and committed with the prefs.
    const std::shared_ptr<SaveDatabase> saveDatabase = save.value()->database();
    services.prefs = std::move(save).value();
    services.deviceClock = std::make_unique<SystemDeviceClock>();

    auto analytics = std::make_unique<JsonLinesAnalytics>(dataFolder, *services.deviceClock);
    services.listings.analytics = [file = analytics.get()] { return file->session().lines(); };
    services.analytics = std::move(analytics);

    // The schedule joins the save only now that the save is open; due ones are shown from a
    // thread of their own, so the window can sleep and a minimised game still shows them.
    auto notifications = std::make_unique<DesktopNotifications>(NotificationSchedule::open(saveDatabase),
                                                                std::make_unique<DbusNotificationSender>(options.art),
                                                                *services.deviceClock);
    notifications->startBackgroundDelivery();
    DesktopNotifications* desktop = notifications.get();
    made.notifications = desktop;
    services.listings.notifications = [desktop] { return desktop->lines(); };
    // Shown ones leave the save with the frame's other writes: the prefs' commit carries them.
    services.notifications = std::move(notifications);

    services.http = std::make_unique<SchemeHttpClient>();
    Log::debug("app", "save open");

    auto ads = std::make_unique<HouseAdsSdk>(options.houseAds);
    services.drawAdsOn = [house = ads.get()](Engine& engine, SceneObject& modals) { house->attach(engine, modals); };
    services.ads = std::move(ads);

    if (!options.headless) {
        auto audio = std::make_unique<LateAudio>();
        made.audio = audio.get();
        services.audio = std::move(audio);
        services.share = std::make_unique<DesktopShare>(&SdlClipboard::put);
    }
    return made;
}

} // namespace glim
