// A scroll view: a content rectangle moved inside a viewport by dragging, kept from leaving gaps,
// and drawn and hit only inside the viewport.
//
// Content fields: "content" (path of the content object), "viewport" (path; the scroll view's own
// object when absent), "horizontal", "vertical", "draggable".
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/uikit/ui_events.h"

namespace lava {

class UiRect;

class ScrollView : public Component, public DragHandler {
  public:
    void Configure(const Fields& fields) override;

    UiRect* Content() const;
    void SetContent(SceneObject* content);
    UiRect* Viewport() const;
    void SetViewport(SceneObject* viewport);

    void OnDrag(const PointerEvent& event) override;

    bool horizontal = true;
    bool vertical = false;
    bool draggable = true;

  private:
    ObjectRef content_;
    ObjectRef viewport_;
};

}  // namespace lava
