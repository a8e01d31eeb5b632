// Which proxy the environment gives a plain http request, as libcurl reads the same variables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backends/http/EnvironmentProxy.h"

namespace glim {
namespace {

TEST(EnvironmentProxy, TheVariablesAreReadAsLibcurlReadsThem) {
    using Variables = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Variables variables;
        std::string host;
        // "host:port" of the proxy, "" for none, or the start of the error.
        std::string proxy;
    } cases[] = {
        {"nothing set", {}, "time.example.com", ""},
        {"http_proxy", {{"http_proxy", "http://proxy.lan:3128/"}}, "time.example.com", "proxy.lan:3128"},
        {"without a scheme or port", {{"http_proxy", "proxy.lan"}}, "time.example.com", "proxy.lan:1080"},
        {"capitals are not read", {{"HTTP_PROXY", "http://proxy.lan:3128/"}}, "time.example.com", ""},
        {"all_proxy", {{"ALL_PROXY", "proxy.lan:8080"}}, "time.example.com", "proxy.lan:8080"},
        {"no_proxy names the host", {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "other.org, time.example.com"}},
         "time.example.com", ""},
        {"no_proxy names its domain", {{"http_proxy", "proxy.lan:3128"}, {"NO_PROXY", ".example.com"}},
         "time.example.com", ""},
        {"no_proxy names a longer domain", {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "mple.com"}},
         "time.example.com", "proxy.lan:3128"},
        {"no_proxy is every host", {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "*"}}, "127.0.0.1", ""},
        {"no_proxy names the address", {{"http_proxy", "proxy.lan:3128"}, {"no_proxy", "localhost,127.0.0.1"}},
         "127.0.0.1", ""},
        {"a socks proxy", {{"http_proxy", "socks5://proxy.lan:1080"}}, "time.example.com",
         "the proxy in http_proxy cannot be used: only an http:// proxy is used for plain http"},
        {"credentials are not shown", {{"http_proxy", "http://me:secret@proxy.lan:3128"}}, "time.example.com",
         "the proxy in http_proxy cannot be used: a URL with a user name or password is not fetched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpUrl url;
        url.host = c.host;
        const auto proxy = environmentProxyFor(url, [&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        if (c.proxy.rfind("the proxy", 0) == 0) {
            ASSERT_FALSE(proxy.ok());
            EXPECT_EQ(proxy.error(), c.proxy);
            continue;
        }
        ASSERT_TRUE(proxy.ok()) << proxy.error();
        const std::string got = proxy.value() ? proxy.value()->host + ":" + std::to_string(proxy.value()->port) : "";
        EXPECT_EQ(got, c.proxy);
    }
}

} // namespace
} // namespace glim
