// Any bytes as what a client sends the time server on one connection: the requests are parsed as
// the server reads them, in pieces of varied size, with its limits, empty lines skipped before a
// request line, one request after another while the connection is kept. Nothing may crash, and
// every request taken must agree with its own header: the method, the root path, one Host for
// HTTP/1.1, chunked as the only transfer coding. The first byte of an input only sets the sizes
// of the reads (so each seed in corpus/ starts with one).
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/timeserver/RequestParser.h"
#include "tools/timeserver/ServerOptions.h"
#include "tools/timeserver/TimeReply.h"

namespace {

using glim::timeserver::RequestParser;
namespace http = boost::beast::http;

// The connection's bytes as reads of 1 to 64 bytes, their sizes drawn from the first byte.
class Reads {
public:
    Reads(std::string_view bytes, std::uint8_t seed) : bytes_(bytes), state_(seed | 1u) {}
    bool empty() const { return bytes_.empty(); }
    std::string_view next() {
        state_ = state_ * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(bytes_.size(), 1 + (state_ >> 16) % 64);
        const std::string_view read = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return read;
    }

private:
    std::string_view bytes_;
    std::uint32_t state_ = 1;
};

bool startsWithLetters(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A request taken must say in its header what the parser made of it.
void checkAgainstHeader(const RequestParser& request, std::string_view header) {
    const std::size_t lineEnd = header.find("\r\n");
    const std::string_view requestLine = header.substr(0, lineEnd);
    const std::size_t space = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', space + 1);
    if (space == std::string_view::npos || secondSpace == std::string_view::npos) std::abort();
    const std::string_view method = requestLine.substr(0, space);
    const std::string_view target = requestLine.substr(space + 1, secondSpace - space - 1);

    if ((method == "GET") != (request.method() == RequestParser::Method::Get)) std::abort();
    if ((method == "HEAD") != (request.method() == RequestParser::Method::Head)) std::abort();
    if (target == "/" && !request.targetIsRoot()) std::abort();
    const bool rootLike = target == "/" || target.starts_with("/?") || startsWithLetters(target, "http://") ||
                          startsWithLetters(target, "https://");
    if (request.targetIsRoot() && !rootLike) std::abort();
    if (request.expectsContinue() && request.version() < 11) std::abort();

    int hosts = 0;
    for (std::size_t start = lineEnd + 2; start < header.size();) {
        const std::size_t end = std::min(header.find("\r\n", start), header.size());
        const std::string_view line = header.substr(start, end - start);
        if (startsWithLetters(line, "host:")) ++hosts;
        if (startsWithLetters(line, "transfer-encoding:")) {
            const std::string_view coding = trimmed(line.substr(18));
            if (coding.size() != 7 || !startsWithLetters(coding, "chunked")) std::abort();
        }
        start = end + 2;
    }
    if (hosts > 1 || (request.version() >= 11 && hosts != 1)) std::abort();
}

enum class Outcome { Taken, Refused, Ended };

// One request, read as the server reads it; `header` gets the bytes of its header.
Outcome readRequest(RequestParser& parser, std::string& buffered, Reads& reads, std::string& header) {
    boost::beast::error_code ec;
    while (true) {
        if (!buffered.empty()) {
            // Beast may take the request line before the rest of the header has come.
            const bool inHeader = !parser.is_header_done();
            const std::size_t used = parser.put(boost::asio::buffer(buffered), ec);
            if (inHeader) header.append(buffered, 0, used);
            buffered.erase(0, used);
            if (!ec && parser.is_done()) return Outcome::Taken;
            if (ec && ec != http::error::need_more) return Outcome::Refused;
            if (!ec && used > 0) continue;
        }
        if (reads.empty()) return Outcome::Ended;
        buffered += reads.next();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const glim::timeserver::ServerOptions options;
    Reads reads(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), data[0]);
    std::string buffered;
    std::string reply;
    for (int requests = 0; requests < 64;) {
        RequestParser parser;
        parser.header_limit(static_cast<std::uint32_t>(options.headerLimit));
        parser.body_limit(options.bodyLimit);
        std::string header;
        const Outcome outcome = readRequest(parser, buffered, reads, header);
        if (outcome == Outcome::Refused && !parser.hasRequestLine()) {
            const std::size_t skipped = glim::timeserver::emptyLinesAt(buffered);
            if (skipped > 0) {
                buffered.erase(0, skipped);
                continue;
            }
        }
        if (outcome != Outcome::Taken) break;
        ++requests;
        checkAgainstHeader(parser, header);

        const auto kind = glim::timeserver::replyFor(parser.method(), parser.targetIsRoot());
        glim::timeserver::writeReply(reply, kind, parser.method() == RequestParser::Method::Head,
                                     glim::timeserver::Connection::Default, std::chrono::system_clock::now());
        if (reply.find("\r\n\r\n") == std::string::npos) std::abort();
        if (!parser.keep_alive()) break;
    }
    return 0;
}
