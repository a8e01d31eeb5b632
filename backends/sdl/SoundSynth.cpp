#include "backends/sdl/SoundSynth.h"

// [SECTION] building blocks: noise, filters, decaying partials, fades, normalising
// [SECTION] the clips: click, reelSpin, reelStop, coinWin, bigWin
// [SECTION] public entry points

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace glim {
namespace {

// ---------------------------------------------------------------- [SECTION] building blocks

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundSynth::kSampleRate;

using Buffer = std::vector<float>;

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// xorshift32: the same noise on every platform, which std:: distributions do not promise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
    }
    double uniform(double low, double high) { return low + (high - low) * (next() * 0.5 + 0.5); }

private:
    std::uint32_t state_ = 1;
};

// RBJ cookbook band-pass (0 dB peak), enough to colour noise into clacks and whirrs.
class BandPass {
public:
    BandPass(double freq, double q) {
        const double w = 2.0 * kPi * freq / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = -a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Where a sound lands in a buffer. A wrapping voice continues from the start of the buffer, which
// is how a looping clip gets sounds that straddle its seam.
struct Placement {
    double start = 0.0;
    bool wrap = false;
};

// Runs `sample(n, t)` for each sample of a voice until its envelope has died out.
template <class Voice>
void render(Buffer& out, Placement at, double decay, Voice&& sample) {
    const int size = static_cast<int>(out.size());
    const int first = samplesFor(at.start);
    const int length = std::min(size, samplesFor(decay * 12.0)); // e^-12: far below one LSB
    for (int n = 0; n < length; ++n) {
        int index = first + n;
        if (index >= size) {
            if (!at.wrap) break;
            index -= size;
        }
        out[static_cast<std::size_t>(index)] += static_cast<float>(sample(n, n / kRate));
    }
}

double attackRamp(double t, double attack) { return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack); }

// A sine gliding from `from` to `to` Hz with an exponential decay; from == to is a plain partial.
void addSweep(Buffer& out, Placement at, double from, double to, double glide, double amp, double decay,
              double attack = 0.002) {
    // Exponentials stepped by a constant factor a sample: the same curve, without exp() per sample.
    double phase = 0.0;
    double level = amp;
    double offset = from - to;
    const double fall = std::exp(-1.0 / (decay * kRate));
    const double settle = std::exp(-1.0 / (glide * kRate));
    render(out, at, decay, [&](int, double t) {
        const double value = level * attackRamp(t, attack) * std::sin(phase);
        phase += 2.0 * kPi * (to + offset) / kRate;
        level *= fall;
        offset *= settle;
        return value;
    });
}

void addPartial(Buffer& out, Placement at, double freq, double amp, double decay, double attack = 0.002) {
    addSweep(out, at, freq, freq, 1.0, amp, decay, attack);
}

// Band-passed noise with a sharp attack: the body of clicks, clacks and ticks.
void addNoiseBurst(Buffer& out, Placement at, std::uint32_t seed, double centre, double q, double amp, double decay,
                   double attack = 0.0005) {
    Noise noise(seed);
    BandPass filter(centre, q);
    double level = amp;
    const double fall = std::exp(-1.0 / (decay * kRate));
    render(out, at, decay, [&](int, double t) {
        const double value = level * attackRamp(t, attack) * filter.process(noise.next());
        level *= fall;
        return value;
    });
}

// Raised-cosine fades, so a one-shot starts and ends on silence whatever is in it.
void applyFades(Buffer& out, double fadeIn, double fadeOut) {
    const int size = static_cast<int>(out.size());
    const int in = std::min(size, samplesFor(fadeIn));
    const int outLength = std::min(size, samplesFor(fadeOut));
    for (int i = 0; i < in; ++i) out[static_cast<std::size_t>(i)] *= static_cast<float>(attackRamp(i, in));
    for (int i = 0; i < outLength; ++i)
        out[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(attackRamp(i, outLength));
}

// Scales to a chosen peak below full scale: every clip keeps headroom for the mixer's sums.
std::vector<std::int16_t> normalise(const Buffer& in, double peakDbfs) {
    float peak = 0.0f;
    for (float v : in) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> out(in.size(), 0);
    if (peak <= 0.0f) return out;
    const double gain = std::pow(10.0, peakDbfs / 20.0) * 32767.0 / peak;
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(in[i] * gain));
    return out;
}

// ---------------------------------------------------------------- [SECTION] the clips

// A bet button: a bright tick with a little body, about 70 ms.
Buffer click() {
    Buffer out(static_cast<std::size_t>(samplesFor(0.07)), 0.0f);
    addPartial(out, {}, 2400.0, 0.6, 0.006, 0.0005);
    addPartial(out, {}, 1200.0, 0.3, 0.012, 0.0005);
    addNoiseBurst(out, {}, 0x1234u, 5000.0, 1.0, 0.8, 0.003);
    applyFades(out, 0.001, 0.015);
    return out;
}

// Reels turning: a motor hum, a band of whirring noise and the detent ticks of the strips, all
// periodic in the loop's length so the clip repeats without a seam.
Buffer reelSpin() {
    constexpr double kLoop = 0.6; // 110 Hz and 5 Hz both fit a whole number of cycles
    constexpr int kTicks = 12;
    const int size = samplesFor(kLoop);
    Buffer out(static_cast<std::size_t>(size), 0.0f);

    // The noise is filtered round the loop twice and the second lap kept: the filter has then
    // forgotten its start, so the last sample flows into the first.
    Noise noise(0xBEEFu);
    Buffer white(out.size());
    for (float& v : white) v = noise.next();
    BandPass whirr(700.0, 0.7);
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double filtered = whirr.process(white[i]);
            if (lap == 1) out[i] = static_cast<float>(filtered);
        }

    for (int i = 0; i < size; ++i) {
        const double t = i / kRate;
        const double wobble = 0.75 + 0.25 * std::sin(2.0 * kPi * 5.0 * t);
        const double hum = 0.25 * std::sin(2.0 * kPi * 110.0 * t) + 0.12 * std::sin(2.0 * kPi * 220.0 * t) +
                           0.05 * std::sin(2.0 * kPi * 330.0 * t);
        out[static_cast<std::size_t>(i)] = static_cast<float>(wobble * (0.35 * out[static_cast<std::size_t>(i)] + hum));
    }

    Noise vary(0x51ABu);
    for (int k = 0; k < kTicks; ++k) {
        const Placement at{(k + 0.5) * kLoop / kTicks, true};
        const double accent = (k % 2 == 0) ? 1.0 : 0.6;
        addNoiseBurst(out, at, 0x7100u + static_cast<std::uint32_t>(k), 3000.0, 2.0, 0.9 * accent, 0.003);
        addPartial(out, at, 1800.0 * vary.uniform(0.97, 1.03), 0.12 * accent, 0.004, 0.0005);
    }

    // Start the loop on the quietest rising zero crossing, so its first play does not click either.
    int best = 0;
    float bestLevel = std::numeric_limits<float>::max();
    for (int i = 1; i < size; ++i) {
        const float before = out[static_cast<std::size_t>(i - 1)];
        const float here = out[static_cast<std::size_t>(i)];
        if (before < 0.0f && here >= 0.0f && here - before < bestLevel) {
            bestLevel = here - before;
            best = i;
        }
    }
    std::rotate(out.begin(), out.begin() + best, out.end());
    return out;
}

// A reel landing: a low thump falling in pitch, the clack of the stop and a short wooden ring.
Buffer reelStop() {
    Buffer out(static_cast<std::size_t>(samplesFor(0.3)), 0.0f);
    addSweep(out, {}, 170.0, 65.0, 0.03, 0.9, 0.07);
    addNoiseBurst(out, {}, 0xC1ACu, 2200.0, 1.5, 1.4, 0.010);
    addPartial(out, {}, 480.0, 0.3, 0.03);
    addPartial(out, {}, 1150.0, 0.15, 0.015);
    // The strip settling against its latch a moment later.
    addNoiseBurst(out, {0.025}, 0x5E77u, 3500.0, 2.0, 0.4, 0.004);
    applyFades(out, 0.001, 0.04);
    return out;
}

// One coin: a bell-like partial set (inharmonic, as struck metal is) and a clink of noise.
void addCoin(Buffer& out, double start, double freq, double amp, double ring, std::uint32_t seed) {
    addPartial(out, {start}, freq, amp, ring);
    addPartial(out, {start}, freq * 2.32, amp * 0.35, ring * 0.5);
    addPartial(out, {start}, freq * 4.25, amp * 0.15, ring * 0.25);
    addNoiseBurst(out, {start}, seed, 6000.0, 1.0, amp * 0.5, 0.002);
}

// A win: a rising C major arpeggio of coins, the top two left ringing.
Buffer coinWin() {
    Buffer out(static_cast<std::size_t>(samplesFor(0.85)), 0.0f);
    constexpr std::array<double, 5> kNotes{1046.50, 1318.51, 1567.98, 2093.00, 2637.02};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double ring = i + 2 >= kNotes.size() ? 0.22 : 0.12;
        addCoin(out, 0.06 * static_cast<double>(i), kNotes[i], 0.8, ring, 0xC017u + static_cast<std::uint32_t>(i));
    }
    applyFades(out, 0.001, 0.15);
    return out;
}

// A brass-like note: a phase-accumulated tone with falling harmonics, an attack, a release and a
// vibrato that comes in once the note is held.
void addBrass(Buffer& out, double start, double length, double freq, double amp) {
    constexpr int kHarmonics = 8;
    constexpr double kAttack = 0.02;
    constexpr double kRelease = 0.08;
    std::array<double, kHarmonics> weights{};
    for (int h = 1; h <= kHarmonics; ++h) weights[static_cast<std::size_t>(h - 1)] = std::pow(1.0 / h, 1.2);
    double phase = 0.0;
    const int first = samplesFor(start);
    const int count = std::min(static_cast<int>(out.size()) - first, samplesFor(length + kRelease));
    for (int n = 0; n < count; ++n) {
        const double t = n / kRate;
        const double env = attackRamp(t, kAttack) * (t < length ? 1.0 : std::exp(-(t - length) / (kRelease / 4)));
        const double vibrato = t > 0.15 ? 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) : 1.0;
        // sin(h x) by the Chebyshev recurrence: one sin and cos a sample instead of one per harmonic.
        const double twoCos = 2.0 * std::cos(phase);
        double previous = 0.0;
        double current = std::sin(phase);
        double value = 0.0;
        for (std::size_t h = 0; h < weights.size(); ++h) {
            value += weights[h] * current;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        out[static_cast<std::size_t>(first + n)] += static_cast<float>(amp * env * value);
        phase += 2.0 * kPi * freq * vibrato / kRate;
    }
}

// A bigger win: "ta-ta-taaa" on G4 into a held C major chord, with coin sparkles over the top.
Buffer bigWin() {
    constexpr double kLength = 1.3;
    Buffer out(static_cast<std::size_t>(samplesFor(kLength)), 0.0f);
    addBrass(out, 0.00, 0.09, 392.00, 0.5);
    addBrass(out, 0.12, 0.09, 392.00, 0.5);
    for (double freq : {523.25, 659.26, 783.99}) addBrass(out, 0.24, 0.75, freq, 0.35);

    // The chord fades away under the sparkles rather than stopping.
    const int fadeFrom = samplesFor(0.7);
    for (int i = fadeFrom; i < static_cast<int>(out.size()); ++i)
        out[static_cast<std::size_t>(i)] *= static_cast<float>(std::exp(-(i - fadeFrom) / kRate / 0.25));

    constexpr std::array<double, 4> kSparkles{2093.00, 2637.02, 3135.96, 4186.01};
    Noise pick(0x5A4Bu);
    for (int k = 0; k < 14; ++k) {
        const double start = 0.30 + 0.8 * k / 14.0 + pick.uniform(0.0, 0.03);
        const double freq = kSparkles[static_cast<std::size_t>(pick.uniform(0.0, 3.999))];
        addPartial(out, {start}, freq, 0.18, pick.uniform(0.05, 0.1), 0.001);
    }
    applyFades(out, 0.002, 0.12);
    return out;
}

struct ClipRecipe {
    std::string_view name;
    Buffer (*make)();
    double peakDbfs = -1.0;
    bool loop = false;
};

// Levels relative to one another: the spin loop sits under everything, the big win is loudest.
constexpr std::array<ClipRecipe, 5> kRecipes{{
    {"click", click, -6.0, false},
    {"reelSpin", reelSpin, -12.0, true},
    {"reelStop", reelStop, -4.0, false},
    {"coinWin", coinWin, -2.5, false},
    {"bigWin", bigWin, -1.5, false},
}};

constexpr std::array<std::string_view, kRecipes.size()> kNames{
    kRecipes[0].name, kRecipes[1].name, kRecipes[2].name, kRecipes[3].name, kRecipes[4].name};

const ClipRecipe* findRecipe(std::string_view clip) {
    for (const auto& recipe : kRecipes)
        if (recipe.name == clip) return &recipe;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- [SECTION] public entry points

std::span<const std::string_view> SoundSynth::clipNames() { return kNames; }

std::vector<std::int16_t> SoundSynth::synthesize(std::string_view clip) {
    const ClipRecipe* recipe = findRecipe(clip);
    if (!recipe) return {};
    return normalise(recipe->make(), recipe->peakDbfs);
}

bool SoundSynth::isLoop(std::string_view clip) {
    const ClipRecipe* recipe = findRecipe(clip);
    return recipe && recipe->loop;
}

} // namespace glim
