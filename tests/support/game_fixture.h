// A headless game session on the real scene: the headless backend, a fixed seed and settings kept
// in memory, the content checked and "Scenes/Main" loaded, as the program builds it. Tests step it
// frame by frame and reach the game through its singletons: a run started from the home screen
// begins on a fresh world, so what a test holds of the scene is taken again once it has begun.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "autoplay/autoplay_runs.h"
#include "floors/floor_ctrl.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "player/player_ctrl.h"
#include "session/game_session.h"

namespace lava::game {

struct GameWorldOptions {
    ScreenSize screen{1080, 1920};
    uint64_t seed = 20261223;
    // Runs on the fresh engine before the scene loads: stored settings, a raw random source.
    std::function<void(Engine&)> beforeLoad{};
    // Every frame drawn offscreen, as a screenshot run draws it.
    bool drawn = false;
    // False: a phone's touch screen, with no keys.
    bool keyboard = true;
};

class GameWorld {
  public:
    explicit GameWorld(GameWorldOptions options = {})
        : session_(MakeConfig(options)), engine_(session_.GetEngine()) {
        if (options.beforeLoad) options.beforeLoad(engine_);
        std::string error;
        loaded_ = session_.Load(error);
        EXPECT_TRUE(loaded_) << error;
    }

    Engine& GetEngine() { return engine_; }
    session::GameSession& Session() { return session_; }
    // The built-in player plays this many runs in every world of the session.
    AutoplayRuns& Autoplay(int runs) {
        autoplay_ = std::make_unique<AutoplayRuns>(engine_, session_.Watch(), runs);
        session_.OnEveryWorld([this] { autoplay_->EnterWorld(); });
        return *autoplay_;
    }
    Scene& GetScene() { return engine_.GetScene(); }
    bool Loaded() const { return loaded_; }
    GameCtrl& Game() { return *GameCtrl::Instance; }
    PlayerCtrl& Player() { return *GameCtrl::Instance->Player(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.RunFrame();
    }
    // Frames for that many seconds of game time.
    void StepSeconds(float seconds) { Step(int(seconds * float(kHeadlessFrameRate) + 0.5f)); }

    // Puts the character at rest on a floor's platform (or just above a point), by hand.
    void PlacePlayerOn(const FloorCtrl& floor) {
        Vec3 top = floor.Platform()->WorldPosition();
        PlacePlayerAt({top.x, top.y + 1.0f, 0});
    }
    void PlacePlayerAt(Vec3 at) { Player().Object().SetWorldPosition(at); }

  private:
    static session::SessionConfig MakeConfig(const GameWorldOptions& options) {
        BackendConfig backend;
        backend.size = options.screen;
        backend.offscreenRendering = options.drawn;
        backend.keyboard = options.keyboard;
        return {.backend = MakeHeadlessBackend(backend), .seed = options.seed};
    }

    session::GameSession session_;
    Engine& engine_;
    bool loaded_ = false;
    std::unique_ptr<AutoplayRuns> autoplay_;
};

// The world for TEST_F: built fresh for every test.
class GameFixture : public ::testing::Test {
  protected:
    explicit GameFixture(GameWorldOptions options = {}) : world(std::move(options)) {}

    GameCtrl& Game() { return world.Game(); }
    PlayerCtrl& Player() { return world.Player(); }
    void Step(int frames = 1) { world.Step(frames); }

    GameWorld world;
};

}  // namespace lava::game
