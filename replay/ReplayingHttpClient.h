#pragma once
// The HTTP client of a replay: each request must be the recorded one, and each answer arrives
// at the poll of the step it arrived in. After the replay's end every request fails.
#include <map>

#include "platform/HttpClient.h"
#include "replay/ReplayFeed.h"

namespace glim::replay {

class ReplayingHttpClient final : public HttpClient {
public:
    explicit ReplayingHttpClient(ReplayFeed& feed) : feed_(feed) {}

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override { pending_.erase(id); }
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return pending_.size(); }

private:
    ReplayFeed& feed_;
    std::map<HttpRequestId, HttpCallback> pending_;
    HttpRequestId requests_ = 0;
};

} // namespace glim::replay
