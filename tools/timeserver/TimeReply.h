#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "tools/timeserver/RequestParser.h"

namespace glim::timeserver {

enum class Reply : std::uint8_t { Time, NotFound, MethodNotAllowed, BadRequest, BodyTooLarge, HeaderTooLarge };

// What the connection header of a reply says: nothing (HTTP/1.1 keeps the connection open by
// default), "keep-alive" (an HTTP/1.0 client that asked for it) or "close".
enum class Connection : std::uint8_t { Default, KeepAlive, Close };

Reply replyFor(RequestParser::Method method, bool targetIsRoot);

// The reply's bytes, written over `out` (its capacity is reused from request to request).
// A HEAD reply carries the same header, Content-Length included, and no body.
void writeReply(std::string& out, Reply reply, bool headOnly, Connection connection,
                std::chrono::system_clock::time_point now);
// The same bytes after what `out` holds: replies to pipelined requests leave in one send.
void appendReply(std::string& out, Reply reply, bool headOnly, Connection connection,
                 std::chrono::system_clock::time_point now);

// The time reply's body: {"serverTime":"<milliseconds since 1970 UTC>"}.
std::string timeBody(std::chrono::system_clock::time_point now);

// An IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT") for the Date header.
std::string httpDate(std::chrono::system_clock::time_point now);

} // namespace glim::timeserver
