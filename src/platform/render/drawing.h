// Puts the drawing parts into the engine: their component type names for content files
// ("Camera", "Sprite", "TiledStrip", "Particles") and the loaders of their resources (pictures,
// particle presets).
#pragma once

namespace lava {

class ComponentRegistry;
class Resources;

void RegisterDrawing(ComponentRegistry& components, Resources& resources);

}  // namespace lava
