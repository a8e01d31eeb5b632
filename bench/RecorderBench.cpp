// What recording a session adds to a frame: a frame with nothing from outside (most of them),
// a busy one (the clock read twice, a key of the save changed, the line made, given to a sink
// that only counts), and a window frame's line written to the file. Set beside the frame's own CPU time
// (bench/window_figures.sh) for the share of a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "replay/FileReplaySink.h"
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

// A window frame's line reaching the file: every window frame has a length of its own.
void BM_RecorderWindowLineToFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("glim-bench-" + std::to_string(::getpid()) + ".replay");
    auto sink = glim::replay::FileReplaySink::open(file, 1ull << 40);
    if (!sink) std::abort();
    const std::string line = R"({"dt":0.017252035439014435,"f":544,"p":[2.056094672298059e-08]})";
    std::uint64_t frames = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sink.value()->write(line, ++frames));
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecorderWindowLineToFile);

} // namespace
