// HTTPS against a loopback server whose certificate is made for the test: trusted only when the
// client is told to, and only for the name it was made for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FetchLoop.h"
#include "support/LoopbackServer.h"
#include "TlsLoopbackServer.h"
#include "backends/curl/CurlHttpClient.h"

namespace glim {
namespace {

using testing::Fetched;
using testing::fetch;
using testing::kGoodReply;
using testing::LoopbackServer;

CurlHttpOptions testOptions() { return testing::testOptions<CurlHttpOptions>(); }

TEST(CurlHttpClient, TlsPeersAndHostNamesAreVerified) {
    testing::TlsLoopbackServer server(kGoodReply);
    const std::string port = std::to_string(server.port());
    CurlHttpOptions trusting = testOptions();
    trusting.caFile = server.certificateFile();

    CurlHttpClient trusted(trusting);
    const Fetched ok = fetch(trusted, "https://localhost:" + port + "/");
    ASSERT_TRUE(ok.reply.has_value());
    ASSERT_TRUE(ok.reply->ok()) << ok.reply->error();
    EXPECT_EQ(ok.reply->value(), kGoodReply);

    // A self-signed certificate the system does not know.
    CurlHttpClient untrusting(testOptions());
    const Fetched unknown = fetch(untrusting, "https://localhost:" + port + "/");
    ASSERT_TRUE(unknown.reply.has_value());
    ASSERT_FALSE(unknown.reply->ok());
    EXPECT_NE(unknown.reply->error().find("certificate"), std::string::npos) << unknown.reply->error();

    // A trusted certificate for another name.
    const Fetched otherName = fetch(trusted, "https://127.0.0.1:" + port + "/");
    ASSERT_TRUE(otherName.reply.has_value());
    ASSERT_FALSE(otherName.reply->ok());
    EXPECT_NE(otherName.reply->error().find("127.0.0.1"), std::string::npos) << otherName.reply->error();
}

TEST(CurlHttpClient, UnreadableTrustedCertificatesFailHttpsOnly) {
    testing::TlsLoopbackServer secure(kGoodReply);
    LoopbackServer plain(LoopbackServer::reply(200, kGoodReply));
    CurlHttpOptions options = testOptions();
    options.caFile = ::testing::TempDir() + "no-such-bundle.pem";
    CurlHttpClient http(options);

    const Fetched refused = fetch(http, "https://localhost:" + std::to_string(secure.port()) + "/");
    ASSERT_TRUE(refused.reply.has_value());
    ASSERT_FALSE(refused.reply->ok());
    EXPECT_EQ(refused.reply->error(), "the trusted certificates could not be read from " + options.caFile);

    const Fetched answered = fetch(http, plain.url());
    ASSERT_TRUE(answered.reply.has_value());
    EXPECT_TRUE(answered.reply->ok()) << answered.reply->error();
}

// A game on a plain http server never reads the certificates: they are read at the first https
// request, so a bundle that only appears after the client was made is the one trusted.
TEST(CurlHttpClient, TrustedCertificatesAreReadAtTheFirstHttpsRequest) {
    testing::TlsLoopbackServer secure(kGoodReply);
    LoopbackServer plain(LoopbackServer::reply(200, kGoodReply));
    const std::filesystem::path bundle = ::testing::TempDir() + "late-bundle.pem";
    std::filesystem::remove(bundle);
    CurlHttpOptions options = testOptions();
    options.caFile = bundle.string();
    CurlHttpClient http(options);

    const Fetched answered = fetch(http, plain.url());
    ASSERT_TRUE(answered.reply.has_value());
    EXPECT_TRUE(answered.reply->ok()) << answered.reply->error();

    std::filesystem::copy_file(secure.certificateFile(), bundle);
    const Fetched ok = fetch(http, "https://localhost:" + std::to_string(secure.port()) + "/");
    std::filesystem::remove(bundle);
    ASSERT_TRUE(ok.reply.has_value());
    EXPECT_TRUE(ok.reply->ok()) << ok.reply->error();
}

// libcurl is loaded at the first request; when it cannot be, every request says so and none
// passes for an answer.
TEST(CurlHttpClient, ALibcurlThatCannotBeLoadedFailsEveryRequest) {
    LoopbackServer plain(LoopbackServer::reply(200, kGoodReply));
    CurlHttpOptions options = testOptions();
    options.library = "libglimmerhold-no-such-curl.so.4";
    CurlHttpClient http(options);
    for (const std::string& url : {std::string("https://localhost:1/"), plain.url()}) {
        SCOPED_TRACE(url);
        const Fetched fetched = fetch(http, url);
        ASSERT_TRUE(fetched.reply.has_value());
        ASSERT_FALSE(fetched.reply->ok());
        EXPECT_EQ(fetched.reply->error().rfind("https is not available: libglimmerhold-no-such-curl.so.4 could not be loaded (", 0), 0u)
            << fetched.reply->error();
    }
    EXPECT_EQ(plain.connections(), 0u);
}

} // namespace
} // namespace glim
