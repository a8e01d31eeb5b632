#pragma once
// The first half of opening the game's window, which needs no game: SDL's video, SDL2_ttf and
// SDL2_image started, then the window and its renderer made, hidden. The slow part (the GL
// driver's start) can so run while another thread makes the game and its first frame's art;
// the front end shows the window once that is ready, so a game that cannot start never shows
// one. Whatever the front end does not take over is closed with this object.
#include <memory>
#include <string>

#include "backends/sdl/FrontEndOptions.h"
#include "common/Result.h"

namespace glim {

class SdlWindow;

class WindowOpening {
public:
    // SDL's video and the libraries; a failure is kept for makeWindow to report.
    [[nodiscard]] static WindowOpening begin();
    [[nodiscard]] Result<void> makeWindow(const FrontEndOptions& options);

    WindowOpening(WindowOpening&& other) noexcept;
    WindowOpening& operator=(WindowOpening&&) = delete;
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;
    ~WindowOpening();

    [[nodiscard]] bool fontsReady() const { return ttfStarted_; }

    // For the front end, which closes them in its own order.
    struct Parts {
        std::unique_ptr<SdlWindow> window;
        bool videoStarted = false;
        bool ttfStarted = false;
        bool imageStarted = false;
    };
    [[nodiscard]] Parts takeParts();

private:
    WindowOpening() = default;

    std::unique_ptr<SdlWindow> window_;
    std::string videoError_;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    bool imageStarted_ = false;
};

} // namespace glim
