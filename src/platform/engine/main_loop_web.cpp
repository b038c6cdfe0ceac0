#include <emscripten.h>

#include "platform/engine/main_loop.h"

namespace lava {

namespace {

// A headless run yields to the page after this long, so the tab stays responsive and the canvas
// shows the frames drawn so far.
constexpr double kHeadlessSliceMs = 12.0;

struct Loop {
    Engine& engine;
    uint64_t maxFrames = 0;
    std::function<void(uint64_t)> done;
    uint64_t frames = 0;

    bool More() const { return !engine.StopRequested() && (maxFrames == 0 || frames < maxFrames); }
};

void OnAnimationFrame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    const double start = emscripten_get_now();
    while (loop.More()) {
        loop.engine.RunFrame();
        ++loop.frames;
        if (!loop.engine.Headless() || emscripten_get_now() - start >= kHeadlessSliceMs) return;
    }
    emscripten_cancel_main_loop();
    loop.done(loop.frames);
}

}  // namespace

void RunMainLoop(Engine& engine, uint64_t maxFrames, std::function<void(uint64_t frames)> done) {
    // The page keeps running the loop after main returns, so the loop is never freed.
    Loop* loop = new Loop{engine, maxFrames, std::move(done)};
    emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, false);
}

}  // namespace lava
