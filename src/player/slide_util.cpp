/*
 * Turns one pointer's drag into left and right step callbacks, ignoring other pointers until that
 * drag ends or the area is disabled.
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
    if (p.x > startPos.x) {
        if (onSlideR) onSlideR();
    } else if (p.x < startPos.x) {
        if (onSlideL) onSlideL();
    }
    // The anchor moves with each step: from x 100, 115 steps, then 129 does not and 130 does.
    startPos = p;
}

void SlideUtil::OnDragEnd(const PointerEvent& event) {
    if (dragPointer == event.pointerId) dragPointer.reset();
}

void SlideUtil::OnDisabled() {
    dragPointer.reset();
}

}  // namespace lava::game
