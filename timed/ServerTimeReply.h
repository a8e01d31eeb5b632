#pragma once
// Reads the time server's reply into the game clock's next value.
//
// The reply is one JSON object whose "serverTime" member is a string: the decimal count of
// milliseconds since 1970-01-01 00:00:00 UTC, as in {"serverTime":"1718000000000"}. The count
// may have blanks (space, tab, line breaks) before and after it and one leading "+" or "-";
// anything else, a count beyond a signed 64-bit integer, or a time outside the years 1 to 9999
// makes the reply unusable. An unusable reply is an error whose text says why, for the log.
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Result.h"

namespace glim {

class ServerTimeReply {
public:
    // The body to the time it carries, a UTC date-time.
    [[nodiscard]] static Result<DateTime> parse(std::string_view body);
    // The "serverTime" text of a body.
    [[nodiscard]] static Result<std::string> serverTimeOf(std::string_view body);
    // A "serverTime" text to its UTC date-time.
    [[nodiscard]] static Result<DateTime> toDateTime(std::string_view serverTime);
};

} // namespace glim
