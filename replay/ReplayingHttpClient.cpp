/*
 * Pairs requests with recorded answers by id: get() numbers them from 1 and keeps the callback,
 * and poll() runs it when an answer [id, succeeded, text] names that id.
 */
#include "replay/ReplayingHttpClient.h"

#include "replay/ReplayFormat.h"

namespace glim::replay {

HttpRequestId ReplayingHttpClient::get(const std::string& url, HttpCallback done) {
    if (!feed_.ended()) {
        const nlohmann::json recorded = feed_.take(kHttpRequest, "a request of " + url);
        if (recorded != url)
            feed_.mismatch(kHttpRequest, "was asked for " + url + " where the recording asked for " + recorded.dump());
    }
    const HttpRequestId id = ++requests_;
    pending_.emplace(id, std::move(done));
    return id;
}

void ReplayingHttpClient::poll() {
    if (feed_.ended()) {
        // Emptied first, so a request made by a callback waits for the next poll instead of
        // changing the map being walked.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& [id, done] : pending) done(fail("no network after the end of a replay"));
        return;
    }
    for (const auto& answer : feed_.takeAll(kHttpAnswer)) {
        if (!answer.is_array() || answer.size() != 3) feed_.mismatch(kHttpAnswer, "holds a malformed answer " + answer.dump());
        const auto found = pending_.find(answer[0].get<HttpRequestId>());
        // Cancelled here though answered in the recording: the save's check names what differs.
        if (found == pending_.end()) continue;
        // Taken out before the call, so the callback can start or cancel requests and inFlight()
        // no longer counts this one.
        HttpCallback done = std::move(found->second);
        pending_.erase(found);
        if (answer[1].get<bool>()) done(answer[2].get<std::string>());
        else done(fail(answer[2].get<std::string>()));
    }
}

} // namespace glim::replay
