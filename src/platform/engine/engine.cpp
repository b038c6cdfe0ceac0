#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/render/drawing.h"
#include "platform/render/picture.h"
#include "platform/scene/content_dir.h"
#include "platform/scene/content_json.h"
#include "platform/scene/template.h"

namespace lava {

namespace {

std::shared_ptr<ObjectTemplate> LoadTemplate(Resources& resources, const std::string& path) {
    std::optional<nlohmann::json> root = LoadContentJson(resources, path);
    if (!root) return nullptr;
    auto tmpl = std::make_shared<ObjectTemplate>();
    tmpl->path = path;
    tmpl->root = std::move(*root);
    return tmpl;
}

}  // namespace

Engine::Engine(EngineConfig config)
    : backend_(config.backend ? std::move(config.backend) : MakeHeadlessBackend({})),
      dataDir_(std::move(config.dataDir)),
      settings_(std::make_unique<SettingsStore>(dataDir_, std::move(config.settingsLimits))),
      resources_(config.contentDir.empty() ? ContentDirBesideProgram() : config.contentDir),
      random_(config.seed) {
    resources_.SetLoader<ObjectTemplate>(LoadTemplate);
    RegisterPhysicsComponents(components_);
    RegisterDrawing(components_, resources_);
    RegisterAnimation(components_, resources_);
    if (!backend_->Headless()) resources_.SetLoader<Picture>(LoadPictureResourceDecodingAhead);
    services_.backend = backend_.get();
    services_.resources = &resources_;
    services_.components = &components_;
    services_.random = &random_;
    services_.time = &time_;
    services_.screen = [this] { return GetScreenSize(); };
    // Each service is listed as soon as it is made: the later ones reach the earlier ones as they
    // are made.
    physics_ = std::make_unique<Physics>(services_);
    services_.physics = physics_.get();
    tweens_ = std::make_unique<Tweens>(services_);
    services_.tweens = tweens_.get();
    renderer_ = std::make_unique<Renderer>(services_);
    services_.renderer = renderer_.get();
    ui_ = std::make_unique<Ui>(services_);
    services_.ui = ui_.get();
    renderer_->SetTopLayer([this](DrawContext& context) { ui_->Draw(context); });
    audio_ = std::make_unique<Audio>(services_);
    services_.audio = audio_.get();
    scene_ = std::make_unique<Scene>(*this, services_);
    services_.scene = scene_.get();
    RegisterAudioComponents(components_);
    RegisterUiComponents(components_);
}

Engine::~Engine() {
    // Objects go first: their destruction steps still reach the services.
    scene_.reset();
}

void Engine::RebuildWorld() {
    // Objects go first, as in the destructor: their destruction steps still reach the services.
    scene_.reset();
    services_.scene = nullptr;
    physics_ = std::make_unique<Physics>(services_);
    services_.physics = physics_.get();
    tweens_ = std::make_unique<Tweens>(services_);
    services_.tweens = tweens_.get();
    ui_->ForgetWorld();
    scene_ = std::make_unique<Scene>(*this, services_);
    services_.scene = scene_.get();
    time_ = {};
    timeScale_ = {};
    physicsAccumulator_ = 0;
    injected_.clear();
}

void Engine::SetInputFeed(InputFeed feed, ScreenSize screen) {
    feed_ = std::move(feed);
    input_.screen = screen;
}

void Engine::GatherInput() {
    const float seconds = float(backend_->RealFrameSeconds());
    polled_.clear();
    backend_->PollEvents(polled_);
    input_.events.clear();
    for (const InputEvent& e : polled_) {
        if (e.type == InputEvent::Type::Quit)
            quitRequested_ = true;
        else if (!feed_)
            input_.events.push_back(e);
    }
    if (feed_) {
        injected_.clear();
        feed_(input_);
        return;
    }
    input_.seconds = seconds;
    // A window folded away can report no size: the game keeps the screen it had, which a
    // recording can hold.
    if (const ScreenSize screen = backend_->Size(); screen.width >= 1 && screen.height >= 1)
        input_.screen = screen;
    input_.events.insert(input_.events.end(), injected_.begin(), injected_.end());
    injected_.clear();
    if (tap_) tap_(input_);
}

void Engine::RunCallsAfterFrame() {
    runningAfterFrame_.swap(afterFrame_);
    for (const auto& call : runningAfterFrame_) call();
    runningAfterFrame_.clear();
}

void Engine::RunFrame() {
    // 0. Calls asked for between frames, before the frame begins.
    RunCallsAfterFrame();

    // 1. Input: the frame's step, the backend's events, then synthesized ones, in arrival order.
    GatherInput();

    // Time of this frame, at the scale read now: a pause or a speed asked for during the frame
    // counts from the next one. Headless frames last exactly 1/120 s of real time; a replay's
    // frames last what the recorded ones did, whatever the scale.
    const float real = input_.seconds;
    const float frame = std::min(real, kMaxFrameSeconds);
    const bool paused = timeScale_.Paused();
    const float played = paused ? 0.0f : frame;
    const float dt = frame * timeScale_.Scale();
    time_.realDeltaTime = real;
    time_.unscaledDeltaTime = played;
    time_.deltaTime = dt;
    time_.paused = paused;
    time_.realTime += real;
    time_.time += dt;

    // 2. Input steps, then UI events: keys and pads act on what the screen shows, then presses,
    // toggles and drags reach their widgets. Both come before the physics steps, so a key acts
    // in the frame it arrives, as a touch does.
    scene_->RunInputSteps();
    ui_->Route(input_.events);

    // 3. Fixed physics steps, then the contacts each step found.
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= kPhysicsStep;
        ++steps;
        scene_->RunPhysicsSteps();
        physics_->Step(kPhysicsStep);
        physics_->DeliverContacts();
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    // 4. Frame steps: first-frame steps of new components, then every component's frame step.
    scene_->RunFirstFrameSteps();
    scene_->RunFrameSteps(paused);

    // 5. Tweens and delayed calls, whose completion steps run here.
    tweens_->Update({.game = dt, .unscaled = played, .real = real});

    // 6. Objects destroyed during the frame go now.
    scene_->FlushDestroys(dt);

    // 7. The UI follows the camera to where this frame left it, drawn or not: between frames a UI
    // object's world position is where the main view shows it. Then sound and drawing.
    ui_->RefreshLayout();
    audio_->Update();
    // A window nobody sees is not drawn; its frames still run, so the game goes on as it would.
    // Nor is a frame that would show what is shown already.
    if (backend_->Shown() && renderer_->Draw()) backend_->Present();
    ++time_.frame;
    if (!paused) ++time_.playedFrames;
    backend_->LimitFrameRate(targetFrameRate_);

    // 8. Calls asked for during the frame; one may rebuild the world the next frame plays in.
    RunCallsAfterFrame();
}

uint64_t Engine::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    while (!StopRequested() && (maxFrames == 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace lava
