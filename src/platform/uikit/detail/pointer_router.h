// Internal to the UI: turns one pointer's raw downs, moves and ups into widget events: down, up,
// click, and drag start, drag and drag end once the pointer has moved the drag threshold away
// from its press. Each pointer id is followed on its own. A press reaches no widget under an
// arrival guard that had not settled when the press began (arrival_guard.h).
#pragma once

#include <functional>
#include <map>

#include "platform/backend/input_events.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/uikit/ui_events.h"

namespace lava {

class PointerRouter {
  public:
    // The object of the topmost widget taking a pointer at a screen pixel, or nullptr.
    using HitTest = std::function<SceneObject*(Vec2)>;

    // now: the real seconds since start at which the event is routed.
    void Handle(const InputEvent& event, const HitTest& hit, float dragThreshold, double now);

  private:
    struct Press {
        Ref<Component> up, click, drag;
        Vec2 pressPosition, lastPosition;
        bool dragging = false;
        double began = 0;
    };

    std::map<int, Press> presses_;
};

}  // namespace lava
