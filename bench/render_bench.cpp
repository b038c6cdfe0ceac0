// How long a busy frame takes to draw with the software renderer at 540 x 960, next to the
// 8.33 ms a frame may last at 120 fps; and, with a display (DISPLAY set, e.g. under Xvfb), how
// long the game takes to show its first frame next to a bare window.
//
//   render_bench                       the frame figures
//   DISPLAY=:99 render_bench           also the start-up figures
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/particles.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"

namespace lava {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 120.0;

// Stand-in art at the sizes real pictures would have: solid middles, soft see-through edges.
std::shared_ptr<Picture> MakeArt(int w, int h, uint32_t rgb, bool softEdges) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float edge = std::min({float(x), float(y), float(w - 1 - x), float(h - 1 - y)});
            uint32_t a = softEdges ? uint32_t(std::clamp(edge * 32.0f, 0.0f, 255.0f)) : 255u;
            uint32_t shade = ((x / 8 + y / 8) % 2) ? 0x101010u : 0;
            px[size_t(y) * size_t(w) + size_t(x)] = ((rgb - shade) << 8) | a;
        }
    }
    return Picture::FromPixels(w, h, px);
}

struct Art {
    std::shared_ptr<Picture> floor = MakeArt(512, 48, 0x8a6a4a, true);
    std::shared_ptr<Picture> wall = MakeArt(40, 256, 0x6a6a7a, true);
    std::shared_ptr<Picture> ground = MakeArt(256, 320, 0x30203a, true);
    std::shared_ptr<Picture> coin = MakeArt(64, 64, 0xf0c020, true);
    std::shared_ptr<Picture> player = MakeArt(96, 96, 0xe0e0f0, true);
    std::shared_ptr<Picture> lavaTop = MakeArt(128, 48, 0xff6020, false);
    std::shared_ptr<Picture> lavaBody = MakeArt(64, 64, 0xc03010, false);
    std::shared_ptr<Picture> icon = MakeArt(64, 64, 0xffffff, true);
    std::shared_ptr<Picture> text = MakeArt(240, 48, 0xffffff, true);
};

// The HUD's share of a frame: a score, a coin counter, two buttons, a combo badge.
class HudLike : public ScreenLayer {
  public:
    explicit HudLike(const Art& art) : art_(art) {}
    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 540, 90}, Rgba{0, 0, 0, 0.35f});
        ctx.Quad(art_.text.get(), {150, 20, 240, 48});
        ctx.Quad(art_.icon.get(), {20, 24, 40, 40});
        ctx.Quad(art_.text.get(), {70, 30, 100, 24}, {.colour = Rgba{1, 0.9f, 0.3f, 1}});
        for (int i = 0; i < 2; ++i) {
            float x = i == 0 ? 30.0f : 380.0f;
            ctx.FillRect({x, 800, 130, 130}, Rgba{1, 1, 1, 0.2f});
            ctx.Quad(art_.icon.get(), {x + 33, 833, 64, 64},
                     {.flip = i == 0 ? Flip::Horizontal : Flip::None});
        }
        ctx.Quad(art_.icon.get(), {430, 110, 80, 80}, {.rotationDegrees = 12});
        ctx.Quad(art_.text.get(), {400, 200, 120, 30}, {.colour = Rgba{1, 1, 1, 0.8f}});
    }

  private:
    const Art& art_;
};

Sprite* AddSprite(Scene& scene, const std::shared_ptr<Picture>& picture, Vec2 size, Vec3 at,
                  int order, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject("sprite", parent);
    o->SetWorldPosition(at);
    auto* s = o->AddComponent<Sprite>();
    s->SetPicture(picture);
    s->SetSize(size);
    s->SetSortingOrder(order);
    return s;
}

Particles* AddEffect(Scene& scene, Vec3 at, int order, const ParticleSettings& settings) {
    SceneObject* o = scene.CreateObject("effect");
    o->SetWorldPosition(at);
    auto* p = o->AddComponent<Particles>();
    p->Settings() = settings;
    p->SetSortingOrder(order);
    p->Play();
    return p;
}

// A run some thirty floors up: ten floors with walls in the shaft, grounds under those reached,
// thirty coins that pulse, the character with its dust and trail, bubbles on the lava, the
// scrolling lava surface and its body, and the HUD over it all.
void BuildBusyRun(Engine& engine, const Art& art) {
    Scene& scene = engine.GetScene();
    SceneObject* holder = scene.CreateObject("camera holder");
    holder->SetWorldPosition({0, 150, -10});
    auto* camera = scene.CreateObject("main camera", holder)->AddComponent<Camera>();
    camera->SetOrthographicSize(7.3846154f / (540.0f / 960.0f));

    auto pulse = std::make_shared<AnimClip>();
    pulse->name = "pulse";
    pulse->loop = true;
    pulse->length = 0.8f;
    pulse->curves.push_back({"",
                             AnimChannel::Scale,
                             3,
                             false,
                             {{0, {1, 1, 1}}, {0.4f, {0.8f, 1, 1}}, {0.8f, {1, 1, 1}}}});

    for (int f = 0; f < 10; ++f) {
        float y = 130.0f + 5.0f * float(f);
        bool reached = f < 5;
        AddSprite(scene, art.floor, {reached ? 30.0f : 4.0f, 1.05f}, {0, y, 0}, 0);
        for (float x : {-7.0f, 7.0f}) AddSprite(scene, art.wall, {0.6f, 5}, {x, y + 2.5f, 0}, 1);
        if (reached) AddSprite(scene, art.ground, {12, 16}, {0, y - 8.5f, 0}, -10);
    }
    for (int c = 0; c < 30; ++c) {
        float y = 155.0f + 5.0f * float(c / 6) + 0.9f;
        Sprite* coin =
            AddSprite(scene, art.coin, {0.8f, 0.8f}, {-6.0f + 2.4f * float(c % 6), y, 0}, 5);
        auto* clips = coin->Object().AddComponent<ClipPlayer>();
        clips->AddClip(pulse);
        clips->Play();
    }
    AddSprite(scene, art.player, {1.2f, 1.2f}, {1, 151.2f, 0}, 10)
        ->Object()
        .SetLocalEulerAngles({0, 180, 0});

    ParticleSettings dust;
    dust.rate = 40;
    dust.lifetime = {0.3f, 0.6f};
    dust.speed = {0.5f, 1.5f};
    dust.size = {0.15f, 0.3f};
    dust.colourOverLife = {{0, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
    AddEffect(scene, {1, 150.6f, 0}, 9, dust);
    ParticleSettings trail = dust;
    trail.rate = 30;
    trail.speed = {2, 3};
    trail.gravity = {0, -4};
    trail.trail.enabled = true;
    trail.trail.width = 0.12f;
    AddEffect(scene, {1, 151.5f, 0}, 9, trail);
    ParticleSettings sparkle = dust;
    sparkle.rate = 8;
    sparkle.shape = EmitShape::Circle;
    sparkle.radius = 0.4f;
    for (int i = 0; i < 5; ++i) AddEffect(scene, {-6.0f + 3.0f * float(i), 156, 0}, 6, sparkle);
    ParticleSettings bubbles = dust;
    bubbles.rate = 25;
    bubbles.shape = EmitShape::Box;
    bubbles.box = {14, 0.5f};
    bubbles.size = {0.2f, 0.5f};
    bubbles.sizeOverLife = {{0, 0.3f}, {0.8f, 1}, {1, 1.4f}};
    AddEffect(scene, {0, 141, 0}, 21, bubbles);

    SceneObject* lava = scene.CreateObject("Water", &camera->Object());
    lava->SetLocalPosition({0, -9, 10});
    auto* top = scene.CreateObject("top", lava)->AddComponent<TiledStrip>();
    top->SetPicture(art.lavaTop);
    top->SetSize({16, 1.2f});
    top->SetTileSize({3, 1.2f});
    top->SetSortingOrder(20);
    AddSprite(scene, art.lavaBody, {16, 10}, {0, 0, 0}, 19, lava)
        ->Object()
        .SetLocalPosition({0, -5.5f, 0});
}

std::unique_ptr<Engine> OffscreenEngine() {
    BackendConfig backend;
    backend.size = {540, 960};
    backend.offscreenRendering = true;
    EngineConfig config;
    config.backend = MakeHeadlessBackend(backend);
    config.seed = 3;
    return std::make_unique<Engine>(std::move(config));
}

void ScrollLava(Engine& engine) {
    auto* top = engine.GetScene().FindPath("camera holder/main camera/Water/top");
    auto* strip = top ? top->GetComponent<TiledStrip>() : nullptr;
    if (strip) strip->SetTextureOffset(strip->TextureOffset() + Vec2{1.0f / 240.0f, 0});
}

// Milliseconds per frame, and the share of the 120 fps budget they take, next to the timings.
void ReportBudget(benchmark::State& state) {
    const auto kPerIteration = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    double n = double(state.iterations());
    state.counters["ms_per_frame"] = benchmark::Counter(n / 1000.0, kPerIteration);
    state.counters["pct_of_budget"] = benchmark::Counter(n * kFrameBudgetMs / 1e5, kPerIteration);
}

// A whole frame of the busy run: particles, clips and the draw.
void BM_BusyRunFrame(benchmark::State& state) {
    Art art;
    auto engine = OffscreenEngine();
    HudLike hud(art);
    BuildBusyRun(*engine, art);
    engine->GetRenderer().SetScreenLayer(&hud);
    for (int i = 0; i < 120; ++i) engine->RunFrame();  // effects reach their steady state
    for (auto _ : state) {
        ScrollLava(*engine);
        engine->RunFrame();
    }
    ReportBudget(state);
}
BENCHMARK(BM_BusyRunFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The draw alone, the renderer's part of the frame.
void BM_BusyRunDrawOnly(benchmark::State& state) {
    Art art;
    auto engine = OffscreenEngine();
    HudLike hud(art);
    BuildBusyRun(*engine, art);
    engine->GetRenderer().SetScreenLayer(&hud);
    for (int i = 0; i < 120; ++i) engine->RunFrame();
    for (auto _ : state) engine->GetRenderer().Draw();
    ReportBudget(state);
}
BENCHMARK(BM_BusyRunDrawOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
                Art art;
                EngineConfig config;
                config.backend = std::move(backend);
                Engine engine(std::move(config));
                HudLike hud(art);
                BuildBusyRun(engine, art);
                engine.GetRenderer().SetScreenLayer(&hud);
                engine.RunFrame();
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
    std::printf("  busy run scene:               %.1f ms\n", median(game));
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
