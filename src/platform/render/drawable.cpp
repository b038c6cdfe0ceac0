/*
 * Places pictures on an object's own plane and keeps enabled drawables listed with the renderer.
 * PictureRect takes a WorldFrame built from the object's transform and lays out one cell or a grid
 * of tiles; Cell projects the corners through the camera view and hands them to the DrawContext.
 * Culling runs first on the whole rectangle, then on each cell, so a large strip costs only its
 * visible tiles in draw calls.
 */
#include "platform/render/drawable.h"

#include <algorithm>
#include <cmath>

#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
// A strip scrolled or tiled absurdly fine still draws in bounded time.
constexpr int kMostCellsPerAxis = 64;
}  // namespace

// Subtracting the origin strips the translation, leaving rotation, scale and mirroring in the
// axes: an object at (5, 0, 0) scaled by 2 gets axisX (7, 0, 0) - (5, 0, 0) = (2, 0, 0).
WorldFrame WorldFrame::Of(const SceneObject& object) {
    Vec3 origin = object.TransformPoint({0, 0, 0});
    return {origin, object.TransformPoint({1, 0, 0}) - origin,
            object.TransformPoint({0, 1, 0}) - origin};
}

// Reads points[0] first, so count must be at least 1. Touching the screen's edge counts as
// visible.
bool WorldPass::OffScreen(const Vec2* points, size_t count) const {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return maxX < 0 || maxY < 0 || minX > float(view_.screen.width) ||
           minY > float(view_.screen.height);
}

void WorldPass::Cell(const WorldFrame& frame, const Picture& picture, float x0, float y0, float x1,
                     float y1, const PixelRect& uv, Rgba colour) {
    // Local y points up, so y1 is the picture's top edge, and QuadCorners wants the top left
    // corner first.
    std::array<Vec2, 4> c{
        view_.WorldToScreen(frame.At(x0, y1)), view_.WorldToScreen(frame.At(x1, y1)),
        view_.WorldToScreen(frame.At(x1, y0)), view_.WorldToScreen(frame.At(x0, y0))};
    if (OffScreen(c.data(), c.size())) return;
    context_.QuadCorners(&picture, c, uv, colour);
}

void WorldPass::PictureRect(const WorldFrame& frame, const Picture& picture, const LocalRect& r,
                            Rgba colour, const Tiling* tiling) {
    if (r.width <= 0 || r.height <= 0 || colour.a <= 0) return;
    float x1 = r.left + r.width, y1 = r.bottom + r.height;
    {
        std::array<Vec2, 4> whole{view_.WorldToScreen(frame.At(r.left, r.bottom)),
                                  view_.WorldToScreen(frame.At(x1, r.bottom)),
                                  view_.WorldToScreen(frame.At(x1, y1)),
                                  view_.WorldToScreen(frame.At(r.left, y1))};
        if (OffScreen(whole.data(), whole.size())) return;
    }
    if (!tiling || tiling->tileSize.x <= 0 || tiling->tileSize.y <= 0) {
        Cell(frame, picture, r.left, r.bottom, x1, y1, {0, 0, 1, 1}, colour);
        return;
    }
    // Walk the rectangle in texture space (tiles, v upwards) and cut it where tiles meet.
    float tileW = std::max(tiling->tileSize.x, r.width / kMostCellsPerAxis);
    float tileH = std::max(tiling->tileSize.y, r.height / kMostCellsPerAxis);
    // Whole tiles of offset change nothing, so only the fraction is kept: -0.25 becomes 0.75. With
    // u0 = 0.25 and 2.5 tiles of width, uEnd is 2.75 and the cuts fall at 1 and 2.
    float u0 = tiling->offset.x - std::floor(tiling->offset.x);
    float v0 = tiling->offset.y - std::floor(tiling->offset.y);
    float uEnd = u0 + r.width / tileW, vEnd = v0 + r.height / tileH;
    // The small tolerance drops the sliver that rounding can leave at the far edge.
    for (float va = v0; va < vEnd - 1e-5f;) {
        float vk = std::floor(va), vb = std::min(vk + 1.0f, vEnd);
        float ya = r.bottom + (va - v0) * tileH, yb = r.bottom + (vb - v0) * tileH;
        for (float ua = u0; ua < uEnd - 1e-5f;) {
            float uk = std::floor(ua), ub = std::min(uk + 1.0f, uEnd);
            float xa = r.left + (ua - u0) * tileW, xb = r.left + (ub - u0) * tileW;
            PixelRect uv{ua - uk, 1.0f - (vb - vk), ub - ua, vb - va};
            Cell(frame, picture, xa, ya, xb, yb, uv, colour);
            ua = ub;
        }
        va = vb;
    }
}

void Drawable::OnEnabled() {
    Renderer& renderer = *GetServices().renderer;
    // Zero means not numbered yet. Enabling again keeps the first number, so toggling a drawable
    // does not change its place among equal sorting orders.
    if (drawSequence_ == 0) drawSequence_ = renderer.NextSequence();
    renderer.AddDrawable(this);
}

void Drawable::OnDisabled() {
    GetServices().renderer->RemoveDrawable(this);
}

void Drawable::ReadSortingOrder(const Fields& fields) {
    fields.Read("sortingOrder", sortingOrder_);
}

}  // namespace lava
