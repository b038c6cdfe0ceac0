/*
 * Binds component classes to the type names used in content, and resource types to their loaders.
 */
#include "platform/render/drawing.h"

#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/resources.h"

namespace lava {

void RegisterDrawing(ComponentRegistry& components, Resources& resources) {
    components.Register<Camera>("Camera");
    components.Register<Sprite>("Sprite");
    components.Register<TiledStrip>("TiledStrip");
    components.Register<Particles>("Particles");
    // Loaders are set per resource type; the particle "picture" field is read through
    // Load<Picture>, so it depends on this one.
    resources.SetLoader<Picture>(LoadPictureResource);
    resources.SetLoader<ParticlePreset>(LoadParticlePresetResource);
}

}  // namespace lava
