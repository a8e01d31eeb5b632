#pragma once
// The HTTP client, each request's URL and each answer written down. Requests are numbered in
// the order the game makes them; an answer is [number, true, body] or [number, false, error].
#include <memory>

#include "platform/HttpClient.h"
#include "replay/SessionRecorder.h"

namespace glim::replay {

class RecordingHttpClient final : public HttpClient {
public:
    RecordingHttpClient(std::unique_ptr<HttpClient> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override { inner_->cancel(id); }
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return inner_->inFlight(); }

private:
    std::unique_ptr<HttpClient> inner_;
    SessionRecorder& recorder_;
    std::uint64_t requests_ = 0;
    bool pollingBetweenSteps_ = false;
};

} // namespace glim::replay
