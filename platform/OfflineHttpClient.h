#pragma once
// HTTP for a game given no network: every request fails with "no network". It keeps the real
// client's timing, so a game without a network behaves as one whose network is down: the
// failure arrives at the second poll that sees the request, never inside get().
#include <cstddef>
#include <vector>

#include "platform/HttpClient.h"

namespace glim {

class OfflineHttpClient final : public HttpClient {
public:
    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return requests_.size(); }

private:
    struct Request {
        HttpRequestId id = 0;
        HttpCallback done;
        bool seenByPoll = false;
    };

    std::vector<Request> requests_;
    HttpRequestId nextId_ = 1;
};

} // namespace glim
