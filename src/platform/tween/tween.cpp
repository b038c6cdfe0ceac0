/*
 * Packs each kind of motion with its duration and options into a Tween; nothing is read from or
 * written to the object here, as that waits for the motion's Begin and Apply. Objects are held by
 * reference handle, not by pointer. BindingLost is the check that players and handles share to
 * decide whether a bound tween may go on.
 */
#include "platform/tween/tween.h"

#include "platform/scene/scene_object.h"

namespace lava {

bool BindingLost(const ObjectRef& boundTo, KillWhen killWhen) {
    // A default reference means no binding and must be told apart first, since below a null object
    // counts as destroyed.
    if (boundTo == ObjectRef{}) return false;
    SceneObject* object = boundTo.Get();
    if (!object) return true;
    return killWhen == KillWhen::DestroyedOrHidden && !object->ActiveInHierarchy();
}

Tween TweenSpin(SceneObject& object, Vec3 worldAxis, float degrees, float seconds,
                TweenOptions options) {
    SpinMotion motion;
    motion.object = object.Ref();
    motion.axis = worldAxis;
    motion.degrees = degrees;
    return {std::move(motion), seconds, std::move(options)};
}

Tween TweenRotation(SceneObject& object, Quat to, Space space, float seconds,
                    TweenOptions options) {
    RotationMotion motion;
    motion.object = object.Ref();
    motion.space = space;
    // Slerp takes the dot product as the cosine of an angle, which holds for unit quaternions
    // only.
    motion.to = to.Normalized();
    return {std::move(motion), seconds, std::move(options)};
}

Tween TweenShake(const TweenTarget<Vec3>& position, float seconds, ShakeSettings shake,
                 TweenOptions options) {
    ShakeMotion motion;
    motion.position = position;
    motion.settings = shake;
    // The motion needs the duration too: it sets how many points are built.
    motion.seconds = seconds;
    options.ease = Ease::Linear;
    return {std::move(motion), seconds, std::move(options)};
}

Tween TweenPath(const TweenTarget<Vec3>& position, std::vector<Vec3> points, float seconds,
                TweenOptions options) {
    PathMotion motion;
    motion.position = position;
    motion.points = std::move(points);
    return {std::move(motion), seconds, std::move(options)};
}

Tween TweenText(const TextTarget& text, std::string target, float seconds, Unrevealed unrevealed,
                TweenOptions options) {
    TextMotion motion;
    motion.text = text;
    motion.target = std::move(target);
    motion.unrevealed = unrevealed;
    return {std::move(motion), seconds, std::move(options)};
}

}  // namespace lava
