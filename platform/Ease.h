#pragma once
// Easing curves as pure functions of progress t in [0, 1].
namespace glim {

enum class Ease { Linear, InCubic, OutCubic, InOutCubic };

constexpr float easeProgress(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    }
    return t;
}

// (from, to, t), the one parameter order used everywhere.
constexpr float ease(Ease kind, float from, float to, float t) { return from + (to - from) * easeProgress(kind, t); }

} // namespace glim
