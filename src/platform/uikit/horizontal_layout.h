// Places the active children of its object left to right: inner margins, spacing between them,
// each child at its own size (or at childSize when set), aligned vertically. Inactive children
// take no place. With fitContent the layout's own width follows its children, as a scroll view's
// content needs. Children's scale does not count.
//
// Content fields: "spacing", "padding" [left, right, top, bottom], "childSize" [w, h] (0 keeps the
// child's own), "childAlignment" ("Upper", "Middle", "Lower"), "fitContent".
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lava {

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class VerticalAlign : uint8_t { Upper, Middle, Lower };

class HorizontalLayout : public Component {
  public:
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Sizes the layout and places its children now; the UI also does it every frame.
    void Apply();

    float spacing = 0;
    UiPadding padding;
    Vec2 childSize;
    VerticalAlign childAlignment = VerticalAlign::Middle;
    bool fitContent = true;
};

}  // namespace lava
