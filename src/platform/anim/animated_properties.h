// Where animation clips write their values. By default a clip moves, scales and turns the
// object's local transform and fades or swaps the picture of its Sprite. A component that
// draws in its own way (a UI image, a text) implements this interface to take the values
// itself: the clip looks for it on each animated object first.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace lava {

class Picture;
class SceneObject;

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
void ApplyAnimatedPicture(SceneObject& object, const std::shared_ptr<Picture>& picture);

}  // namespace lava
