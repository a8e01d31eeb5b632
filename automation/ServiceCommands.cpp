/*
 * Registers four read-only listings that take no words. Analytics and notifications prefer a
 * callback supplied by the caller and otherwise read an in-memory service; shares have only the
 * in-memory source, and ads come from the ads manager. The engine is captured by reference, so it
 * must outlive the commands.
 */
#include "automation/ServiceCommands.h"

#include <string>

#include "automation/Automation.h"
#include "platform/Engine.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "platform/MemoryShare.h"
#include "services/AdsManager.h"

namespace glim {

namespace {

// Memory is named by the caller because the service arrives as its general type; the cast finds
// out at run time whether it is the recorder. A callback wins even if it returns no lines, and a
// service of another type gives an empty list, not an error.
template <class Memory, class Service>
std::vector<std::string> linesOf(const ListingLines& backend, const Service& service) {
    if (backend) return backend();
    const auto* memory = dynamic_cast<const Memory*>(&service);
    return memory ? memory->lines() : std::vector<std::string>{};
}

} // namespace

void addServiceCommands(Automation& automation, Engine& engine, ServiceListings listings) {
    // The callback is moved into the command, which owns it from then on. The service is fetched
    // from the engine each time the command runs.
    automation.addCommand("analytics", [&engine, list = std::move(listings.analytics)](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: analytics");
        return Automation::listing(linesOf<MemoryAnalytics>(list, engine.analytics()));
    });
    automation.addCommand("notifications",
                          [&engine, list = std::move(listings.notifications)](const Automation::Arguments& args) {
                              if (!args.words.empty()) return Automation::error("usage: notifications");
                              return Automation::listing(linesOf<MemoryNotifications>(list, engine.notifications()));
                          });
    // What the game shared or asked to open; kept in memory when the game runs headless.
    automation.addCommand("shares", [&engine](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: shares");
        // The empty braces stand for no callback, so this goes straight to the cast.
        return Automation::listing(linesOf<MemoryShare>({}, engine.share()));
    });
    // One line a slot: its name, its state (loading, loaded, failed, showing, closed), how many
    // of its ads were shown, and its unit id.
    automation.addCommand("ads", [](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: ads");
        std::vector<std::string> lines;
        // Without an ads manager the listing is empty, just as with a manager that has no slots.
        if (const AdsManager* ads = AdsManager::Instance()) {
            for (const AdsManager::SlotStatus& slot : ads->slots())
                lines.push_back(std::string(slot.slot) + " " + std::string(slot.state.empty() ? "none" : slot.state) +
                                " shown " + std::to_string(slot.shown) + " " + std::string(slot.unitId));
        }
        return Automation::listing(std::move(lines));
    });
}

} // namespace glim
