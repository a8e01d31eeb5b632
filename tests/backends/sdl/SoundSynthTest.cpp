#include "backends/sdl/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace glim {
namespace {

struct ClipCase {
    std::string_view name;
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
};

// How long each sound may last for where the game plays it.
constexpr ClipCase kClips[] = {
    {"click", 0.03, 0.12},  {"reelSpin", 0.5, 1.0}, {"reelStop", 0.1, 0.4},
    {"coinWin", 0.4, 1.2}, {"bigWin", 1.0, 1.5},
};

double dbfs(double level) { return 20.0 * std::log10(level / 32767.0); }

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

double rmsOf(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t v : samples) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int largestStep(const std::vector<std::int16_t>& samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

class SoundSynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthClip, LastsAsLongAsItsMomentInTheGame) {
    const auto samples = SoundSynth::synthesize(GetParam().name);
    const double seconds = static_cast<double>(samples.size()) / SoundSynth::kSampleRate;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(SoundSynthClip, LeavesHeadroomAndIsAudible) {
    const auto samples = SoundSynth::synthesize(GetParam().name);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(dbfs(peakOf(samples)), -1.0);
    EXPECT_GT(dbfs(rmsOf(samples)), -40.0);
}

// A first or last sample far from zero is heard as a click when the sound starts or ends.
TEST_P(SoundSynthClip, StartsAndEndsNearSilence) {
    const auto samples = SoundSynth::synthesize(GetParam().name);
    ASSERT_FALSE(samples.empty());
    constexpr int kNearZero = 328; // 1% of full scale
    EXPECT_LE(std::abs(samples.front()), kNearZero);
    EXPECT_LE(std::abs(samples.back()), kNearZero);
}

TEST_P(SoundSynthClip, IsTheSameEveryTime) {
    EXPECT_EQ(SoundSynth::synthesize(GetParam().name), SoundSynth::synthesize(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundSynthClip, ::testing::ValuesIn(kClips),
                         [](const auto& clip) { return std::string(clip.param.name); });

TEST(SoundSynth, EveryNamedClipIsCovered) {
    const auto names = SoundSynth::clipNames();
    ASSERT_EQ(names.size(), std::size(kClips));
    for (const auto& clip : kClips) EXPECT_NE(std::find(names.begin(), names.end(), clip.name), names.end());
}

// Played on repeat, the jump from the last sample back to the first must be no bigger than the
// clip's own steps, or every lap of the reels clicks.
TEST(SoundSynth, SpinLoopRepeatsWithoutASeam) {
    ASSERT_TRUE(SoundSynth::isLoop("reelSpin"));
    const auto samples = SoundSynth::synthesize("reelSpin");
    ASSERT_GT(samples.size(), 2u);
    const int seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, largestStep(samples));
    EXPECT_LE(seam, 328);

    // The clip is periodic, not faded: its loudness at the seam matches its middle.
    const std::size_t window = samples.size() / 10;
    const std::vector<std::int16_t> head(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(window));
    const std::vector<std::int16_t> middle(samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2),
                                           samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2 + window));
    EXPECT_GT(rmsOf(head), 0.5 * rmsOf(middle));
}

TEST(SoundSynth, OnlyTheSpinLoops) {
    for (const auto& clip : kClips) EXPECT_EQ(SoundSynth::isLoop(clip.name), clip.name == "reelSpin") << clip.name;
}

TEST(SoundSynth, UnknownClipIsEmpty) {
    EXPECT_TRUE(SoundSynth::synthesize("").empty());
    EXPECT_TRUE(SoundSynth::synthesize("ReelSpin").empty());
    EXPECT_FALSE(SoundSynth::isLoop("nope"));
}

} // namespace
} // namespace glim
