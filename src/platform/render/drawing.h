// Puts the drawing and animation parts into the engine: their component type names for content
// files ("Camera", "Sprite", "TiledStrip", "Particles", "Animator", "ClipPlayer") and the loaders
// of their resources (pictures, clips, state machines, override sets, particle presets).
#pragma once

namespace lava {

class ComponentRegistry;
class Resources;

void RegisterDrawing(ComponentRegistry& components, Resources& resources);

}  // namespace lava
