#pragma once
// The eight cryptocurrencies. The values are not the unlock order of the crypto map; that is
// Constants::cryptoProgression.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glim {

enum class eCryptoCurrency : std::int32_t {
    Bitcoin = 0,
    Etherium = 1,
    Dogecoin = 2,
    Moreno = 3,
    Tether = 4,
    Cardano = 5,
    Litecoin = 6,
    Shiba = 7,
};

inline constexpr std::int32_t kCryptoCurrencyCount = 8;

// The member's name exactly as declared: saved keys are composed from it. A value outside
// the enumeration gives its decimal number, so a bad value stays visible in keys and logs.
[[nodiscard]] inline std::string toString(eCryptoCurrency value) {
    static constexpr std::array<std::string_view, kCryptoCurrencyCount> names{
        "Bitcoin", "Etherium", "Dogecoin", "Moreno", "Tether", "Cardano", "Litecoin", "Shiba",
    };
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= kCryptoCurrencyCount) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace glim
