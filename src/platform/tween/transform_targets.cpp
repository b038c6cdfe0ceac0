/*
 * Pairs SceneObject getters with setters so the tween engine can drive placement as plain floats.
 * Whole vectors bind the member functions directly. For a single axis, Pick takes one component
 * out of the vector and With puts a new one back, and the public functions turn the runtime axis
 * into the matching template instantiation.
 */
#include "platform/tween/transform_targets.h"

#include "platform/scene/scene_object.h"

namespace lava {

namespace {

template <Axis A>
float Pick(Vec3 v) {
    if constexpr (A == Axis::X) return v.x;
    if constexpr (A == Axis::Y) return v.y;
    return v.z;
}

template <Axis A>
Vec3 With(Vec3 v, float value) {
    if constexpr (A == Axis::X) v.x = value;
    if constexpr (A == Axis::Y) v.y = value;
    if constexpr (A == Axis::Z) v.z = value;
    return v;
}

template <Axis A>
TweenTarget<float> WorldAxis(SceneObject& object) {
    // The axis is a template parameter because MakeTarget takes its lambdas as template arguments,
    // which rules out captures.
    return MakeTarget<[](SceneObject& o) { return Pick<A>(o.WorldPosition()); },
                      [](SceneObject& o, float v) {
                          // The position is read afresh at each write, so tweens on X and Y can
                          // run on one object together without undoing each other.
                          o.SetWorldPosition(With<A>(o.WorldPosition(), v));
                      }>(object);
}

template <Axis A>
TweenTarget<float> LocalAxis(SceneObject& object) {
    return MakeTarget<[](SceneObject& o) { return Pick<A>(o.LocalPosition()); },
                      [](SceneObject& o, float v) {
                          o.SetLocalPosition(With<A>(o.LocalPosition(), v));
                      }>(object);
}

}  // namespace

TweenTarget<Vec3> WorldPositionOf(SceneObject& object) {
    return MakeTarget<&SceneObject::WorldPosition, &SceneObject::SetWorldPosition>(object);
}

TweenTarget<Vec3> LocalPositionOf(SceneObject& object) {
    return MakeTarget<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(object);
}

TweenTarget<float> WorldPositionOf(SceneObject& object, Axis axis) {
    switch (axis) {
        case Axis::X:
            return WorldAxis<Axis::X>(object);
        case Axis::Y:
            return WorldAxis<Axis::Y>(object);
        case Axis::Z:
            return WorldAxis<Axis::Z>(object);
    }
    // A value outside the enum gives an empty target, whose null functions make reads fail and
    // writes do nothing.
    return {};
}

TweenTarget<float> LocalPositionOf(SceneObject& object, Axis axis) {
    switch (axis) {
        case Axis::X:
            return LocalAxis<Axis::X>(object);
        case Axis::Y:
            return LocalAxis<Axis::Y>(object);
        case Axis::Z:
            return LocalAxis<Axis::Z>(object);
    }
    return {};
}

TweenTarget<Vec3> LocalScaleOf(SceneObject& object) {
    return MakeTarget<&SceneObject::LocalScale, &SceneObject::SetLocalScale>(object);
}

}  // namespace lava
