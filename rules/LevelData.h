#pragma once
// A level with the experience still missing to the next one. Kept for the interface; the
// level the game uses is the crypto-map position (SpriteManager::calculateLevel).
#include <cstdint>

namespace glim {

struct LevelData {
    std::int32_t level = 0;
    float expLeft = 0.0f;
};

} // namespace glim
