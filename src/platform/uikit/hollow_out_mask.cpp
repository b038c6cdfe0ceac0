/*
 * Builds a cover with a hole and lets pointers through over the target. RefreshView turns the
 * target and the rectangles under it into a box in the cover's local space, and the private
 * SetTarget stores that box and marks the mesh dirty when it changed. BuildMesh later draws from
 * the stored corners, while hit testing asks the target itself.
 */
#include "platform/uikit/hollow_out_mask.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

namespace {

// Compared with a squared distance, so corners less than 0.00001 units apart count as the same.
constexpr float kSameCorner = 1e-10f;

bool SameCorner(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameCorner;
}

}  // namespace

void HollowOutMask::Configure(const Fields& fields) {
    UiGraphic::Configure(fields);
    // Without the field the present target stays; a field that yields no object clears it.
    if (!fields.Has("target")) return;
    SceneObject* target = fields.Object("target");
    _target = target ? &RectOf(*target) : nullptr;
}

void HollowOutMask::OnCreate() {
    UiGraphic::OnCreate();
    _cacheTrans = &Object();
}

void HollowOutMask::OnFrame() {
    // RefreshView clears this flag, so it has to be set again for each refresh.
    _canRefresh = true;
    RefreshView();
}

void HollowOutMask::SetTarget(UiRect* target) {
    _canRefresh = true;
    _target = target;
    RefreshView();
}

void HollowOutMask::SetTarget(Vec3 tarMin, Vec3 tarMax) {
    // Compared with the corners last stored, so slow drift adds up until it passes the limit and
    // is not lost.
    if (SameCorner(tarMin, _targetMin) && SameCorner(tarMax, _targetMax)) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    SetMeshDirty();
}

void HollowOutMask::RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    UiRect* target = _target.Get();
    if (!target) {
        // Two zero corners are the mark for "no hole" that BuildMesh tests for.
        SetTarget(Vec3{}, Vec3{});
        return;
    }
    const SceneObject& own = _cacheTrans ? *_cacheTrans : Object();
    // The box starts inside out, so the first corner taken replaces both ends.
    Vec3 lo{1e30f, 1e30f, 1e30f};
    Vec3 hi{-1e30f, -1e30f, -1e30f};
    auto take = [&](const UiRect& rect) {
        for (Vec3 corner : rect.WorldCorners()) {
            // Every corner is needed: when the target is turned relative to the cover, any of them
            // can be the outermost.
            Vec3 p = own.InverseTransformPoint(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    };
    take(*target);
    for (const UiRect* rect : target->Object().GetComponentsInChildren<UiRect>())
        if (rect != target) take(*rect);
    SetTarget(lo, hi);
}

void HollowOutMask::BuildMesh(UiMesh& mesh) {
    if (SameCorner(_targetMin, Vec3{}) && SameCorner(_targetMax, Vec3{})) {
        UiGraphic::BuildMesh(mesh);
        return;
    }
    const UiArea a = Rect().LocalArea();
    const Rgba c = Colour();
    // Outer corners 0..3 and hole corners 4..7, each clockwise from the top left.
    mesh.AddVertex({a.x, a.YMax()}, c);
    mesh.AddVertex({a.XMax(), a.YMax()}, c);
    mesh.AddVertex({a.XMax(), a.y}, c);
    mesh.AddVertex({a.x, a.y}, c);
    mesh.AddVertex({_targetMin.x, _targetMax.y}, c);
    mesh.AddVertex({_targetMax.x, _targetMax.y}, c);
    mesh.AddVertex({_targetMax.x, _targetMin.y}, c);
    mesh.AddVertex({_targetMin.x, _targetMin.y}, c);
    // The frame between the two rectangles; the hole itself stays empty.
    mesh.AddTriangle(4, 0, 1);
    // With the triangle before it this fills the top strip (corners 0, 1, 5, 4); the pairs that
    // follow fill the right, bottom and left strips.
    mesh.AddTriangle(4, 1, 5);
    mesh.AddTriangle(5, 1, 2);
    mesh.AddTriangle(5, 2, 6);
    mesh.AddTriangle(6, 2, 3);
    mesh.AddTriangle(6, 3, 7);
    mesh.AddTriangle(7, 3, 0);
    mesh.AddTriangle(7, 0, 4);
}

bool HollowOutMask::HitTestFilter(Vec2 screenPoint) const {
    const UiRect* target = _target.Get();
    return !target || !target->ContainsScreenPoint(screenPoint);
}

}  // namespace lava
