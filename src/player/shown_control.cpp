/*
 * Works whichever jump control is on screen, at its centre, on behalf of code instead of a finger.
 * ActOnShownControl and PressShownControl choose alike: the shown button for the side, or else the
 * slide area, and neither acts when something else covers the centre. The first calls the
 * control's own method directly; the second injects pointer events, so the input handling takes
 * part as well.
 */
#include "player/shown_control.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_graphic.h"
#include "platform/uikit/ui_rect.h"
#include "player/button_plus.h"
#include "player/slide_util.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

bool Shown(const Component* control) {
    return control && control->IsActiveAndEnabled();
}

// A pointer at that pixel would go to the target: nothing else lies on top of it there.
bool Reaches(Engine& engine, const SceneObject& target, Vec2 pixel) {
    // The hit may be a graphic nested inside the control, such as a label on a button, which is
    // why descendants count too.
    UiGraphic* hit = engine.GetUi().Raycast(pixel);
    if (!hit) return false;
    const SceneObject& object = hit->Object();
    return &object == &target || object.IsDescendantOf(target);
}

void Press(Engine& engine, Vec2 at, int pointerId) {
    engine.InjectEvent(InputEvent::Pointer(T::PointerDown, pointerId, at.x, at.y));
    engine.InjectEvent(InputEvent::Pointer(T::PointerUp, pointerId, at.x, at.y));
}

// Far enough past the drag threshold to start the drag, then one swipe step beyond.
void Swipe(Engine& engine, Vec2 from, float direction, int pointerId) {
    // With a threshold of 10, a swipe to the right from x 100 has its first move at 111; the
    // second move then adds the swipe step.
    const float start = engine.GetUi().dragThreshold + 1;
    const float step = SlideUtil::kStepPixels + 1;
    const Vec2 dragStart{from.x + direction * start, from.y};
    const Vec2 end{dragStart.x + direction * step, from.y};
    engine.InjectEvent(InputEvent::Pointer(T::PointerDown, pointerId, from.x, from.y));
    engine.InjectEvent(InputEvent::Pointer(T::PointerMove, pointerId, dragStart.x, dragStart.y));
    engine.InjectEvent(InputEvent::Pointer(T::PointerMove, pointerId, end.x, end.y));
    engine.InjectEvent(InputEvent::Pointer(T::PointerUp, pointerId, end.x, end.y));
}

}  // namespace

Vec2 ScreenCentre(Engine& engine, const SceneObject& target) {
    const UiRect* rect = target.GetComponent<UiRect>();
    Vec3 centre = target.WorldPosition();
    if (rect) {
        const auto corners = rect->WorldCorners();
        // Opposite corners average to the middle of the rectangle, wherever the object's own
        // position lies within it.
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    return engine.GetUi().View().WorldToScreen(centre);
}

// True means the events were injected, not that the object reacted to them.
bool ClickUiObject(Engine& engine, const SceneObject& target, int pointerId) {
    if (!target.ActiveInHierarchy()) return false;
    const Vec2 at = ScreenCentre(engine, target);
    if (!Reaches(engine, target, at)) return false;
    Press(engine, at, pointerId);
    return true;
}

bool ActOnShownControl(Engine& engine, JumpSide side) {
    MainUIMgr* ui = MainUIMgr::Instance;
    if (!ui) return false;
    ButtonPlus* button = side == JumpSide::Left ? ui->touchBtn_L : ui->touchBtn_R;
    if (Shown(button)) {
        const SceneObject& target = button->Object();
        // A shown but covered button ends the attempt; the slide area is not tried in its place.
        if (!Reaches(engine, target, ScreenCentre(engine, target))) return false;
        // Press still checks Interactable, so the true below does not promise a jump.
        button->Press();
        return true;
    }
    if (Shown(ui->slideCtrl)) {
        const SceneObject& area = ui->slideCtrl->Object();
        if (!Reaches(engine, area, ScreenCentre(engine, area))) return false;
        ui->slideCtrl->Step(side == JumpSide::Right);
        return true;
    }
    return false;
}

bool PressShownControl(Engine& engine, JumpSide side, int pointerId) {
    MainUIMgr* ui = MainUIMgr::Instance;
    if (!ui) return false;
    ButtonPlus* button = side == JumpSide::Left ? ui->touchBtn_L : ui->touchBtn_R;
    if (Shown(button)) return ClickUiObject(engine, button->Object(), pointerId);
    if (Shown(ui->slideCtrl)) {
        const SceneObject& area = ui->slideCtrl->Object();
        const Vec2 at = ScreenCentre(engine, area);
        if (!Reaches(engine, area, at)) return false;
        // The swipe begins at the centre that was just tested, so the pointer goes down on the
        // area itself.
        Swipe(engine, at, side == JumpSide::Left ? -1.0f : 1.0f, pointerId);
        return true;
    }
    return false;
}

}  // namespace lava::game
