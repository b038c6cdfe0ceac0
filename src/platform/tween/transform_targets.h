// Tween targets for an object's own placement: position (whole or one axis, world or local) and
// scale. Rotations are not lerped component by component; see TweenSpin and TweenRotation.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween_target.h"

namespace lava {

class SceneObject;

enum class Axis { X, Y, Z };
enum class Space { World, Local };

TweenTarget<Vec3> WorldPositionOf(SceneObject& object);
TweenTarget<Vec3> LocalPositionOf(SceneObject& object);
// One axis of the position; the other two keep whatever they hold at each write.
TweenTarget<float> WorldPositionOf(SceneObject& object, Axis axis);
TweenTarget<float> LocalPositionOf(SceneObject& object, Axis axis);
TweenTarget<Vec3> LocalScaleOf(SceneObject& object);

}  // namespace lava
