// The headless backend: no window, no audio device, simulated real time. When frames must still
// be drawn (a screenshot was asked for), they go to a software renderer on an offscreen surface.
#include <SDL.h>

#include <cstdlib>

#include "platform/backend/backend.h"
#include "platform/backend/detail/draw_surface.h"
#include "platform/core/log.h"

namespace lava {

namespace {

class HeadlessBackend final : public Backend, public DrawSurface {
  public:
    explicit HeadlessBackend(const BackendConfig& config)
        : size_(config.size), keyboard_(config.keyboard) {
        // Whatever part of SDL starts later must not reach for a screen or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!config.offscreenRendering) return;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.width, size_.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) Log::Error(std::string("offscreen renderer failed: ") + SDL_GetError());
    }
    ~HeadlessBackend() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool Headless() const override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    ScreenSize Size() const override { return size_; }
    double RealFrameSeconds() override { return 1.0 / kHeadlessFrameRate; }
    void LimitFrameRate(int) override {}
    void Present() override {}
    DrawSurface* Drawing() override { return renderer_ ? this : nullptr; }
    SDL_Renderer* Renderer() override { return renderer_; }
    SDL_Surface* SoftwarePixels() override { return surface_; }
    bool HasKeyboard() const override { return keyboard_; }

  private:
    ScreenSize size_;
    bool keyboard_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const BackendConfig& config) {
    return std::make_unique<HeadlessBackend>(config);
}

}  // namespace lava
