/*
 * Routes animated values to an object. Its AnimatedProperties component is asked first, and only
 * when there is none, or it answers false, does the value go to the default target. Alpha travels
 * in the x of the vector, and a Sprite is preferred to a TiledStrip. An object with no fitting
 * component ignores alpha and pictures.
 */
#include "platform/anim/animated_properties.h"

#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"
#include "platform/scene/scene_object.h"

namespace lava {

void ApplyAnimated(SceneObject& object, AnimChannel channel, Vec3 value) {
    AnimatedProperties* own = object.GetComponent<AnimatedProperties>();
    switch (channel) {
        case AnimChannel::Position:
            if (!own || !own->AnimatePosition(value)) object.SetLocalPosition(value);
            break;
        case AnimChannel::Scale:
            if (!own || !own->AnimateScale(value)) object.SetLocalScale(value);
            break;
        case AnimChannel::Rotation:
            if (!own || !own->AnimateRotation(value)) object.SetLocalEulerAngles(value);
            break;
        case AnimChannel::Alpha:
            if (own && own->AnimateAlpha(value.x)) break;
            if (auto* sprite = object.GetComponent<Sprite>()) {
                sprite->SetAlpha(value.x);
            } else if (auto* strip = object.GetComponent<TiledStrip>()) {
                // The strip takes a whole colour, so the current one is read back to keep its red,
                // green and blue.
                Rgba c = strip->Colour();
                c.a = value.x;
                strip->SetColour(c);
            }
            break;
    }
}

void ApplyAnimatedPicture(SceneObject& object, const std::shared_ptr<Picture>& picture) {
    AnimatedProperties* own = object.GetComponent<AnimatedProperties>();
    if (own && own->AnimatePicture(picture)) return;
    if (auto* sprite = object.GetComponent<Sprite>()) sprite->SetPicture(picture);
}

}  // namespace lava
