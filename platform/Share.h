#pragma once
// The share sheet and the store link: putting a subject and a text where the player can pass
// them on, and opening a link with the platform's handler. Both answer at once whether the
// request was handed over; neither waits for what the player does next.
#include <string_view>

#include "common/Result.h"

namespace glim {

class Share {
public:
    virtual ~Share() = default;

    virtual Result<void> shareText(std::string_view subject, std::string_view text) = 0;
    // Only links that isOpenableLink accepts reach an implementation; each checks again.
    virtual Result<void> openLink(std::string_view url) = 0;
};

// http://, https:// or market:// (the store app's own scheme) with something after it, and no
// blank or control character anywhere: a link that cannot turn into an option, a second
// argument or a local file when it is handed to the desktop.
[[nodiscard]] bool isOpenableLink(std::string_view url);

} // namespace glim
