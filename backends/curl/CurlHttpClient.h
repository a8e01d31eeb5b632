#pragma once
// The HTTP client on libcurl's multi interface: every transfer is advanced by poll(), once a
// frame, without waiting on a socket; name resolution runs on libcurl's own resolver thread.
// libcurl is loaded (CurlLibrary) at the first request, and when it cannot be, every request
// fails with the reason.
// Only http and https URLs are fetched, TLS peers and host names are verified against a
// TrustStore read off the main thread once the first https request is made, and every request
// is bounded by CurlHttpOptions.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "backends/curl/CurlHttpOptions.h"
#include "backends/curl/TrustStore.h"
#include "platform/HttpClient.h"

namespace glim {

struct CurlLibrary;

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    // Requests still in flight are dropped without their callbacks.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId get(const std::string& url, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return transfers_.size(); }

    [[nodiscard]] const CurlHttpOptions& options() const { return options_; }

    // One request's handle and reply so far; defined with the client's code.
    struct Transfer;

private:
    // Loads libcurl and makes the multi handle, once; the reason when it cannot be loaded.
    std::string loadLibrary();
    // Sets the transfer up; the reason when that fails.
    std::string start(Transfer& transfer, const std::string& url);
    // Whether the trusted certificates are read; the first call starts reading them.
    bool trustReady();
    // Hands a transfer that is set up to the multi handle, an https one once trustReady();
    // the reason when that fails.
    std::string launch(Transfer& transfer);
    HttpReply outcome(Transfer& transfer) const;
    void release(Transfer& transfer);

    CurlHttpOptions options_;
    const CurlLibrary* curl_ = nullptr;
    // Made at the first https request; released after every transfer that verifies with it.
    std::unique_ptr<TrustStore> trust_;
    void* multi_ = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    HttpRequestId nextId_ = 1;
};

} // namespace glim
