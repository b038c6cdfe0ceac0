// Per-frame cost of the tween update with 200 tweens running, and the heap allocations a steady
// frame makes (counted by the replaced global operator new below; the budget is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// All kept out of line: inlined next to a new-expression or a delete, GCC 12 pairs the malloc
// and free inside them and reports the sized delete as mismatched.

[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace lava;

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kTweens = 200;

// Stands for a drawing or UI component with a tweenable value and a text.
class Dial : public Component {
  public:
    float Level() const { return level_; }
    void SetLevel(float v) { level_ = v; }
    void SetText(std::string_view t) { text_ = t; }

  private:
    float level_ = 0;
    std::string text_;
};

TweenOptions Forever() {
    return {.loops = kLoopForever};
}

// Every kind the game uses, in about the mix it uses them: mostly plain moves and fades, some
// shakes, paths, spins and text, and sequences holding two tweens each.
void StartMixedTweens(Engine& engine) {
    Scene& scene = engine.GetScene();
    Tweens& tweens = engine.GetTweens();
    SceneObject* holder = scene.CreateObject("holder");
    int started = 0;
    for (int i = 0; started < kTweens; ++i) {
        SceneObject& o = *scene.CreateObject("o", i % 2 ? holder : nullptr);
        Dial& dial = *o.AddComponent<Dial>();
        float f = float(i);
        switch (i % 10) {
            case 0:
                tweens.Play(
                    TweenShake(LocalPositionOf(o), 2, {.strength = 0.8f, .vibrato = 4}, Forever()));
                break;
            case 1:
                tweens.Play(TweenPath(WorldPositionOf(o), {{1, 2, 0}, {3, 1, 0}, {f, 5, 0}}, 0.6f,
                                      {.ease = Ease::OutCubic, .loops = kLoopForever}));
                break;
            case 2:
                tweens.Play(TweenSpin(o, {0, 1, 0}, -720, 2, Forever()));
                break;
            case 3:
                tweens.Play(TweenText(MakeTextTarget<&Dial::SetText>(dial), "0123456789", 0.4f,
                                      Unrevealed::RandomDigits, Forever()));
                break;
            case 4: {
                SequenceHandle seq = tweens.NewSequence();
                seq.Append(TweenTo(LocalPositionOf(o), {0, f, 0}, 0.3f, Forever()))
                    .Join(TweenTo(MakeTarget<&Dial::Level, &Dial::SetLevel>(dial), 1, 0.3f,
                                  Forever()));
                ++started;
                break;
            }
            case 5:
                tweens.Play(TweenTo(LocalScaleOf(o), {2, 2, 2}, 0.4f, Forever()));
                break;
            case 6:
                tweens.Play(TweenTo(WorldPositionOf(o, Axis::Y), f, 0.6f, Forever()));
                break;
            case 7:
                tweens.Play(
                    TweenTo(MakeTarget<&Dial::Level, &Dial::SetLevel>(dial), 1, 0.2f, Forever()));
                break;
            default:
                tweens.Play(TweenTo(LocalPositionOf(o), {f, -f, 0}, 0.5f, Forever()));
                break;
        }
        ++started;
    }
}

void StartPlainMoves(Engine& engine) {
    for (int i = 0; i < kTweens; ++i) {
        SceneObject& o = *engine.GetScene().CreateObject("o");
        engine.GetTweens().Play(TweenTo(LocalPositionOf(o), {float(i), 1, 0}, 0.5f, Forever()));
    }
}

void RunSteadyFrames(benchmark::State& state, void (*start)(Engine&)) {
    Engine engine{EngineConfig{}};
    long beforeStart = gAllocations.load();
    start(engine);
    // Starting may allocate (objects, closures, paths); shown so the counter is seen to count.
    state.counters["allocs_while_starting"] = double(gAllocations.load() - beforeStart);
    Tweens& tweens = engine.GetTweens();
    // Every tween has begun and every reusable buffer has its size after a few frames.
    for (int i = 0; i < 240; ++i) tweens.Update({kFrame, kFrame, kFrame});

    long before = gAllocations.load();
    for (auto _ : state) tweens.Update({kFrame, kFrame, kFrame});
    long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["tweens"] = kTweens;
    state.SetLabel("budget: 83 us per frame (1 % of a frame at 120 fps), 0 allocations");
}

void BM_TweensUpdate200Mixed(benchmark::State& state) {
    RunSteadyFrames(state, StartMixedTweens);
}
BENCHMARK(BM_TweensUpdate200Mixed)->Unit(benchmark::kMicrosecond);

void BM_TweensUpdate200PlainMoves(benchmark::State& state) {
    RunSteadyFrames(state, StartPlainMoves);
}
BENCHMARK(BM_TweensUpdate200PlainMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
