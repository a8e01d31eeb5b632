#pragma once
// The certificates TLS peers are verified against, read once on a worker thread: the system's
// bundle holds over a hundred certificates and takes tens of milliseconds to read, which no
// frame may wait for. Until it is ready, https requests wait to start; plain http ones do not,
// and a client that only ever fetches plain http never makes one.
#include <future>
#include <string>

namespace glim {

struct CurlLibrary;

class TrustStore {
public:
    // An empty file: the bundle and folder libcurl was built to trust. The library is kept.
    TrustStore(const CurlLibrary& curl, std::string caFile);
    // Waits for a read still running.
    ~TrustStore();
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;

    // True once reading has ended, well or badly; never waits.
    [[nodiscard]] bool ready();
    // After ready(): OpenSSL's X509_STORE to verify with, or nullptr when nothing could be read.
    [[nodiscard]] void* store() const { return store_; }
    // Why there is no store.
    [[nodiscard]] const std::string& error() const { return error_; }

    // Hands the store to a connection's OpenSSL context as the connection sets up TLS. False
    // when there is none, which must fail the connection, so that nothing goes unverified.
    bool installInto(void* sslContext) const;

private:
    struct Loaded {
        void* store = nullptr;
        std::string error;
    };
    static Loaded load(const CurlLibrary& curl, const std::string& caFile, const std::string& caPath);

    const CurlLibrary& curl_;
    std::future<Loaded> loading_;
    void* store_ = nullptr;
    std::string error_;
    bool ready_ = false;
};

} // namespace glim
