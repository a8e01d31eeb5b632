// What each HTTP client costs the frame, the plain one and libcurl's: one poll() with nothing in
// flight, and with requests held by a loopback server that accepts and never answers. Reading a
// reply is measured too.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "backends/curl/CurlHttpClient.h"
#include "backends/http/PlainHttpClient.h"
#include "timed/ServerTimeReply.h"

namespace glim {
namespace {

using namespace std::chrono_literals;

// The kernel completes connections to a listening socket even when nobody accepts them, so a
// request sent there waits for a reply that never comes.
struct SilentListener {
    SilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 256);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    ~SilentListener() { ::close(fd); }
    int fd = -1;
    std::string url;
};

template <typename Options>
Options benchOptions() {
    Options options;
    options.connectTimeout = 10min;
    options.totalTimeout = 10min;
    if constexpr (requires { options.useEnvironmentProxy; }) options.useEnvironmentProxy = false;
    return options;
}

template <typename Client, typename Options>
void BM_HttpPollNothingInFlight(benchmark::State& state) {
    Client http(benchOptions<Options>());
    for (auto _ : state) http.poll();
}
BENCHMARK_TEMPLATE(BM_HttpPollNothingInFlight, CurlHttpClient, CurlHttpOptions);
BENCHMARK_TEMPLATE(BM_HttpPollNothingInFlight, PlainHttpClient, PlainHttpOptions);

template <typename Client, typename Options>
void BM_HttpPollWaitingRequests(benchmark::State& state) {
    SilentListener server;
    Client http(benchOptions<Options>());
    for (int i = 0; i < state.range(0); ++i) http.get(server.url, [](HttpReply) {});
    // Let every request connect and send, so what is timed is the wait for the reply.
    for (int i = 0; i < 20; ++i) {
        http.poll();
        std::this_thread::sleep_for(2ms);
    }
    for (auto _ : state) http.poll();
    state.counters["inFlight"] = static_cast<double>(http.inFlight());
}
BENCHMARK_TEMPLATE(BM_HttpPollWaitingRequests, CurlHttpClient, CurlHttpOptions)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64);
BENCHMARK_TEMPLATE(BM_HttpPollWaitingRequests, PlainHttpClient, PlainHttpOptions)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64);

void BM_ServerTimeReplyParse(benchmark::State& state) {
    const std::string body = R"({"serverTime":"1718000000000"})";
    for (auto _ : state) benchmark::DoNotOptimize(ServerTimeReply::parse(body));
}
BENCHMARK(BM_ServerTimeReplyParse);

} // namespace
} // namespace glim
