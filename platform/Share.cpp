#include "platform/Share.h"

namespace glim {

bool isOpenableLink(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://", "market://"}) {
        if (!url.starts_with(scheme) || url.size() == scheme.size()) continue;
        for (const char c : url)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
        return true;
    }
    return false;
}

} // namespace glim
