#include "backends/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/Log.h"

namespace glim {
namespace {

// Chooses SDL's audio driver for one test and puts the caller's choice back afterwards.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_) ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> previous_;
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
    ASSERT_GE(audio->play("reelSpin", true, 0.5f), 0);
    int playing = 0;
    for (int channel = 0; channel < SdlAudio::kChannels; ++channel) {
        if (!Mix_Playing(channel)) continue;
        ++playing;
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    }
    EXPECT_EQ(playing, 1);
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
    EXPECT_EQ(Mix_Volume(click % SdlAudio::kChannels, -1), MIX_MAX_VOLUME / 4);
    // Every channel came back, not the mixer's default eight.
    EXPECT_EQ(Mix_AllocateChannels(-1), SdlAudio::kChannels);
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
        {1.0f, 1.0f, MIX_MAX_VOLUME}, {0.5f, 0.5f, MIX_MAX_VOLUME / 4}, {2.0f, 1.0f, MIX_MAX_VOLUME},
        {-1.0f, 1.0f, 0},             {1.0f, 0.0f, 0},                  {std::nanf(""), 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlAudio::mixerVolume(c.volume, c.master), c.expected) << c.volume << " x " << c.master;
}

} // namespace
} // namespace glim
