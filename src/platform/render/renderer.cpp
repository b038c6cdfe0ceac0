/*
 * Keeps the cameras and drawables of the scene and paints them in a fixed order: background, world
 * through the main camera, screen layer, top layer. Draw first runs the scene against a target
 * without a renderer, which only gathers a signature, and paints when that differs from the frame
 * last shown. Redraw paints regardless. Both passes go through DrawScene, so the signature is
 * built from the same calls that paint.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/backend/detail/draw_surface.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/detail/draw_target.h"
#include "platform/render/detail/frame_signature.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/drawable.h"
#include "platform/render/software/copy_cache.h"
#include "platform/render/software/pixel_target.h"
#include "platform/scene/services.h"

namespace lava {

Renderer::Renderer(const Services& services)
    : services_(services),
      textures_(std::make_unique<TextureCache>()),
      copies_(std::make_unique<CopyCache>()),
      scratch_(std::make_unique<DrawScratch>()) {}
// Defined here, where the types held by the unique_ptrs are complete, as deleting them requires.
Renderer::~Renderer() = default;

void Renderer::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    // Keeps the list sorted by Sequence, which decides the camera MainCamera finds first. Equal
    // sequences stay in the order they were added.
    auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), camera,
        [](const Camera* a, const Camera* b) { return a->Sequence() < b->Sequence(); });
    cameras_.insert(at, camera);
}

void Renderer::RemoveCamera(Camera* camera) {
    std::erase(cameras_, camera);
}

void Renderer::AddDrawable(Drawable* drawable) {
    if (drawable->listed_ != Drawable::kNotListed) return;
    // The drawable remembers its own slot, so that removal needs no search and a second add is
    // noticed.
    drawable->listed_ = drawables_.size();
    drawables_.push_back(drawable);
}

void Renderer::RemoveDrawable(Drawable* drawable) {
    const size_t slot = drawable->listed_;
    if (slot == Drawable::kNotListed) return;
    // The list's order does not matter, so the last drawable takes the freed place.
    Drawable* last = drawables_.back();
    // With A, B, C listed, removing A puts C in slot 0 and leaves C, B.
    drawables_[slot] = last;
    last->listed_ = slot;
    drawables_.pop_back();
    // Has to come after the move: when the drawable is itself the last one, the line that updates
    // last->listed_ has just written its old slot back.
    drawable->listed_ = Drawable::kNotListed;
}

Camera* Renderer::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->IsMain()) return c;
    return nullptr;
}

std::vector<Drawable*> Renderer::DrawOrder() const {
    std::vector<Drawable*> order;
    DrawOrder(order);
    return order;
}

// Removal shuffles drawables_ and std::sort does not keep equal elements in place, so DrawSequence
// settles ties and the order repeats from frame to frame. The caller's vector is refilled, which
// reuses its memory.
void Renderer::DrawOrder(std::vector<Drawable*>& order) const {
    order.assign(drawables_.begin(), drawables_.end());
    std::sort(order.begin(), order.end(), [](const Drawable* a, const Drawable* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->DrawSequence() < b->DrawSequence();
    });
}

// True only when a frame was painted: false means either no surface to draw on or nothing changed.
bool Renderer::Draw() {
    DrawSurface* surface = services_.backend->Drawing();
    if (!surface) return false;
    // A frame that asks for what the one still shown asked for is that frame already.
    FrameSignature told;
    // These sizes and the colour shape the frame outside the drawables' own calls, so a resized
    // output alone is enough to repaint.
    told.Add(services_.screen());
    told.Add(clearColour);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(surface->Renderer(), &outW, &outH);
    told.Add(outW);
    told.Add(outH);
    DrawTarget probe{nullptr, *textures_, nullptr, nullptr, *scratch_, &told};
    // Each DrawWorld runs here and again in Paint when the frame is painted, so a drawable must
    // ask for the same things both times.
    DrawScene(probe);
    // Skipping needs all three: a remembered signature, a surface that still holds the last frame,
    // and an equal value. shown_ is empty after Redraw, so the next Draw paints.
    if (shown_ && surface->KeepsLastFrame() && told.Value() == *shown_) return false;
    Paint(*surface);
    shown_ = told.Value();
    return true;
}

bool Renderer::Redraw() {
    DrawSurface* surface = services_.backend->Drawing();
    if (!surface) return false;
    Paint(*surface);
    // A GPU's buffers may hold anything once presented: the next frame is drawn whatever it is.
    shown_.reset();
    return true;
}

void Renderer::Paint(DrawSurface& surface) {
    SDL_Renderer* r = surface.Renderer();
    // The game's screen sits centred in the output; a letterboxing backend leaves black bars.
    ScreenSize screen = services_.screen();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    // An SDL renderer keeps viewport, clip and blend mode between frames, so each paint sets them
    // afresh.
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (outW != screen.width || outH != screen.height) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    // An output of 1920x1080 with a screen of 1440x1080 puts the viewport at x 240, y 0.
    SDL_Rect viewport{(outW - screen.width) / 2, (outH - screen.height) / 2, screen.width,
                      screen.height};
    SDL_RenderSetViewport(r, &viewport);

    SDL_Surface* software = surface.SoftwarePixels();
    // With no surface, or one PixelTarget cannot write to, the target below gets neither copies
    // nor pixels and is left with the renderer alone.
    if (!PixelTarget::Supports(software)) software = nullptr;
    PixelTarget pixels(r, software, {viewport.x, viewport.y}, screen, scratch_->columns,
                       scratch_->rows, scratch_->line);
    DrawTarget target{r, *textures_, software ? copies_.get() : nullptr,
                      software ? &pixels : nullptr, *scratch_};
    DrawScene(target);
    textures_->Sweep();
    copies_->EndFrame();
}

void Renderer::DrawScene(DrawTarget& target) {
    ScreenSize screen = services_.screen();
    DrawContext context(target, screen);
    // Alpha is forced to 1, so the background covers the old frame whatever alpha clearColour has.
    context.FillRect({0, 0, float(screen.width), float(screen.height)},
                     Rgba{clearColour.r, clearColour.g, clearColour.b, 1});
    // Without a main camera the world is left out, but both layers over it are still drawn.
    if (Camera* camera = MainCamera()) {
        ViewMapping view = camera->View();
        WorldPass pass(context, view);
        DrawOrder(order_);
        for (Drawable* d : order_) d->DrawWorld(pass);
    }
    if (screenLayer_) {
        screenLayer_->DrawScreen(context);
        // A clip left by the screen layer would otherwise cut the top layer as well.
        context.ClearClip();
    }
    if (topLayer_) topLayer_(context);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    DrawSurface* surface = services_.backend->Drawing();
    SDL_Renderer* r = surface ? surface->Renderer() : nullptr;
    if (!r) {
        Log::Error("no screenshot: nothing is drawn in this run (" + path + ")");
        return false;
    }
    // The frame as the player sees it: the world, then the UI over it.
    Redraw();
    ScreenSize screen = services_.screen();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if the one before worked. SDL_image reports its errors through SDL, so
    // the one SDL_GetError below serves for creating, reading and saving.
    bool ok = shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write the screenshot " + path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace lava
