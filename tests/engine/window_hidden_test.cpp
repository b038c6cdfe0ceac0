// A window nobody can see, on SDL's dummy display: its frames still run, so the game goes on, but
// nothing is drawn until it shows again. SDL hides and shows the window itself; minimising and
// restoring, which the dummy display cannot do, arrive as the events a desktop sends; so do the
// exposures that lose the frame shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_context.h"
#include "platform/render/renderer.h"

namespace lava {
namespace {

// Paints a shade of its own in each frame, so that no shown frame is the one shown before it;
// counts the frames it is asked to draw in.
class CountingLayer : public ScreenLayer {
  public:
    explicit CountingLayer(const Engine& engine) : engine_(engine) {}
    void DrawScreen(DrawContext& context) override {
        const uint64_t frame = engine_.GetTime().frame;
        context.FillRect({0, 0, 4, 4}, Rgba{float(frame % 2), 0, 0, 1});
        if (draws > 0 && frame == last_) return;
        ++draws;
        last_ = frame;
    }
    int draws = 0;

  private:
    const Engine& engine_;
    uint64_t last_ = 0;
};

// The only window of this process.
SDL_Window* TheWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 64 && !found; ++id) found = SDL_GetWindowFromID(id);
    return found;
}

void Send(SDL_Window* window, SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = Uint8(what);
    SDL_PushEvent(&event);
}

TEST(HiddenWindow, RunsItsFramesWithoutDrawingThemAndDrawsAgainWhenShown) {
    std::string error;
    auto backend = MakeWindowBackend(BackendConfig{}, error);
    if (!backend) GTEST_SKIP() << "no window here: " << error;
    EngineConfig config;
    config.backend = std::move(backend);
    Engine engine(std::move(config));
    CountingLayer layer(engine);
    engine.GetRenderer().SetScreenLayer(&layer);
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);

    struct Case {
        const char* what;
        std::function<void()> happen;
        bool drawn;
    };
    const Case cases[] = {
        {"shown at the start", [] {}, true},
        {"hidden", [&] { SDL_HideWindow(window); }, false},
        {"shown again", [&] { SDL_ShowWindow(window); }, true},
        {"minimised", [&] { Send(window, SDL_WINDOWEVENT_MINIMIZED); }, false},
        {"restored", [&] { Send(window, SDL_WINDOWEVENT_RESTORED); }, true},
    };
    for (const Case& c : cases) {
        c.happen();
        engine.RunFrame();  // the frame that hears of it
        const int draws = layer.draws;
        const uint64_t frames = engine.GetTime().frame;
        for (int i = 0; i < 3; ++i) engine.RunFrame();
        EXPECT_EQ(engine.GetTime().frame, frames + 3) << c.what;
        EXPECT_EQ(layer.draws, draws + (c.drawn ? 3 : 0)) << c.what;
    }
}

// A window keeps its last frame until the display loses it: a frame that would draw the same
// is skipped while it is kept, and drawn once the window is exposed or resized.
TEST(HiddenWindow, AFrameTheWindowLostIsDrawnAgain) {
    std::string error;
    auto backend = MakeWindowBackend(BackendConfig{}, error);
    if (!backend) GTEST_SKIP() << "no window here: " << error;
    EngineConfig config;
    config.backend = std::move(backend);
    Engine engine(std::move(config));
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    Renderer& renderer = engine.GetRenderer();
    std::vector<InputEvent> events;
    engine.RunFrame();
    EXPECT_FALSE(renderer.Draw()) << "the frame presented is still there";
    for (SDL_WindowEventID lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        Send(window, lost);
        engine.GetBackend().PollEvents(events);
        EXPECT_TRUE(renderer.Draw()) << int(lost);
        engine.GetBackend().Present();
        EXPECT_FALSE(renderer.Draw()) << int(lost) << ": presented again";
    }
}

}  // namespace
}  // namespace lava
