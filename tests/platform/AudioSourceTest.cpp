/*
 * Checks that an AudioSource starts, stops, restarts and scales its sounds correctly through the
 * audio backend. The first tests use the fixture's silent backend, which keeps a play count for
 * each clip name. The later ones build their own Engine around a counting backend, to see how many
 * sounds are left running and at what volume they were started.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/AudioBackend.h"
#include "platform/AudioSource.h"
#include "platform/PlayerSettings.h"

namespace glim::test {
namespace {

class AudioSourceTest : public EngineFixture {
protected:
    AudioSource& source(const std::string& clip, bool loop) {
        AudioSource& s = engine.root().createChild(clip).addComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // A cast to a reference throws std::bad_cast if the engine holds some other backend, so a
    // wrong set-up cannot go on unnoticed.
    NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(engine.audio()); }
};

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndAOneShotEndsAtOnceHeadless) {
    AudioSource& music = source("reelSpin", true);
    AudioSource& ding = source("coinDing", false);
    EXPECT_FALSE(music.isPlaying());
    music.play();
    ding.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(ding.isPlaying());
    music.stop();
    // A second stop on a silent source must do no harm.
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClipAndCountsEachPlay) {
    AudioSource& music = source("reelSpin", true);
    music.play();
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.playCount(), 2);
    EXPECT_EQ(backend().playCount("reelSpin"), 2);
    EXPECT_EQ(backend().playCount("never"), 0);
}

// Counts the sounds the card would be playing.
class CountingAudio : public AudioBackend {
public:
    int play(std::string_view, bool, float volume) override {
        lastVolume = volume;
        ++sounding;
        return next++;
    }
    // The handle is ignored and the count just drops, so a stop without a matching play would show
    // as a wrong total.
    void stop(int) override { --sounding; }
    [[nodiscard]] bool isPlaying(int) const override { return sounding > 0; }
    int sounding = 0;
    int next = 0;
    float lastVolume = -1.0f;
};

TEST(AudioSource, ARestartStopsTheSoundItReplaces) {
    // Declared before the engine, which keeps a pointer to it, so it is destroyed after the
    // engine.
    CountingAudio audio;
    Engine engine{Services{nullptr, nullptr, nullptr, &audio}};
    AudioSource& music = engine.root().createChild("music").addComponent<AudioSource>();
    music.loop = true;
    music.play();
    music.play();
    music.play();
    // Three plays and one sound left means each restart stopped the one before.
    EXPECT_EQ(audio.sounding, 1);
    music.stop();
    EXPECT_EQ(audio.sounding, 0);
}

// The settings screen's volume scales every clip's own, from the next sound on.
TEST(AudioSource, TheSettingsVolumeScalesEachSound) {
    CountingAudio audio;
    MemoryPlayerSettings settings;
    Services services{nullptr, nullptr, nullptr, &audio};
    services.settings = &settings;
    Engine engine{services};
    AudioSource& click = engine.root().createChild("click").addComponent<AudioSource>();
    click.volume = 0.8f;
    click.play();
    EXPECT_FLOAT_EQ(audio.lastVolume, 0.8f);
    (void)settings.setVolume(0.5f);
    click.play();
    // The clip's 0.8 times the setting's 0.5.
    EXPECT_FLOAT_EQ(audio.lastVolume, 0.4f);
    (void)settings.setVolume(0.0f);
    click.play();
    EXPECT_EQ(audio.lastVolume, 0.0f);
}

} // namespace
} // namespace glim::test
