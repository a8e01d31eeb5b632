#pragma once
// Where AudioSource sends its sounds. The window build plays them through the sound card;
// headless runs use NullAudioBackend, which only keeps count.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glim {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a handle for stop and isPlaying, or -1 when nothing plays.
    virtual int play(std::string_view clip, bool loop, float volume) = 0;
    virtual void stop(int handle) = 0;
    [[nodiscard]] virtual bool isPlaying(int handle) const = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend() = default;
    // Its recent clips point into its own count.
    NullAudioBackend(const NullAudioBackend&) = delete;
    NullAudioBackend& operator=(const NullAudioBackend&) = delete;

    int play(std::string_view clip, bool loop, float volume) override;
    void stop(int handle) override;
    // Looping clips play until stopped; one-shots end at once, since nothing is heard.
    [[nodiscard]] bool isPlaying(int handle) const override;

    [[nodiscard]] int playCount(std::string_view clip) const;

private:
    using Plays = std::map<std::string, int, std::less<>>;
    Plays plays_;
    // The last clips counted: a spin plays the same few again and again, and one compare with
    // each beats a walk down the tree. Entries of a map stay put, and none is removed.
    std::array<Plays::value_type*, 4> recent_{};
    std::size_t nextRecent_ = 0;
    // Handles of the looping clips still playing: a few at most, and a spin starts and stops
    // one without an allocation.
    std::vector<int> looping_;
    int nextHandle_ = 1;
};

} // namespace glim
