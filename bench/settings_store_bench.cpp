// What one save of the settings costs: on the main thread (serialise and hand over, which must stay
// well under 1 ms) and all the way to the disk (Flush after every save).
//
// The store holds what the game keeps: the profile text and the two tutorial steps. The folder is
// a fresh one under $TMPDIR (or /tmp), so the figures are for that file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace {

const std::string kProfile =
    R"({"MusicVolume":-1,"SFXVolume":-80,"CoinCount":123456,"BestScore":98765,"CtrlMode":0,)"
    R"("NowSkinIdx":3,"PropSkinState":[1,1,0,1,0]})";

class BenchFolder {
  public:
    BenchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/settings_bench.XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~BenchFolder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void FillLikeTheGame(lava::SettingsStore& store) {
    store.SetString("PlayerSaveData", kProfile);
    store.SetInt("SlideCtrlintro", 2);
    store.SetInt("TapCtrlintro", 1);
    store.Flush();
}

void ReportSizes(benchmark::State& state, const lava::SettingsStore& store) {
    state.counters["profile_bytes"] = double(kProfile.size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(store.FilePath()));
}

void BM_SaveMainThreadCost(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("cannot create a folder under /tmp");
    lava::Log::SetEchoToStderr(false);
    lava::SettingsStore store(folder.Path());
    FillLikeTheGame(store);
    int step = 0;
    for (auto _ : state) store.SetInt("TapCtrlintro", ++step);
    // Time after the loop is not counted.
    if (!store.Flush()) state.SkipWithError("the last save did not reach the disk");
    ReportSizes(state, store);
}
BENCHMARK(BM_SaveMainThreadCost)->Unit(benchmark::kMicrosecond);

void BM_SaveAndFlushToDisk(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("cannot create a folder under /tmp");
    lava::Log::SetEchoToStderr(false);
    lava::SettingsStore store(folder.Path());
    FillLikeTheGame(store);
    int step = 0;
    for (auto _ : state) {
        store.SetInt("TapCtrlintro", ++step);
        if (!store.Flush()) return state.SkipWithError("a save did not reach the disk");
    }
    ReportSizes(state, store);
}
BENCHMARK(BM_SaveAndFlushToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
