// How long a frame of the real game takes to draw with the software renderer at 540 x 960 (what
// a headless --screenshot run draws each frame), next to the 8.33 ms a frame may last at 120 fps;
// and, with a display (DISPLAY set, e.g. under Xvfb), how long the game takes to show its first
// frame next to a bare window. bench/draw_costs.sh counts the same frame's instructions.
//
//   render_bench                       the frame figures
//   DISPLAY=:99 render_bench           also the start-up figures
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay/autoplay_runs.h"
#include "platform/engine/engine.h"
#include "session/game_session.h"

namespace lava {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 120.0;
// Some floors up with the autoplay player, where the headless screenshot of seed 5 is taken:
// floors, walls, coins, lava, the character with its effects, and the HUD with its buttons.
constexpr int kFramesIn = 1200;

// The game's own scene and UI, played by the autoplay player as a headless run is.
struct PlayedGame {
    std::unique_ptr<session::GameSession> session;
    std::unique_ptr<game::AutoplayRuns> player;  // goes first: the session's worlds step it
    session::GameSession* operator->() const { return session.get(); }
};

PlayedGame StartGame(session::SessionConfig config) {
    PlayedGame game{std::make_unique<session::GameSession>(std::move(config)), nullptr};
    std::string error;
    if (!game->Load(error)) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        std::exit(1);
    }
    game.player = std::make_unique<game::AutoplayRuns>(game->GetEngine(), game->Watch(), 0);
    game->OnEveryWorld([player = game.player.get()] { player->EnterWorld(); });
    return game;
}

PlayedGame OffscreenGame() {
    BackendConfig backend;
    backend.size = {540, 960};
    backend.offscreenRendering = true;
    auto game = StartGame({.backend = MakeHeadlessBackend(backend), .seed = 5});
    for (int i = 0; i < kFramesIn; ++i) game->GetEngine().RunFrame();
    return game;
}

// Milliseconds per frame, and the share of the 120 fps budget they take, next to the timings.
void ReportBudget(benchmark::State& state) {
    const auto kPerIteration = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    double n = double(state.iterations());
    state.counters["ms_per_frame"] = benchmark::Counter(n / 1000.0, kPerIteration);
    state.counters["pct_of_budget"] = benchmark::Counter(n * kFrameBudgetMs / 1e5, kPerIteration);
}

// A whole frame of the run: its steps and its draw, the run going on.
void BM_RealRunFrame(benchmark::State& state) {
    auto game = OffscreenGame();
    Engine& engine = game->GetEngine();
    for (auto _ : state) engine.RunFrame();
    ReportBudget(state);
}
BENCHMARK(BM_RealRunFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The draw alone, the renderer's part of the frame: the world, then the UI through its own pass.
void BM_RealRunDrawOnly(benchmark::State& state) {
    auto game = OffscreenGame();
    Engine& engine = game->GetEngine();
    for (auto _ : state) engine.GetRenderer().Redraw();
    ReportBudget(state);
}
BENCHMARK(BM_RealRunDrawOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Start-up, each in a fresh process so that neither inherits the other's warm display
// connection: milliseconds from nothing to the first presented frame.
double TimeInChild(bool game) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto start = std::chrono::steady_clock::now();
        std::string error;
        auto backend = MakeWindowBackend(BackendConfig{}, error);
        double ms = -1;
        if (backend) {
            if (game) {
                StartGame({.backend = std::move(backend)})->GetEngine().RunFrame();
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               start)
                         .count();
            } else {
                backend->Present();
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               start)
                         .count();
            }
        }
        ssize_t written = write(fds[1], &ms, sizeof ms);
        _exit(written == sizeof ms ? 0 : 1);
    }
    close(fds[1]);
    double ms = -1;
    if (read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

void ReportStartUp() {
    if (!std::getenv("DISPLAY")) {
        std::printf("start-up: skipped (no DISPLAY; run under Xvfb for these figures)\n");
        return;
    }
    std::vector<double> bare, game;
    for (int i = 0; i < 5; ++i) {
        bare.push_back(TimeInChild(false));
        game.push_back(TimeInChild(true));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("start-up to the first presented frame (median of 5 fresh processes):\n");
    std::printf("  bare SDL window and renderer: %.1f ms\n", median(bare));
    std::printf("  the game's scene:             %.1f ms\n", median(game));
}

}  // namespace
}  // namespace lava

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("frame budget at 120 fps: %.2f ms; goal: at most 25%% of it (%.2f ms)\n",
                lava::kFrameBudgetMs, lava::kFrameBudgetMs / 4);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lava::ReportStartUp();
    return 0;
}
