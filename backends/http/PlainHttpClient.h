#pragma once
// The client for plain http:// URLs, on Boost.Asio without any shared library: every request is
// advanced by poll(), once a frame, which runs the handlers that are ready and never waits on a
// socket. A name that needs a lookup is resolved on Asio's resolver thread; an address needs
// none. Every request is bounded by PlainHttpOptions. https URLs are the TLS client's.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "backends/http/PlainHttpOptions.h"
#include "platform/HttpClient.h"

namespace glim {

class PlainHttpClient final : public HttpClient {
public:
    explicit PlainHttpClient(PlainHttpOptions options = {});
    // Requests still in flight are dropped without their callbacks.
    ~PlainHttpClient() override;
    PlainHttpClient(const PlainHttpClient&) = delete;
    PlainHttpClient& operator=(const PlainHttpClient&) = delete;

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return requests_.size(); }

    [[nodiscard]] const PlainHttpOptions& options() const { return options_; }

private:
    // The io_context and the requests' Asio state, kept out of this header.
    struct Engine;
    struct Request;

    PlainHttpOptions options_;
    std::unique_ptr<Engine> engine_;
    std::map<HttpRequestId, std::unique_ptr<Request>> requests_;
    HttpRequestId nextId_ = 1;
};

} // namespace glim
