#include "platform/uikit/detail/pointer_router.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene_object.h"
#include "platform/uikit/arrival_guard.h"

namespace lava {

namespace {

// The first live component handling H on the object or its ancestors.
template <class H>
Component* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (ComponentAs<H>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class H>
H* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? ComponentAs<H>(c) : nullptr;
}

// The handler, if it still lives and no guard appeared over it since the press began. A release
// and the end of a drag under way still reach their widgets, so nothing stays held.
template <class H>
H* Acting(const Ref<Component>& ref, double began) {
    H* handler = Live<H>(ref);
    return handler && GuardsAllowPress(ref.Get()->Object(), began) ? handler : nullptr;
}

}  // namespace

void PointerRouter::Handle(const InputEvent& input, const HitTest& hit, float dragThreshold,
                           double now) {
    using T = InputEvent::Type;
    Vec2 at{input.x, input.y};
    PointerEvent event;
    event.pointerId = input.pointerId;
    event.position = at;

    if (input.type == T::PointerDown) {
        SceneObject* target = hit(at);
        Press press;
        press.began = now;
        // A card still settling swallows the whole press, its release included.
        if (target && !GuardsAllowPress(*target, now)) {
            presses_[input.pointerId] = press;
            return;
        }
        press.up = FindHandler<PointerUpHandler>(target);
        press.click = FindHandler<PointerClickHandler>(target);
        press.drag = FindHandler<DragHandler>(target);
        press.pressPosition = press.lastPosition = at;
        presses_[input.pointerId] = press;
        event.pressPosition = at;
        if (auto* down = ComponentAs<PointerDownHandler>(FindHandler<PointerDownHandler>(target)))
            down->OnPointerDown(event);
        return;
    }

    auto it = presses_.find(input.pointerId);
    if (it == presses_.end()) return;  // a move without a press, or a release of nothing
    Press& press = it->second;
    event.pressPosition = press.pressPosition;
    event.delta = at - press.lastPosition;
    press.lastPosition = at;

    if (input.type == T::PointerMove) {
        DragHandler* drag = Acting<DragHandler>(press.drag, press.began);
        if (!drag) return;
        if (!press.dragging) {
            if (Distance(at, press.pressPosition) < dragThreshold) return;
            press.dragging = true;
            // A drag taken by another widget (a scroll view around a button) ends the press.
            Component* dragger = press.drag.Get();
            if (press.up.Get() && &press.up.Get()->Object() != &dragger->Object()) {
                if (auto* up = Live<PointerUpHandler>(press.up)) up->OnPointerUp(event);
                press.up = {};
            }
            if (press.click.Get() && &press.click.Get()->Object() != &dragger->Object())
                press.click = {};
            drag->OnDragStart(event);
        }
        drag->OnDrag(event);
        return;
    }

    if (input.type == T::PointerUp) {
        Press done = press;
        presses_.erase(it);
        if (auto* up = Live<PointerUpHandler>(done.up)) up->OnPointerUp(event);
        if (auto* click = Acting<PointerClickHandler>(done.click, done.began))
            if (FindHandler<PointerClickHandler>(hit(at)) == done.click.Get())
                click->OnPointerClick(event);
        if (done.dragging)
            if (auto* drag = Live<DragHandler>(done.drag)) drag->OnDragEnd(event);
    }
}

}  // namespace lava
