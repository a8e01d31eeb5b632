// The save as the game uses it: reads and writes on the in-memory copy every frame, and one
// commit at the end of a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite/SqlitePrefs.h"

namespace {

using glim::SqlitePrefs;

class TempSave {
public:
    TempSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glim-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        auto opened = SqlitePrefs::open(root_ / "save.db");
        if (!opened.ok()) std::abort();
        prefs_ = std::move(opened).value();
        // A save of about the size a player's reaches.
        for (int i = 0; i < 80; ++i) prefs_->setInt("key" + std::to_string(i), i);
        prefs_->setInt("coins", 50000);
        prefs_->setString("lastTimeGotGift", "5249520540000000000");
        if (!prefs_->flush()) std::abort();
    }
    ~TempSave() {
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    SqlitePrefs& prefs() { return *prefs_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<SqlitePrefs> prefs_;
};

void BM_SqlitePrefsGetInt(benchmark::State& state) {
    TempSave save;
    for (auto _ : state) benchmark::DoNotOptimize(save.prefs().getInt("coins"));
}
BENCHMARK(BM_SqlitePrefsGetInt);

void BM_SqlitePrefsSetInt(benchmark::State& state) {
    TempSave save;
    std::int32_t value = 0;
    // A new value every time, so each write really changes the copy (and stays dirty).
    for (auto _ : state) save.prefs().setInt("coins", ++value);
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_SqlitePrefsSetInt);

// One frame's commit: 20 changed keys written in one transaction. The 20 in-memory writes are
// included; they cost well under a microsecond together.
void BM_SqlitePrefsFlush20Writes(benchmark::State& state) {
    TempSave save;
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i) keys.push_back("key" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) save.prefs().setInt(key, frame);
        if (!save.prefs().flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SqlitePrefsFlush20Writes);

} // namespace
