/*
 * Binds content names to component classes and resource types to their loader functions, storing
 * everything in the two registries the caller passes in.
 */
#include "platform/render/drawing.h"

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_machine.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/resources.h"

namespace lava {

void RegisterDrawing(ComponentRegistry& components, Resources& resources) {
    // These strings are what content files spell, so renaming one breaks the files that use it.
    components.Register<Camera>("Camera");
    components.Register<Sprite>("Sprite");
    components.Register<TiledStrip>("TiledStrip");
    components.Register<Particles>("Particles");
    components.Register<Animator>("Animator");
    components.Register<ClipPlayer>("ClipPlayer");
    // Loaders are keyed by resource type: the Load<Picture> call in the particle settings relies
    // on this entry.
    resources.SetLoader<Picture>(LoadPictureResource);
    resources.SetLoader<AnimClip>(LoadClipResource);
    resources.SetLoader<AnimMachine>(LoadAnimMachineResource);
    resources.SetLoader<AnimOverrides>(LoadAnimOverridesResource);
    resources.SetLoader<ParticlePreset>(LoadParticlePresetResource);
}

}  // namespace lava
