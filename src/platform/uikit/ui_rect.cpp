/*
 * Works out a rectangle's size and place from its parent's rectangle on demand, and keeps the
 * place in the object's local position. The anchored position is that local position less
 * reference_, the anchor point it was last placed against. Setters read it before a change and
 * write it back after, which renews reference_; they also flag a changed shape, so that the next
 * layout lets FollowParent move the rectangles below.
 */
#include "platform/uikit/ui_rect.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui.h"

namespace lava {

void UiRect::Configure(const Fields& fields) {
    fields.Read("anchorMin", anchorMin_);
    fields.Read("anchorMax", anchorMax_);
    fields.Read("pivot", pivot_);
    fields.Read("size", sizeDelta_);
    // On a first call reference_ is still zero, so without an "anchoredPosition" field the
    // object's local position is taken as the anchored one.
    Vec2 anchored = AnchoredPosition();
    fields.Read("anchoredPosition", anchored);
    SetAnchoredPosition(anchored);
}

void UiRect::OnCreate() {
    // Built in code rather than from content: the local position it has is where it stands.
    if (!placed_) reference_ = AnchorReference();
    placed_ = true;
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    if (min != anchorMin_ || max != anchorMax_) NoteShapeChanged();
    // Must be read before the anchors change: SetAnchoredPosition then renews the reference, and
    // the object moves along with it at the same offset.
    Vec2 anchored = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(anchored);
}

void UiRect::SetPivot(Vec2 pivot) {
    if (pivot != pivot_) NoteShapeChanged();
    Vec2 anchored = AnchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(anchored);
}

void UiRect::SetSizeDelta(Vec2 size) {
    if (size != sizeDelta_) NoteShapeChanged();
    Vec2 anchored = AnchoredPosition();
    sizeDelta_ = size;
    SetAnchoredPosition(anchored);
}

void UiRect::NoteShapeChanged() {
    // The rectangles below this one follow it at the next layout.
    GetServices().ui->rectsChanged_ = true;
}

Vec2 UiRect::AnchoredPosition() const {
    return Object().LocalPosition().XY() - reference_;
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    reference_ = AnchorReference();
    placed_ = true;
    Vec3 local = Object().LocalPosition();
    Object().SetLocalPosition({position.x + reference_.x, position.y + reference_.y, local.z});
}

void UiRect::FollowParent() {
    Vec2 reference = AnchorReference();
    if (reference == reference_) return;
    // Read from the current local position against the old reference, so a move made since the
    // last placing is kept.
    Vec2 anchored = AnchoredPosition();
    reference_ = reference;
    Vec3 local = Object().LocalPosition();
    Object().SetLocalPosition({anchored.x + reference.x, anchored.y + reference.y, local.z});
}

UiRect* UiRect::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<UiRect>() : nullptr;
}

Vec2 UiRect::AnchorReference() const {
    UiRect* parent = ParentRect();
    if (!parent) return {};
    UiArea area = parent->LocalArea();
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
    // which in a parent area from -100, 200 wide, is -50.
    Vec2 anchor{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {area.x + anchor.x * area.width, area.y + anchor.y * area.height};
}

Vec2 UiRect::Size() const {
    UiRect* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{};
    // Recurses up to the topmost rectangle, whose size is its delta alone. Anchors 0 and 1 with
    // delta -20 in a parent 200 wide give 180.
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

UiArea UiRect::LocalArea() const {
    Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    UiArea a = LocalArea();
    const SceneObject& o = Object();
    return {o.TransformPoint({a.x, a.y, 0}), o.TransformPoint({a.x, a.YMax(), 0}),
            o.TransformPoint({a.XMax(), a.YMax(), 0}), o.TransformPoint({a.XMax(), a.y, 0})};
}

Vec2 UiRect::ScreenToLocal(Vec2 pixel) const {
    const SceneObject& o = Object();
    // A pixel has no depth of its own, so the object's world z supplies it.
    Vec3 world = GetServices().ui->View().ScreenToWorld(pixel, o.WorldPosition().z);
    return o.InverseTransformPoint(world).XY();
}

bool UiRect::ContainsScreenPoint(Vec2 pixel) const {
    return LocalArea().Contains(ScreenToLocal(pixel));
}

UiRect& RectOf(SceneObject& object) {
    if (UiRect* rect = object.GetComponent<UiRect>()) return *rect;
    return *object.AddComponent<UiRect>();
}

}  // namespace lava
