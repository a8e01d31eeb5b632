/*
 * Escapes line breaks and blanks other control characters so that text stays on one line.
 */
#include "common/OneLine.h"

namespace glim {

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Without the cast, bytes from 0x80 up would turn into spaces where char is signed.
        default: out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
        }
    }
    return out;
}

} // namespace glim
