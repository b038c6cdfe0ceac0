/*
 * Introduces the drawing and animation types to the engine: components are registered under a
 * name, resource types are each paired with the function that loads them.
 */
#include "platform/drawing.h"

#include "platform/anim_clip.h"
#include "platform/anim_machine.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/clip_player.h"
#include "platform/component_registry.h"
#include "platform/particles.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/tiled_strip.h"

namespace lava {

void RegisterDrawing(ComponentRegistry& components, Resources& resources) {
    // The string is the key and is independent of the class name, so renaming a class leaves it
    // valid.
    components.Register<Camera>("Camera");
    components.Register<Sprite>("Sprite");
    components.Register<TiledStrip>("TiledStrip");
    components.Register<Particles>("Particles");
    components.Register<Animator>("Animator");
    components.Register<ClipPlayer>("ClipPlayer");
    // A loader is chosen by the resource type in the template argument, not by a name.
    resources.SetLoader<Picture>(LoadPictureResource);
    resources.SetLoader<AnimClip>(LoadClipResource);
    resources.SetLoader<AnimMachine>(LoadAnimMachineResource);
    resources.SetLoader<AnimOverrides>(LoadAnimOverridesResource);
    resources.SetLoader<ParticlePreset>(LoadParticlePresetResource);
}

}  // namespace lava
