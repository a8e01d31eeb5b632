// One engine frame of a scene the size of the game's: 300 active objects with idle behaviours,
// some pictures and labels. The budget for the idle frame is 20 microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace glim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class IdleBehaviour : public Behaviour {
public:
    void update() override { ++updates; }
    int updates = 0;
};

struct BenchScene {
    static constexpr int kObjects = 300;
    static constexpr int kPanels = 10;

    BenchScene() {
        for (int p = 0; p < kPanels; ++p) {
            SceneObject& panel = engine.root().createChild("panel" + std::to_string(p));
            panel.setLocalPosition({540.0f, 100.0f + 170.0f * static_cast<float>(p), 0.0f});
            panels.push_back(&panel);
            for (int i = 0; i < kObjects / kPanels; ++i) {
                SceneObject& o = panel.createChild("item" + std::to_string(i));
                o.setSize({60.0f, 60.0f});
                o.addComponent<IdleBehaviour>();
                if (i % 10 == 0) o.addComponent<Image>().setSprite({"coin", 64.0f, 64.0f});
                if (i % 15 == 0) o.addComponent<Text>().setText("1,000");
            }
        }
        // Past every start, so the measured frames are steady ones.
        engine.frame(kFrame);
        (void)engine.consumeChanged();
    }

    MemoryPrefs prefs;
    SeededRandom random;
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
    std::vector<SceneObject*> panels;
};

void BM_EngineFrameIdle(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.engine.frame(kFrame);
        benchmark::DoNotOptimize(scene.engine.consumeChanged());
    }
}
BENCHMARK(BM_EngineFrameIdle);

void BM_EngineFrameWithTweens(benchmark::State& state) {
    BenchScene scene;
    const int tweens = static_cast<int>(state.range(0));
    for (int i = 0; i < tweens; ++i) {
        SceneObject* panel = scene.panels[static_cast<std::size_t>(i) % scene.panels.size()];
        // Long enough never to finish while measured, like reels spinning and a counter rolling.
        scene.engine.tweens()
            .value(panel, Vec3{540, 0, 0}, Vec3{540, 1920, 0}, 1.0e6f)
            .setEase(Ease::InOutCubic)
            .onStep([panel](Vec3 v) { panel->setPosition(v); });
    }
    for (auto _ : state) {
        scene.engine.frame(kFrame);
        benchmark::DoNotOptimize(scene.engine.consumeChanged());
    }
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(6);

void BM_EngineFrameWithDelayedCalls(benchmark::State& state) {
    BenchScene scene;
    // A spin's worth of pending named calls, none due while measured.
    for (int i = 0; i < 12; ++i)
        scene.engine.invoke(scene.panels[0], "call" + std::to_string(i), 1.0e6f, [] {});
    for (auto _ : state) {
        scene.engine.frame(kFrame);
        benchmark::DoNotOptimize(scene.engine.nextWakeTime());
    }
}
BENCHMARK(BM_EngineFrameWithDelayedCalls);

} // namespace
} // namespace glim
