#pragma once
// HTTP kept in process, for tests and the simulator. Nothing touches the network: a request
// waits until the test answers it, or until a responder set for every request answers it.
// Either way its callback runs at a poll(), never inside get() or answer(), and never at the
// first poll() after get(), as with the real client.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace glim {

class FakeHttpClient final : public HttpClient {
public:
    using Responder = std::function<HttpReply(const std::string& url)>;

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return requests_.size(); }

    // Answers every request that has no answer yet at the first poll that sees it (delivered at
    // the next one); an empty responder returns to answering by hand.
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Gives the oldest unanswered request its reply, delivered at the next poll that is not the
    // request's first. False when no request is waiting for one.
    bool answer(HttpReply reply);
    // Requests still without an answer.
    [[nodiscard]] std::size_t unanswered() const;
    // Every url asked for, cancelled ones included, in order.
    [[nodiscard]] const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Request {
        HttpRequestId id = 0;
        std::string url;
        HttpCallback done;
        std::optional<HttpReply> reply;
        // A request finishes at the earliest in the second poll that sees it.
        bool seenByPoll = false;
    };

    std::vector<Request> requests_;
    std::vector<std::string> requested_;
    Responder responder_;
    HttpRequestId nextId_ = 1;
};

} // namespace glim
