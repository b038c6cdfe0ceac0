// The engine: owns the backend, the scene and every service, and runs the frame loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/backend/backend.h"
#include "platform/backend/input_events.h"
#include "platform/core/frame_time.h"
#include "platform/core/random.h"
#include "platform/core/time_scale.h"
#include "platform/engine/frame_input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/services.h"
#include "platform/storage/settings_store.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/ui.h"

namespace lava {

struct EngineConfig {
    std::unique_ptr<Backend> backend;  // headless with the default size when empty
    uint64_t seed = 0;
    std::string contentDir;  // the content beside the program when empty
    std::string dataDir;     // per-user data; empty keeps nothing on disk
    SettingsLimits settingsLimits;
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return *scene_; }
    Resources& GetResources() { return resources_; }
    ComponentRegistry& GetComponents() { return components_; }
    Random& GetRandom() { return random_; }
    Physics& GetPhysics() { return *physics_; }
    Tweens& GetTweens() { return *tweens_; }
    Renderer& GetRenderer() { return *renderer_; }
    Ui& GetUi() { return *ui_; }
    Audio& GetAudio() { return *audio_; }
    Backend& GetBackend() { return *backend_; }
    SettingsStore& GetSettings() { return *settings_; }
    const FrameTime& GetTime() const { return time_; }
    // The pause and the speed of game time, read at the start of every frame.
    TimeScale& GetTimeScale() { return timeScale_; }
    const std::string& DataDir() const { return dataDir_; }
    // The services as they reach one another, for what stands among them rather than above.
    const Services& GetServices() const { return services_; }

    ScreenSize GetScreenSize() const { return feed_ ? input_.screen : backend_->Size(); }
    bool Headless() const { return backend_->Headless(); }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    // This frame's plain input events (keys, pointer, gamepad, focus), for components to read.
    const std::vector<InputEvent>& Events() const { return input_.events; }
    // Queues a synthesized event for the next frame, on the same path as the backend's.
    void InjectEvent(const InputEvent& event) { injected_.push_back(event); }

    // Recording: sees each frame's input once it is gathered, before the frame plays it.
    using InputTap = std::function<void(const FrameInput&)>;
    void SetInputTap(InputTap tap) { tap_ = std::move(tap); }
    // Replay: every frame's input comes from the feed instead of the backend's clock, events,
    // screen and synthesized events; the backend still presents, and a quit it reports still
    // ends the loop. `screen` is the game's screen until the first frame is fed.
    using InputFeed = std::function<void(FrameInput&)>;
    void SetInputFeed(InputFeed feed, ScreenSize screen);

    // Runs `call` once, after the last step of the frame under way (before the next frame when
    // none is under way): where the world may be rebuilt, as no step of it is running.
    void AfterFrame(std::function<void()> call) { afterFrame_.push_back(std::move(call)); }
    // A fresh world for a scene to load into, as a new engine would have it: the scene and every
    // object in it, physics, tweens, the UI's pointers and layout, game time, its scale and the
    // physics steps owed are all made anew. The backend, the settings, the resources, the
    // renderer, the audio device, the fonts and the random generator stay, so nothing is loaded
    // again and nothing shown hitches. Only between frames (from an AfterFrame call).
    void RebuildWorld();

    // One frame of the game, in the order written inside.
    void RunFrame();
    // Frames until a quit is asked for or maxFrames have run (0: no limit). Answers frames run.
    uint64_t Run(uint64_t maxFrames);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Run also stops, like a quit, once `flag` is non-zero: a flag a signal handler may set, since
    // the handler cannot safely reach the engine itself. The flag must outlive the engine.
    void StopWhenSet(const std::atomic<int>& flag) { stopFlag_ = &flag; }
    // A quit was asked for or the stop flag is set: no frame should follow.
    bool StopRequested() const { return quitRequested_ || (stopFlag_ && stopFlag_->load() != 0); }

  private:
    void GatherInput();
    void RunCallsAfterFrame();

    std::unique_ptr<Backend> backend_;
    std::string dataDir_;
    std::unique_ptr<SettingsStore> settings_;
    Resources resources_;
    ComponentRegistry components_;
    Random random_;
    FrameTime time_;
    TimeScale timeScale_;
    Services services_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Scene> scene_;

    FrameInput input_;
    std::vector<InputEvent> polled_;
    std::vector<InputEvent> injected_;
    InputTap tap_;
    InputFeed feed_;
    std::vector<std::function<void()>> afterFrame_;
    std::vector<std::function<void()>> runningAfterFrame_;
    double physicsAccumulator_ = 0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    const std::atomic<int>* stopFlag_ = nullptr;
};

}  // namespace lava
