#include "platform/FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace glim {

HttpRequestId FakeHttpClient::get(const std::string& url, HttpCallback done) {
    const HttpRequestId id = nextId_++;
    requests_.push_back(Request{id, url, std::move(done), std::nullopt, false});
    requested_.push_back(url);
    return id;
}

void FakeHttpClient::cancel(HttpRequestId id) {
    std::erase_if(requests_, [id](const Request& request) { return request.id == id; });
}

bool FakeHttpClient::answer(HttpReply reply) {
    for (auto& request : requests_) {
        if (!request.reply) {
            request.reply = std::move(reply);
            return true;
        }
    }
    return false;
}

std::size_t FakeHttpClient::unanswered() const {
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [](const Request& request) { return !request.reply; }));
}

void FakeHttpClient::poll() {
    // Decide first which requests finish in this poll, so that callbacks starting or cancelling
    // requests cannot change the set being walked.
    std::vector<HttpRequestId> due;
    // By index: a responder may start requests of its own, which wait for the next poll.
    const std::size_t count = requests_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (responder_ && !requests_[i].reply) {
            const std::string url = requests_[i].url;
            HttpReply reply = responder_(url);
            requests_[i].reply = std::move(reply);
        }
        if (!requests_[i].seenByPoll) {
            requests_[i].seenByPoll = true;
            continue;
        }
        if (requests_[i].reply) due.push_back(requests_[i].id);
    }
    for (const HttpRequestId id : due) {
        auto found = std::find_if(requests_.begin(), requests_.end(),
                                  [id](const Request& request) { return request.id == id; });
        // Cancelled by an earlier callback of this poll.
        if (found == requests_.end()) continue;
        HttpCallback done = std::move(found->done);
        HttpReply reply = std::move(*found->reply);
        requests_.erase(found);
        if (done) done(std::move(reply));
    }
}

} // namespace glim
