/*
 * Moves the content rectangle when the pointer drags it. OnDrag brings the pointer's move, the
 * content's edges and the viewport's corners into the space of the content's parent, lets
 * ClampAxis limit each enabled axis, and adds the result to the content's anchored position.
 */
#include "platform/uikit/scroll_view.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui_rect.h"

namespace lava {

void ScrollView::Configure(const Fields& fields) {
    // A missing field, or one that yields no object, keeps the reference already set.
    if (fields.Has("content"))
        if (SceneObject* o = fields.Object("content")) content_ = o->Ref();
    if (fields.Has("viewport"))
        if (SceneObject* o = fields.Object("viewport")) viewport_ = o->Ref();
    fields.Read("horizontal", horizontal);
    fields.Read("vertical", vertical);
    fields.Read("draggable", draggable);
}

void ScrollView::SetContent(SceneObject* content) {
    content_ = content ? content->Ref() : ObjectRef();
}

void ScrollView::SetViewport(SceneObject* viewport) {
    viewport_ = viewport ? viewport->Ref() : ObjectRef();
}

UiRect* ScrollView::Content() const {
    SceneObject* o = content_.Get();
    return o ? o->GetComponent<UiRect>() : nullptr;
}

UiRect* ScrollView::Viewport() const {
    SceneObject* o = viewport_.Get();
    return (o ? o : &Object())->GetComponent<UiRect>();
}

namespace {

// How far the content may move along one axis: it covers the viewport where it is large enough,
// else it keeps its near edge on the viewport's.
float ClampAxis(float move, float contentMin, float contentMax, float viewMin, float viewMax) {
    // The drag is ignored here: content from 10 to 90 in a view from 0 to 100 is moved by -10.
    // This case must come first, because for smaller content the lower bound below would exceed
    // the upper one, which std::clamp does not allow.
    if (contentMax - contentMin <= viewMax - viewMin) return viewMin - contentMin;
    // Content from -50 to 250 in a view from 0 to 200 may move between -50 and 50, so a drag of 80
    // moves it by 50.
    return std::clamp(move, viewMax - contentMax, viewMin - contentMin);
}

}  // namespace

void ScrollView::OnDrag(const PointerEvent& event) {
    UiRect* content = Content();
    UiRect* parent = content ? content->ParentRect() : nullptr;
    UiRect* viewport = Viewport();
    if (!draggable || !content || !parent || !viewport) return;
    // Measured in the content's parent, so canvas scale and parent scaling are taken care of.
    Vec2 move =
        parent->ScreenToLocal(event.position) - parent->ScreenToLocal(event.position - event.delta);
    UiArea area = content->LocalArea();
    Vec3 at = content->Object().LocalPosition();
    // Corners 0 and 2 lie opposite each other and serve as the low and the high end on both axes.
    Vec3 viewLow = parent->Object().InverseTransformPoint(viewport->WorldCorners()[0]);
    Vec3 viewHigh = parent->Object().InverseTransformPoint(viewport->WorldCorners()[2]);
    // An axis that is switched off gets a step of 0, so it is not pulled back to the viewport's
    // edge either.
    Vec2 step{
        horizontal ? ClampAxis(move.x, at.x + area.x, at.x + area.XMax(), viewLow.x, viewHigh.x)
                   : 0,
        vertical ? ClampAxis(move.y, at.y + area.y, at.y + area.YMax(), viewLow.y, viewHigh.y) : 0};
    content->SetAnchoredPosition(content->AnchoredPosition() + step);
}

}  // namespace lava
