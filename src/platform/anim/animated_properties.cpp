#include "platform/anim/animated_properties.h"

#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace lava {

namespace {

void Write(SceneObject& object, AnimChannel channel, Vec3 value, const AnimatedTarget& target) {
    AnimatedProperties* own = target.own;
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
            if (target.sprite) {
                target.sprite->SetAlpha(value.x);
            } else if (target.strip) {
                Rgba c = target.strip->Colour();
                c.a = value.x;
                target.strip->SetColour(c);
            }
            break;
    }
}

void Find(const SceneObject& object, AnimatedTarget& target) {
    target.object = &object;
    target.structure = object.GetScene().StructureVersion();
    target.own = object.GetComponent<AnimatedProperties>();
    target.sprite = object.GetComponent<Sprite>();
    target.strip = target.sprite ? nullptr : object.GetComponent<TiledStrip>();
}

}  // namespace

void ApplyAnimated(SceneObject& object, AnimChannel channel, Vec3 value) {
    AnimatedTarget target;
    Find(object, target);
    Write(object, channel, value, target);
}

void ApplyAnimated(SceneObject& object, AnimChannel channel, Vec3 value, AnimatedTarget& target) {
    if (target.object != &object || target.structure != object.GetScene().StructureVersion())
        Find(object, target);
    Write(object, channel, value, target);
}

void ApplyAnimatedPicture(SceneObject& object, const std::shared_ptr<Picture>& picture) {
    AnimatedProperties* own = object.GetComponent<AnimatedProperties>();
    if (own && own->AnimatePicture(picture)) return;
    if (auto* sprite = object.GetComponent<Sprite>()) sprite->SetPicture(picture);
}

}  // namespace lava
