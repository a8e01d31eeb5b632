#include "platform/OfflineHttpClient.h"

#include <algorithm>
#include <utility>

namespace glim {

HttpRequestId OfflineHttpClient::get(const std::string&, HttpCallback done) {
    const HttpRequestId id = nextId_++;
    requests_.push_back(Request{id, std::move(done), false});
    return id;
}

void OfflineHttpClient::cancel(HttpRequestId id) {
    std::erase_if(requests_, [id](const Request& request) { return request.id == id; });
}

void OfflineHttpClient::poll() {
    // The requests failing in this poll are chosen first: a callback may start or cancel others.
    std::vector<HttpRequestId> due;
    for (Request& request : requests_) {
        if (request.seenByPoll) due.push_back(request.id);
        request.seenByPoll = true;
    }
    for (const HttpRequestId id : due) {
        auto found = std::find_if(requests_.begin(), requests_.end(),
                                  [id](const Request& request) { return request.id == id; });
        // Cancelled by an earlier callback of this poll.
        if (found == requests_.end()) continue;
        HttpCallback done = std::move(found->done);
        requests_.erase(found);
        if (done) done(fail("no network"));
    }
}

} // namespace glim
