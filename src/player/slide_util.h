// The slide area: a horizontal swipe on it asks for a jump to that side, one request each time
// the finger has travelled more than kStepPixels from where the last step was taken.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/uikit/ui_events.h"

namespace lava::game {

class SlideUtil : public Component, public DragHandler {
  public:
    // Raw screen pixels, not scaled by screen size or density.
    static constexpr float kStepPixels = 14;

    void OnDragStart(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    // A hidden area hears no release: the swipe it was following is over.
    void OnDisabled() override;
    // One step of a swipe, to the right or to the left: what a finger travelling far enough
    // asks for, and what a key that stands for a swipe asks for.
    void Step(bool right);

    // The pointer whose drag is being followed; none between swipes.
    std::optional<int> DraggingPointer() const { return dragPointer; }

    Vec3 startPos;
    std::function<void()> onSlideL;
    std::function<void()> onSlideR;

  private:
    // A second finger on the area would otherwise step from the first finger's anchor.
    std::optional<int> dragPointer;
};

}  // namespace lava::game
