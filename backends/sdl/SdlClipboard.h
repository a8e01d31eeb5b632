#pragma once
// The system clipboard through SDL; it needs SDL's video, so only a window has one.
#include <string>

#include "common/Result.h"

namespace glim {

class SdlClipboard {
public:
    static Result<void> put(const std::string& text);
};

} // namespace glim
