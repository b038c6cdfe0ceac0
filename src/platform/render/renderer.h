// Draws each frame through the backend's renderer: the world as the main camera sees it, by
// sorting order, then the screen layer in pixels, then the top layer (the UI) over all. Headless
// backends without an offscreen renderer draw nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class Camera;
class CopyCache;
class DrawContext;
class Drawable;
class DrawSurface;
struct DrawTarget;
struct DrawScratch;
struct Services;
class ScreenLayer;
class TextureCache;

class Renderer {
  public:
    explicit Renderer(const Services& services);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame; false when it would be the frame still shown, which then stays and
    // needs no present.
    bool Draw();
    // Draws the frame even when it is the one still shown (a screenshot, timing the draw); false
    // when nothing is drawn in this run.
    bool Redraw();

    // Drawn after the world each frame; nullptr for none. The layer must outlive its use.
    void SetScreenLayer(ScreenLayer* layer) { screenLayer_ = layer; }
    ScreenLayer* GetScreenLayer() const { return screenLayer_; }
    // Drawn over everything else each frame, the screen layer included: the engine puts the UI
    // there, so that drawing needs to know nothing of the UI kit.
    using TopLayer = std::function<void(DrawContext&)>;
    void SetTopLayer(TopLayer layer) { topLayer_ = std::move(layer); }

    // Draws the current frame once more and writes it as a PNG; the app calls this at exit for
    // --screenshot. Needs a renderer: a window, or a headless backend with offscreen rendering.
    bool SaveScreenshot(const std::string& path);

    // The first created of the active cameras marked main; nullptr if there is none.
    Camera* MainCamera() const;
    // The active drawables in the order the world pass draws them.
    std::vector<Drawable*> DrawOrder() const;
    void DrawOrder(std::vector<Drawable*>& order) const;

    Rgba clearColour = Rgba::Hex(0x2b1d3a);

    // Kept up to date by cameras and drawables as they are enabled and disabled.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddDrawable(Drawable* drawable);
    void RemoveDrawable(Drawable* drawable);
    uint64_t NextSequence() { return ++sequence_; }

  private:
    void Paint(DrawSurface& surface);
    // Everything the frame draws, in order, into the target.
    void DrawScene(DrawTarget& target);

    const Services& services_;
    ScreenLayer* screenLayer_ = nullptr;
    TopLayer topLayer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<CopyCache> copies_;  // when drawing straight into software pixels
    std::unique_ptr<DrawScratch> scratch_;
    std::vector<Camera*> cameras_;      // by creation
    std::vector<Drawable*> drawables_;  // unordered; sorted when drawn
    std::vector<Drawable*> order_;      // this frame's draw order, its storage kept
    uint64_t sequence_ = 0;
    std::optional<uint64_t> shown_;  // the signature of the frame last drawn and presented
};

}  // namespace lava
