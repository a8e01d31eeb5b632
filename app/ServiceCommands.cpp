/*
 * Adds automation commands that list what the game handed to its analytics, notification and share
 * services, and how its ad slots stand. The first three ask at run time which kind of service the
 * session holds and list that one's lines; the last asks the ads manager instead. A kind they do
 * not know gives an empty listing, not an error. The session is kept by reference, so it must
 * outlive the commands.
 */
#include "app/ServiceCommands.h"

#include <string>

#include "app/Automation.h"
#include "app/GameSession.h"
#include "backends/desktop/DesktopNotifications.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "platform/MemoryShare.h"
#include "services/AdsManager.h"

namespace glim {

namespace {

// A dynamic_cast of a null pointer gives null, so a session without analytics ends at the empty
// list, just as an unknown kind does.
std::vector<std::string> analyticsLines(const Analytics* analytics) {
    if (const auto* file = dynamic_cast<const JsonLinesAnalytics*>(analytics)) return file->session().lines();
    if (const auto* memory = dynamic_cast<const MemoryAnalytics*>(analytics)) return memory->lines();
    return {};
}

} // namespace

void addServiceCommands(Automation& automation, GameSession& session) {
    automation.addCommand("analytics", [&session](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: analytics");
        return Automation::listing(analyticsLines(session.services().analytics.get()));
    });
    automation.addCommand("notifications", [&session](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: notifications");
        // Looked up at each call, so the listing is of the service held at that moment.
        const Notifications* service = session.services().notifications.get();
        if (const auto* desktop = dynamic_cast<const DesktopNotifications*>(service))
            return Automation::listing(desktop->lines());
        const auto* memory = dynamic_cast<const MemoryNotifications*>(service);
        return Automation::listing(memory ? memory->lines() : std::vector<std::string>{});
    });
    // What the game shared or asked to open; kept in memory when the game runs headless.
    automation.addCommand("shares", [&session](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: shares");
        // Another kind of share service, or none, gives an empty listing.
        const auto* memory = dynamic_cast<const MemoryShare*>(session.services().share.get());
        return Automation::listing(memory ? memory->lines() : std::vector<std::string>{});
    });
    // One line a slot: its name, its state (loading, loaded, failed, showing, closed), how many
    // of its ads were shown, and its unit id.
    automation.addCommand("ads", [](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: ads");
        std::vector<std::string> lines;
        // Without a manager there are no slots to list, and the reply is an empty listing.
        if (const AdsManager* ads = AdsManager::Instance()) {
            // A slot with an empty state reads "none": slot a, 0 shown, unit id u1 gives "a none
            // shown 0 u1".
            for (const AdsManager::SlotStatus& slot : ads->slots())
                lines.push_back(std::string(slot.slot) + " " + std::string(slot.state.empty() ? "none" : slot.state) +
                                " shown " + std::to_string(slot.shown) + " " + std::string(slot.unitId));
        }
        return Automation::listing(std::move(lines));
    });
}

} // namespace glim
