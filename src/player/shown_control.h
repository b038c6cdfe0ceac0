// Jump requests that come from no finger go through the control the player sees: in button mode
// the "L" or "R" button, in slide mode the slide area. So they can do exactly what a touch could,
// and nothing while the controls are hidden or covered. Keys and pads act on the control itself,
// in the frame they arrive; the autoplay player is a finger, and presses with pointer events.
#pragma once

#include "platform/core/math.h"

namespace lava {
class Engine;
class SceneObject;
}  // namespace lava

namespace lava::game {

enum class JumpSide { Left, Right };

// The pointer id of the autoplay player, far from the mouse (0) and the touches (from 1).
inline constexpr int kAutoplayPointerId = 1001;

// A key's or a pad's jump: presses the shown button of that side, or steps the shown slide area
// to that side, at once. False, doing nothing, when neither is shown and reachable by a pointer
// at its centre.
bool ActOnShownControl(Engine& engine, JumpSide side);

// Queues a press of the shown button of that side, or a swipe to that side on the shown slide
// area, for the next frame. Answers false, queuing nothing, when neither is shown and reachable
// by a pointer at its centre.
bool PressShownControl(Engine& engine, JumpSide side, int pointerId);

// Queues a press and release at the centre of a UI object when a pointer there would reach it
// (a menu button); false otherwise.
bool ClickUiObject(Engine& engine, const SceneObject& target, int pointerId);

// The screen pixel at the centre of a UI object's rectangle.
Vec2 ScreenCentre(Engine& engine, const SceneObject& target);

}  // namespace lava::game
