#pragma once
// Mouse and touch events to the engine's pointer input, in canvas units. The left mouse button
// is pointer 0; each finger gets its own pointer id from 1 while it is down. Moves are sent
// only while a button or finger is down: the game has no hover. The mouse events SDL makes
// up from touches (and the touches it makes up from the mouse) are dropped, so one press is
// never seen twice. Space, Escape, the arrows and +/- go to the engine as keys, without their
// repeats (Backspace repeats); typed text goes to the focused text input.
#include <cstdint>
#include <map>

#include "backends/sdl/Letterbox.h"

union SDL_Event;

namespace glim {

class Input;

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(&input) {}

    // windowSize in window points, as events report positions. True when the event was
    // passed on to the engine.
    bool handle(const SDL_Event& event, Vec2 windowSize);

private:
    int fingerPointer(std::int64_t finger, bool create);

    Input* input_;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
};

} // namespace glim
