/*
 * Turns the outcome of a request into the bytes of an HTTP reply. replyFor picks the outcome for a
 * request that parsed, and appendReply writes it: status line, common headers, extra headers,
 * connection header, blank line, body. Status texts and error bodies are constants, while the time
 * body is formatted into a buffer on the caller's stack and the date comes from a per-thread
 * cache. The same `now` feeds both, so the Date header and the body of one reply agree.
 */
#include "tools/timeserver/TimeReply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace glim::timeserver {
namespace {

using namespace std::string_view_literals;

// extraHeaders holds whole lines, each with its own CRLF, so an empty one adds nothing to the
// header.
struct ReplyText {
    std::string_view statusLine;
    std::string_view extraHeaders;
    std::string_view body;
};

// Error bodies are fixed; the time body is built per request.
ReplyText textOf(Reply reply) {
    switch (reply) {
    case Reply::Time: return {"HTTP/1.1 200 OK\r\n"sv, "Cache-Control: no-store\r\n"sv, {}};
    case Reply::NotFound: return {"HTTP/1.1 404 Not Found\r\n"sv, {}, "{\"error\":\"not found\"}"sv};
    case Reply::MethodNotAllowed:
        return {"HTTP/1.1 405 Method Not Allowed\r\n"sv, "Allow: GET, HEAD\r\n"sv, "{\"error\":\"method not allowed\"}"sv};
    case Reply::BadRequest: return {"HTTP/1.1 400 Bad Request\r\n"sv, {}, "{\"error\":\"bad request\"}"sv};
    case Reply::BodyTooLarge:
        return {"HTTP/1.1 413 Content Too Large\r\n"sv, {}, "{\"error\":\"request body too large\"}"sv};
    case Reply::HeaderTooLarge:
        return {"HTTP/1.1 431 Request Header Fields Too Large\r\n"sv, {}, "{\"error\":\"request header too large\"}"sv};
    }
    return {"HTTP/1.1 500 Internal Server Error\r\n"sv, {}, "{\"error\":\"internal\"}"sv};
}

std::int64_t millisecondsSinceEpoch(std::chrono::system_clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// Formatting a date costs more than the rest of a reply, and it changes once a second: each
// thread keeps the last one.
struct DateCache {
    // No time from 1970 on gives -1, so a thread's first call formats the date.
    std::int64_t second = -1;
    // Exactly the length of "Sun, 06 Nov 1994 08:49:37 GMT", with no terminating zero; readers
    // must go by the size.
    std::array<char, 29> text{};
};

// The view points into this thread's cache, and a later call in another second overwrites it, so
// callers copy the text at once.
std::string_view cachedDate(std::chrono::system_clock::time_point now) {
    thread_local DateCache cache;
    const std::int64_t second = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    if (second != cache.second) {
        const std::time_t t = static_cast<std::time_t>(second);
        std::tm utc{};
        ::gmtime_r(&t, &utc);
        // strftime's %a and %b follow the locale; the header wants the English names.
        static constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Room for the 29 characters and the zero that snprintf adds.
        std::array<char, 32> buffer{};
        const int n = std::snprintf(buffer.data(), buffer.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT",
                                    days[static_cast<std::size_t>(utc.tm_wday)].data(), utc.tm_mday,
                                    months[static_cast<std::size_t>(utc.tm_mon)].data(), utc.tm_year + 1900,
                                    utc.tm_hour, utc.tm_min, utc.tm_sec);
        // A five-digit year would make n 30. The result is then empty and the cache stays as it
        // was, its second still matching its text.
        if (n != static_cast<int>(cache.text.size())) return {};
        std::copy_n(buffer.data(), cache.text.size(), cache.text.data());
        cache.second = second;
    }
    return {cache.text.data(), cache.text.size()};
}

void appendNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters, sign included, so to_chars has room for every
    // one and its error code needs no check.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

using TimeBodyBuffer = std::array<char, 64>;

// Built in place: the body is longer than a short string, and a reply should not allocate.
std::string_view formatTimeBody(TimeBodyBuffer& buffer, std::chrono::system_clock::time_point now) {
    constexpr std::string_view head = "{\"serverTime\":\"";
    constexpr std::string_view tail = "\"}";
    char* p = std::copy(head.begin(), head.end(), buffer.data());
    // The end passed here keeps room for the tail. At most 15 + 20 + 2 = 37 of the 64 bytes are
    // used; 1000 ms gives {"serverTime":"1000"}, 21 bytes. The returned view is good only as long
    // as the caller's buffer.
    p = std::to_chars(p, buffer.data() + buffer.size() - tail.size(), millisecondsSinceEpoch(now)).ptr;
    p = std::copy(tail.begin(), tail.end(), p);
    return {buffer.data(), static_cast<std::size_t>(p - buffer.data())};
}

} // namespace

Reply replyFor(RequestParser::Method method, bool targetIsRoot) {
    // The path is judged before the method: a POST to "/x" gets 404, a POST to "/" gets 405.
    if (!targetIsRoot) return Reply::NotFound;
    if (method == RequestParser::Method::Other) return Reply::MethodNotAllowed;
    return Reply::Time;
}

std::string timeBody(std::chrono::system_clock::time_point now) {
    TimeBodyBuffer buffer{};
    return std::string(formatTimeBody(buffer, now));
}

std::string httpDate(std::chrono::system_clock::time_point now) {
    return std::string(cachedDate(now));
}

void writeReply(std::string& out, Reply reply, bool headOnly, Connection connection,
                std::chrono::system_clock::time_point now) {
    out.clear();
    appendReply(out, reply, headOnly, connection, now);
}

void appendReply(std::string& out, Reply reply, bool headOnly, Connection connection,
                 std::chrono::system_clock::time_point now) {
    const ReplyText text = textOf(reply);
    // The body's length goes into the header, so the time body is built first.
    TimeBodyBuffer timeText{};
    // timeText is declared outside this expression because body may point into it until the last
    // append.
    const std::string_view body = reply == Reply::Time ? formatTimeBody(timeText, now) : text.body;

    out += text.statusLine;
    out += "Server: glimmer-timeserver\r\nDate: "sv;
    out += cachedDate(now);
    out += "\r\nContent-Type: application/json\r\nContent-Length: "sv;
    // Counted from the body even when headOnly leaves it out: a 404 says 21 for {"error":"not
    // found"} either way.
    appendNumber(out, static_cast<std::int64_t>(body.size()));
    out += "\r\n"sv;
    out += text.extraHeaders;
    if (connection == Connection::Close) out += "Connection: close\r\n"sv;
    if (connection == Connection::KeepAlive) out += "Connection: keep-alive\r\n"sv;
    // The line before has ended with its own CRLF, so this one makes the empty line that closes
    // the header.
    out += "\r\n"sv;
    if (!headOnly) out += body;
}

} // namespace glim::timeserver
