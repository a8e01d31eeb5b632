/*
 * Turns a spin into one line of text and back. writeText does the formatting in a buffer the
 * caller owns, and toText wraps it with a buffer of its own. parse splits the line at spaces, then
 * checks the fields from left to right and fails at the first bad one, so a record comes back only
 * when all five hold. Writing checks nothing: a default record, whose bet is 0, produces text that
 * parse refuses.
 */
#include "core/SpinRecord.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "rules/Constants.h"
#include "rules/eSexPosition.h"

namespace glim {

namespace {

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // The bound is <= so that a trailing space still yields a last, empty part; "500 Shiba 4 4 0 "
    // gives six parts and parse refuses it.
    while (from <= text.size()) {
        const std::size_t space = text.find(' ', from);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        parts.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

bool toInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it can't use, so "12x" is caught only by at
    // == end.
    return error == std::errc{} && at == end && !text.empty();
}

bool toCurrency(std::string_view name, eCryptoCurrency& currency) {
    for (std::int32_t i = 0; i < kCryptoCurrencyCount; ++i) {
        const auto candidate = static_cast<eCryptoCurrency>(i);
        if (toString(candidate) == name) {
            currency = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

std::string SpinRecord::toText() const {
    TextRoom room;
    return std::string(writeText(room));
}

std::string_view SpinRecord::writeText(TextRoom& room) const {
    char* at = room.data();
    char* const end = room.data() + room.size();
    // Five fields of at most eleven characters each and their spaces always fit.
    auto number = [&](std::int32_t value) { at = std::to_chars(at, end, value).ptr; };
    number(bet);
    *at++ = ' ';
    const std::string name = toString(currency);
    at = std::copy(name.begin(), name.end(), at);
    for (const int symbol : symbols) {
        *at++ = ' ';
        number(symbol);
    }
    // The view points into room and is valid only while the caller keeps that buffer unchanged.
    return {room.data(), static_cast<std::size_t>(at - room.data())};
}

Result<SpinRecord> SpinRecord::parse(std::string_view text) {
    const std::vector<std::string_view> parts = fields(text);
    if (parts.size() != 5) return fail("expected five fields, found " + std::to_string(parts.size()));
    SpinRecord record;
    // The sign test is needed beside the remainder, since 0 and negative multiples also leave
    // none.
    if (!toInt(parts[0], record.bet) || record.bet <= 0 || record.bet % Constants::baseWin != 0)
        return fail("the bet \"" + std::string(parts[0]) + "\" is not a positive multiple of " +
                    std::to_string(Constants::baseWin));
    if (!toCurrency(parts[1], record.currency)) return fail("unknown currency \"" + std::string(parts[1]) + "\"");
    for (std::size_t i = 0; i < 3; ++i) {
        std::int32_t symbol = 0;
        if (!toInt(parts[i + 2], symbol) || symbol < 0 || symbol >= kSexPositionCount)
            return fail("the symbol \"" + std::string(parts[i + 2]) + "\" is not 0 to " +
                        std::to_string(kSexPositionCount - 1));
        record.symbols[i] = symbol;
    }
    return record;
}

} // namespace glim
