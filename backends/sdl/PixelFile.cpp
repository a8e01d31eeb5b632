/*
 * Stores a rasterised picture as a fixed header followed by its raw rows, and accepts one back
 * only if every check passes. The same header builder serves three ends: the file's name, the
 * bytes written, and the header a reader expects to find. Writing sums the header and pixels and
 * moves a finished temporary file into place. Reading checks the header first, then the file's
 * size, then asks the caller for a buffer, and compares the checksum last. Numbers are copied as
 * they lie in memory, so the byte order is the machine's own.
 */
#include "backends/sdl/PixelFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "backends/sdl/WordHash.h"

namespace glim {
namespace {

constexpr char kMagic[8] = {'G', 'L', 'I', 'M', 'P', 'I', 'X', '\x1a'};
constexpr std::uint32_t kVersion = 1;
// Magic 8, version 4, two 64-bit and five 32-bit source fields, three 32-bit layout fields and the
// checksum: 68 bytes, with the checksum at 60. This sum, fillHeader and the offset in read must
// change together.
constexpr std::size_t kHeaderBytes = 8 + 4 + 8 + 8 + 5 * 4 + 3 * 4 + 8;
constexpr std::size_t kChecksumAt = kHeaderBytes - 8;
constexpr std::string_view kExtension = ".pixels";
constexpr std::string_view kTemporary = ".tmp-";
constexpr std::size_t kDigestDigits = 16;

using Header = std::array<std::byte, kHeaderBytes>;

// Copies with memcpy because fields are packed without padding: the content hash starts at offset
// 12, which is not aligned for 64 bits. There is no bounds check, so the header's size must cover
// every put.
struct Writer {
    std::byte* at;
    template <typename T> void put(const T& value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
};

struct Reader {
    const std::byte* at;
    template <typename T> T take() {
        T value{};
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
};

// Everything but the checksum, which covers these bytes as well as the pixels.
void fillHeader(Header& header, const PixelSource& source, const PixelLayout& layout) {
    Writer out{header.data()};
    std::memcpy(out.at, kMagic, sizeof kMagic);
    out.at += sizeof kMagic;
    out.put(kVersion);
    out.put(source.contentHash);
    out.put(source.contentBytes);
    out.put(source.width);
    out.put(source.height);
    out.put(source.rasteriserVersion);
    out.put(source.libraryVersion);
    out.put(source.format);
    out.put(layout.width);
    out.put(layout.height);
    out.put(layout.pitch);
}

// The header's hash is fed into the hash of the pixels, so a changed width, height or pitch alters
// the sum as well.
std::uint64_t checksum(const Header& header, std::span<const std::byte> pixels) {
    return wordHash(pixels, wordHash(std::span(header).first(kChecksumAt)));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Empty text passes, so the caller checks the length first. Capitals are refused because digest
// prints lower case.
bool isHexDigits(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

std::string PixelSource::digest() const {
    Header header{};
    // An empty layout goes in, so the name depends on the source alone and can be worked out
    // before any file is opened.
    fillHeader(header, *this, PixelLayout{});
    char digits[kDigestDigits + 1] = {};
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(wordHash(std::span(header).first(kChecksumAt))));
    return digits;
}

std::string PixelFile::nameFor(const std::string& prefix, const PixelSource& source) {
    return prefix + source.digest() + std::string(kExtension);
}

// Peels the name from the left: "art-0123456789abcdef.pixels.tmp-412-3" loses its prefix, 16
// digits, extension and temporary mark, leaving "412-3". With nothing left after the extension it
// is a finished entry.
bool PixelFile::isOwnName(const std::string& name, const std::string& prefix) {
    std::string_view rest(name);
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    if (rest.size() < kDigestDigits || !isHexDigits(rest.substr(0, kDigestDigits))) return false;
    rest.remove_prefix(kDigestDigits);
    if (!rest.starts_with(kExtension)) return false;
    rest.remove_prefix(kExtension.size());
    if (rest.empty()) return true;
    if (!rest.starts_with(kTemporary)) return false;
    rest.remove_prefix(kTemporary.size());
    return !rest.empty() && rest.find_first_not_of("0123456789-") == std::string_view::npos;
}

bool PixelFile::write(const std::filesystem::path& file, const PixelSource& source, const PixelLayout& layout,
                      std::span<const std::byte> pixels) {
    if (pixels.size() != layout.bytes()) return false;
    Header header{};
    fillHeader(header, source, layout);
    const std::uint64_t sum = checksum(header, pixels);
    std::memcpy(header.data() + kChecksumAt, &sum, sizeof sum);

    // Unique per process and call: two threads, or two games, may write the same picture.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    // The temporary name extends the final one, so both lie in one folder and the rename stays
    // within one file system.
    temporary += std::string(kTemporary) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    bool written = false;
    if (File out{std::fopen(temporary.c_str(), "wb")}) {
        written = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size() &&
                  std::fwrite(pixels.data(), 1, pixels.size(), out.get()) == pixels.size();
        // Closing can still fail while flushing buffered bytes, so it decides success too. It
        // stands first in the condition so that it runs after a failed write, and release() keeps
        // FileCloser from closing twice.
        written = std::fclose(out.release()) == 0 && written;
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool PixelFile::read(const std::filesystem::path& file, const PixelSource& source,
                     const std::function<std::byte*(const PixelLayout&)>& into) {
    File in{std::fopen(file.c_str(), "rb")};
    if (!in) return false;
    Header header{};
    if (std::fread(header.data(), 1, header.size(), in.get()) != header.size()) return false;
    // Skips to offset 48, where the layout begins. The whole header has been read by now, so the
    // takes stay inside it.
    Reader fields{header.data() + sizeof kMagic + sizeof kVersion + 2 * sizeof(std::uint64_t) + 5 * sizeof(std::uint32_t)};
    PixelLayout layout;
    layout.width = fields.take<std::uint32_t>();
    layout.height = fields.take<std::uint32_t>();
    layout.pitch = fields.take<std::uint32_t>();
    const auto storedSum = fields.take<std::uint64_t>();
    // The header as this source would have it: magic, version and source compared in one go.
    Header expected{};
    fillHeader(expected, source, layout);
    // The layout in expected came from the file itself, so it cannot cause a mismatch here; the
    // size check and the checksum cover it.
    if (std::memcmp(expected.data(), header.data(), kChecksumAt) != 0) return false;
    // The file must hold exactly the rows the header promises, before anything is allocated.
    struct stat status {};
    // Asks the open handle, not the path, so a rename in between cannot swap the file being
    // checked. The 64-bit product of two 32-bit values plus 68 cannot overflow.
    if (::fstat(::fileno(in.get()), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != kHeaderBytes + std::uint64_t{layout.pitch} * layout.height)
        return false;
    if (layout.width == 0 || layout.height == 0 || layout.pitch < layout.width) return false;
    std::byte* pixels = into(layout);
    if (!pixels) return false;
    if (std::fread(pixels, 1, layout.bytes(), in.get()) != layout.bytes()) return false;
    return checksum(header, std::span<const std::byte>(pixels, layout.bytes())) == storedSum;
}

} // namespace glim
