// The browser's headless backend. A seeded run must play exactly as on the desktop, so frames
// last exactly 1 / kHeadlessFrameRate seconds, input is ignored and there is no sound. But a page
// is there to watch it on: every kDrawEvery-th frame is drawn on the canvas.
#include "platform/backend/backend.h"

namespace lava {

namespace {

constexpr uint64_t kDrawEvery = 8;

class BrowserHeadlessBackend final : public Backend {
  public:
    BrowserHeadlessBackend(std::unique_ptr<Backend> canvas, const BackendConfig& config)
        : canvas_(std::move(canvas)), size_(config.size), keyboard_(config.keyboard) {}

    bool Headless() const override { return true; }
    // The page's own events still have to be taken, or they pile up.
    void PollEvents(std::vector<InputEvent>&) override {
        ignored_.clear();
        if (canvas_) canvas_->PollEvents(ignored_);
    }
    ScreenSize Size() const override { return size_; }
    double RealFrameSeconds() override { return 1.0 / kHeadlessFrameRate; }
    void LimitFrameRate(int) override {}
    void Present() override {
        if (Drawn()) canvas_->Present();
        ++frame_;
    }
    DrawSurface* Drawing() override { return Drawn() ? canvas_->Drawing() : nullptr; }
    bool HasKeyboard() const override { return keyboard_; }

  private:
    bool Drawn() const { return canvas_ && frame_ % kDrawEvery == 0; }

    std::unique_ptr<Backend> canvas_;
    ScreenSize size_;
    bool keyboard_;
    uint64_t frame_ = 0;
    std::vector<InputEvent> ignored_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const BackendConfig& config) {
    std::string error;
    std::unique_ptr<Backend> canvas = MakeWindowBackend(config, error);
    // Without a canvas the run still plays; only the page stays blank.
    return std::make_unique<BrowserHeadlessBackend>(std::move(canvas), config);
}

}  // namespace lava
