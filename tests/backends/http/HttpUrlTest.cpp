// What the plain client makes of a URL and of a redirect's Location: where it connects, what
// it asks for, and that nothing can add a line to the request.
#include <gtest/gtest.h>

#include <string>

#include "backends/http/HttpUrl.h"

namespace glim {
namespace {

TEST(HttpUrl, UrlsAreTakenApartOrRefused) {
    const struct {
        std::string url;
        std::string host;
        int port;
        std::string target;
        std::string error;
    } cases[] = {
        {"http://127.0.0.1:8787/", "127.0.0.1", 8787, "/", ""},
        {"HTTP://Time.Example.COM", "time.example.com", 80, "/", ""},
        {"http://time.example.com:/now?zone=utc#top", "time.example.com", 80, "/now?zone=utc", ""},
        {"http://time.example.com?zone=utc", "time.example.com", 80, "/?zone=utc", ""},
        {"http://[::1]:8080/x", "::1", 8080, "/x", ""},
        {"https://time.example.com/", "", 0, "", "https URLs are fetched over TLS, not by the plain http client"},
        {"ftp://time.example.com/", "", 0, "", "only http and https URLs are fetched, not ftp"},
        {"http://user:secret@time.example.com/", "", 0, "", "a URL with a user name or password is not fetched"},
        // Nothing that could end the request line or add a header.
        {"http://time.example.com/\r\nX-Injected: 1", "", 0, "", "not a usable URL"},
        {"http://time.example.com/a b", "", 0, "", "not a usable URL"},
        {"http://time.example.com\r\n.evil/", "", 0, "", "not a usable URL"},
        {"http://[::1", "", 0, "", "not a usable URL"},
        {"http://", "", 0, "", "not a usable URL"},
        {"http:/time.example.com/", "", 0, "", "not a usable URL"},
        {"http://time.example.com:65536/", "", 0, "", "not a usable URL"},
        {"http://time.example.com:0/", "", 0, "", "not a usable URL"},
        {"http://time.example.com:80a/", "", 0, "", "not a usable URL"},
        {"127.0.0.1:8787/", "", 0, "", "not a usable URL"},
        {"", "", 0, "", "not a usable URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parsed = parseHttpUrl(c.url);
        if (!c.error.empty()) {
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.error(), c.error);
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed.value().host, c.host);
        EXPECT_EQ(parsed.value().port, c.port);
        EXPECT_EQ(parsed.value().target, c.target);
    }
}

TEST(HttpUrl, RedirectsLeadWhereBrowsersGo) {
    const HttpUrl from = parseHttpUrl("http://time.example.com:8787/api/time?zone=utc").value();
    const struct {
        std::string location;
        std::string to;
    } cases[] = {
        {"http://other.example.com/now", "http://other.example.com/now"},
        {"//other.example.com:81/now", "http://other.example.com:81/now"},
        {"/now", "http://time.example.com:8787/now"},
        {"now", "http://time.example.com:8787/api/now"},
        {"?zone=cet", "http://time.example.com:8787/api/time?zone=cet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const auto to = redirectTarget(from, c.location);
        ASSERT_TRUE(to.ok()) << to.error();
        EXPECT_EQ(to.value().text(), c.to);
    }
    for (const char* elsewhere : {"https://time.example.com/", "file:///etc/passwd", "ftp://time.example.com/"}) {
        const auto to = redirectTarget(from, elsewhere);
        ASSERT_FALSE(to.ok()) << elsewhere;
        EXPECT_EQ(to.error(), "a redirect to another scheme was not followed");
    }
    EXPECT_FALSE(redirectTarget(from, "/now\r\nX-Injected: 1").ok());
    EXPECT_EQ(parseHttpUrl("http://[::1]:8080/").value().hostHeader(), "[::1]:8080");
}

} // namespace
} // namespace glim
