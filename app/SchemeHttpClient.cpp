/*
 * Passes each request to one of two clients and keeps a table from the ids it hands out to the
 * client and inner id behind them. get() adds a route, and the reply or cancel() takes it out
 * again.
 */
#include "app/SchemeHttpClient.h"

#include <utility>

#include "backends/curl/CurlHttpClient.h"
#include "backends/http/HttpUrl.h"
#include "backends/http/PlainHttpClient.h"

namespace glim {

SchemeHttpClient::SchemeHttpClient(PlainHttpOptions plain, CurlHttpOptions tls)
    : plain_(std::make_unique<PlainHttpClient>(std::move(plain))), tlsOptions_(std::move(tls)) {}

SchemeHttpClient::~SchemeHttpClient() = default;

HttpRequestId SchemeHttpClient::get(const std::string& url, HttpCallback done) {
    // Numbered here, because two separate clients could give out the same id.
    const HttpRequestId id = nextId_++;
    HttpClient* client = plain_.get();
    if (schemeOfUrl(url) == "https") {
        if (!tls_) tls_ = std::make_unique<CurlHttpClient>(tlsOptions_);
        client = tls_.get();
    }
    // The route goes just before the callback runs, as inFlight() promises.
    const HttpRequestId inner = client->get(url, [this, id, done = std::move(done)](HttpReply reply) {
        routes_.erase(id);
        if (done) done(std::move(reply));
    });
    routes_[id] = Route{client, inner};
    return id;
}

void SchemeHttpClient::cancel(HttpRequestId id) {
    const auto found = routes_.find(id);
    if (found == routes_.end()) return;
    // Copied first, since erasing the entry ends what found points to.
    const Route route = found->second;
    routes_.erase(found);
    route.client->cancel(route.inner);
}

void SchemeHttpClient::poll() {
    plain_->poll();
    if (tls_) tls_->poll();
}

} // namespace glim
