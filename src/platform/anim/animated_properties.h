// Where animation clips write their values. By default a clip moves, scales and turns the
// object's local transform and fades or swaps the picture of its Sprite. A component that
// draws in its own way (a UI image, a text) implements this interface to take the values
// itself: the clip looks for it on each animated object first.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"

namespace lava {

class Picture;
class SceneObject;
class Sprite;
class TiledStrip;

enum class AnimChannel { Position, Scale, Rotation, Alpha };

class AnimatedProperties {
  public:
    virtual ~AnimatedProperties() = default;
    // Each answers true when it took the value, false to leave it to the default target.
    virtual bool AnimatePosition(Vec3 /*local*/) { return false; }
    virtual bool AnimateScale(Vec3 /*local*/) { return false; }
    virtual bool AnimateRotation(Vec3 /*eulerDegrees*/) { return false; }
    virtual bool AnimateAlpha(float /*alpha*/) { return false; }
    virtual bool AnimatePicture(const std::shared_ptr<Picture>& /*picture*/) { return false; }
};

// Writes one value to an object: through its AnimatedProperties when it takes it, else to the
// transform or the Sprite (or the TiledStrip, for alpha).
void ApplyAnimated(SceneObject& object, AnimChannel channel, Vec3 value);

// The components one object takes its animated values through, as last found. A clip writes the
// same objects frame after frame, and an object gains components only as the scene's structure
// changes: found again only then, or for another object.
struct AnimatedTarget {
    const SceneObject* object = nullptr;
    uint64_t structure = 0;
    AnimatedProperties* own = nullptr;
    Sprite* sprite = nullptr;
    TiledStrip* strip = nullptr;
};
// The same write, through the components the target remembers for the object.
void ApplyAnimated(SceneObject& object, AnimChannel channel, Vec3 value, AnimatedTarget& target);
void ApplyAnimatedPicture(SceneObject& object, const std::shared_ptr<Picture>& picture);

}  // namespace lava
