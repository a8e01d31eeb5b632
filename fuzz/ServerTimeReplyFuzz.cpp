// Any bytes as a time server's reply, and any text as its "serverTime": nothing may crash,
// overflow or be accepted outside the years 1 to 9999, and every accepted count must read back
// as the same number of milliseconds.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "timed/ServerTimeReply.h"

namespace {

// The count as the C library reads it, within what the reader allows: blanks, one sign, digits.
bool referenceCount(std::string_view text, long long& count) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    const std::string copy(text);
    errno = 0;
    count = std::strtoll(copy.c_str(), nullptr, 10);
    return errno == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)glim::ServerTimeReply::parse(input);

    const auto time = glim::ServerTimeReply::toDateTime(input);
    long long count = 0;
    const bool countable = referenceCount(input, count);
    if (time.ok()) {
        if (!countable || time.value().toUnixMilliseconds() != count) std::abort();
        if (time.value().year() < 1 || time.value().year() > 9999) std::abort();
    } else if (countable && glim::DateTime::tryFromUnixMilliseconds(count).ok()) {
        // A count the date range holds was refused.
        std::abort();
    }
    return 0;
}
