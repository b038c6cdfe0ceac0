// A UI object's rectangle: anchors in its parent's rectangle, a pivot, a size and an anchored
// position, all in canvas units. The rectangle lives on the object's own transform: its local
// position is the pivot's place in the parent rectangle's space, so moving or tweening the local
// position moves the rectangle, and the anchored position is read back from it.
//
// Content fields: "anchorMin", "anchorMax", "pivot" ([x, y] in 0..1), "size" (the size beyond
// what the anchors stretch to, in units), "anchoredPosition".
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lava {

// An axis-aligned area in some local space.
struct UiArea {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    bool operator==(const UiArea&) const = default;
};

class UiRect : public Component {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);
    // The pivot's offset from the anchors' reference point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Width and height in units: the anchors' share of the parent plus the size delta.
    Vec2 Size() const;
    // The rectangle in the object's own local space (the pivot at the origin).
    UiArea LocalArea() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;

    // The local point (in LocalArea's space) shown at a screen pixel.
    Vec2 ScreenToLocal(Vec2 pixel) const;
    bool ContainsScreenPoint(Vec2 pixel) const;

    // The rectangle of the parent object, nullptr at the top of a UI tree.
    UiRect* ParentRect() const;

    // Keeps the anchored position when the parent's rectangle has changed since the last call.
    void FollowParent();

  private:
    Vec2 AnchorReference() const;
    void NoteShapeChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 reference_;  // the anchor reference the local position was last placed against
    bool placed_ = false;
};

// The object's rectangle, added when it has none.
UiRect& RectOf(SceneObject& object);

}  // namespace lava
