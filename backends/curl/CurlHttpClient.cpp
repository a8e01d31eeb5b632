#include "backends/curl/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/curl/CurlLibrary.h"

namespace glim {

struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    HttpCallback done;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    // The current reply's header bytes, counted again from each status line (a redirect's
    // reply has headers of its own).
    std::size_t headerBytes = 0;
    std::size_t maxHeaders = 0;
    bool headersTooLarge = false;
    // The blank line after some reply's headers has arrived.
    bool headersEnded = false;
    // Why the request could not even be started; it then fails at the second poll.
    std::string startError;
    bool seenByPoll = false;
    // The URL's scheme, the only one a redirect may go to.
    std::string scheme;
    // An https request waits to start until the trusted certificates are read.
    bool needsTls = false;
    bool waitingForTrust = false;
    bool finished = false;
    CURLcode code = CURLE_OK;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

size_t keepBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > transfer.maxBody - transfer.body.size()) {
        transfer.tooLarge = true;
        // Anything but `bytes` ends the transfer with a write error.
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// libcurl hands over each whole header line; counting them lets a reply with too many fail with
// its own reason instead of a write error.
size_t countHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.headerBytes = 0;
        transfer.headersEnded = false;
    }
    if (bytes > transfer.maxHeaders - std::min(transfer.headerBytes, transfer.maxHeaders)) {
        transfer.headersTooLarge = true;
        return 0;
    }
    transfer.headerBytes += bytes;
    if (line == "\r\n" || line == "\n") transfer.headersEnded = true;
    return bytes;
}

// The scheme of the URL libcurl ended on, lower case; empty when it has none.
std::string effectiveScheme(const CurlLibrary& curl, CURL* easy) {
    char* url = nullptr;
    if (curl.easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || url == nullptr) return {};
    const std::string_view text(url);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(text.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

CURLcode installTrust(CURL*, void* sslContext, void* trust) {
    return static_cast<TrustStore*>(trust)->installInto(sslContext) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// The URL's scheme in lower case, or the reason it is no URL we fetch.
Result<std::string> schemeOf(const CurlLibrary& curl, const std::string& url) {
    CURLU* parsed = curl.url();
    if (parsed == nullptr) return fail("out of memory");
    std::string scheme;
    std::string error;
    if (curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "not a usable URL";
    } else {
        char* part = nullptr;
        if (curl.url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part != nullptr) scheme = part;
        curl.free(part);
    }
    curl.url_cleanup(parsed);
    if (!error.empty()) return fail(error);
    if (scheme != "http" && scheme != "https") return fail("only http and https URLs are fetched, not " + scheme);
    return scheme;
}

} // namespace

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : transfers_) release(*transfer);
    transfers_.clear();
    if (multi_ != nullptr) curl_->multi_cleanup(multiOf(multi_));
}

HttpRequestId CurlHttpClient::get(const std::string& url, HttpCallback done) {
    const HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    transfer->maxBody = options_.maxBodyBytes;
    transfer->maxHeaders = options_.maxHeaderBytes;
    transfer->startError = start(*transfer, url);
    if (transfer->startError.empty()) {
        if (transfer->needsTls && !trustReady()) {
            transfer->waitingForTrust = true;
        } else {
            transfer->startError = launch(*transfer);
        }
    }
    if (!transfer->startError.empty()) release(*transfer);
    transfers_.emplace(id, std::move(transfer));
    return id;
}

std::string CurlHttpClient::loadLibrary() {
    if (curl_ != nullptr) return {};
    auto loaded = CurlLibrary::load(options_.library);
    if (!loaded) return loaded.error();
    curl_ = loaded.value();
    multi_ = curl_->multi_init();
    return {};
}

std::string CurlHttpClient::start(Transfer& transfer, const std::string& url) {
    // libcurl is loaded at the first request, not with the client: the game makes one client
    // whatever its server, and only an https server's game needs libcurl.
    if (std::string unavailable = loadLibrary(); !unavailable.empty()) return unavailable;
    if (multi_ == nullptr) return "the HTTP client could not be set up";
    const CurlLibrary& curl = *curl_;
    auto scheme = schemeOf(curl, url);
    if (!scheme) return scheme.error();
    transfer.needsTls = scheme.value() == "https";
    transfer.scheme = scheme.value();
    transfer.easy = curl.easy_init();
    if (transfer.easy == nullptr) return "the request could not be set up";
    CURL* easy = transfer.easy;

    // Every option counts: a limit or a check that did not take must not leave a request that
    // runs without it.
    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl.easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
    set(CURLOPT_REDIR_PROTOCOLS_STR, scheme.value().c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // libcurl reads no certificates itself; the connection gets the trust store instead.
    set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    set(CURLOPT_SSL_CTX_FUNCTION, &installTrust);
    if (!options_.useEnvironmentProxy) set(CURLOPT_PROXY, "");
    set(CURLOPT_USERAGENT, options_.userAgent.c_str());
    set(CURLOPT_WRITEFUNCTION, &keepBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &countHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    // A reply without a status line is not taken as an HTTP/0.9 body (libcurl's default since
    // 7.66, set here so an older one agrees).
    set(CURLOPT_HTTP09_ALLOWED, 0L);
    if (code != CURLE_OK) return std::string("the request could not be set up: ") + curl.easy_strerror(code);
    return {};
}

bool CurlHttpClient::trustReady() {
    // Read at the first https request, not at start: a game on a plain http server never
    // spends the time or the memory.
    if (!trust_) trust_ = std::make_unique<TrustStore>(*curl_, options_.caFile);
    return trust_->ready();
}

std::string CurlHttpClient::launch(Transfer& transfer) {
    // Plain http never sets up TLS (a redirect keeps the scheme), so it needs no store.
    void* trust = nullptr;
    if (transfer.needsTls) {
        if (trust_->store() == nullptr) return trust_->error();
        trust = trust_.get();
    }
    if (curl_->easy_setopt(transfer.easy, CURLOPT_SSL_CTX_DATA, trust) != CURLE_OK ||
        curl_->multi_add_handle(multiOf(multi_), transfer.easy) != CURLM_OK) {
        return "the request could not be started";
    }
    return {};
}

void CurlHttpClient::release(Transfer& transfer) {
    if (transfer.easy == nullptr) return;
    // Removing a handle that was never added is harmless.
    curl_->multi_remove_handle(multiOf(multi_), transfer.easy);
    curl_->easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

void CurlHttpClient::cancel(HttpRequestId id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    release(*found->second);
    transfers_.erase(found);
}

HttpReply CurlHttpClient::outcome(Transfer& transfer) const {
    if (!transfer.startError.empty()) return fail(transfer.startError);
    const CURLcode code = transfer.code;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return fail("the reply is larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
    }
    if (transfer.headersTooLarge) {
        return fail("the reply's headers are larger than " + std::to_string(options_.maxHeaderBytes) + " bytes");
    }
    // libcurl 7.x fails a header line past its own limit as out of memory, with no message of
    // its own; the line never reaches countHeader, so the headers had not ended. Later versions
    // say it themselves, in the error buffer.
    if (code == CURLE_OUT_OF_MEMORY && !transfer.headersEnded) {
        return fail("the reply's headers are larger than libcurl accepts");
    }
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The URL's own scheme was checked before the start: the scheme changed, so a redirect
        // was refused. On the same scheme, the reply had no status line libcurl could read.
        if (effectiveScheme(*curl_, transfer.easy) != transfer.scheme) {
            return fail("a redirect to another scheme was not followed");
        }
        return fail("the server's reply is not HTTP: it does not begin with an HTTP status line");
    }
    if (code == CURLE_WEIRD_SERVER_REPLY) {
        const std::string detail = transfer.errorBuffer[0] != '\0' ? std::string(": ") + transfer.errorBuffer : "";
        return fail("the server's reply is not valid HTTP" + detail);
    }
    if (code != CURLE_OK) {
        return fail(transfer.errorBuffer[0] != '\0' ? std::string(transfer.errorBuffer)
                                                    : std::string(curl_->easy_strerror(code)));
    }
    // A server that answered with an error status still answered: its body is handed over and
    // the reader of the body decides what it is worth.
    return std::move(transfer.body);
}

void CurlHttpClient::poll() {
    for (auto& [id, transfer] : transfers_) {
        if (!transfer->waitingForTrust || !trust_->ready()) continue;
        transfer->waitingForTrust = false;
        transfer->startError = launch(*transfer);
        if (!transfer->startError.empty()) release(*transfer);
    }
    if (multi_ != nullptr && !transfers_.empty()) {
        int running = 0;
        const CURLMcode performed = curl_->multi_perform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_->multi_info_read(multiOf(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer == nullptr) continue;
            transfer->finished = true;
            transfer->code = message->data.result;
        }
        // The multi handle itself failed: its transfers would never time out, so end them.
        if (performed != CURLM_OK) {
            for (auto& [id, transfer] : transfers_) {
                if (!transfer->finished && transfer->startError.empty()) {
                    transfer->startError = std::string("the HTTP client failed: ") + curl_->multi_strerror(performed);
                }
            }
        }
    }

    // Which requests finish is decided before any callback runs, so callbacks may start or
    // cancel requests freely.
    std::vector<HttpRequestId> due;
    for (auto& [id, transfer] : transfers_) {
        if (!transfer->seenByPoll) {
            transfer->seenByPoll = true;
            continue;
        }
        if (transfer->finished || !transfer->startError.empty()) due.push_back(id);
    }
    for (const HttpRequestId id : due) {
        auto found = transfers_.find(id);
        if (found == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        HttpReply reply = outcome(*transfer);
        release(*transfer);
        if (transfer->done) transfer->done(std::move(reply));
    }
}

} // namespace glim
