#pragma once
// The frame on the renderer as a PNG: only the canvas, not the letterbox bars, so the picture
// is 9:16 whatever the window's shape. Call after drawing and before presenting: a GPU
// renderer's back buffer is undefined once presented.
#include <filesystem>

#include "common/Result.h"

struct SDL_Renderer;

namespace glim {

class Letterbox;

class Screenshot {
public:
    // Written beside the target first and then moved into place, so a failed write never
    // leaves half a picture under the name asked for. Only a new name or a regular file is
    // replaced: a folder, FIFO, device or socket there is refused with a message.
    [[nodiscard]] static Result<void> save(SDL_Renderer* renderer, const Letterbox& canvas,
                                           const std::filesystem::path& file);
};

} // namespace glim
