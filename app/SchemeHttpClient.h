#pragma once
// The game's one HTTP client, which hands each request to the client for its URL's scheme:
// https to libcurl, loaded only when the first https request is made, and everything else to
// the plain http client, which loads no library at all and says what is wrong with other URLs.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "backends/curl/CurlHttpOptions.h"
#include "backends/http/PlainHttpOptions.h"
#include "platform/HttpClient.h"

namespace glim {

class CurlHttpClient;
class PlainHttpClient;

class SchemeHttpClient final : public HttpClient {
public:
    SchemeHttpClient(PlainHttpOptions plain = {}, CurlHttpOptions tls = {});
    ~SchemeHttpClient() override;
    SchemeHttpClient(const SchemeHttpClient&) = delete;
    SchemeHttpClient& operator=(const SchemeHttpClient&) = delete;

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return routes_.size(); }

private:
    struct Route {
        HttpClient* client = nullptr;
        HttpRequestId inner = 0;
    };

    std::unique_ptr<PlainHttpClient> plain_;
    // Made at the first https request; until then libcurl is not loaded.
    std::unique_ptr<CurlHttpClient> tls_;
    CurlHttpOptions tlsOptions_;
    std::map<HttpRequestId, Route> routes_;
    HttpRequestId nextId_ = 1;
};

} // namespace glim
