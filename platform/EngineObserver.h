#pragma once
// Watches what reaches the engine from outside the game, in the order it arrives: each frame
// with its length, each delivery of input, a trip to the background and back, time that passed
// without frames, the focus given to a text input. A session recorder is one; the game itself never needs one.
#include <vector>

#include "platform/Input.h"

namespace glim {

class TextInput;

class EngineObserver {
public:
    enum class Step { Frame, Dispatch, Pause, Resume, Focus };

    virtual ~EngineObserver() = default;
    // A step begins and ends; a dispatch inside a frame is nested in it.
    virtual void stepStarting(Step step, float dt) = 0;
    virtual void stepEnded() = 0;
    // The events a dispatch hands out, before any is delivered.
    virtual void inputDispatching(const std::vector<Input::Pending>& events) = 0;
    // Added to the monotonic time before the next frame (only a positive amount).
    virtual void timePassed(double seconds) = 0;
    // A text input is given the keyboard's focus (nullptr: none has it), in a Focus step.
    virtual void focusing(const TextInput* input) = 0;
};

} // namespace glim
