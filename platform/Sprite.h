#pragma once
// A picture the scene can show: an id the front end resolves to art, and the size of its
// rectangle in pixels, which game code measures (reel symbol height, for one).
#include <string>

namespace glim {

struct Sprite {
    std::string id;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] bool empty() const { return id.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.id == b.id; }
};

} // namespace glim
