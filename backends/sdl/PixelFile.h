#pragma once
// One rasterised picture on disk: a header (magic, format version, what the pixels were made
// from, their layout, a checksum of them), then the rows exactly as they lie in memory. Reading
// checks all of it, so a file cut short, damaged, of an older format or made from anything else
// is refused rather than drawn. Knows nothing of SDL: the caller says what decides the pixels.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace glim {

// Everything that decides a picture's pixels.
struct PixelSource {
    // The art file's bytes.
    std::uint64_t contentHash = 0;
    std::uint64_t contentBytes = 0;
    // The size asked of the rasteriser.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The rasteriser's and its library's versions, and the pixel format it gives.
    std::uint32_t rasteriserVersion = 0;
    std::uint32_t libraryVersion = 0;
    std::uint32_t format = 0;
    bool operator==(const PixelSource&) const = default;
    // 16 hex digits of a hash of all the fields: the file's name is made from it.
    [[nodiscard]] std::string digest() const;
};

// The picture as made: its size and the bytes from one row to the next.
struct PixelLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t pitch = 0;
    [[nodiscard]] std::size_t bytes() const { return std::size_t{pitch} * height; }
};

namespace PixelFile {

// Written to a temporary file beside it, then renamed over file, so no reader sees half of one.
// False on any failure; the temporary file is not left behind.
[[nodiscard]] bool write(const std::filesystem::path& file, const PixelSource& source, const PixelLayout& layout,
                         std::span<const std::byte> pixels);

// When file holds a picture made from source, asks `into` for a buffer of layout.bytes() for
// it (nullptr: "not that layout") and reads the pixels there. True only when the pixels came
// whole and match their checksum; the buffer's content is undefined otherwise.
[[nodiscard]] bool read(const std::filesystem::path& file, const PixelSource& source,
                        const std::function<std::byte*(const PixelLayout&)>& into);

// Whether a file name is one of this format's files or their temporary files.
[[nodiscard]] bool isOwnName(const std::string& name, const std::string& prefix);
// The name of the file for a source: prefix, its digest, ".pixels".
[[nodiscard]] std::string nameFor(const std::string& prefix, const PixelSource& source);

} // namespace PixelFile
} // namespace glim
