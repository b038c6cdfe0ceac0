// A coloured cover over its whole rectangle with a rectangular hole cut over a target widget: the
// box around the target and its active descendants. The target stays visible and touchable while
// the rest of the cover dims and catches pointers. Without a target it is a plain rectangle that
// catches every pointer on it.
//
// Only pointers inside the target's own rectangle go through the hole: a part of the hole that
// only the target's descendants fill still catches them. The hole follows the target every frame;
// the mesh is built again only when a corner moved. A destroyed target counts as none.
//
// Content fields: those of UiGraphic, and "target" (the path of an object with a rectangle).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/object_ref.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {

class HollowOutMask : public UiGraphic {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnFrame() override;

    // Cuts the hole over target (nullptr: no hole) and refreshes it at once.
    void SetTarget(UiRect* target);
    UiRect* Target() const { return _target.Get(); }

    // The hole's corners in the overlay's local space; both zero when there is no hole.
    Vec3 HoleMin() const { return _targetMin; }
    Vec3 HoleMax() const { return _targetMax; }

    bool HitTestFilter(Vec2 screenPoint) const override;

  protected:
    void BuildMesh(UiMesh& mesh) override;

  private:
    void SetTarget(Vec3 tarMin, Vec3 tarMax);
    void RefreshView();

    Ref<UiRect> _target;
    Vec3 _targetMin;
    Vec3 _targetMax;
    bool _canRefresh = true;
    SceneObject* _cacheTrans = nullptr;
};

}  // namespace lava
