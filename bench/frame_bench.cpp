// Per-frame cost of the engine core: 200 objects with 3 components each, stepped headless.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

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
