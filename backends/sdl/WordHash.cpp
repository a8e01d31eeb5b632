/*
 * Folds a byte run into 64 bits: four lanes take the 32-byte blocks and are merged with the
 * length, then the remaining words and a padded tail are folded in before a final mix. So 45 bytes
 * make one block, one 8-byte word and a 5-byte tail. Words are read in the machine's own byte
 * order, so hashes compare only between machines of the same order.
 */
#include "backends/sdl/WordHash.h"

#include <bit>
#include <cstring>

namespace glim {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;

// memcpy because the bytes may not be aligned for a 64-bit read.
std::uint64_t load(const std::byte* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t mix(std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    return hash ^ (hash >> 32);
}

} // namespace

std::uint64_t wordHash(std::span<const std::byte> bytes, std::uint64_t seed) {
    const std::byte* p = bytes.data();
    std::size_t left = bytes.size();
    std::uint64_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
    for (; left >= 32; p += 32, left -= 32)
        for (int i = 0; i < 4; ++i) lanes[i] = round(lanes[i], load(p + 8 * i));
    // Different rotations make each lane's place count; a plain sum would be the same with two
    // lane values swapped.
    std::uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                         std::rotl(lanes[3], 18) + static_cast<std::uint64_t>(bytes.size());
    for (; left >= 8; p += 8, left -= 8) hash = std::rotl(hash ^ round(0, load(p)), 27) * kPrime1 + kPrime4;
    // The last few bytes, zero-padded; the length above tells "ab" from "ab\0".
    if (left > 0) {
        std::byte tail[8] = {};
        std::memcpy(tail, p, left);
        hash = std::rotl(hash ^ round(0, load(tail)), 27) * kPrime1 + kPrime4;
    }
    return mix(hash);
}

} // namespace glim
