/*
 * Hands text to the system clipboard, turning missing SDL video or SDL's own refusal into a failed
 * Result.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL.h>

namespace glim {

Result<void> SdlClipboard::put(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fail("there is no clipboard without a window");
    if (SDL_SetClipboardText(text.c_str()) != 0) return fail(std::string("the clipboard refused it: ") + SDL_GetError());
    return {};
}

} // namespace glim
