#include "common/Format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace glim {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1'000ull,
                                          10'000ull,
                                          100'000ull,
                                          1'000'000ull,
                                          10'000'000ull,
                                          100'000'000ull,
                                          1'000'000'000ull,
                                          10'000'000'000ull,
                                          100'000'000'000ull,
                                          1'000'000'000'000ull,
                                          10'000'000'000'000ull,
                                          100'000'000'000'000ull,
                                          1'000'000'000'000'000ull,
                                          10'000'000'000'000'000ull,
                                          100'000'000'000'000'000ull,
                                          1'000'000'000'000'000'000ull,
                                          10'000'000'000'000'000'000ull};
constexpr int kMaxPower = 19;

std::uint64_t magnitudeOf(std::int64_t value) {
    // Negating in unsigned arithmetic keeps the most negative value representable.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// "000" to "999": a group of three digits is copied, not worked out digit by digit.
constexpr auto kDigitTriples = [] {
    std::array<std::array<char, 3>, 1000> triples{};
    for (std::size_t i = 0; i < triples.size(); ++i)
        triples[i] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10), static_cast<char>('0' + i % 10)};
    return triples;
}();

// Written from the last digit back into the room, so the text is made once, in place: the HUD
// writes a count every frame. Three digits at a time between the commas.
std::string_view groupedMagnitude(std::uint64_t magnitude, bool negative, GroupedText& room) {
    char* const end = room.data() + room.size();
    char* at = end;
    while (magnitude >= 1000) {
        const auto& group = kDigitTriples[magnitude % 1000];
        magnitude /= 1000;
        at -= 4;
        at[0] = ',';
        std::memcpy(at + 1, group.data(), 3);
    }
    // The leading group's three digits go in whole and its leading zeros stay outside the text:
    // the room holds six groups of four and three more.
    std::memcpy(at - 3, kDigitTriples[magnitude].data(), 3);
    at -= magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
    if (negative) *--at = '-';
    return {at, static_cast<std::size_t>(end - at)};
}

// The fixed-point part of a custom numeric pattern for mantissa * 10^exponent (not negative):
// rounded half away from zero to `decimals` places on the exact decimal value, trailing zeros
// and a bare point dropped. A zero integer part is written only when the pattern has a "0"
// there; "#" leaves it out, as in ".5".
std::string fixedPattern(std::uint64_t mantissa, int exponent, int decimals, bool zeroIntegerDigit) {
    std::uint64_t scaled = mantissa;
    const int shift = exponent + decimals;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) {
            if (__builtin_mul_overflow(scaled, 10ull, &scaled)) {
                scaled = std::numeric_limits<std::uint64_t>::max();
                break;
            }
        }
    } else if (-shift > kMaxPower) {
        scaled = 0;
    } else {
        const std::uint64_t divisor = kPowersOfTen[-shift];
        scaled = mantissa / divisor + (mantissa % divisor >= divisor / 2 ? 1 : 0);
    }
    const std::uint64_t unit = kPowersOfTen[decimals];
    const std::uint64_t whole = scaled / unit;
    std::string fraction;
    if (decimals > 0) {
        fraction = std::to_string(scaled % unit);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    std::string text = whole != 0 || zeroIntegerDigit ? std::to_string(whole) : std::string();
    if (!fraction.empty()) text += '.' + fraction;
    return text;
}

// A positive double as a custom pattern sees it: first its 15 significant digits, then the
// decimal rounding of the pattern on those digits (1.005 is "1.00500000000000" and so rounds
// to 1.01, where rounding the binary value would give 1.00).
std::string fixedPatternOfDouble(double value, int decimals) {
    // As "%.14e" writes it; to_chars rounds the same way without the trip through printf.
    char text[40] = {};
    std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, 14);
    std::uint64_t mantissa = 0;
    const char* cursor = text;
    for (; *cursor != 'e' && *cursor != '\0'; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*cursor - '0');
    }
    const int exponent = *cursor == 'e' ? std::atoi(cursor + 1) : 0;
    return fixedPattern(mantissa, exponent - 14, decimals, true);
}

} // namespace

std::string formatGrouped(std::int64_t value) {
    GroupedText room;
    return std::string(writeGrouped(value, room));
}

std::string_view writeGrouped(std::int64_t value, GroupedText& room) {
    return groupedMagnitude(magnitudeOf(value), value < 0, room);
}

std::string formatGroupedOrBlank(std::int64_t value) { return value == 0 ? std::string() : formatGrouped(value); }

std::string formatCountdown(TimeSpan span) {
    if (span < TimeSpan::zero()) return "00:00:00";
    // Written by hand: the countdowns redraw every second. Each part is below 100 here.
    char text[32];
    char* at = text;
    if (span.days() > 0) {
        at = std::to_chars(at, text + 20, span.days()).ptr;
        *at++ = 'd';
        *at++ = ' ';
    }
    const int parts[3] = {span.hours(), span.minutes(), span.seconds()};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) *at++ = ':';
        *at++ = static_cast<char>('0' + parts[i] / 10);
        *at++ = static_cast<char>('0' + parts[i] % 10);
    }
    return std::string(text, at);
}

std::string formatShortKMB(std::int64_t value) {
    struct Band {
        std::int64_t from;
        int scalePower;
        int decimals;
        char suffix;
    };
    // Highest first; each takes off half a unit of its last shown digit.
    static constexpr Band kBands[] = {
        {1'000'000'000, 9, 2, 'B'}, {100'000'000, 6, 0, 'M'}, {10'000'000, 6, 1, 'M'}, {1'000'000, 6, 2, 'M'},
        {100'000, 3, 0, 'K'},       {10'000, 3, 1, 'K'},      {1'000, 3, 2, 'K'},
    };
    for (const Band& band : kBands) {
        if (value < band.from) continue;
        const auto halfUnit = static_cast<std::int64_t>(kPowersOfTen[band.scalePower - band.decimals] / 2);
        const auto shown = static_cast<std::uint64_t>(value - halfUnit);
        return fixedPattern(shown, -band.scalePower, band.decimals, false) + band.suffix;
    }
    return std::to_string(value);
}

std::string formatReturn(std::int64_t won, std::int64_t gambled) {
    if (gambled <= 0) return "0%";
    // Tenths of a percent, rounded half up, in integers so nothing is lost to a float.
    const std::int64_t tenths = won <= 0 ? 0 : (won * 2000 / gambled + 1) / 2;
    if (tenths < 1000) {
        const std::string whole = std::to_string(tenths / 10);
        return tenths % 10 == 0 ? whole + "%" : whole + "." + std::to_string(tenths % 10) + "%";
    }
    const std::int64_t percent = (tenths + 5) / 10;
    if (percent < 100'000) return formatGrouped(percent) + "%";
    // Whole thousands, millions or billions, truncated: no more digits than the line holds.
    if (percent < 100'000'000) return std::to_string(percent / 1'000) + "K%";
    if (percent < 100'000'000'000) return std::to_string(percent / 1'000'000) + "M%";
    return std::to_string(percent / 1'000'000'000) + "B%";
}

std::string formatShortKM(std::int64_t value) {
    const auto asDouble = static_cast<double>(value);
    if (value >= 100'000'000) return fixedPatternOfDouble(asDouble / 1'000'000.0, 1) + "M";
    if (value >= 1'000'000) return fixedPatternOfDouble(asDouble / 1'000'000.0, 2) + "M";
    if (value >= 100'000) return fixedPatternOfDouble(asDouble / 1'000.0, 1) + "k";
    if (value >= 1'000) return fixedPatternOfDouble(asDouble / 1'000.0, 2) + "k";
    return formatGrouped(value);
}

std::string formatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0f) return "0";

    // Enough digits to hold a float's exact decimal expansion, so the rounding below sees the
    // true value and rounds once.
    char exact[160] = {};
    const char* end = std::to_chars(exact, exact + sizeof exact - 1, static_cast<double>(std::fabs(value)),
                                    std::chars_format::scientific, 120)
                          .ptr;
    constexpr std::size_t kPrecision = 7;
    // "d.ddd...e-05": only the first kPrecision + 1 digits decide the rounding.
    std::string digits;
    for (const char* cursor = exact; digits.size() <= kPrecision; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') digits += *cursor;
    }
    const char* e = end;
    while (*e != 'e') --e;
    int exponent = std::atoi(e + 1);

    const bool roundUp = digits[kPrecision] >= '5';
    digits.resize(kPrecision);
    if (roundUp) {
        std::size_t i = kPrecision;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= static_cast<int>(kPrecision) || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) text += '.' + digits.substr(1);
        char suffix[16] = {};
        std::snprintf(suffix, sizeof suffix, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + suffix;
    }
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
}

} // namespace glim
