#pragma once
// A fast 64-bit hash of a byte run, eight bytes at a time in four independent lanes, so a
// screenful of pixels (megabytes) checks in about a millisecond. Not for anything an attacker
// chooses: it tells a file that is whole from one that is cut short or damaged.
#include <cstddef>
#include <cstdint>
#include <span>

namespace glim {

[[nodiscard]] std::uint64_t wordHash(std::span<const std::byte> bytes, std::uint64_t seed = 0);

} // namespace glim
