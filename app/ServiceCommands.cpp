#include "app/ServiceCommands.h"

#include <cstdio>

#include "app/Automation.h"
#include "app/GameSession.h"
#include "backends/desktop/DesktopNotifications.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "services/AdsManager.h"

namespace glim {

namespace {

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
        const Notifications* service = session.services().notifications.get();
        if (const auto* desktop = dynamic_cast<const DesktopNotifications*>(service))
            return Automation::listing(desktop->lines());
        const auto* memory = dynamic_cast<const MemoryNotifications*>(service);
        return Automation::listing(memory ? memory->lines() : std::vector<std::string>{});
    });
    automation.addCommand("ads", [](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: ads");
        std::vector<std::string> lines;
        if (const AdsManager* ads = AdsManager::Instance()) {
            for (const double at : ads->interstitialRequests()) {
                char line[64];
                std::snprintf(line, sizeof line, "interstitial requested at %.3f s", at);
                lines.emplace_back(line);
            }
        }
        return Automation::listing(std::move(lines));
    });
}

} // namespace glim
