#include "platform/anim/animation.h"

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_machine.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/resources.h"

namespace lava {

void RegisterAnimation(ComponentRegistry& components, Resources& resources) {
    components.Register<Animator>("Animator");
    components.Register<ClipPlayer>("ClipPlayer");
    resources.SetLoader<AnimClip>(LoadClipResource);
    resources.SetLoader<AnimMachine>(LoadAnimMachineResource);
    resources.SetLoader<AnimOverrides>(LoadAnimOverridesResource);
}

}  // namespace lava
