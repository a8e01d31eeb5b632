#pragma once
// A spin as a value: what was staked and what landed, fixed the moment the spin is paid.
//
// It is saved under PrefKeys::spinInFlight in the same frame as the payment, so the save
// always holds either both or neither, and cleared in the frame that pays it out. In the save
// it is one line of text, five fields separated by single spaces:
//
//     <bet> <currency> <left> <middle> <right>        for example "500 Shiba 4 4 0"
//
// bet: the stake in coins (a positive multiple of 100); currency: the eCryptoCurrency name
// crypto wins go to; left, middle, right: the eSexPosition indexes (0-15) on the pay line.
// An empty text means no spin is in flight.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

struct SpinRecord {
    std::int32_t bet = 0;
    eCryptoCurrency currency = eCryptoCurrency::Shiba;
    std::array<int, 3> symbols{};

    [[nodiscard]] std::string toText() const;
    // Room for any record's text.
    using TextRoom = std::array<char, 64>;
    // toText written into room the caller keeps: a spin saves its record every time.
    [[nodiscard]] std::string_view writeText(TextRoom& room) const;
    // The record in text, or why the text is not one.
    [[nodiscard]] static Result<SpinRecord> parse(std::string_view text);

    friend bool operator==(const SpinRecord&, const SpinRecord&) = default;
};

} // namespace glim
