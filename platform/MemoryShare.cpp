/*
 * Records each share and each accepted link in one list, which lines() turns into text in call
 * order.
 */
#include "platform/MemoryShare.h"

#include "common/OneLine.h"

namespace glim {

Result<void> MemoryShare::shareText(std::string_view subject, std::string_view text) {
    requests_.push_back({false, std::string(subject), std::string(text)});
    return {};
}

Result<void> MemoryShare::openLink(std::string_view url) {
    // A refused link fails before anything is recorded, so it does not show in lines().
    if (!isOpenableLink(url)) return fail("not a link this game opens: " + oneLine(url));
    requests_.push_back({true, {}, std::string(url)});
    return {};
}

std::vector<std::string> MemoryShare::lines() const {
    std::vector<std::string> out;
    for (const Request& r : requests_)
        out.push_back(r.link ? "link " + oneLine(r.text) : "text " + oneLine(r.subject) + " | " + oneLine(r.text));
    return out;
}

} // namespace glim
