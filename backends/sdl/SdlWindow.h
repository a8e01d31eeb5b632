#pragma once
// The game's portrait window and its renderer: hardware accelerated where there is a GPU
// driver, the software renderer otherwise. No vsync: the loop draws only when something changed.
#include <memory>
#include <string>

#include "common/Result.h"
#include "platform/Vec.h"

struct SDL_Window;
struct SDL_Renderer;

namespace glim {

class SdlWindow {
public:
    // Later: made hidden, shown by show() once there is something to draw in it.
    enum class Shown { Now, Later };
    // SDL's video subsystem must be up.
    [[nodiscard]] static Result<std::unique_ptr<SdlWindow>> open(int width, int height, Shown shown = Shown::Now,
                                                                 const std::string& title = "Glimmerhold");
    void show();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    // In window points, as mouse and touch events report positions.
    [[nodiscard]] Vec2 windowSize() const;
    // In the renderer's pixels (larger than the window on a high-density display).
    [[nodiscard]] Vec2 outputSize() const;
    [[nodiscard]] bool isSoftware() const { return software_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool software)
        : window_(window), renderer_(renderer), software_(software) {}

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

} // namespace glim
