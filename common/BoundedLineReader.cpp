/*
 * Takes characters straight from the stream's buffer, so the stream's own state changes only when
 * the input ends.
 */
#include "common/BoundedLineReader.h"

#include <streambuf>

namespace glim {

BoundedLineReader::Status BoundedLineReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer || !in_.good()) return Status::End;
    using Traits = std::streambuf::traits_type;
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in_.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') break;
        if (tooLong) continue;
        // Checked before the append: with maxBytes_ 3, "abc" is still a Line and "abcd" turns into
        // TooLong.
        if (line.size() >= maxBytes_) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(ch);
    }
    if (tooLong) return Status::TooLong;
    // An empty line counts as a Line, because its '\n' has already set any.
    return any ? Status::Line : Status::End;
}

} // namespace glim
