#pragma once
// SDL's video and events held up for as long as this object lives, started before the program
// makes its first thread. SDL's X11 start reads Xlib's locale and compose tables a character at
// a time through stdio, and stdio locks every read once a process has had a second thread:
// started while the program is still single-threaded, that part takes about half as long (some
// 10 ms under Xvfb). The window starts video again for itself (SDL counts the starts), so this
// is only ever a head start.
#include <memory>

namespace glim {

class SdlVideo {
public:
    // Nothing when video cannot start here; the window's own start then says why.
    [[nodiscard]] static std::unique_ptr<SdlVideo> start();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Asks Mesa's software GL for the rasteriser threads the game wants, unless the user chose;
    // before GL loads, and best while nothing else can read the environment.
    static void chooseRasteriserThreads();

private:
    SdlVideo() = default;
};

} // namespace glim
