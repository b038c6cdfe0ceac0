// Jump requests from anything that is not a finger (keys, a gamepad, the autoplay player) go
// through the control the player sees, as synthesized pointer events on the engine's input
// path: in button mode a press on the "L" or "R" button, in slide mode a swipe on the slide
// area. So they can do exactly what a touch could, and nothing while the controls are hidden.
#pragma once

#include "platform/core/math.h"

namespace lava {
class Engine;
class SceneObject;
}  // namespace lava

namespace lava::game {

enum class JumpSide { Left, Right };

// Pointer ids of the synthesized sources, far from the mouse (0) and the touches (from 1).
inline constexpr int kKeysPointerId = 1000;
inline constexpr int kAutoplayPointerId = 1001;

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
