#include "backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "backends/sdl/SoundSynth.h"
#include "platform/Log.h"

namespace glim {
namespace {

// Sets one environment variable for a test and puts the caller's value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous_) ::setenv(name_.c_str(), previous_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Chooses SDL's audio driver for one test.
class ScopedAudioDriver : public ScopedEnv {
public:
    explicit ScopedAudioDriver(const char* driver) : ScopedEnv("SDL_AUDIODRIVER", driver) {}
};

// SDL's dummy driver mixes in real time without a sound card, as on a build machine.
class SdlAudioDummy : public ::testing::Test {
protected:
    void SetUp() override {
        audio = SdlAudio::open(0.5f);
        ASSERT_FALSE(audio->silent()) << "the dummy driver should open";
    }
    ScopedAudioDriver driver{"dummy"};
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioDummy, HandlesPlayAndStopTheirOwnSound) {
    const int spin = audio->play("reelSpin", true, 1.0f);
    const int coin = audio->play("coinWin", true, 1.0f);
    ASSERT_GE(spin, 0);
    ASSERT_GE(coin, 0);
    EXPECT_NE(spin, coin);
    EXPECT_TRUE(audio->isPlaying(spin));
    EXPECT_TRUE(audio->isPlaying(coin));

    audio->stop(spin);
    EXPECT_FALSE(audio->isPlaying(spin));
    EXPECT_TRUE(audio->isPlaying(coin));
    audio->stop(spin); // stopping twice is harmless
    EXPECT_TRUE(audio->isPlaying(coin));
}

// The spin loop is stopped and restarted every spin; an old handle must not silence the new one,
// though both land on the same mixer channel.
TEST_F(SdlAudioDummy, StaleHandleLeavesTheNewerSoundAlone) {
    const int first = audio->play("reelSpin", true, 1.0f);
    audio->stop(first);
    const int second = audio->play("reelSpin", true, 1.0f);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);

    audio->stop(first);
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second));
}

TEST_F(SdlAudioDummy, OneShotEndsByItself) {
    const int click = audio->play("click", false, 1.0f);
    ASSERT_GE(click, 0);
    // The click lasts well under a second; give a loaded machine plenty of slack.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->isPlaying(click) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio->isPlaying(click));
}

TEST_F(SdlAudioDummy, ClipVolumeIsScaledByTheMaster) {
    const int spin = audio->play("reelSpin", true, 0.5f);
    ASSERT_GE(spin, 0);
    EXPECT_EQ(audio->volumeOf(spin), SoundMixer::kMaxVolume / 4);
}

TEST_F(SdlAudioDummy, RunningOutOfChannelsRefusesInsteadOfStealing) {
    std::set<int> handles;
    for (int i = 0; i < SdlAudio::kChannels; ++i) handles.insert(audio->play("reelSpin", true, 1.0f));
    EXPECT_EQ(handles.size(), static_cast<std::size_t>(SdlAudio::kChannels));
    EXPECT_EQ(handles.count(-1), 0u);

    EXPECT_EQ(audio->play("click", false, 1.0f), -1);
    for (int handle : handles) EXPECT_TRUE(audio->isPlaying(handle));

    audio->stop(*handles.begin());
    EXPECT_GE(audio->play("click", false, 1.0f), 0);
}

// The device is let go after a silence and the next sound opens it again before it plays, at its
// own volume, while handles from before the close stay dead.
TEST_F(SdlAudioDummy, SoundAfterTheDeviceWasLetGoStillPlays) {
    const int before = audio->play("reelSpin", true, 1.0f);
    ASSERT_GE(before, 0);
    const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
    audio->closeIfIdle(later);
    EXPECT_TRUE(audio->deviceOpen()) << "a sound still plays";

    audio->stop(before);
    audio->closeIfIdle(later + std::chrono::hours(1));
    ASSERT_FALSE(audio->deviceOpen());
    EXPECT_FALSE(audio->isPlaying(before));

    const int click = audio->play("click", false, 0.5f);
    ASSERT_GE(click, 0);
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_TRUE(audio->isPlaying(click));
    EXPECT_FALSE(audio->isPlaying(before));
    EXPECT_EQ(audio->volumeOf(click), SoundMixer::kMaxVolume / 4);
    // Just played: not silent, whatever the clock says.
    audio->closeIfIdle(std::chrono::steady_clock::now());
    EXPECT_TRUE(audio->deviceOpen());
}

TEST_F(SdlAudioDummy, UnknownClipsAndHandlesDoNothing) {
    EXPECT_EQ(audio->play("fanfare", false, 1.0f), -1);
    for (int handle : {-1, 0, 3, 1 << 30}) {
        audio->stop(handle);
        EXPECT_FALSE(audio->isPlaying(handle)) << handle;
    }
}

TEST(SdlAudio, WithoutADeviceWarnsOnceAndPlaysSilent) {
    ScopedAudioDriver driver("nonexistent");
    MemoryLogSink log;
    ScopedLogSink scoped(&log);

    auto audio = SdlAudio::open();
    EXPECT_TRUE(audio->silent());
    const int handle = audio->play("reelSpin", true, 1.0f);
    EXPECT_EQ(handle, -1);
    audio->stop(handle);
    EXPECT_FALSE(audio->isPlaying(handle));
    EXPECT_EQ(audio->play("click", false, 1.0f), -1);
    audio.reset();

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].message.find("no audio device: "), std::string::npos) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find("; the game plays silent"), std::string::npos) << log.lines[0].message;
}

// A silent run must leave SDL as it found it, so the next open can still find a device.
TEST(SdlAudio, OpensAgainAfterAFailedOpen) {
    {
        ScopedAudioDriver driver("nonexistent");
        MemoryLogSink log;
        ScopedLogSink scoped(&log);
        EXPECT_TRUE(SdlAudio::open()->silent());
    }
    ScopedAudioDriver driver("dummy");
    auto audio = SdlAudio::open();
    EXPECT_FALSE(audio->silent());
    EXPECT_GE(audio->play("reelStop", false, 1.0f), 0);
}

TEST(SdlAudio, MixerVolumeClampsToTheMixersRange) {
    struct Case {
        float volume, master;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, SoundMixer::kMaxVolume}, {0.5f, 0.5f, SoundMixer::kMaxVolume / 4}, {2.0f, 1.0f, SoundMixer::kMaxVolume},
        {-1.0f, 1.0f, 0},             {1.0f, 0.0f, 0},                  {std::nanf(""), 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlAudio::mixerVolume(c.volume, c.master), c.expected) << c.volume << " x " << c.master;
}

// SDL's disk driver writes what the device was handed to a file, in real time: what the mixer
// made from a clip, through SDL's own callback, is what a sound card would have played.
TEST(SdlAudio, TheDeviceIsHandedTheClipAtItsVolume) {
    // A name of this process's own: two runs of the suite at once must not write one file.
    const std::string path = ::testing::TempDir() + "glim-sdlaudio-disk-" + std::to_string(::getpid()) + ".raw";
    ScopedAudioDriver driver("disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
    {
        auto audio = SdlAudio::open(0.5f);
        ASSERT_FALSE(audio->silent());
        const int click = audio->play("click", false, 0.5f);
        ASSERT_GE(click, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio->isPlaying(click) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(audio->isPlaying(click));
        // Let the buffer the click ended in, and a silent one after it, reach the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    std::remove(path.c_str());

    // A quarter of the clip's level, scaled as the mixer scales, on both sides of each frame.
    std::vector<std::int16_t> expected;
    for (std::int16_t v : SoundSynth::synthesize("click"))
        expected.push_back(static_cast<std::int16_t>(v * (SoundMixer::kMaxVolume / 4) / SoundMixer::kMaxVolume));
    const auto heard = [](auto first, auto last) { return std::find_if(first, last, [](std::int16_t v) { return v != 0; }); };
    const auto start = heard(written.begin(), written.end());
    ASSERT_NE(start, written.end()) << "the device was handed only silence";
    const auto from = static_cast<std::size_t>(start - written.begin());
    const auto skip = static_cast<std::size_t>(heard(expected.begin(), expected.end()) - expected.begin());
    ASSERT_GE(written.size(), from + 2 * (expected.size() - skip));
    for (std::size_t i = skip; i < expected.size(); ++i) {
        const std::size_t at = from + 2 * (i - skip);
        ASSERT_EQ(written[at], expected[i]) << "sample " << i;
        ASSERT_EQ(written[at + 1], expected[i]) << "sample " << i;
    }
    // Silence after the clip: it ended and freed its channel.
    const std::size_t after = from + 2 * (expected.size() - skip);
    EXPECT_EQ(heard(written.begin() + static_cast<std::ptrdiff_t>(after), written.end()), written.end());
}

} // namespace
} // namespace glim
