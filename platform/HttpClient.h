#pragma once
// Asynchronous HTTP GET, completed on the main loop.
//
// get() only starts a request and returns at once; the callback never runs inside get(). The
// program's frame loop calls poll() once a frame; poll() never waits on the network, advances
// every transfer a little and runs the callbacks of the requests that have finished. A request
// never finishes in the first poll() that sees it, so wherever the loop calls poll() in its
// frame, a callback runs in a later frame than the get() that started it.
//
// A callback receives either the body text or an error text. An error is anything that left no
// reply: no connection, name resolution, TLS, a timeout, a reply over the size cap, a redirect to
// another scheme. A reply with an error status ("500") is still a reply: its body is handed over,
// and the game's reader of the body finds an error page unusable.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "common/Result.h"

namespace glim {

using HttpReply = Result<std::string>;
using HttpCallback = std::function<void(HttpReply reply)>;
// 0 is never an id.
using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET of url. Even a url that cannot be used completes with an error at a poll().
    virtual HttpRequestId get(const std::string& url, HttpCallback done) = 0;
    // Drops a request: its callback will not run. Unknown or finished ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    // Called once a frame by the frame loop; returns without waiting.
    virtual void poll() = 0;
    // Requests started and neither finished nor cancelled. A request stops counting just before
    // its callback runs, so after a poll() that leaves this at 0 every reply has been handed
    // over. While it is above 0 the frame loop has to keep polling, even on an idle screen.
    [[nodiscard]] virtual std::size_t inFlight() const = 0;
};

} // namespace glim
