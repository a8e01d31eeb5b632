#pragma once
// Implemented by components that react to the keyboard. Keys have no position: every active
// handler in the scene hears each key, in scene order, and decides for itself what it means.
// The front end sends the first press of a held key only, never the repeats.
#include <string_view>

namespace glim {

enum class Key { Space, Escape, Left, Right, Up, Down, Plus, Minus, Backspace, Enter };

struct KeyEvent {
    Key key = Key::Space;
    bool down = true;
};

// "space", "escape", "left", "right", "up", "down", "plus", "minus", "backspace", "enter".
[[nodiscard]] std::string_view keyName(Key key);
// The key of a name keyName gives; false for any other text.
[[nodiscard]] bool keyFromName(std::string_view name, Key& out);

class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void onKey(const KeyEvent& event) = 0;
};

} // namespace glim
