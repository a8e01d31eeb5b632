#pragma once
// An HTTPS server on 127.0.0.1 with a certificate made for the test: self-signed, for the name
// "localhost" only, written to a PEM file the client may be told to trust. It answers each
// request with one fixed reply, one connection at a time.
#include <atomic>
#include <string>
#include <thread>

namespace glim::testing {

class TlsLoopbackServer {
public:
    explicit TlsLoopbackServer(std::string body);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // The PEM file of the server's certificate.
    [[nodiscard]] const std::string& certificateFile() const { return certificateFile_; }

private:
    void serve();

    std::string body_;
    std::string certificateFile_;
    void* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace glim::testing
