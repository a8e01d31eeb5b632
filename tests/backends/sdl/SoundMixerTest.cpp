#include "backends/sdl/SoundMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace glim {
namespace {

using Samples = std::vector<std::int16_t>;

// Mixes `frames` stereo frames and returns the left channel, checking the right matches it.
Samples mixFrames(SoundMixer& mixer, std::size_t frames) {
    Samples stereo(frames * 2, 77); // not silence, so a sample left unwritten shows
    mixer.mix(stereo);
    Samples left;
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left.push_back(stereo[2 * i]);
    }
    return left;
}

TEST(SoundMixer, TwoSoundsSum) {
    SoundMixer mixer;
    const Samples a{100, -200, 300, 400};
    const Samples b{10, 20, -30};
    ASSERT_EQ(mixer.start(a, false, SoundMixer::kMaxVolume), 0);
    ASSERT_EQ(mixer.start(b, false, SoundMixer::kMaxVolume), 1);
    EXPECT_EQ(mixFrames(mixer, 6), (Samples{110, -180, 270, 400, 0, 0}));
}

TEST(SoundMixer, TheSumClipsInsteadOfWrapping) {
    SoundMixer mixer;
    const Samples loud{30000, -30000, 20000, -20000};
    for (int i = 0; i < 3; ++i) ASSERT_GE(mixer.start(loud, false, SoundMixer::kMaxVolume), 0);
    EXPECT_EQ(mixFrames(mixer, 4), (Samples{32767, -32768, 32767, -32768}));
}

TEST(SoundMixer, VolumeScalesTowardZero) {
    struct Case {
        int volume;
        Samples expected;
    };
    const Samples clip{1000, -1000, 32767, -32768, 127, -127};
    const Case cases[] = {
        {SoundMixer::kMaxVolume, clip},
        {64, {500, -500, 16383, -16384, 63, -63}},
        {1, {7, -7, 255, -256, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0}},
        {-5, {0, 0, 0, 0, 0, 0}},      // held to the range
        {1000, clip},
    };
    for (const Case& c : cases) {
        SoundMixer mixer;
        ASSERT_GE(mixer.start(clip, false, c.volume), 0);
        EXPECT_EQ(mixFrames(mixer, clip.size()), c.expected) << "volume " << c.volume;
    }
}

TEST(SoundMixer, AFinishedSoundFreesItsChannel) {
    SoundMixer mixer;
    const Samples shortClip{1, 2, 3};
    const Samples longClip(100, 5);
    ASSERT_EQ(mixer.start(shortClip, false, SoundMixer::kMaxVolume), 0);
    ASSERT_EQ(mixer.start(longClip, false, SoundMixer::kMaxVolume), 1);
    // Ends in the middle of a buffer: the rest of its buffer is silence from it.
    EXPECT_EQ(mixFrames(mixer, 5), (Samples{6, 7, 8, 5, 5}));
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_TRUE(mixer.playing(1));
    EXPECT_EQ(mixer.start(shortClip, false, SoundMixer::kMaxVolume), 0) << "the freed channel is used first";
}

TEST(SoundMixer, ALoopStartsOverAcrossBuffers) {
    SoundMixer mixer;
    const Samples loop{1, 2, 3};
    ASSERT_EQ(mixer.start(loop, true, SoundMixer::kMaxVolume), 0);
    EXPECT_EQ(mixFrames(mixer, 4), (Samples{1, 2, 3, 1}));
    // Longer than a block of the mixer's, so the loop wraps many times within one call.
    const Samples next = mixFrames(mixer, 2000);
    for (std::size_t i = 0; i < next.size(); ++i) ASSERT_EQ(next[i], loop[(i + 1) % 3]) << i;
    EXPECT_TRUE(mixer.playing(0));
    mixer.halt(0);
    EXPECT_FALSE(mixer.anyPlaying());
    EXPECT_EQ(mixFrames(mixer, 3), (Samples{0, 0, 0}));
}

TEST(SoundMixer, AllChannelsBusyRefusesTheNextSound) {
    SoundMixer mixer;
    const Samples loop{1};
    for (int i = 0; i < SoundMixer::kChannels; ++i) ASSERT_EQ(mixer.start(loop, true, SoundMixer::kMaxVolume), i);
    EXPECT_EQ(mixer.start(loop, false, SoundMixer::kMaxVolume), -1);
    EXPECT_EQ(mixFrames(mixer, 1), (Samples{SoundMixer::kChannels}));
    mixer.halt(5);
    EXPECT_EQ(mixer.start(loop, false, SoundMixer::kMaxVolume), 5);
    mixer.haltAll();
    EXPECT_FALSE(mixer.anyPlaying());
}

TEST(SoundMixer, EmptyClipsAndUnknownChannelsDoNothing) {
    SoundMixer mixer;
    EXPECT_EQ(mixer.start({}, true, SoundMixer::kMaxVolume), -1);
    for (int channel : {-1, SoundMixer::kChannels, 1 << 30}) {
        mixer.halt(channel);
        EXPECT_FALSE(mixer.playing(channel)) << channel;
        EXPECT_EQ(mixer.volume(channel), 0) << channel;
    }
    // An odd length is half a frame at the end: it is silenced, not left as it was.
    Samples odd(3, 77);
    mixer.mix(odd);
    EXPECT_EQ(odd, (Samples{0, 0, 0}));
}

} // namespace
} // namespace glim
