/*
 * Maps each key to its text name and back, with the switch in keyName as the one table of
 * spellings.
 */
#include "platform/KeyHandler.h"

namespace glim {

std::string_view keyName(Key key) {
    switch (key) {
    case Key::Space: return "space";
    case Key::Escape: return "escape";
    case Key::Left: return "left";
    case Key::Right: return "right";
    case Key::Up: return "up";
    case Key::Down: return "down";
    case Key::Plus: return "plus";
    case Key::Minus: return "minus";
    case Key::Backspace: return "backspace";
    case Key::Enter: return "enter";
    }
    return "space";
}

bool keyFromName(std::string_view name, Key& out) {
    // Tries each listed key through keyName, so a key missing here has a name that is never read
    // back. On failure out keeps its old value.
    for (Key k : {Key::Space, Key::Escape, Key::Left, Key::Right, Key::Up, Key::Down, Key::Plus, Key::Minus, Key::Backspace, Key::Enter}) {
        if (keyName(k) == name) {
            out = k;
            return true;
        }
    }
    return false;
}

} // namespace glim
