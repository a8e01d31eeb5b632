// glimmer-timeserver: answers GET / with the current time for the game's clock.
//
//   glimmer-timeserver [--bind ADDR] [--port N] [--threads N] [--idle-timeout SECONDS] [--header-limit BYTES]
//                      [--max-connections N]
//
// It keeps no state, so any number can run behind an HTTP load balancer. Once it listens it
// prints "listening on ADDR:PORT" on stdout (with port 0 the system picks a free one).
// Exit codes: 0 after SIGINT or SIGTERM; 1 when the address cannot be used; 2 bad command line.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "tools/timeserver/ConnectionCap.h"
#include "tools/timeserver/Endpoint.h"
#include "tools/timeserver/TimeServer.h"

namespace {

constexpr int kExitCannotListen = 1;
constexpr int kExitUsage = 2;

// Decimal digits only: CLI11 would read "" as 0 (a random port) and "0x10" as 16.
std::string checkPort(std::string& text) {
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoul(text) <= 65535) return {};
    return "'" + text + "' is not a port number from 0 to 65535";
}

// A range check alone lets "nan" through, and a NaN timeout closes every connection at once.
std::string checkSeconds(std::string& text) {
    char* end = nullptr;
    const double seconds = text.empty() ? NAN : std::strtod(text.c_str(), &end);
    if (std::isfinite(seconds) && end == text.c_str() + text.size() && seconds >= 0.001 && seconds <= 86400.0) {
        return {};
    }
    return "'" + text + "' is not a number of seconds from 0.001 to 86400";
}

} // namespace

int main(int argc, char** argv) {
    using namespace glim::timeserver;

    ServerOptions options;
    const unsigned cores = std::thread::hardware_concurrency();
    options.threads = cores > 0 ? cores : 1;
    double idleSeconds = std::chrono::duration<double>(options.idleTimeout).count();

    CLI::App app{"glimmer-timeserver: the clock Glimmerhold asks for (GET / -> {\"serverTime\":\"<ms since 1970 UTC>\"})"};
    app.add_option("--bind", options.bind, "address to listen on")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return parseAddress(text) ? std::string{} : "'" + text + "' is not an IPv4 or IPv6 address";
            },
            "ADDRESS"));
    app.add_option("--port", options.port, "TCP port; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Validator(checkPort, "PORT"));
    app.add_option("--threads", options.threads, "event-loop threads (default: every core)")
        ->check(CLI::Range(1u, 1024u));
    app.add_option("--idle-timeout", idleSeconds,
                   "seconds a client may take to send a request, or stay silent between requests")
        ->capture_default_str()
        ->check(CLI::Validator(checkSeconds, "SECONDS"));
    app.add_option("--header-limit", options.headerLimit, "largest request header accepted, in bytes")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{256}, std::size_t{1} << 20));
    app.add_option("--max-connections", options.maxConnections,
                   "open connections at most; at the cap the one idle longest is closed for a new one "
                   "(default: the open-file limit less the server's own descriptors)")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 30));
    app.set_version_flag("--version", "glimmer-timeserver 0.1.0");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    options.idleTimeout = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(idleSeconds * 1000.0)));

    try {
        TimeServer server(options);
        if (options.maxConnections > server.maxConnections()) {
            std::cerr << "glimmer-timeserver: --max-connections " << options.maxConnections
                      << " is more than the open-file limit (ulimit -n " << openFileLimit() << ") leaves room for; holding "
                      << server.maxConnections() << "\n";
        }
        std::cout << "listening on " << server.endpoint().describe() << std::endl;
        server.run();
    } catch (const std::system_error& e) {
        std::cerr << "glimmer-timeserver: cannot listen on " << options.bind << ":" << options.port << ": "
                  << e.code().message() << "\n";
        return kExitCannotListen;
    }
    std::cerr << "glimmer-timeserver: stopped\n";
    return 0;
}
