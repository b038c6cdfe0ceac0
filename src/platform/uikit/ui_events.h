// Pointer events as widgets receive them, and the handlers a component implements to get them.
// An event goes to the first component that handles it on the widget hit or on its ancestors.
#pragma once

#include "platform/core/math.h"

namespace lava {

struct PointerEvent {
    int pointerId = 0;   // mouse 0, touches from 1
    Vec2 position;       // screen pixels, origin top left
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // movement since the previous event of this pointer
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Gets the release of a pointer that went down on it, wherever the release happens.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release on the same handler, not taken over by a drag elsewhere.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Once a pressed pointer has moved the drag threshold away from its press: a start, every move,
// and an end at its release.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDragStart(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnDragEnd(const PointerEvent&) {}
};

}  // namespace lava
