// Per-frame cost of the engine core: 200 objects with 3 components each, stepped headless; and
// a frame of a real run of the game next to the bare Box2D step of the same world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "autoplay/autoplay_runs.h"
#include "gameplay/game_ctrl.h"
#include "platform/core/frame_time.h"
#include "platform/engine/engine.h"
#include "platform/physics/detail/physics_world.h"
#include "session/game_session.h"

namespace {

// A component with a little work in each step, like a game component that reads its transform.
class Busy : public lava::Component {
  public:
    void OnFrame() override {
        lava::Vec3 p = Object().LocalPosition();
        p.x += 0.001f;
        Object().SetLocalPosition(p);
    }
    void OnPhysicsStep() override { sum_ += Object().WorldPosition().y; }

  private:
    float sum_ = 0;
};

void BM_Frame200Objects3Components(benchmark::State& state) {
    lava::Engine engine{lava::EngineConfig{}};
    lava::Scene& scene = engine.GetScene();
    lava::SceneObject* root = scene.CreateObject("root");
    for (int i = 0; i < 200; ++i) {
        lava::SceneObject* o = scene.CreateObject("o", i % 2 ? root : nullptr);
        for (int c = 0; c < 3; ++c) o->AddComponent<Busy>();
    }
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetLabel("budget at 120 fps: 8333 us");
}
BENCHMARK(BM_Frame200Objects3Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The game scene with the autoplay player climbing, taken some floors up so the shaft is full:
// floors, coins, walls, lava, the character and its effects, the HUD.
class RealRun {
  public:
    RealRun() {
        Start();
        for (int frame = 0; frame < 120 * 120 && Climbed() < kFloors; ++frame)
            GetEngine().RunFrame();
    }
    // Played for a number of frames instead, runs that end followed by the next.
    explicit RealRun(int frames) {
        Start();
        for (int frame = 0; frame < frames; ++frame) GetEngine().RunFrame();
    }
    lava::Engine& GetEngine() { return session_.GetEngine(); }
    int Climbed() const {
        const auto* game = lava::game::GameCtrl::Instance;
        return game ? game->PlayerJumpFloors() : 0;
    }

  private:
    void Start() {
        std::string error;
        if (!session_.Load(error)) std::abort();
        player_ = std::make_unique<lava::game::AutoplayRuns>(GetEngine(), session_.Watch(), 0);
        session_.OnEveryWorld([this] { player_->EnterWorld(); });
    }
    static constexpr int kFloors = 15;
    lava::session::GameSession session_{{.seed = 20261223}};
    std::unique_ptr<lava::game::AutoplayRuns> player_;
};

// Logic, physics and tweens of one frame; runs that end are followed by the next, as in a demo.
void BM_RealRunFrame(benchmark::State& state) {
    RealRun run;
    for (auto _ : state) run.GetEngine().RunFrame();
    state.SetLabel("budget at 120 fps: 8333 us");
}
BENCHMARK(BM_RealRunFrame)->Unit(benchmark::kMicrosecond);

// Only Box2D's own step of that world, with the engine's iteration counts.
void BM_RealRunBareBox2DStep(benchmark::State& state) {
    RealRun run;
    b2World& world = run.GetEngine().GetPhysics().World().world;
    for (auto _ : state) world.Step(lava::kPhysicsStep, 8, 3);
}
BENCHMARK(BM_RealRunBareBox2DStep)->Unit(benchmark::kMicrosecond);

// A frame of a run against the bare Box2D step of the same world, timed in turn in one loop so
// that the machine's load weighs on both alike: the game's run goes on, and a second run played
// to the same frame gives the world that is stepped bare. The argument is the frame it starts at:
// early (1200) or late (24000) in the stream of floors.
void BM_RealRunFrameOverBareStep(benchmark::State& state) {
    const int start = int(state.range(0));
    RealRun run(start);
    RealRun bare(start);
    b2World& world = bare.GetEngine().GetPhysics().World().world;
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, steps{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        run.GetEngine().RunFrame();
        const Clock::time_point t1 = Clock::now();
        world.Step(lava::kPhysicsStep, 8, 3);
        steps += Clock::now() - t1;
        frames += t1 - t0;
    }
    state.counters["over_bare_step"] = double(frames.count()) / double(steps.count());
    state.SetLabel("goal: 3 or less");
}
BENCHMARK(BM_RealRunFrameOverBareStep)->Arg(1200)->Arg(24000)->Unit(benchmark::kMicrosecond);
