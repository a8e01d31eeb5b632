// What recording a session adds to a frame: a frame with nothing from outside (most of them),
// and a busy one: the clock read twice, a key of the save changed, the line written (to a sink
// that only counts, so the disk is not measured). Set beside the frame's own CPU time
// (bench/window_figures.sh) for the share of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "replay/RecordingDeviceClock.h"
#include "replay/SessionRecorder.h"
#include "replay/WatchedPrefs.h"

namespace {

using glim::replay::SessionRecorder;

class CountingSink final : public glim::replay::ReplaySink {
public:
    bool write(const std::string& line, std::uint64_t) override {
        bytes_ += line.size() + 1;
        return true;
    }
    void finish(const std::string& line) override { bytes_ += line.size() + 1; }

private:
    std::uint64_t bytes_ = 0;
};

struct Recording {
    Recording() : recorder(std::make_unique<CountingSink>(), nlohmann::json::object()) {
        auto memory = std::make_unique<glim::MemoryPrefs>();
        for (int i = 0; i < 80; ++i) memory->setInt("key" + std::to_string(i), i);
        save = std::make_unique<glim::replay::WatchedPrefs>(std::move(memory),
                                                            [this](std::string_view key) { recorder.written(key); });
        clock = std::make_unique<glim::replay::RecordingDeviceClock>(std::make_unique<glim::FakeDeviceClock>(), recorder);
        recorder.start(*save);
        recorder.sceneBuilt();
    }
    SessionRecorder recorder;
    std::unique_ptr<glim::replay::WatchedPrefs> save;
    std::unique_ptr<glim::replay::RecordingDeviceClock> clock;
};

void BM_RecorderQuietFrame(benchmark::State& state) {
    Recording r;
    for (auto _ : state) {
        r.recorder.stepStarting(glim::EngineObserver::Step::Frame, 1.0f / 60.0f);
        r.recorder.stepEnded();
    }
}
BENCHMARK(BM_RecorderQuietFrame);

void BM_RecorderBusyFrame(benchmark::State& state) {
    Recording r;
    std::int32_t coins = 0;
    for (auto _ : state) {
        r.recorder.stepStarting(glim::EngineObserver::Step::Frame, 1.0f / 60.0f);
        benchmark::DoNotOptimize(r.clock->nowUtc());
        benchmark::DoNotOptimize(r.clock->utcOffsetAtUtc(glim::DateTime()));
        r.save->setInt("coins", ++coins);
        r.recorder.stepEnded();
    }
}
BENCHMARK(BM_RecorderBusyFrame);

} // namespace
