/*
 * Turns the drag of one pointer into left and right jump requests, calling the callback of that
 * side if it is set; the first finger to drag owns the swipe until its own release or the area's
 * disabling.
 */
#include "player/slide_util.h"

namespace lava::game {

void SlideUtil::OnDragStart(const PointerEvent& event) {
    if (dragPointer) return;
    dragPointer = event.pointerId;
    startPos = {event.position.x, event.position.y, 0};
}

void SlideUtil::OnDrag(const PointerEvent& event) {
    if (dragPointer != event.pointerId) return;
    const Vec3 p{event.position.x, event.position.y, 0};
    if (Distance(p, startPos) <= kStepPixels) return;
    if (p.x > startPos.x)
        Step(true);
    else if (p.x < startPos.x)
        Step(false);
    // A swipe from x 100 to 115 steps once; the next step is measured from 115.
    startPos = p;
}

void SlideUtil::Step(bool right) {
    const std::function<void()>& request = right ? onSlideR : onSlideL;
    if (request) request();
}

void SlideUtil::OnDragEnd(const PointerEvent& event) {
    if (dragPointer == event.pointerId) dragPointer.reset();
}

void SlideUtil::OnDisabled() {
    dragPointer.reset();
}

}  // namespace lava::game
