// The base of everything the world pass draws (sprites, tiled strips, particles), and the pass
// itself: the main camera's view of this frame plus helpers that put pictures on an object's
// own plane, so every turn of the object (a spin, a mirror, a 3D tilt) shows as it should.
//
// Draw order: ascending sorting order; equal orders keep the order in which the drawables were
// first enabled (their creation order in practice), so a frame always draws the same way.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/scene/component.h"

namespace lava {

class Picture;
class SceneObject;

// An object's world placement as an affine map of its own x-y plane.
struct WorldFrame {
    Vec3 origin;
    Vec3 axisX{1, 0, 0};
    Vec3 axisY{0, 1, 0};

    static WorldFrame Of(const SceneObject& object);
    Vec3 At(float x, float y) const { return origin + axisX * x + axisY * y; }
};

// A rectangle on an object's plane, in its local units; y up.
struct LocalRect {
    float left = 0, bottom = 0, width = 0, height = 0;
};

// Repeats a picture every tile (local units) from an offset counted in tiles.
struct Tiling {
    Vec2 tileSize{1, 1};
    Vec2 offset;
};

class WorldPass {
  public:
    WorldPass(DrawContext& context, const ViewMapping& view) : context_(context), view_(view) {}

    DrawContext& Context() { return context_; }
    const ViewMapping& View() const { return view_; }

    // The picture over a rectangle of the frame's plane, stretched once or tiled.
    void PictureRect(const WorldFrame& frame, const Picture& picture, const LocalRect& rect,
                     Rgba colour, const Tiling* tiling = nullptr);
    // Whether none of the points' bounding box falls on the screen.
    bool OffScreen(const Vec2* points, size_t count) const;

  private:
    void Cell(const WorldFrame& frame, const Picture& picture, float x0, float y0, float x1,
              float y1, const PixelRect& uv, Rgba colour);

    DrawContext& context_;
    const ViewMapping& view_;
};

class Drawable : public Component {
  public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Tie-break of equal sorting orders: when the drawable was first enabled.
    uint64_t DrawSequence() const { return drawSequence_; }

    virtual void DrawWorld(WorldPass& pass) = 0;

    // Subclasses that need these steps call them first.
    void OnEnabled() override;
    void OnDisabled() override;

  protected:
    Drawable() : Component(kDrawStepOrder) {}
    void ReadSortingOrder(const Fields& fields);

    // Frame steps of drawables run after the game's own, so they see this frame's positions.
    static constexpr int kDrawStepOrder = 1000;

  private:
    friend class Renderer;
    // Where the renderer keeps this drawable while it is enabled: enabling and disabling take no
    // search through every drawable of the scene.
    static constexpr size_t kNotListed = SIZE_MAX;

    int sortingOrder_ = 0;
    uint64_t drawSequence_ = 0;
    size_t listed_ = kNotListed;
};

}  // namespace lava
