#include "backends/http/PlainHttpClient.h"

#include <boost/asio/io_context.hpp>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "backends/http/HttpExchange.h"
#include "backends/http/HttpUrl.h"

namespace glim {

struct PlainHttpClient::Engine {
    // One thread runs the handlers: the frame loop's, inside poll().
    boost::asio::io_context io{1};
};

struct PlainHttpClient::Request {
    HttpCallback done;
    std::shared_ptr<HttpExchange> exchange;
    // Why the request could not even be started; it then fails at the second poll.
    std::optional<HttpReply> startError;
    bool seenByPoll = false;

    [[nodiscard]] bool finished() const { return startError.has_value() || exchange->finished(); }
};

PlainHttpClient::PlainHttpClient(PlainHttpOptions options) : options_(std::move(options)) {
    try {
        engine_ = std::make_unique<Engine>();
    } catch (const std::exception&) {
        // Out of file descriptors for the event loop: every request fails with a reason instead.
        engine_.reset();
    }
}

PlainHttpClient::~PlainHttpClient() {
    for (auto& [id, request] : requests_) {
        if (request->exchange) request->exchange->abandon();
    }
    requests_.clear();
    if (!engine_) return;
    // The closed sockets' handlers run now and find their exchanges ended; the io_context then
    // destroys whatever is still queued (a lookup that has not come back) with the exchanges it holds.
    try {
        engine_->io.restart();
        engine_->io.poll();
    } catch (const std::exception&) {
        // Nothing is left to tell; the handlers are destroyed with the io_context.
    }
    engine_.reset();
}

HttpRequestId PlainHttpClient::get(const std::string& url, HttpCallback done) {
    const HttpRequestId id = nextId_++;
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    auto parsed = parseHttpUrl(url);
    if (!engine_) {
        request->startError = fail("the HTTP client could not be set up");
    } else if (!parsed) {
        request->startError = fail(parsed.error());
    } else {
        try {
            request->exchange = std::make_shared<HttpExchange>(engine_->io, options_, std::move(parsed).value());
            request->exchange->start();
        } catch (const std::exception& error) {
            if (request->exchange) request->exchange->abandon();
            request->startError = fail(std::string("the request could not be started: ") + error.what());
        }
    }
    requests_.emplace(id, std::move(request));
    return id;
}

void PlainHttpClient::cancel(HttpRequestId id) {
    auto found = requests_.find(id);
    if (found == requests_.end()) return;
    if (found->second->exchange) found->second->exchange->abandon();
    requests_.erase(found);
}

void PlainHttpClient::poll() {
    if (engine_ && !requests_.empty()) {
        // Out of work, the io_context stops, and a stopped one runs nothing until restarted.
        if (engine_->io.stopped()) engine_->io.restart();
        try {
            engine_->io.poll();
        } catch (const std::exception& error) {
            // Handlers throw only when memory runs out; the requests would never end otherwise.
            for (auto& [id, request] : requests_) {
                if (request->finished()) continue;
                request->exchange->abandon();
                request->startError = fail(std::string("the HTTP client failed: ") + error.what());
            }
        }
    }

    // Which requests finish is decided before any callback runs, so callbacks may start or
    // cancel requests freely.
    std::vector<HttpRequestId> due;
    for (auto& [id, request] : requests_) {
        if (!request->seenByPoll) {
            request->seenByPoll = true;
            continue;
        }
        if (request->finished()) due.push_back(id);
    }
    for (const HttpRequestId id : due) {
        auto found = requests_.find(id);
        if (found == requests_.end()) continue;
        std::unique_ptr<Request> request = std::move(found->second);
        requests_.erase(found);
        HttpReply reply = request->startError ? std::move(*request->startError) : request->exchange->takeOutcome();
        if (request->done) request->done(std::move(reply));
    }
}

} // namespace glim
