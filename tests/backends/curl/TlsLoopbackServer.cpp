/*
 * Serves one fixed HTTP reply over TLS from a background thread, using a key and certificate
 * generated at construction. The constructor writes the certificate to a PEM file, loads it with
 * its key into an SSL_CTX, and listens before starting the thread, so a client may connect as soon
 * as the object exists. The thread runs serve(), which handles one connection at a time until
 * stopping_ is set. The destructor sets that flag and joins the thread before releasing the
 * listener and the context, because serve() uses both.
 */
#include "TlsLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

namespace glim::testing {

namespace {

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TLS test server: ") + what);
}

// A certificate for "localhost", valid from a minute ago for an hour, signed by its own key.
X509* selfSignedCertificate(EVP_PKEY* key) {
    X509* certificate = X509_new();
    require(certificate != nullptr, "X509_new");
    // The field counts from zero, so 2 means X.509 v3, the version that allows extensions such as
    // the subjectAltName below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX extensions;
    X509V3_set_ctx_nodb(&extensions);
    X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &extensions, NID_subject_alt_name, "DNS:localhost");
    require(altName != nullptr, "subjectAltName");
    // The certificate takes its own copy of the extension, which is why the local one is freed
    // next.
    X509_add_ext(certificate, altName, -1);
    X509_EXTENSION_free(altName);
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's length, or 0 on failure.
    require(X509_sign(certificate, key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

} // namespace

TlsLoopbackServer::TlsLoopbackServer(std::string body) : body_(std::move(body)) {
    // OpenSSL writes with plain send(): a client that hangs up early must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    require(key != nullptr, "EVP_EC_gen");
    X509* certificate = selfSignedCertificate(key);

    // The process id and the object's address keep the names apart when test processes or several
    // servers run at once.
    certificateFile_ = ::testing::TempDir() + "glim-tls-" + std::to_string(::getpid()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pem";
    FILE* file = std::fopen(certificateFile_.c_str(), "w");
    require(file != nullptr, "certificate file");
    PEM_write_X509(file, certificate);
    std::fclose(file);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    require(context != nullptr, "SSL_CTX_new");
    require(SSL_CTX_use_certificate(context, certificate) == 1, "use certificate");
    require(SSL_CTX_use_PrivateKey(context, key) == 1, "use key");
    context_ = context;
    // The context holds its own references to the certificate and key, so the destructor frees
    // only the context.
    X509_free(certificate);
    EVP_PKEY_free(key);

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the kernel picks a free one; getsockname reads it back below.
    require(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    require(::listen(listener_, 8) == 0, "listen");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
    std::remove(certificateFile_.c_str());
}

void TlsLoopbackServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms timeout brings the loop back to look at stopping_ even when no client
        // connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A client that stops talking cannot hold the server past its own test.
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        SSL* tls = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(tls, fd);
        // A client that rejects the certificate fails the handshake here and gets no reply; the
        // loop goes on to the next connection.
        if (SSL_accept(tls) == 1) {
            std::string head;
            char buffer[4096];
            // The blank line may arrive split over two reads, so the whole head is searched each
            // time.
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                const int got = SSL_read(tls, buffer, sizeof buffer);
                if (got <= 0) break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
            SSL_shutdown(tls);
        }
        // OpenSSL's error queue belongs to the thread, so errors left by this connection would
        // otherwise be seen during the next.
        ERR_clear_error();
        SSL_free(tls);
        ::close(fd);
    }
}

} // namespace glim::testing
