#include "backends/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/Input.h"

namespace glim {

int SdlInput::fingerPointer(std::int64_t finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, so ids stay small however many touches come and go.
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [f, p] : fingers_)
            if (p == id) { taken = true; ++id; break; }
    }
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& event, Vec2 windowSize) {
    const Letterbox box(windowSize);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        const Vec2 at = box.toCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            input_->pointerDown(at, 0);
            return true;
        }
        if (!mouseDown_) return false;
        mouseDown_ = false;
        input_->pointerUp(at, 0);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        input_->pointerMove(box.toCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}), 0);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        // Finger positions are fractions of the window.
        const Vec2 at = box.toCanvas({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y});
        const std::int64_t finger = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            input_->pointerDown(at, fingerPointer(finger, true));
            return true;
        }
        const int id = fingerPointer(finger, false);
        if (id < 0) return false;
        if (event.type == SDL_FINGERMOTION) {
            input_->pointerMove(at, id);
        } else {
            input_->pointerUp(at, id);
            fingers_.erase(finger);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace glim
