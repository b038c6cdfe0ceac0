// Per-frame cost of the engine core: 200 objects with 3 components each, stepped headless; and
// a frame of a real run of the game next to the bare Box2D step of the same world.
#include <benchmark/benchmark.h>

#include "autoplay/autoplay_runs.h"
#include "gameplay/game_ctrl.h"
#include "gameplay/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/frame_time.h"
#include "platform/physics/detail/physics_world.h"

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
    RealRun() : engine_(Config()) {
        lava::game::RegisterGame(engine_);
        engine_.GetScene().LoadScene("Scenes/Main");
        lava::game::StartAutoplay(engine_, 0);
        for (int frame = 0; frame < 120 * 120 && Climbed() < kFloors; ++frame) engine_.RunFrame();
    }
    lava::Engine& GetEngine() { return engine_; }
    int Climbed() const {
        const auto* game = lava::game::GameCtrl::Instance;
        return game ? game->PlayerJumpFloors() : 0;
    }

  private:
    static constexpr int kFloors = 15;
    static lava::EngineConfig Config() {
        lava::EngineConfig config;
        config.seed = 20261223;
        return config;
    }
    lava::Engine engine_;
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
