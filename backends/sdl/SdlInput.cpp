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

namespace {

// The keys the game knows; + also on the = key, where it sits without Shift on most layouts.
bool gameKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: key = Key::Plus; return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: key = Key::Minus; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    default: return false;
    }
}

} // namespace

bool SdlInput::handle(const SDL_Event& event, Vec2 windowSize) {
    const Letterbox box(windowSize);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = Key::Space;
        if (!gameKey(event.key.keysym.sym, key)) return false;
        // A held key repeats; the game wants its first press and its release only, except
        // Backspace, which keeps deleting while it is held, as in any text field.
        if (event.key.repeat && key != Key::Backspace) return false;
        if (event.type == SDL_KEYDOWN) input_->keyDown(key);
        else input_->keyUp(key);
        return true;
    }
    case SDL_TEXTINPUT:
        // The characters a key press typed, after the keyboard layout: for a text input.
        input_->text(event.text.text);
        return true;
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
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const Vec2 at = box.toCanvas({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)});
        input_->wheel(at, flip * event.wheel.preciseY);
        return true;
    }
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
