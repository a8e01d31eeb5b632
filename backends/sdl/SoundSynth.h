#pragma once
// The game's sounds, made from sines, noise and envelopes at start-up instead of shipped as files.
// Pure arithmetic: no audio library here, so the clips can be checked without a sound card.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glim {

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The clips the game asks for by name.
    [[nodiscard]] static std::span<const std::string_view> clipNames();

    // Mono 16-bit samples at kSampleRate, the same every time; empty for a clip we do not make.
    // Looping clips repeat without a seam; the others start and end at silence.
    [[nodiscard]] static std::vector<std::int16_t> synthesize(std::string_view clip);
    [[nodiscard]] static bool isLoop(std::string_view clip);
};

} // namespace glim
